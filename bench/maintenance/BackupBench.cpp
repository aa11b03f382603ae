// A backup of a database of 200,000 movements through CopyDatabase (the
// automatic and manual backups) against the engine's backup API called
// plainly, as `sqlite3 file ".backup copy"` does; and a restore of that
// backup through RestaurarBackup (private copy, checks, safety copy,
// restore, check) against one plain backup-API call into the live file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/core/BenchFolder.h"
#include "maintenance/MainFormBackups.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/LiteConnection.h"
#include "platform/os/DateTime.h"
#include "tools/sample_data/SampleData.h"

namespace {

// Generates the sample in its constructor, or throws with the generator's error text. Options not
// set here keep their defaults.
struct BaseGenerada {
    BenchFolder carpeta;
    std::string copia;
    BaseGenerada() {
        OpcionesDatosEjemplo opciones;
        opciones.movimientos = 200000;
        opciones.hasta = platform::EncodeDate(2026, 3, 7);
        const auto inicio = std::chrono::steady_clock::now();
        const std::string error = GenerarDatosEjemplo(carpeta.DatabasePath(), opciones);
        if (!error.empty()) throw std::runtime_error("cannot generate the sample database: " + error);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        // Only the path is set here; the file appears when a benchmark makes the backup.
        copia = carpeta.Dir() + "/sample.bck";
        std::fprintf(stderr, "generated %d movements in %.2f s, %.1f MB\n", opciones.movimientos, s,
                     std::filesystem::file_size(carpeta.DatabasePath()) / 1e6);
    }
};

// Generates on the first call, outside the timed loops. The folder is made current because the
// form in the restore benchmark opens its database without being given a path.
BaseGenerada& LaBase() {
    static BaseGenerada base;
    base.carpeta.MakeCurrent();
    return base;
}

// The plain engine: open both files, copy every page, close.
bool CopiaSqlite3(const std::string& origen, const std::string& destino) {
    sqlite3 *src = nullptr, *dst = nullptr;
    // The second file is opened only if the first one was; otherwise dst stays null, which
    // sqlite3_close accepts.
    bool ok = sqlite3_open_v2(origen.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(destino.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        // -1 copies all the remaining pages in a single step.
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        // The finish stands first in the condition so that it runs even after a failed step: it
        // releases the backup object, and must do so before the two connections are closed.
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    }
    sqlite3_close(dst);
    sqlite3_close(src);
    return ok;
}

// The connection is opened once, before the loop, so only CopyDatabase is timed, while the plain
// version also opens and closes both files in each iteration. The file it leaves at base.copia is
// the one the restores read.
void CopyDatabase_200000_movimientos(benchmark::State& state) {
    BaseGenerada& base = LaBase();
    platform::TLiteConnection conexion;
    conexion.SetDatabase(base.carpeta.DatabasePath());
    conexion.Connect();
    for (auto _ : state) {
        const std::string error = platform::CopyDatabase(conexion, base.copia);
        if (!error.empty()) return state.SkipWithError(error.c_str());
    }
}
// Wall-clock time, because a copy also waits for the disk, and CPU time would miss that.
BENCHMARK(CopyDatabase_200000_movimientos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void Sqlite3_backup_200000_movimientos(benchmark::State& state) {
    BaseGenerada& base = LaBase();
    const std::string destino = base.carpeta.Dir() + "/plain.bck";
    for (auto _ : state) {
        state.PauseTiming();
        // The previous copy is removed with the clock stopped, so each iteration writes a new
        // file.
        platform::RemoveDatabaseFile(destino);
        state.ResumeTiming();
        if (!CopiaSqlite3(base.carpeta.DatabasePath(), destino)) return state.SkipWithError("sqlite3 backup failed");
    }
}
BENCHMARK(Sqlite3_backup_200000_movimientos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void RestaurarBackup_200000_movimientos(benchmark::State& state) {
    BaseGenerada& base = LaBase();
    // When a filter on the command line leaves out the backup benchmark, the copy does not exist
    // yet and is made here, before the timing.
    if (!std::filesystem::exists(base.copia)) {
        platform::TLiteConnection conexion;
        conexion.SetDatabase(base.carpeta.DatabasePath());
        conexion.Connect();
        platform::CopyDatabase(conexion, base.copia);
    }
    // One form, opened once, serves all the iterations, so each restore after the first replaces a
    // database that was itself just restored.
    MainFormBackups form;
    if (!form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1)) return state.SkipWithError("cannot open");
    for (auto _ : state) {
        if (form.RestaurarBackup(base.copia) != MainFormBackups::Restauracion::Hecha)
            return state.SkipWithError("RestaurarBackup failed");
    }
}
BENCHMARK(RestaurarBackup_200000_movimientos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Needs the file at base.copia, which the CopyDatabase or RestaurarBackup benchmark leaves behind.
// CopiaSqlite3 opens its source without SQLITE_OPEN_CREATE, so without that file the benchmark
// ends with the error below.
void Sqlite3_restore_200000_movimientos(benchmark::State& state) {
    BaseGenerada& base = LaBase();
    for (auto _ : state)
        if (!CopiaSqlite3(base.copia, base.carpeta.DatabasePath()))
            return state.SkipWithError("sqlite3 backup into the live file failed");
}
BENCHMARK(Sqlite3_restore_200000_movimientos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
