#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "platform/sql/connection.h"

namespace compras::sql {

/// Owns an ODBC environment, connection or statement.
class OdbcHandle {
 public:
  OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
  ~OdbcHandle();
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  operator SQLHANDLE() const { return handle_; }

  /// Lets go of a statement that hanging up its connection has freed.
  void forget() { handle_ = SQL_NULL_HANDLE; }

  struct Diagnosis {
    std::string state;  ///< The five characters of the SQLSTATE.
    std::string message;

    Result result() const;
  };

  /// Why the last call on this handle failed.
  Diagnosis diagnosis() const;

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

/// ODBC takes whole-number attributes in the place of a pointer.
inline SQLPOINTER odbc_number(SQLULEN number) { return reinterpret_cast<SQLPOINTER>(number); }

inline SQLWCHAR* odbc_text(char16_t* text) { return reinterpret_cast<SQLWCHAR*>(text); }

}  // namespace compras::sql
