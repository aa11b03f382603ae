// bench_import: the CSV import of 100,000 lines through the import page and
// the repetitions job over 1,000 due repetitions, on the real window
// (offscreen). Target: the import at least 20,000 lines/s.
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
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CerrarVentana();
    benchmark::Shutdown();
    return 0;
}
