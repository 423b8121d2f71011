#include "platform/sql/odbc_handle.h"

#include <array>

#include "platform/sql/utf16.h"

namespace compras::sql {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  // Calls on a handle that could not be had fail in their turn.
  if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) handle_ = SQL_NULL_HANDLE;
  if (type == SQL_HANDLE_ENV) {
    SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, odbc_number(SQL_OV_ODBC3), 0);
  }
}

OdbcHandle::~OdbcHandle() {
  if (handle_ == SQL_NULL_HANDLE) return;
  if (type_ == SQL_HANDLE_DBC) {
    SQLEndTran(type_, handle_, SQL_ROLLBACK);
    SQLDisconnect(handle_);
  }
  SQLFreeHandle(type_, handle_);
}

OdbcHandle::Diagnosis OdbcHandle::diagnosis() const {
  std::array<char16_t, 6> state{};
  std::array<char16_t, 1024> message{};
  const SQLRETURN status = SQLGetDiagRecW(type_, handle_, 1, odbc_text(state.data()), nullptr,
                                          odbc_text(message.data()), message.size() - 1, nullptr);
  if (!SQL_SUCCEEDED(status)) return {"", "El servidor SQL no responde"};
  return {to_utf8(state.data()), to_utf8(message.data())};
}

Result OdbcHandle::Diagnosis::result() const {
  // A deadlock's victim, in the standard's code and in PostgreSQL's; a lock waited for too long.
  const bool busy = state == "40001" || state == "40P01" || state == "55P03";
  return {busy ? Result::Status::busy : Result::Status::failed, message};
}

}  // namespace compras::sql
