// bench_core: the core's digest, option inserts and database opening, each
// against the plain library doing the same work, with the ratios at the end.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    reporter.AddRatio("md5 (CalcularMD5 / OpenSSL MD5, 1 MiB)", "CalcularMD5_1MiB", "OpenSSL_MD5_1MiB");
    reporter.AddRatio("options (EjecutarSQL / prepared sqlite3, 100000 rows)", "EjecutarSQL_100000_opciones",
                      "Sqlite3_preparada_100000_opciones");
    reporter.AddRatio("open (AbrirBaseDatos / sqlite3_open_v2 + SELECT, 200000 movements)",
                      "AbrirBaseDatos_200000_movimientos", "Sqlite3_abrir_y_select");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
