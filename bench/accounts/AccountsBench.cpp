// The accounts list as the program fills it at start-up (MostrarCuentas on
// the real window, offscreen) against the one raw statement of the same
// balances; and opening the account with the most movements from the list,
// against opening the one account of an otherwise empty database.
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Principalform.h"
#include "bench/PageVisits.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

// The balances of every account for the current year up to today, by the
// raw library on its own connection: the statement prepared once, each run a
// reset, a step per account and the three numbers read.
class SaldosCrudos {
public:
    explicit SaldosCrudos(const std::string& fichero) {
        if (sqlite3_open_v2(fichero.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
        const std::string periodo = "m.mov_fecha>=?2 AND m.mov_fecha<?3";
        const std::string sql =
            "SELECT c._id,(SELECT s.sald_ini_valor FROM SALDOS_INICIALES s WHERE s.id_cuenta=c._id AND "
            "s.sald_ini_ano=?1),"
            "(SELECT SUM(m.mov_cantidad) FROM MOVIMENTS m WHERE m.id_cuenta=c._id AND m.mov_tipo_mov=1 AND " +
            periodo +
            "),"
            "(SELECT SUM(m.mov_cantidad) FROM MOVIMENTS m WHERE m.id_cuenta=c._id AND m.mov_tipo_mov=0 AND " +
            periodo + ") FROM COMPTES c";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK) return;
        const platform::TDateTime hoy = platform::Today();
        const std::string ano = FechaSQL("SIN_HORAS", hoy).substr(0, 4);
        inicio_ = ano + "-01-01";
        manana_ = FechaSQL("SIN_HORAS", hoy + 1);
        sqlite3_bind_int(st_, 1, std::stoi(ano));
        sqlite3_bind_text(st_, 2, inicio_.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st_, 3, manana_.c_str(), -1, SQLITE_STATIC);
    }
    ~SaldosCrudos() {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    bool Preparado() const { return st_ != nullptr; }

    std::map<std::string, double> Leer() {
        std::map<std::string, double> saldos;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            double saldo = sqlite3_column_double(st_, 1);
            saldo += sqlite3_column_double(st_, 2);
            saldo -= sqlite3_column_double(st_, 3);
            saldos[reinterpret_cast<const char*>(sqlite3_column_text(st_, 0))] = saldo;
        }
        sqlite3_reset(st_);
        return saldos;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    std::string inicio_, manana_;
};

void PrimeraPantalla(benchmark::State& state, const BaseDeEjemplo& base) {
    VentanaSobre(base.carpeta);
    // Both sides must give the same balances, or the comparison means nothing.
    SaldosCrudos crudos(base.carpeta.DatabasePath());
    if (!crudos.Preparado()) return state.SkipWithError("the raw statement cannot be prepared");
    const TDateTime ahora = platform::Now();
    const TDateTime enero = platform::EncodeDate(platform::DecodeDateTime(ahora).year, 1, 1);
    if (MainForm->SaldosCuentas(MainForm->LiteQuery1, "FINAL", enero, ahora) != crudos.Leer())
        return state.SkipWithError("the program's balances differ from the raw statement's");
    for (auto _ : state) MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    if (MainForm->GridCuentas->RowCount() != 21) state.SkipWithError("the list does not hold the 20 accounts");
}

void SaldosSqlite3(benchmark::State& state, const BaseDeEjemplo& base) {
    SaldosCrudos crudos(base.carpeta.DatabasePath());
    if (!crudos.Preparado()) return state.SkipWithError("the raw statement cannot be prepared");
    for (auto _ : state) benchmark::DoNotOptimize(crudos.Leer());
}

// Opening from the accounts list, as a double-click on the row does; the
// window goes back to the list between openings, untimed.
void AbrirCuenta(benchmark::State& state, const BaseDeEjemplo& base) {
    VentanaSobre(base.carpeta);
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    platform::TAdvStringGrid* grid = MainForm->GridCuentas;
    int fila = -1;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cell(MainFormAccounts::kColId, r) == base.cuentaMayor) fila = r;
    if (fila < 0) return state.SkipWithError("the account is not listed");
    for (auto _ : state) {
        state.PauseTiming();
        MainForm->ButtonMenuLogout->Click();
        grid->SelectRow(fila);
        ProcesarEventos();
        state.ResumeTiming();
        MainForm->ButtonMostrarCuentaSeleccionar->Click();
        ProcesarEventos();
    }
    if (MainForm->IdCuentaActual != base.cuentaMayor) state.SkipWithError("the account was not opened");
}

// The whole start: the window made on the folder and its first screen drawn;
// closing the one before is not timed.
void Arrancar(benchmark::State& state, const BaseDeEjemplo& base) {
    for (auto _ : state) {
        state.PauseTiming();
        CerrarVentana();
        state.ResumeTiming();
        VentanaSobre(base.carpeta);
        ProcesarEventos();
    }
    if (!MainForm || MainForm->GridCuentas->RowCount() < 2) state.SkipWithError("the first screen lists no account");
}

void PrimeraPantalla_200000_movimientos(benchmark::State& state) { PrimeraPantalla(state, Base200000()); }
void Sqlite3_saldos_200000_movimientos(benchmark::State& state) { SaldosSqlite3(state, Base200000()); }
void AbrirCuentaMayor_200000_movimientos(benchmark::State& state) { AbrirCuenta(state, Base200000()); }
void AbrirCuenta_base_vacia(benchmark::State& state) { AbrirCuenta(state, BaseVacia()); }
void PrimeraPantalla_1000000_movimientos(benchmark::State& state) { PrimeraPantalla(state, Base1000000()); }
void Sqlite3_saldos_1000000_movimientos(benchmark::State& state) { SaldosSqlite3(state, Base1000000()); }
void Arrancar_1000000_movimientos(benchmark::State& state) { Arrancar(state, Base1000000()); }
void Arrancar_base_vacia(benchmark::State& state) { Arrancar(state, BaseVacia()); }

}  // namespace

BENCHMARK(PrimeraPantalla_200000_movimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite3_saldos_200000_movimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(AbrirCuentaMayor_200000_movimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(AbrirCuenta_base_vacia)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraPantalla_1000000_movimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite3_saldos_1000000_movimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(Arrancar_1000000_movimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(Arrancar_base_vacia)->Unit(benchmark::kMillisecond);

// The first screen alone in a fresh process over the pages' sample: the
// program started, the accounts list shown.
void RegistrarPicoPrimeraPantalla() {
    RegistrarPicoDePagina("primera_pantalla_" + std::to_string(MovimientosDePaginas()),
                          [] { MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas); });
}
