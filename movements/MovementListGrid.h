// The movement list grid's layout: its fixed rows, visible and hidden
// columns, row kinds, and the texts of its fuel rows.
#pragma once
#include <array>
#include <charconv>
#include <string>

#include "platform/os/DateTime.h"

namespace platform {
class TAdvStringGrid;
class TLiteQuery;
class TField;
}

// Rows 0 and 1 hold the balances, row 2 the column titles.
inline constexpr int kFilasFijasMovimientos = 3;
inline constexpr int kColumnasMovimientos = 5;
// Hidden cells of every data row.
inline constexpr int kColMovTipo = 22;  // "0" expense, "1" income
inline constexpr int kColMovIconoPago = 23;
inline constexpr int kColMovIconoCategoria = 24;
inline constexpr int kColMovId = 25;
inline constexpr int kColMovClase = 26;  // kClaseDato or kClaseVehiculo
// The exact amount under a shown one (a movement's as stored, a balance or
// total as summed), as TextoCantidadExacta writes it; "" on rows that show none.
inline constexpr int kColMovCantidad = 27;
// Hidden cells of a fuel row only.
inline constexpr int kColMovKilometros = 30;
inline constexpr int kColMovVolumen = 31;
inline constexpr int kColMovCosteLitro = 32;
inline constexpr int kColMovFecha = 33;  // mov_fecha as stored
inline constexpr int kColMovCategoria = 34;

inline constexpr const char* kClaseDato = "DATO";
inline constexpr const char* kClaseVehiculo = "DATOS_VEHICULO";

// The shortest text that reads back as the same number, with "." whatever
// the locale.
inline std::string TextoCantidadExacta(double valor) {
    char texto[32];
    return std::string(texto, std::to_chars(texto, texto + sizeof texto, valor).ptr);
}

// Writes a row's hidden cells 22 to 26 and 30 to 34, in that order (the
// movement list and the search results keep the same ones).
void EscribirOcultas(platform::TAdvStringGrid* grid, int fila, const std::array<const std::string*, 10>& valores);

// A vehicle purchase gets a fuel row only with a reading: neither "" nor "0".
bool TieneLecturaKm(const std::string& kilometros);
bool TieneLecturaKm(const platform::TField& kilometros);
// The labels of a fuel row's three lines, translated once per list.
struct EtiquetasVehiculo {
    std::string kilometros, volumen, coste;
};
EtiquetasVehiculo EtiquetasDatosVehiculo();
// The three lines of a fuel row's text column: reading, volume, price per litre.
std::string TextoDatosVehiculo(const EtiquetasVehiculo& etiquetas, const std::string& kilometros,
                               const std::string& volumen, const std::string& coste);
// The figures cell of a fuel row: volume per 100 with one decimal, cost per
// 100 with one decimal and the currency, reliability in percent; "" when
// there are no figures (first figure "0" or "-").
std::string TextoConsumoVehiculo(const std::array<std::string, 3>& cifras, const std::string& moneda);
// The number of decimals of the account in use; 2 when it is no plain count.
int DecimalesCuenta(const std::string& numDecimales);
// The word-wrap rule of the summary grids' text columns: more than 25 characters.
bool TextoLargoParaColumna(const std::string& texto);
// The list statement: the movements of the days desde to hasta, both whole,
// of one account ("" for every account), oldest or newest first, same-day
// rows in their creation order. The days and the account are bound. A
// limit above 0 keeps only that many first rows.
void PrepararListaMovimientos(platform::TLiteQuery* query, platform::TDateTime desde, platform::TDateTime hasta,
                              const std::string& idCuenta, bool ascendente, int limite = 0);
