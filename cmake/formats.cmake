# compras_embed_formats(<target>)
# Gives the target `shipped_formats()`, made of the files formatos/<base>/<number>.txt.
function(compras_embed_formats target)
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/formatos/*/*.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  set(rows "")
  foreach(file IN LISTS files)
    string(REGEX MATCH "([^/]+)/([0-9]+)\\.txt$" unused ${file})
    file(READ ${file} text)
    string(APPEND rows "{\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_2}, R\"format(${text})format\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT embedded_formats.cpp @ONLY CONTENT [[
#include "screenkit/printing/shipped_formats.h"

std::span<const compras::ShippedFormat> compras::shipped_formats() {
  static constexpr ShippedFormat kFormats[] = {@rows@};
  return kFormats;
}
]])
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/embedded_formats.cpp)
endfunction()
