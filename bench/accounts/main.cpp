// bench_accounts: the accounts list at start-up against the raw statement of
// its balances, at 200,000 and 1,000,000 movements, and opening the busiest
// account against opening one in an empty database, and the category list
// of 2,000 rows against the raw statements of its rows; the ratios at the end.
// Targets: the list within 1.5 times the raw statement, and no worse at
// 1,000,000 movements than at 200,000; the opening under 0.3 s.
#include "bench/RatioReporter.h"
#include "bench/accounts/WindowBenchMain.h"

void RegistrarPicoPrimeraPantalla();

int main(int argc, char** argv) {
    RatioReporter reporter;
    RegistrarPicoPrimeraPantalla();
    reporter.AddRatio("first screen (MostrarCuentas / raw balances statement, 200000 movements)",
                      "PrimeraPantalla_200000_movimientos", "Sqlite3_saldos_200000_movimientos");
    reporter.AddRatio("first screen (MostrarCuentas / raw balances statement, 1000000 movements)",
                      "PrimeraPantalla_1000000_movimientos", "Sqlite3_saldos_1000000_movimientos");
    reporter.AddRatio("the start, window made and first screen drawn (1000000 movements / empty database)",
                      "Arrancar_1000000_movimientos", "Arrancar_base_vacia");
    reporter.AddRatio("open the busiest account (200000 movements / empty database)",
                      "AbrirCuentaMayor_200000_movimientos", "AbrirCuenta_base_vacia");
    reporter.AddRatio("category list (LlenarGridCategorias / raw statements, 2000 categories)",
                      "ListaCategorias_2000", "Sqlite3_categorias_2000");
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
