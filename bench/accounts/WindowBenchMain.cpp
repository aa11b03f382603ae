// The body of main() of the benchmarks that run on the real window.
#include "bench/accounts/WindowBenchMain.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "platform/ui/Application.h"

int EjecutarBenchmarksVentana(int argc, char** argv, RatioReporter& reporter) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    platform::TApplication app(argc, argv);
    app.UseSilverStyle();
    app.SetTitle("Tallyro");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CerrarVentana();
    benchmark::Shutdown();
    return 0;
}
