#pragma once

#include <QIcon>

#include <filesystem>
#include <map>
#include <string>

namespace compras::ui {

/// The pictures that programs ask for by file name.
class Pictures {
 public:
  explicit Pictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// See `Shell::icon`. The user is asked for a missing file only once.
  QIcon icon(std::string_view name, QWidget& asking_window);

  /// The installation's file of that name, in any case; empty when it has none.
  QString own_file(std::string_view name) const;

 private:
  QIcon load(const std::string& name, QWidget& asking_window) const;

  std::filesystem::path folder_;
  std::map<std::string, QIcon> loaded_;
};

}  // namespace compras::ui
