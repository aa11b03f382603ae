// 200,000 movements stored through GuardarMovimiento inside one transaction
// on a fresh copy of a generated database of 200,000 movements, against one
// prepared sqlite3 insert of the same rows bound one by one on a fresh copy
// of the same file, with the engine set up as the program's connections set
// it up (write-ahead log, full sync, page cache).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "tools/sample_data/SampleData.h"

namespace fs = std::filesystem;

namespace {

// GuardarMovimiento and a single rebound sqlite3 insert each store the rows of Registros() in one
// transaction. LaBase() generates the source database once and Registros() builds the rows once,
// both ahead of the timed loops. Each iteration calls Refrescar with the clock paused, so it
// starts without the rows of the one before. The inserts and the commit are timed; copying,
// opening and closing are not.
constexpr int kFilas = 200000;

// The generated file, kept aside; each run works on a fresh copy of it.
struct BaseGenerada {
    BenchFolder carpeta;
    std::string original;
    std::string cuenta;
    // A failed generation or a database without accounts throws; LaBase() keeps the object in a
    // static, so a later call would then try again.
    BaseGenerada() {
        OpcionesDatosEjemplo opciones;
        opciones.cuentas = 20;
        opciones.movimientos = 200000;
        opciones.anos = 10;
        opciones.semilla = 1;
        opciones.hasta = platform::EncodeDate(2026, 3, 7);
        original = carpeta.Dir() + "/original.db";
        const auto inicio = std::chrono::steady_clock::now();
        const std::string error = GenerarDatosEjemplo(original, opciones);
        if (!error.empty()) throw std::runtime_error("cannot generate the sample database: " + error);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::fprintf(stderr, "generated %d movements in %d accounts in %.2f s\n", opciones.movimientos,
                     opciones.cuentas, s);
        sqlite3* db = nullptr;
        sqlite3_open_v2(original.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT _id FROM COMPTES ORDER BY _id LIMIT 1", -1, &st, nullptr);
        // The text belongs to the statement, so it is copied before the finalize. After a failed
        // prepare st is null, cuenta stays empty and the check below throws.
        if (st && sqlite3_step(st) == SQLITE_ROW) cuenta = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (cuenta.empty()) throw std::runtime_error("the sample database has no account");
    }
    // A fresh copy of the generated file as the folder's database, with no
    // log of an earlier run beside it.
    void Refrescar() const {
        carpeta.MakeCurrent();
        const std::string ruta = carpeta.DatabasePath();
        // SQLite could replay a leftover -wal into the new copy, so both side files go first;
        // removing an absent one is no error.
        for (const char* resto : {"-wal", "-shm"}) fs::remove(ruta + resto);
        fs::copy_file(original, ruta, fs::copy_options::overwrite_existing);
    }
};

BaseGenerada& LaBase() {
    static BaseGenerada base;
    return base;
}

// The rows both ways store, as the editor hands them to the store: amounts
// with a decimal comma (some with a sign), names with apostrophes, notes.
const std::vector<RegistroMovimiento>& Registros() {
    static const std::vector<RegistroMovimiento> registros = [] {
        static const char* const nombres[] = {"Groceries", "Children's shoes", "Rent", "Fuel", "O'Neill's pub",
                                              "Salary", "Electricity", "Cinema"};
        std::vector<RegistroMovimiento> r(kFilas);
        for (int i = 0; i < kFilas; ++i) {
            RegistroMovimiento& m = r[static_cast<size_t>(i)];
            m[0] = "CAT-" + std::to_string(i % 40);
            // For i = 7 this gives "-7,17"; the fraction runs from 10 to 99, so it has two digits
            // in every row.
            m[1] = (i % 7 == 0 ? "-" : "") + std::to_string(i % 900) + "," + std::to_string(10 + i % 90);
            // The offsets run from 0 to 3699 days, so the last date is 16 February 2026, before
            // the end date given to the generator.
            m[2] = FechaSQL("INICIAL", platform::EncodeDate(2016, 1, 1) + i % 3700);
            m[3] = i % 5 == 0 ? "1" : "0";
            m[4] = nombres[i % 8];
            m[5] = i % 3 == 0 ? "" : "note " + std::to_string(i) + " with 10% off";
            m[6] = "0";
            m[7] = "-1";
            m[11] = "FP-" + std::to_string(i % 6);
            // One row in ten, 20,000 in all, carries mileage, volume and price per litre; in the
            // rest these stay empty and the raw insert stores 0.
            if (i % 10 == 0) {
                m[12] = std::to_string(100000 + i);
                m[13] = "40,5";
                m[14] = "1,659";
            }
        }
        return r;
    }();
    return registros;
}

void GuardarMovimiento_200000_filas(benchmark::State& state) {
    BaseGenerada& base = LaBase();
    const auto& registros = Registros();
    for (auto _ : state) {
        state.PauseTiming();
        base.Refrescar();
        auto form = std::make_unique<MainFormMovements>();
        if (!form->AbrirBaseDatos(form->LiteScript1, form->LiteQuery1))
            return state.SkipWithError("cannot open the database");
        TLiteQuery* q = form->LiteQuery1;
        state.ResumeTiming();

        {
            platform::TTransaction todo(q->Connection);
            for (const RegistroMovimiento& r : registros)
                if (form->GuardarMovimiento("", q, r, base.cuenta).empty()) return state.SkipWithError("a row failed");
            if (!todo.Commit()) return state.SkipWithError("the commit failed");
        }

        state.PauseTiming();
        // Left to the end of the loop body, the form's destruction would be timed; it also has to
        // precede the next Refrescar, which overwrites the file.
        form.reset();
        state.ResumeTiming();
    }
    // The count is per iteration: three iterations in 12 seconds would give 3 x 200,000 / 12 =
    // 50,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(kFilas, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(GuardarMovimiento_200000_filas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void Sqlite3_preparada_200000_filas(benchmark::State& state) {
    BaseGenerada& base = LaBase();
    const auto& registros = Registros();
    for (auto _ : state) {
        state.PauseTiming();
        base.Refrescar();
        sqlite3* db = nullptr;
        // sqlite3_open_v2 can return a handle even when it fails, so it is closed on this path
        // too.
        if (sqlite3_open_v2(base.carpeta.DatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return state.SkipWithError("cannot open the database");
        }
        // The engine as the program's connections set it up.
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        // A negative size is in KiB: 32,768 KiB, or 32 MiB.
        sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
        state.ResumeTiming();

        // Without this every insert would be a transaction of its own with its own sync.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta,"
                           "mov_nombre,mov_notas,mov_tiene_foto_perso,mov_id_repeticion,mov_enlazado_con,"
                           "mov_trans_cuenta_ori_dest,mov_id_forma_pago,mov_repeticion_hecha,mov_fecha_creacion,"
                           "mov_gasofa_mileage,mov_gasofa_volum,mov_gasofa_coste_litro,sync_mod) "
                           "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,'-1',?11,?12,0,?13,?14,?15,?16,0)",
                           -1, &st, nullptr);
        const std::string creacion = FechaSQL("IGUAL", platform::Now());
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must live
        // until the step. id dies at the end of each pass but is bound anew before the next step.
        auto texto = [&](int i, const std::string& v) {
            sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        };
        // Signs are dropped and the comma becomes a point: "-7,17" is bound as 7.17 and an empty
        // text as 0. Whether a row adds or subtracts is told by mov_tipo_mov.
        auto numero = [&](int i, const std::string& v) {
            std::string t;
            for (char c : v)
                if (c != '-' && c != '+') t += c == ',' ? '.' : c;
            sqlite3_bind_double(st, i, t.empty() ? 0 : std::strtod(t.c_str(), nullptr));
        };
        bool bien = st != nullptr;
        for (size_t i = 0; bien && i < registros.size(); ++i) {
            const RegistroMovimiento& r = registros[i];
            const std::string id = NuevoId();
            texto(1, id);
            numero(2, r[1]);
            texto(3, r[0]);
            sqlite3_bind_int(st, 4, r[3] == "1");
            texto(5, r[2]);
            texto(6, base.cuenta);
            texto(7, r[4]);
            texto(8, r[5]);
            sqlite3_bind_int(st, 9, 0);
            texto(10, r[7]);
            texto(11, r[10]);
            texto(12, r[11]);
            texto(13, creacion);
            numero(14, r[12]);
            numero(15, r[13]);
            numero(16, r[14]);
            bien = sqlite3_step(st) == SQLITE_DONE;
            // A stepped statement refuses new bindings until it is reset.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // After a failed row no commit is tried, and closing the connection rolls the transaction
        // back. The finalize comes first because sqlite3_close refuses a connection with open
        // statements.
        if (!bien || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return state.SkipWithError("the prepared insert failed");
        }

        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(kFilas, benchmark::Counter::kIsIterationInvariantRate);
}
// main.cpp pairs both cases by these function names in AddRatio, so a rename has to be made there
// too.
BENCHMARK(Sqlite3_preparada_200000_filas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
