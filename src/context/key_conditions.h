#pragma once

// The keys of articles and documents, on any table that has their columns.

#include "context/session.h"

namespace compras {

/// The table's rows of an article of the current company.
template <typename AnyTable>
Condition of_article(const Session& s, const AnyTable& table, const ArticleKey& article) {
  return table.empresa == s.empresa_actual && table.raiz == article.raiz &&
         table.talla == article.talla && table.color == article.color;
}

/// The table's rows of a document of the current company.
template <typename AnyTable>
Condition of_document(const Session& s, const AnyTable& table, const DocumentKey& document) {
  return table.empresa == s.empresa_actual && table.serie == document.serie &&
         table.numero == document.numero;
}

template <typename AnyTable>
ArticleKey article_of(const Cursor& row, const AnyTable& table) {
  return {row[table.raiz], row[table.talla], row[table.color]};
}

template <typename AnyTable>
DocumentKey document_of(const Cursor& row, const AnyTable& table) {
  return {row[table.serie], row[table.numero]};
}

}  // namespace compras
