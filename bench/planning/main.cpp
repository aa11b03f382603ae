// bench_planning: the budgets summary of ten budgets on the real window at
// 200,000 movements against the raw statements of the same sums; the ratio
// at the end. Target: at most 3 times the raw statements.
#include "bench/RatioReporter.h"
#include "bench/accounts/WindowBenchMain.h"

int main(int argc, char** argv) {
    RatioReporter reporter;
    reporter.AddRatio("budgets summary (CargarResumenPresupuestos / raw sums, 10 budgets, 200000 movements)",
                      "ResumenPresupuestos_200000_movimientos", "Sqlite3_sumas_200000_movimientos");
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
