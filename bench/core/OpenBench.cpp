// Opening a database of 200,000 movements: the program's own opening on fresh
// connections (creation test, extra tables, version, migrations) against a
// plain sqlite3_open_v2 and one SELECT. The file is generated once per run.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "core/MainFormCore.h"
#include "bench/core/BenchFolder.h"
#include "platform/os/DateTime.h"
#include "tools/sample_data/SampleData.h"

namespace {

// Generates the database in its constructor and throws when the generator returns a non-empty
// error text, so a base that exists is a complete one.
struct BaseGenerada {
    BenchFolder carpeta;
    BaseGenerada() {
        OpcionesDatosEjemplo opciones;
        opciones.cuentas = 20;
        opciones.movimientos = 200000;
        opciones.anos = 10;
        // Seed and end date are fixed, so the input does not depend on the day of the run.
        opciones.semilla = 1;
        opciones.hasta = platform::EncodeDate(2026, 3, 7);
        const auto inicio = std::chrono::steady_clock::now();
        const std::string error = GenerarDatosEjemplo(carpeta.DatabasePath(), opciones);
        if (!error.empty()) throw std::runtime_error("cannot generate the sample database: " + error);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::fprintf(stderr, "generated %d movements in %d accounts in %.2f s\n", opciones.movimientos,
                     opciones.cuentas, s);
    }
};

// The static is built on the first call, which both benchmarks make before their loops, so
// generation is never timed. The folder is made current on each call because the options
// benchmarks of the same program switch it to theirs.
BaseGenerada& LaBase() {
    static BaseGenerada base;
    base.carpeta.MakeCurrent();
    return base;
}

void AbrirBaseDatos_200000_movimientos(benchmark::State& state) {
    LaBase();
    for (auto _ : state) {
        // Built inside the loop, so creating and destroying the core counts in the time along with
        // the opening.
        MainFormCore core;
        if (!core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1))
            return state.SkipWithError("AbrirBaseDatos failed");
    }
}
BENCHMARK(AbrirBaseDatos_200000_movimientos)->Unit(benchmark::kMillisecond);

void Sqlite3_abrir_y_select(benchmark::State& state) {
    const std::string ruta = LaBase().carpeta.DatabasePath();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // sqlite3 can hand back a handle even when opening fails, and it has to be closed too.
            sqlite3_close(db);
            return state.SkipWithError("sqlite3_open_v2 failed");
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT op_dato1_real FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'", -1, &st, nullptr);
        // A failed prepare leaves st null, which counts as no row.
        const bool fila = st && sqlite3_step(st) == SQLITE_ROW;
        if (fila) benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        // Tested after the finalize and the close, so leaving early leaks neither.
        if (!fila) return state.SkipWithError("no version row");
    }
}
BENCHMARK(Sqlite3_abrir_y_select)->Unit(benchmark::kMillisecond);

}  // namespace
