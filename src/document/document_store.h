#pragma once

#include <optional>
#include <vector>

#include "context/suite.h"
#include "document/document_rules.h"

namespace compras {

class DocumentWriter;

/// What is attached to a header or a line that has not been stored yet. Its first save stores them.
struct Attachments {
  std::string memo;
  Blob foto;
  Blob sonido;
};

/// Saving, re-posting and deleting documents of one kind, without any window. Each is one
/// `UserAction`: when it is done its warnings are in `m_error`, and when it is not the user has
/// been told, and neither the books nor its arguments have changed.
class DocumentStore {
 public:
  DocumentStore(Session& s, const DocumentRules& rules) : s_(s), rules_(rules) {}

  /// Whether the user may add the document, or change it when it is stored. Says so when not.
  bool may_save(bool stored) const;

  /// Saves a header, which gets a number when it has none. In local mode this also re-posts the
  /// document; in the server modes `repost` must follow.
  [[nodiscard]] bool save_header(Header& header, const Attachments& attached = {});

  /// Saves a line with its header, and numbers either. The document is left waiting for `repost`.
  [[nodiscard]] bool save_line(Header& header, Line& line, const Attachments& of_header = {},
                               const Attachments& of_line = {});

  /// Re-posts the document, or has the server do it. With one that is not stored it does nothing.
  [[nodiscard]] bool repost(const DocumentKey& key);

  /// Whether the local books hold the document's re-post as due: a save left it so, and whatever
  /// should have followed was cut short.
  bool posting_due(const DocumentKey& key) const;

  /// Re-posts every document of the current company whose re-post the local books hold as due.
  /// False when any could not be: it stays due, and the user has been told.
  bool repost_due();

  /// Deletes a document with its lines or, when `linea` is given, that line. Answers the lines that
  /// are gone.
  [[nodiscard]] std::optional<std::vector<Line>> erase(const DocumentKey& key,
                                                       std::optional<Int> linea = {});

  /// Gives a stored header or line its cost centre at once. One that is not stored yet needs
  /// nothing: its save will.
  [[nodiscard]] bool assign_project(const DocumentKey& key, std::optional<Int> linea,
                                    const CostCentre& project);

 private:
  bool open_for_saving(DocumentWriter& writer, Header& header) const;
  bool refuse(std::string_view why) const;

  Session& s_;
  const DocumentRules& rules_;
};

}  // namespace compras
