// bench_movements: the movement store against the plain library storing the
// same rows, and the movement list against the best plain statements of the
// same question, first and repeat visits, with the ratios at the end.
// Targets: the store at least 50,000 rows/s and at most 3 times the
// prepared insert; the list at most 2 times the raw statements for a month
// and 3 times for a year, and the busiest account's whole history in under
// a second.
#include "bench/RatioReporter.h"
#include "bench/accounts/WindowBenchMain.h"

void RegistrarListaMovimientos(RatioReporter& reporter);

int main(int argc, char** argv) {
    RatioReporter reporter;
    reporter.AddRatio("movement store (GuardarMovimiento / prepared sqlite3, 200000 rows in one transaction)",
                      "GuardarMovimiento_200000_filas", "Sqlite3_preparada_200000_filas");
    RegistrarListaMovimientos(reporter);
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
