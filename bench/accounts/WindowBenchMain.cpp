// The body of main() of the benchmarks that run on the real window, and of
// the processes they start to measure one page's memory (--pico=<name>).
#include "bench/accounts/WindowBenchMain.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/PageVisits.h"
#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "platform/ui/Application.h"

namespace {

// The program opened on the pages' sample, then the one page visited;
// prints "pico <peak after start MB> <peak MB>".
int MedirPagina(int argc, char** argv, const std::string& nombre) {
    const auto visita = VisitasAisladas().find(nombre);
    if (visita == VisitasAisladas().end()) {
        std::fprintf(stderr, "no page visit named %s\n", nombre.c_str());
        return 1;
    }
    platform::TApplication app(argc, argv);
    app.UseSilverStyle();
    app.SetTitle("Tallyro");
    visita->second.abrir();
    const double inicio = MemoriaMB("VmHWM:");
    visita->second.visitar();
    ProcesarEventos();
    const double pico = MemoriaMB("VmHWM:");
    CerrarVentana();
    std::printf("pico %.1f %.1f\n", inicio, pico);
    return 0;
}

}  // namespace

int EjecutarBenchmarksVentana(int argc, char** argv, RatioReporter& reporter) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 2 && std::string(argv[1]).rfind("--pico=", 0) == 0)
        return MedirPagina(argc, argv, std::string(argv[1]).substr(7));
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
