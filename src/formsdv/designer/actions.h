#pragma once

// What the designer's menus do. Each action changes the live object and records the change.

#include "formsdv/designer/design.h"

namespace compras::forms {

// Adding objects, where the user clicked (add_actions.cpp)

void addcampo(const Design& design, const Clicked& at);
void add_page(const Design& design, const Clicked& at);
void add_literal(const Design& design, const Clicked& at);
void add_boton(const Design& design, const Clicked& at);
void add_columna(const Design& design, const Clicked& at);

// Changing an object (property_actions.cpp)

void cambia_literal(const Design& design, const Clicked& at);
void cambia_im(const Design& design, const Clicked& at);
void cambiaposicion(const Design& design, const Clicked& at);
/// Records where an object that has been moved now stands, and nothing of its size. False when the
/// table cannot take it.
bool cambia_posicion(const Design& design, const Control& object);
/// Records the size of an object that has been resized, and nothing of its place.
bool cambia_tamanio(const Design& design, const Control& object);
void cambiaaccesible(const Design& design, const Clicked& at);
void size_container(const Design& design, const Clicked& at);
void colour_container(const Design& design, const Clicked& at);
void change_font(const Design& design, const Clicked& at);
void change_text_colour(const Design& design, const Clicked& at);
void change_back_colour(const Design& design, const Clicked& at);
void change_data_source(const Design& design, const Clicked& at);
void change_code(const Design& design, const Clicked& at);
void copy_reference(const Design& design, const Clicked& at);
void make_inaccessible(const Design& design, const Clicked& at);
void make_invisible(const Design& design, const Clicked& at);

// Taking changes back, and the table as a whole (table_actions.cpp)

void recover_objects(const Design& design, const Clicked& at);
void show_hidden_objects(const Design& design, const Clicked& at);
void remove_container(const Design& design, const Clicked& at);
void back_to_default(const Design& design, const Clicked& at);
void browse_table(const Design& design, const Clicked& at);
void borra_dbf(const Design& design, const Clicked& at);

}  // namespace compras::forms
