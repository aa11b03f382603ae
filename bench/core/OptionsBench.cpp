// 100,000 option rows inside one transaction: statements composed as the
// options store composes them and run through EjecutarSQL on a TLiteQuery,
// against one prepared sqlite3 insert bound row by row on the same file.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "core/MainFormCore.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"

namespace {

constexpr int kFilas = 100000;

struct FilaOpcion {
    std::string id, tipo, texto, numero, cuenta;
};

// The rows both ways insert; texts carry apostrophes and numbers a decimal comma.
const std::vector<FilaOpcion>& Filas() {
    // Built once, so both benchmarks insert the very same ids and texts; the ids come back in each
    // iteration, which is why Vaciar runs between them.
    static const std::vector<FilaOpcion> filas = [] {
        std::vector<FilaOpcion> f;
        f.reserve(kFilas);
        const std::string cuenta = NuevoId();
        // Row 1234, for example, gets the number text "234,34".
        for (int i = 0; i < kFilas; ++i)
            f.push_back({NuevoId(), "BENCH_OPCION", "Children's account " + std::to_string(i),
                         std::to_string(i % 1000) + "," + std::to_string(i % 100), cuenta});
        return f;
    }();
    return filas;
}

// One opened database for both benchmarks.
struct Base {
    // Declared before core, so core is destroyed first and its database is closed before the
    // folder is deleted.
    BenchFolder carpeta;
    std::unique_ptr<MainFormCore> core;
    Base() {
        // Has to come before the opening: AbrirBaseDatos is given no path and works in the current
        // application folder.
        carpeta.MakeCurrent();
        core = std::make_unique<MainFormCore>();
        if (!core->AbrirBaseDatos(core->LiteScript1, core->LiteQuery1))
            throw std::runtime_error("cannot open the benchmark database");
    }
};

Base& LaBase() {
    static Base base;
    base.carpeta.MakeCurrent();
    return base;
}

// Deletes by type, so the other rows of OPCIONS stay in the shared database.
void Vaciar(sqlite3* db) {
    sqlite3_exec(db, "DELETE FROM OPCIONS WHERE op_tipus='BENCH_OPCION'", nullptr, nullptr, nullptr);
}

void EjecutarSQL_100000_opciones(benchmark::State& state) {
    Base& base = LaBase();
    TLiteQuery* q = base.core->LiteQuery1;
    // Fetched before the loop, which keeps the making of 100,000 ids out of the time.
    const auto& filas = Filas();
    for (auto _ : state) {
        LimpiarSQL(q);
        // One transaction around all the rows, so the cost of a commit is paid once and not per
        // row; the prepared version does the same.
        q->SQL.Add("BEGIN");
        if (EjecutarSQL(q) == FalloSQL) return state.SkipWithError("BEGIN failed");
        for (const auto& f : filas) {
            LimpiarSQL(q);
            // The number goes in without quotes, so its comma must become a point first: 234,34
            // would be read as two values and the insert would have one too many. The quoted
            // fields have their apostrophes escaped, as in "Children's".
            q->SQL.Add("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato1_real,id_cuenta,sync_mod) VALUES('" +
                       f.id + "','" + EscaparComillas(f.tipo) + "','" + EscaparComillas(f.texto) + "'," +
                       EscaparComillas(ComaAPunto(f.numero)) + ",'" + EscaparComillas(f.cuenta) + "',0)");
            if (EjecutarSQL(q, "ERROR al insertar a opcions", true) == FalloSQL)
                return state.SkipWithError("an insert failed");
        }
        LimpiarSQL(q);
        q->SQL.Add("COMMIT");
        if (EjecutarSQL(q) == FalloSQL) return state.SkipWithError("COMMIT failed");
        // The rows are removed with the clock stopped, so each iteration starts without them and
        // only the inserts and the commit are measured.
        state.PauseTiming();
        Vaciar(base.core->LiteConnection1->Handle());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFilas);
}
BENCHMARK(EjecutarSQL_100000_opciones)->Unit(benchmark::kMillisecond);

void Sqlite3_preparada_100000_opciones(benchmark::State& state) {
    Base& base = LaBase();
    // The handle of the same connection the other benchmark uses, so both run with the same
    // connection settings.
    sqlite3* db = base.core->LiteConnection1->Handle();
    const auto& filas = Filas();
    for (auto _ : state) {
        if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return state.SkipWithError("BEGIN failed");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato1_real,id_cuenta,sync_mod) "
                           "VALUES(?1,?2,?3,?4,?5,0)",
                           -1, &st, nullptr);
        // A failed prepare skips the loop and ends in the rollback below.
        bool bien = st != nullptr;
        for (size_t i = 0; bien && i < filas.size(); ++i) {
            const auto& f = filas[i];
            // Converted here too, so both ways pay for it; std::stod then needs the point to read
            // the decimals.
            const std::string numero = ComaAPunto(f.numero);
            // SQLITE_STATIC makes sqlite3 use the strings in place without copying them; that
            // holds because the rows live in a static vector that no longer changes.
            sqlite3_bind_text(st, 1, f.id.data(), static_cast<int>(f.id.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, f.tipo.data(), static_cast<int>(f.tipo.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, f.texto.data(), static_cast<int>(f.texto.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 4, std::stod(numero));
            sqlite3_bind_text(st, 5, f.cuenta.data(), static_cast<int>(f.cuenta.size()), SQLITE_STATIC);
            bien = sqlite3_step(st) == SQLITE_DONE;
            // Needed before the next row can be bound. The old bindings survive a reset, but all
            // five are set again for each row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // COMMIT is tried only when each insert succeeded. Otherwise the rollback ends the
        // transaction, so the shared connection is not left inside it.
        if (!bien || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return state.SkipWithError("the prepared insert failed");
        }
        state.PauseTiming();
        Vaciar(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFilas);
}
BENCHMARK(Sqlite3_preparada_100000_opciones)->Unit(benchmark::kMillisecond);

}  // namespace
