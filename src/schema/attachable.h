#pragma once

#include "platform/tables/table.h"

namespace compras::schema {

/// A table whose rows can have a note, a picture and a sound attached.
struct Attachable : Table {
  explicit Attachable(std::string name) : Table(std::move(name)) {}

  TextColumn memo = Table::memo("memo");
  BlobColumn foto = blob("foto");
  BlobColumn sonido = blob("sonido");
};

}  // namespace compras::schema
