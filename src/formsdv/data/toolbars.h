#pragma once

// The two toolbars that every data form shares: the general one and the navigation one. Their
// buttons act on the application's active form; a timer re-reads the buttons that carry an
// enabling test. The active data form docks them above its controls.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formsdv/app.h"

class QAction;
class QTimer;
class QToolBar;
class QWidget;

namespace compras::forms {

class FrmBasicoDatos;

/// The base of the toolbars.
class TbrBarraHBase {
 public:
  TbrBarraHBase(App& app, std::string caption);
  virtual ~TbrBarraHBase();
  TbrBarraHBase(const TbrBarraHBase&) = delete;
  TbrBarraHBase& operator=(const TbrBarraHBase&) = delete;

  struct Member {
    std::string name;
    QAction* action;
    /// True when it must be disabled; nothing leaves its state as it is. Unset: not polled.
    std::function<std::optional<bool>()> cSaltarSi;
    bool indicator = false;
  };

  App& app;
  QToolBar& bar() const { return *bar_; }
  const std::string& caption() const { return caption_; }

  /// Null when it has no such member.
  Member* member(std::string_view name);
  const std::vector<Member>& members() const { return members_; }

  void set_visible(std::string_view name, bool visible);
  void set_enabled(std::string_view name, bool enabled);
  void set_checked(std::string_view name, bool checked);
  bool is_visible(std::string_view name) const;
  bool is_enabled(std::string_view name) const;

  bool visible() const;
  void set_visible(bool visible);

  /// Re-reads the polled buttons. Its timer calls it.
  virtual bool activar();

  /// In milliseconds.
  int nIntervaloActivar = 400;
  /// Starts its timer.
  void start_timer();

  /// The active form when it is a data form; null otherwise.
  FrmBasicoDatos* active_data_form() const;

 protected:
  Member& add_button(std::string name, std::string_view picture, std::string_view tooltip,
                     std::function<void()> click);
  Member& add_indicator(std::string name, std::string_view picture, std::string_view tooltip = {});
  /// One that follows a member shows exactly while that member shows.
  void add_separator(std::string name, std::string_view follows = {});

 private:
  std::string caption_;
  std::unique_ptr<QToolBar> bar_;
  std::unique_ptr<QTimer> oTimer_;
  std::vector<Member> members_;
};

/// The general toolbar, `goBHGral`.
class TbrGral : public TbrBarraHBase {
 public:
  explicit TbrGral(App& app);

 protected:
  /// The exit with no form to leave asks whether to end the application.
  virtual void salir();
};

/// The dialog variant: exit, list, the edit buttons, accept and help.
class TbrGral2 : public TbrGral {
 public:
  explicit TbrGral2(App& app);

  /// Shows on a general toolbar only what a dialog uses: what this one shows.
  static void as_dialog(TbrGral& bar);

 private:
  void salir() override;
};

/// A plain bar of two close buttons, "Cmdbh1" and "Cmdbh2", with a separator between them. It
/// does nothing of itself: a form that shows it gives the buttons their actions.
class TbrBarraH : public TbrBarraHBase {
 public:
  explicit TbrBarraH(App& app);
};

/// The navigation toolbar, `goBHNavegar`.
class TbrNavegar : public TbrBarraHBase {
 public:
  explicit TbrNavegar(App& app);
  bool activar() override;
};

/// The pair that the application shares, side by side in one strip.
struct Toolbars {
  explicit Toolbars(App& app);
  ~Toolbars();

  TbrGral goBHGral;
  TbrNavegar goBHNavegar;
  std::unique_ptr<QWidget> strip;
};

/// The application's toolbars, made the first time they are asked for.
Toolbars& toolbars(App& app);

}  // namespace compras::forms
