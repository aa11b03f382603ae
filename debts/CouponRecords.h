// The slots of the coupon record, the hidden cells of the coupon and warning
// grids, and the small value rules the coupon pages share.
#pragma once
#include <optional>
#include <string>

#include "platform/os/DateTime.h"

// RegistroCupon slots; 10 to 19 carry nothing (no preset row id).
inline constexpr int kCuponFabricante = 0;
inline constexpr int kCuponTipoValor = 1;     // "MONEDA" or "%"
inline constexpr int kCuponValor = 2;         // comma or point as decimal separator
inline constexpr int kCuponCategoria = 3;
inline constexpr int kCuponCantidad = 4;      // number of coupons
inline constexpr int kCuponExpiracion = 5;    // day text; "" none (stored NULL)
inline constexpr int kCuponAvisar = 6;        // "1" or "0"
inline constexpr int kCuponInfo = 7;
inline constexpr int kCuponTieneFoto = 8;     // "1" or "0"
inline constexpr int kCuponNotificados = 9;   // notice stages, "" when no notice is wanted

// Kind of a coupon's photo in FICHEROS.
inline constexpr const char* kTipoFotoCupon = "30";

// Hidden cells of a coupon summary row.
inline constexpr int kColCuponEstado = 23;    // "1" used
inline constexpr int kColCuponIcono = 24;     // icon name of the category
inline constexpr int kColCuponId = 25;
inline constexpr int kColumnasResumenCupones = 6;

// The warnings grid: two columns and the level code in a hidden cell.
inline constexpr int kColAvisoNivel = 20;     // "ALTA", "MEDIA" or "BAJA"
inline constexpr int kColumnasAvisos = 2;

// A coupon's value as the store writes it: blanks at either end dropped,
// comma as the decimal point; "" when that is no plain decimal.
std::string ValorCuponSQL(const std::string& texto);
// A number of coupons as the store writes it: blanks at either end dropped,
// a whole number of at least 1 without leading zeros; "" otherwise.
std::string CantidadCuponSQL(const std::string& texto);
// The day a stored expiry names (a day or a moment text), or none for NULL,
// an empty text or a text that names no day.
std::optional<platform::TDateTime> DiaExpiracion(const std::string& texto, bool esNulo);
// The summary's statement: the coupons of one account (":cuenta" bound; ""
// every account) whose category exists; only the usable ones (not used,
// and without expiry or expiring on :hoy or later) unless asked, by maker
// and the largest quantity first.
std::string SentenciaResumenCupones(bool porCuenta, bool mostrarUtilizados);
// Whole hours from `ahora` to the day `dia` (00:00), truncated.
long long HorasHasta(platform::TDateTime dia, platform::TDateTime ahora);
