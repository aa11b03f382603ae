// Page benchmarks time visits, not loops: a first visit finds the grid
// empty and the page cache of every connection released (the program's and
// the raw library's alike), a repeat visit comes right after another one.
// Each case runs visits until it has at least three and about a second and
// a half of them, and reports their median as its time, so one slow visit
// (a page fault, another process) moves nothing.
#pragma once
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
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

// Runs `preparar` (not timed) and `visitar` (timed) until the budget is
// spent, then reports the median visit as the benchmark's one iteration.
// Register the case with ->Iterations(1)->UseManualTime().
inline void MedianaDeVisitas(benchmark::State& state, const std::function<void()>& preparar,
                             const std::function<void()>& visitar, double presupuesto = 1.5) {
    using Reloj = std::chrono::steady_clock;
    for (auto _ : state) {
        std::vector<double> tiempos;
        double total = 0;
        while (tiempos.size() < 3 || (total < presupuesto && tiempos.size() < 25)) {
            preparar();
            const auto inicio = Reloj::now();
            visitar();
            const double t = std::chrono::duration<double>(Reloj::now() - inicio).count();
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
    }
}
