// The repetitions job over 1,000 monthly repetitions due once each, run by
// the worker until nothing is due (five runs of at most 200 copies).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "app/Principalform.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "online/Thread_general.h"
#include "platform/os/Clock.h"

namespace {

constexpr int kRepeticiones = 1000;

void Ejecutar(const std::string& fichero, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(fichero.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each iteration rebuilds the repetitions and their movements, times the worker runs, then counts
// the copies with the clock stopped.
void BM_Repeticiones_1000_pendientes(benchmark::State& state) {
    BenchFolder carpeta;
    VentanaSobre(carpeta);
    const std::string hoy = FechaSQL("SIN_HORA", platform::Today());
    const std::string mesPasado = FechaSQL("SIN_HORA", platform::IncMonth(platform::Today(), -1));
    int copias = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The recursive query counts from 1 to 1,000 and makes repetitions R1 to R1000, due today.
        // Each gets a movement dated a month earlier whose id swaps the letter, R17 giving T17, so
        // the movements must be inserted after the repetitions. COMPTES is not cleared, hence OR
        // IGNORE for the account left by an earlier iteration.
        Ejecutar(carpeta.DatabasePath(),
                 "DELETE FROM MOVIMENTS;DELETE FROM REPETICIONES;"
                 "INSERT OR IGNORE INTO COMPTES(_id,nombre) VALUES('A','Cash');"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
                     std::to_string(kRepeticiones) +
                     ") INSERT INTO REPETICIONES(_id,rep_tipo,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) "
                     "SELECT 'R'||i,0,1,2,'" + hoy + "','A' FROM n;"
                     "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_fecha,mov_nombre,id_cuenta,"
                     "mov_id_repeticion) SELECT 'T'||substr(_id,2),10,'CAT','" + mesPasado +
                     "','Rent','A',_id FROM REPETICIONES;");
        state.ResumeTiming();
        // The number of runs is fixed at ten. At 200 copies a run, five are enough for the 1,000;
        // the others find nothing due, but their time counts too.
        for (int run = 0; run < 10; ++run) {
            Thread_general trabajo("REPETICIONES", true);
            trabajo.Start();
            // Waits before trabajo goes out of scope, so the runs follow one another and never
            // overlap.
            EsperarTrabajador(trabajo);
        }
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open(carpeta.DatabasePath().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // The T prefix leaves out the movements inserted above, so only the copies made by the
        // worker are counted.
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM MOVIMENTS WHERE mov_repeticion_hecha=0 AND _id NOT LIKE 'T%'", -1,
                           &st, nullptr);
        // -1 marks a failed query, which the check after the loop then reports as a wrong count.
        copias = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    // Holds the count of the last iteration; too many copies fail just as too few do.
    if (copias != kRepeticiones) state.SkipWithError(("copies made: " + std::to_string(copias)).c_str());
    state.counters["repetitions/s"] =
        benchmark::Counter(static_cast<double>(kRepeticiones) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Repeticiones_1000_pendientes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
