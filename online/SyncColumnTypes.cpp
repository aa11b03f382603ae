// How each column travels to and from the service: a moment, a number, or a
// text. The name alone decides, whatever the table.
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "online/Thread_general.h"

namespace {

// Sorts a column name into one of three transport types by looking it up in two fixed lists, the
// moments first and then the numbers. A name in neither list travels as text, so a new date or
// numeric column must be added here to be sent as one. The entries are whole names in lower case,
// because the lookup lowers its input before comparing. Each declared array size must follow its
// entries: too small does not compile, too large leaves empty names at the end.
constexpr std::array<std::string_view, 15> kFechas = {
    "cup_fecha_expiracion", "de_pag_fecha", "de_fecha", "de_fecha_expiracion", "err_fecha",
    "file_fecha_creacion", "file_fecha_intento_up", "mov_fecha", "mov_fecha_creacion", "op_fecha_hora",
    "rep_proxima_rep", "pres_fecha_ini_acumula", "lista_fecha", "obj_fecha_inicial", "obj_fecha_final"};

// Decimal amounts travel as numbers too.
constexpr std::array<std::string_view, 59> kNumeros = {
    "tipo_categoria", "baja", "counter_sels", "cat_tipo", "cat_nivell_grup", "compt_cant_decimales",
    "compt_tipo_compte", "compt_tipo_orden", "compt_forma_pago_def", "sald_ini_ano", "sald_ini_valor",
    "cup_valor", "cup_cantidad", "cup_tiene_foto", "cup_avisar", "cup_estado", "compt_dia_mes_start",
    "de_tipo", "de_estado", "de_cantidad", "de_prioridad", "de_notificar", "de_cantidad_pagada",
    "de_repeticion_hecha", "de_pag_cantidad", "err_visto", "file_tipo", "file_tamano", "file_subido",
    "mov_cantidad", "mov_tipo_mov", "mov_tiene_foto_perso", "mov_repeticion_hecha", "fp_defecto", "fp_baja",
    "op_dato1_real", "op_dato2_real", "obj_estado", "obj_avisar", "obj_avisar_porcentaje", "obj_cant_objetivo",
    "pres_maximo", "pres_tipo", "pres_avisar", "pres_avisar_porcentaje", "pres_se_acumula", "rep_tipo",
    "rep_valor", "rep_periodo", "lista_prioridad", "lista_posicio", "lista_val_estado",
    "lista_val_estado_anotado", "lista_val_cantidad_tipo", "lista_val_cantidad", "lista_val_cant_hecha",
    "lista_val_precio_u", "lista_val_descuento", "lista_val_tipo_descu"};

}  // namespace

// "MOV_FECHA" is lowered to "mov_fecha" and gives "FECHA"; "rep_valor" gives "INT"; "_id" is in
// neither list and gives "CADENA".
std::string Thread_general::TipoColumna(const std::string& columna) {
    std::string nombre = columna;
    // The unsigned char parameter matters: `std::tolower` is undefined for a negative char.
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(kFechas.begin(), kFechas.end(), nombre) != kFechas.end()) return "FECHA";
    if (std::find(kNumeros.begin(), kNumeros.end(), nombre) != kNumeros.end()) return "INT";
    return "CADENA";
}
