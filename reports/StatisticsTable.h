// The statistics table's format, shared by everything that reads it: the
// visible and key columns, the row kinds, the row entry (one skeleton row's
// keys and names) and one period block.
#pragma once
#include <array>
#include <string>

namespace ColEst {
// Visible columns as the layout writes them (before the unused ones go).
inline constexpr int Periodo = 0;
inline constexpr int IconoCategoria = 1;
inline constexpr int Categoria = 2;
inline constexpr int IconoFormaPago = 3;
inline constexpr int FormaPago = 4;
inline constexpr int Cantidad = 5;
inline constexpr int Tipo = 6;
inline constexpr int Visibles = 7;
// Key columns past the visible ones; their indices never change.
inline constexpr int EtiquetaPeriodo = 24;
inline constexpr int InicioPeriodo = 25;
inline constexpr int TipoMov = 26;
inline constexpr int ClaveCategoria = 27;
inline constexpr int NombreCategoria = 28;
inline constexpr int IconoCategoriaNombre = 29;
inline constexpr int IdGrupo = 30;
inline constexpr int NombreGrupo = 31;
inline constexpr int IdFormaPago = 32;
inline constexpr int NombreFormaPago = 33;
inline constexpr int ClavePeriodo = 34;
inline constexpr int IconoFormaPagoNombre = 35;
// The row's sum as a plain decimal text (the system's decimal separator, no
// thousands separators), what the chart reads; empty when no result reached
// the row. The visible amount column shows it formatted.
inline constexpr int CantidadSimple = 36;
inline constexpr int Clase = 50;
}  // namespace ColEst

// Row kinds (column ColEst::Clase).
inline const std::string kFilaTotales = "TOTALES";
inline const std::string kFilaSaldos = "SALDOS";
inline const std::string kFilaEncabezado = "ENCABEZADO";
inline const std::string kFilaDato = "DATO";

// Period kinds: the items of CBEstAgruparTipo.
enum TipoPeriodo { PeriodoSemana = 0, PeriodoMes = 1, PeriodoAno = 2, PeriodoTotal = 3 };

// One skeleton row: the keys and names of a category (or group) and payment
// method of one movement type.
namespace EntradaEst {
inline constexpr int ClaveCategoria = 0;  // the category id, or its name when merging by name
inline constexpr int Tipo = 1;            // "1" income, "0" expense
inline constexpr int NombreCategoria = 2;
inline constexpr int IconoCategoria = 3;
inline constexpr int IdGrupo = 4;
inline constexpr int NombreGrupo = 5;
inline constexpr int IdFormaPago = 6;
inline constexpr int NombreFormaPago = 7;
inline constexpr int IconoFormaPago = 8;
inline constexpr int Campos = 9;
}  // namespace EntradaEst
using EntradaFilaEst = std::array<std::string, EntradaEst::Campos>;

// One period of the table: its first day in the range ("yyyy-mm-dd"), the
// label its rows show and the key its results carry.
struct BloqueEst {
    std::string inicio;
    std::string etiqueta;
    std::string clave;
};
