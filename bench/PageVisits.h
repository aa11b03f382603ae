// Page benchmarks time visits, not loops: a first visit finds the grid
// empty and the page cache of every connection released (the program's and
// the raw library's alike), a repeat visit comes right after another one.
// Each case runs visits until it has at least three and about a second and
// a half of them, and reports their median as its time, so one slow visit
// (a page fault, another process) moves nothing. Each case also reports
// the process's peak memory while its visits ran (peak_MB).
//
// A page's own memory is measured apart: RegistrarPicoDePagina starts the
// benchmark program again with --pico=<name>; that process only opens the
// program on the sample and visits the page, and reports what it held after
// the start and its peak (start_MB, peak_MB of the case Pico_<name>).
#pragma once
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/core/BenchFolder.h"

enum class Visita { Primera, Repetida };

inline const char* NombreVisita(Visita v) { return v == Visita::Primera ? "primera" : "repetida"; }

// The connection's page cache released: its next statement reads every page
// it needs from the file again.
inline void Enfriar(sqlite3* db) {
    if (db) sqlite3_db_release_memory(db);
}

// A raw connection to the sample read-only, with the page cache the
// program's own connections have.
inline sqlite3* AbrirCruda(const std::string& fichero) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    return db;
}

// The peak resident memory of the process is counted again from what it
// holds now (Linux keeps the peak until told so).
inline void ReiniciarPicoMemoria() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A memory line of the process's status ("VmHWM:" the peak since the last
// reset, "VmRSS:" what it holds now), in MB.
inline double MemoriaMB(const std::string& campo) {
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea))
        if (linea.rfind(campo, 0) == 0) return std::stod(linea.substr(campo.size())) / 1024.0;
    return 0;
}

// Runs `preparar` (not timed) and `visitar` until the budget is spent, then
// reports the median visit as the benchmark's one iteration. A visit's time
// is what `visitar` answers (seconds): the wait it measures itself.
// Register the case with ->Iterations(1)->UseManualTime().
inline void MedianaDeVisitasMedidas(benchmark::State& state, const std::function<void()>& preparar,
                                    const std::function<double()>& visitar, double presupuesto = 1.5) {
    for (auto _ : state) {
        std::vector<double> tiempos;
        double total = 0;
        ReiniciarPicoMemoria();
        const double alEmpezar = MemoriaMB("VmRSS:");
        while (tiempos.size() < 3 || (total < presupuesto && tiempos.size() < 25)) {
            preparar();
            const double t = visitar();
            tiempos.push_back(t);
            total += t;
        }
        std::vector<double> orden = tiempos;
        std::sort(orden.begin(), orden.end());
        const size_t n = orden.size();
        const double mediana = n % 2 ? orden[n / 2] : (orden[n / 2 - 1] + orden[n / 2]) / 2;
        state.SetIterationTime(mediana);
        state.counters["visits"] = static_cast<double>(n);
        state.counters["min_ms"] = orden.front() * 1e3;
        state.counters["max_ms"] = orden.back() * 1e3;
        // The peak, and what the process held before the case (earlier
        // cases' leftovers included): run a case alone for its own figure.
        state.counters["peak_MB"] = MemoriaMB("VmHWM:");
        state.counters["start_MB"] = alEmpezar;
    }
}

// The same, each visit timed whole.
inline void MedianaDeVisitas(benchmark::State& state, const std::function<void()>& preparar,
                             const std::function<void()>& visitar, double presupuesto = 1.5) {
    using Reloj = std::chrono::steady_clock;
    MedianaDeVisitasMedidas(
        state, preparar,
        [&] {
            const auto inicio = Reloj::now();
            visitar();
            return std::chrono::duration<double>(Reloj::now() - inicio).count();
        },
        presupuesto);
}

// A page a process of its own measures: how it opens the program, then
// the visit.
struct VisitaAislada {
    std::function<void()> abrir, visitar;
};
inline std::map<std::string, VisitaAislada>& VisitasAisladas() {
    static std::map<std::string, VisitaAislada> visitas;
    return visitas;
}

// What a process that only opened the program and visited one page held.
struct PicoAislado {
    bool medido = false;
    double inicioMB = 0;  // peak once the program had started
    double picoMB = 0;    // peak after the visit
    double segundos = 0;  // the whole process, start included
};

// Runs this program again with --pico=<nombre> and reads its report line
// ("pico <start MB> <peak MB>"); the sample it works on is named in the
// environment it inherits (SampleBases).
inline PicoAislado MedirEnProcesoNuevo(const std::string& nombre) {
    PicoAislado r;
    int tubo[2];
    if (pipe(tubo) != 0) return r;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    std::string programa = "/proc/self/exe", argumento = "--pico=" + nombre;
    char* argv[] = {programa.data(), argumento.data(), nullptr};
    extern char** environ;
    const auto inicio = std::chrono::steady_clock::now();
    pid_t hijo = 0;
    const int error = posix_spawn(&hijo, programa.c_str(), &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    std::string salida;
    char bloque[512];
    for (ssize_t n; error == 0 && (n = read(tubo[0], bloque, sizeof bloque)) != 0;)
        if (n > 0) salida.append(bloque, static_cast<size_t>(n));
    close(tubo[0]);
    int estado = 0;
    if (error != 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return r;
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const auto linea = salida.rfind("pico ");
    r.medido = linea != std::string::npos &&
               std::sscanf(salida.c_str() + linea, "pico %lf %lf", &r.inicioMB, &r.picoMB) == 2;
    return r;
}

// Registers Pico_<nombre>: the peak memory of a fresh process that opened
// the program on the pages' sample (the window made, the first screen
// shown) and then ran `visita` once, drawing included.
inline void RegistrarPicoDePagina(const std::string& nombre, std::function<void()> visita) {
    VisitasAisladas()[nombre] = {[] {
                                     const BaseDeEjemplo& base = BaseDePaginas();
                                     // The copy of the sample is no part of the program.
                                     ReiniciarPicoMemoria();
                                     VentanaSobre(base.carpeta);
                                     ProcesarEventos();
                                 },
                                 std::move(visita)};
    benchmark::RegisterBenchmark(("Pico_" + nombre).c_str(),
                                 [nombre](benchmark::State& state) {
                                     BaseDePaginas();  // made here once, copied by the child
                                     for (auto _ : state) {
                                         const PicoAislado r = MedirEnProcesoNuevo(nombre);
                                         if (!r.medido) {
                                             state.SkipWithError("the page's own process reported nothing");
                                             break;
                                         }
                                         state.SetIterationTime(r.segundos);
                                         state.counters["start_MB"] = r.inicioMB;
                                         state.counters["peak_MB"] = r.picoMB;
                                     }
                                 })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
