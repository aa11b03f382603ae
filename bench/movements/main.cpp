// bench_movements: the movement store against the plain library storing the
// same rows, with the ratio at the end. Targets: at least 50,000 rows/s and
// at most 3 times the prepared insert.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    reporter.AddRatio("movement store (GuardarMovimiento / prepared sqlite3, 200000 rows in one transaction)",
                      "GuardarMovimiento_200000_filas", "Sqlite3_preparada_200000_filas");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
