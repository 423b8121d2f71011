/*
 * Turns the pending delivery notes of one supplier into invoices. entalbm checks the supplier and
 * the permission to save, asks the user, and hands perform a write step that runs with the four
 * tables locked. That step groups the notes by their conditions, writes one invoice for each
 * group, and marks each note with the invoice that took it. The keys of the new invoices are
 * collected on the way and used for the messages once perform has succeeded.
 */
#include "suite/note_invoicing.h"

#include <fmt/core.h>

#include <algorithm>
#include <tuple>

#include "albpro/note_rules.h"
#include "context/messages.h"
#include "document/document_store.h"
#include "document/document_writer.h"
#include "document/stored_document.h"
#include "entradas/invoice_rules.h"
#include "mirror/cache.h"
#include "session/lookups.h"
#include "session/user_action.h"

namespace compras {
namespace {

using Notes = std::vector<Header>;

/// A note with import costs is always invoiced alone.
bool share_conditions(const Header& a, const Header& b) {
  const auto conditions = [](const Header& h) {
    return std::tie(h.serie, h.en_euro, h.divisa, h.cambio, h.dto_c, h.dto_p, h.dto_rec,
                    h.retencion, h.claveret, h.pago);
  };
  // Both notes must have totalg equal to total, so a note where they differ matches nothing, not
  // even an identical one, and stays alone in its group.
  return conditions(a) == conditions(b) && a.totalg == a.total && b.totalg == b.total;
}

/// The supplier's pending notes, in the groups that make an invoice each.
std::optional<std::vector<Notes>> pending_notes(Session& s, std::string_view supplier) {
  const auto& table = schema::albpro;
  const Condition pending =
      table.empresa == s.empresa_actual && table.factura == 0 && table.proveedo == supplier;
  // A failed refresh gives nullopt, which the caller must keep apart from an empty list, meaning
  // that nothing is pending.
  if (!refresh_rows(s, table, pending)) return std::nullopt;
  std::vector<Notes> groups;
  for (Cursor& row : s.cursor(table, "pending").scan(pending, table.by_party)) {
    const Header note = read_header(row);
    // Comparing with the first note of a group is enough, because every later member had to match
    // that one to get in.
    const auto group = std::ranges::find_if(
        groups, [&](const Notes& notes) { return share_conditions(notes.front(), note); });
    (group != groups.end() ? *group : groups.emplace_back()).push_back(note);
  }
  return groups;
}

// The first note supplies the shared conditions. Only a_rec is added up, and it is cleared first
// so that the first note is not counted twice: notes with 10 and 5 in a bracket give 15, not 25.
Header invoice_of(const Notes& notes) {
  Header invoice = notes.front();
  invoice.kind = DocumentKind::invoice;
  invoice.fecha = Date::today();
  invoice.a_rec = {};
  for (const Header& note : notes) {
    for (std::size_t k = 0; k < kBrackets; ++k) invoice.a_rec[k] += note.a_rec[k];
  }
  return invoice;
}

// Storing the invoice number in factura takes the note out of the pending condition, so a later
// run does not pick it up again.
bool mark_invoiced(Session& s, const Header& note, const DocumentKey& invoice) {
  DocumentWriter writer(s, albpro::note_rules());
  return writer.open(note.key()) &&
         writer.salvar(note, {schema::albpro.factura = invoice.numero,
                              schema::albpro.seriefac = invoice.serie}) &&
         writer.post();
}

// The lines lose their link to the purchase order, and `albaran` keeps them out of the stock.
std::optional<DocumentKey> write_invoice(Session& s, const Notes& notes) {
  const Header invoice = invoice_of(notes);
  DocumentWriter writer(s, entradas::invoice_rules());
  if (!writer.open({invoice.serie}) ||
      !writer.salvar(invoice, {schema::entrada.albaran = notes.front().numero})) {
    return std::nullopt;
  }
  // Numbering runs on across the notes: with notes of 3 and 2 lines, the second note's lines
  // become 4 and 5. Each line keeps its own note's number in albaran, while the invoice header
  // holds only the first one's.
  Int linea = 0;
  for (const Header& note : notes) {
    if (!fetch_lines(s, note.kind, note.key())) return std::nullopt;
    for (Line line : read_lines(s, note.kind, note.key())) {
      line.linea = ++linea;
      if (!writer.l_salvar(invoice, line, {schema::lineaent.albaran = note.numero})) {
        return std::nullopt;
      }
    }
    if (!mark_invoiced(s, note, writer.key())) return std::nullopt;
  }
  if (!writer.post(DocumentWriter::Reposting::now)) return std::nullopt;
  return writer.key();
}

}  // namespace

void entalbm(Session& s, std::string_view supplier) {
  if (ok_pro(s, supplier, "INTRODUZCA UN CODIGO DE PROVEEDOR") != Lookup::found) return;
  DocumentStore invoices(s, entradas::invoice_rules());
  // The permission is checked first, so a user who may not save is never asked the question.
  if (!invoices.may_save(false) ||
      !confirma(s, fmt::format("¿Facturar los albaranes pendientes del proveedor {}?", supplier))) {
    return;
  }
  std::vector<DocumentKey> created;
  const auto write = [&] {
    const auto groups = pending_notes(s, supplier);
    if (!groups) return answered(s, Lookup::failed);
    if (groups->empty()) f_error(s, "El proveedor no tiene albaranes pendientes de facturar");
    // The first group that fails ends the step with false, and no creation message is then shown
    // for any group.
    for (const Notes& notes : *groups) {
      const auto invoice = write_invoice(s, notes);
      if (!invoice) return false;
      created.push_back(*invoice);
    }
    return !created.empty();
  };
  const TableList locked{&schema::albpro, &schema::linalbp, &schema::entrada, &schema::lineaent};
  if (!perform(s, {.locked = locked, .write = write})) return;
  for (const DocumentKey& invoice : created) {
    mete_err(s, fmt::format("Creada la factura {}/{}", invoice.serie, invoice.numero));
    if (s.server_mode()) static_cast<void>(invoices.repost(invoice));
  }
  show_findings(s, Wait::for_key);
}

}  // namespace compras
