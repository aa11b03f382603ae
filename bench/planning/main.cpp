// bench_planning: the budgets summary of ten budgets on the real window at
// 200,000 movements against the raw statements of the same sums; the ratio
// at the end. Target: at most 3 times the raw statements.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    platform::TApplication app(argc, argv);
    app.UseSilverStyle();
    app.SetTitle("Tallyro");
    RatioReporter reporter;
    reporter.AddRatio("budgets summary (CargarResumenPresupuestos / raw sums, 10 budgets, 200000 movements)",
                      "ResumenPresupuestos_200000_movimientos", "Sqlite3_sumas_200000_movimientos");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CerrarVentana();
    benchmark::Shutdown();
    return 0;
}
