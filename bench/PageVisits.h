// Page benchmarks time visits, not loops: a first visit finds the grid
// empty and the page cache of every connection released (the program's and
// the raw library's alike), a repeat visit comes right after another one.
// Each case runs visits until it has at least three and about a second and
// a half of them, and reports their median as its time, so one slow visit
// (a page fault, another process) moves nothing. Each case also reports
// the process's peak memory while its visits ran (peak_MB).
#pragma once
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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
