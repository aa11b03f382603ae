// bench_import: the CSV import of 100,000 lines through the import page and
// the repetitions job over 1,000 due repetitions, on the real window
// (offscreen). Target: the import at least 20,000 lines/s.
#include "bench/RatioReporter.h"
#include "bench/accounts/WindowBenchMain.h"

int main(int argc, char** argv) {
    RatioReporter reporter;
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
