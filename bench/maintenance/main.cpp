// bench_maintenance: the backup and the restore of the 200,000-movement
// sample against the plain engine doing the same copy, with the ratios.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    reporter.AddRatio("backup (CopyDatabase / sqlite3 .backup, 200000 movements)",
                      "CopyDatabase_200000_movimientos", "Sqlite3_backup_200000_movimientos");
    reporter.AddRatio("restore (RestaurarBackup / sqlite3 backup into the file, 200000 movements)",
                      "RestaurarBackup_200000_movimientos", "Sqlite3_restore_200000_movimientos");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
