// The cells of a report written to a workbook: an amount in the account's
// currency as a number shown in that currency, a day in the account's date
// format as a date shown with its year; every other text as it stands.
#pragma once
#include <string>

#include "platform/ui/GridExport.h"

namespace platform {
class TAdvStringGrid;
}

// What the account shows amounts and days with.
struct CeldasCuenta {
    std::string simbolo;       // the currency symbol after an amount
    int decimales = 2;
    std::string formatoFecha;  // "dd/MM/yyyy", "MM/dd/yyyy" or "yyyy/MM/dd"
    std::string miles = ",", decimal = ".";
    int anoActual = 0;         // the year of a day shown without one
};

// The spreadsheet formats of the account's amounts and days.
std::string FormatoImporteHoja(const CeldasCuenta& c);
std::string FormatoFechaHoja(const CeldasCuenta& c);
// The cell a shown text becomes: "1,234.50 €" a number, "05/01/2026" or
// "05/01" (this year's) a date, anything else its text.
platform::ReportCellValue ValorCeldaInforme(const std::string& texto, const CeldasCuenta& c);
// The reader of a report's cells for the export of `grid`. Where the grid
// keeps an amount exactly beside its shown text, the cell is that amount:
// the movement list and the search results ("GASTOS_INGRESOS",
// "BUSQUEDAS") each movement as stored, an expense below zero, and their
// balances and totals; the statistics table ("ESTADISTICAS") its sums, and
// its totals and balances with their words kept in the cell's format.
std::function<platform::ReportCellValue(int, int, const std::string&)> LectorCeldasInforme(
    const platform::TAdvStringGrid* grid, const std::string& tipo, const CeldasCuenta& c);
