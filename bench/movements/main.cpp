// bench_movements: the movement store against the plain library storing the
// same rows, and the movement list against the plain library reading the
// same rows, with the ratios at the end. Targets: the store at least 50,000
// rows/s and at most 3 times the prepared insert; the list at most 2 times
// the raw statements for a month and 3 times for a year, and the busiest
// account's whole history in under a second.
#include "bench/RatioReporter.h"
#include "bench/accounts/WindowBenchMain.h"

int main(int argc, char** argv) {
    RatioReporter reporter;
    reporter.AddRatio("movement store (GuardarMovimiento / prepared sqlite3, 200000 rows in one transaction)",
                      "GuardarMovimiento_200000_filas", "Sqlite3_preparada_200000_filas");
    reporter.AddRatio("movement list, one month (CargarResumenMovimientos / raw statements, 200000 movements)",
                      "ListaMovimientos_mes", "Sqlite3_lista_mes");
    reporter.AddRatio("movement list, one year (CargarResumenMovimientos / raw statements, 200000 movements)",
                      "ListaMovimientos_ano", "Sqlite3_lista_ano");
    reporter.AddRatio("movement list, whole history (CargarResumenMovimientos / raw statements, 200000 movements)",
                      "ListaMovimientos_todo", "Sqlite3_lista_todo");
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
