// The movement list of the busiest account of the 200,000-movement sample
// as the page builds it (CargarResumenMovimientos on the real window,
// offscreen), for one month and for one year, against the raw library
// asking the same questions: both balances, the rows of the period and the
// fuel figures of each vehicle purchase (about 340 and 4,000 rows). And the
// account's whole history, about 40,000 rows with their fuel rows, which
// must list in under a second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "app/Principalform.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

using platform::TDateTime;

struct Periodo {
    TDateTime desde, hasta;
};

// Last year's June, last year, and every day of the sample up to today.
int AnoPasado() { return platform::DecodeDateTime(platform::Now()).year - 1; }
Periodo Mes() { return {platform::EncodeDate(AnoPasado(), 6, 1), platform::EncodeDate(AnoPasado(), 6, 30)}; }
Periodo Ano() { return {platform::EncodeDate(AnoPasado(), 1, 1), platform::EncodeDate(AnoPasado(), 12, 31)}; }
Periodo Todo() { return {platform::EncodeDate(AnoPasado() - 12, 1, 1), platform::Today()}; }

std::string Dia(TDateTime d) { return FechaSQL("SIN_HORA", d); }

// The same questions by the raw library on its own connection, each
// statement prepared once: the year's initial balance and the two sums of
// each balance, the rows of the period with every column read, and for each
// vehicle purchase with a reading its vehicle's first 21 purchases up to its day.
class ListaCruda {
public:
    ListaCruda(const std::string& fichero, const std::string& cuenta) : cuenta_(cuenta) {
        if (sqlite3_open_v2(fichero.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
        bool ascendente = false;
        sqlite3_stmt* orden =
            Preparar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='GAST_INGR_ORDEN' AND id_cuenta=?1");
        Texto(orden, 1, cuenta_);
        if (orden && sqlite3_step(orden) == SQLITE_ROW)
            ascendente = std::string(reinterpret_cast<const char*>(sqlite3_column_text(orden, 0))) == "FECHA_ASC";
        sqlite3_finalize(orden);
        inicial_ = Preparar("SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta=?1 AND sald_ini_ano=?2");
        suma_ = Preparar(
            "SELECT SUM(mov_cantidad) FROM MOVIMENTS WHERE id_cuenta=?1 AND mov_tipo_mov=?2 AND "
            "mov_fecha>=?3 AND mov_fecha<?4");
        lista_ =
            Preparar(std::string("SELECT m._id,m.mov_fecha,m.mov_categoria,c.icono_cat,m.mov_nombre,m.mov_cantidad,"
                                 "fp.fp_icono,m.mov_tipo_mov,c.cat_tipo_datos,m.mov_gasofa_mileage,m.mov_gasofa_volum,"
                                 "m.mov_gasofa_coste_litro,c._id AS ID_CATEGORIA FROM CATEGORIES c,MOVIMENTS m,"
                                 "FORMA_DE_PAGO fp WHERE m.mov_id_forma_pago=fp._id AND m.mov_categoria=c._id AND "
                                 "m.mov_fecha>=?2 AND m.mov_fecha<?3 AND m.id_cuenta=?1 ") +
                     (ascendente ? "ORDER BY m.mov_fecha,m.mov_fecha_creacion"
                                 : "ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC"));
        gasofa_ = Preparar(
            "SELECT m._id,c._id AS ID_CATEGORIA,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_cantidad FROM "
            "CATEGORIES c,MOVIMENTS m WHERE m.mov_categoria=c._id AND m.mov_fecha<?2 AND m.mov_categoria=?1 ORDER "
            "BY m.mov_fecha,m.mov_fecha_creacion");
    }
    ~ListaCruda() {
        for (sqlite3_stmt* st : {inicial_, suma_, lista_, gasofa_}) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    bool Preparada() const { return inicial_ && suma_ && lista_ && gasofa_; }

    // Answers the grid rows the list would show: movements plus fuel rows.
    int Leer(const Periodo& p) {
        double saldos = Saldo(p.desde, false) + Saldo(p.hasta, true);
        benchmark::DoNotOptimize(saldos);
        Texto(lista_, 1, cuenta_);
        Texto(lista_, 2, Dia(p.desde));
        Texto(lista_, 3, Dia(p.hasta + 1));
        int filas = 0;
        while (sqlite3_step(lista_) == SQLITE_ROW) {
            for (int c = 0; c < 13; ++c) benchmark::DoNotOptimize(sqlite3_column_text(lista_, c));
            ++filas;
            const bool vehiculo = sqlite3_column_int(lista_, 8) == 1 && sqlite3_column_type(lista_, 9) != SQLITE_NULL &&
                                  sqlite3_column_double(lista_, 9) != 0;
            if (!vehiculo) continue;
            ++filas;
            Texto(gasofa_, 1, reinterpret_cast<const char*>(sqlite3_column_text(lista_, 12)));
            const std::string dia = reinterpret_cast<const char*>(sqlite3_column_text(lista_, 1));
            Texto(gasofa_, 2,
                  Dia(platform::EncodeDate(std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(5, 2)),
                                           std::stoi(dia.substr(8, 2))) +
                      1));
            for (int n = 0; n < 21 && sqlite3_step(gasofa_) == SQLITE_ROW; ++n)
                for (int c = 2; c < 5; ++c) benchmark::DoNotOptimize(sqlite3_column_double(gasofa_, c));
            sqlite3_reset(gasofa_);
        }
        sqlite3_reset(lista_);
        return filas;
    }

private:
    sqlite3_stmt* Preparar(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return nullptr;
        return st;
    }
    static void Texto(sqlite3_stmt* st, int i, const std::string& v) {
        if (st) sqlite3_bind_text(st, i, v.c_str(), -1, SQLITE_TRANSIENT);
    }
    // The initial balance of the day's year and that year's sums up to the day.
    double Saldo(TDateTime dia, bool incluido) {
        const int ano = platform::DecodeDateTime(dia).year;
        Texto(inicial_, 1, cuenta_);
        sqlite3_bind_int(inicial_, 2, ano);
        double saldo = sqlite3_step(inicial_) == SQLITE_ROW ? sqlite3_column_double(inicial_, 0) : 0;
        sqlite3_reset(inicial_);
        for (int tipo : {1, 0}) {
            Texto(suma_, 1, cuenta_);
            sqlite3_bind_int(suma_, 2, tipo);
            Texto(suma_, 3, std::to_string(ano) + "-01-01");
            Texto(suma_, 4, Dia(incluido ? dia + 1 : dia));
            const double s = sqlite3_step(suma_) == SQLITE_ROW ? sqlite3_column_double(suma_, 0) : 0;
            saldo += tipo == 1 ? s : -s;
            sqlite3_reset(suma_);
        }
        return saldo;
    }

    std::string cuenta_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* inicial_ = nullptr;
    sqlite3_stmt* suma_ = nullptr;
    sqlite3_stmt* lista_ = nullptr;
    sqlite3_stmt* gasofa_ = nullptr;
};

void Lista(benchmark::State& state, const Periodo& p) {
    const BaseDeEjemplo& base = Base200000();
    VentanaSobre(base.carpeta);
    if (!MainForm->CargarCuenta(MainForm->LiteQuery1, base.cuentaMayor))
        return state.SkipWithError("the account cannot be opened");
    ListaCruda cruda(base.carpeta.DatabasePath(), base.cuentaMayor);
    if (!cruda.Preparada()) return state.SkipWithError("the raw statements cannot be prepared");
    const int filas = cruda.Leer(p);
    MainForm->DTOpGastIngrResumenFechaIni->SetDate(p.desde);
    MainForm->DTOpGastIngrResumenFechaFin->SetDate(p.hasta);
    platform::TAdvStringGrid* grid = MainForm->GridMenuGastIngrResumen;
    for (auto _ : state) {
        MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, grid, p.desde, p.hasta, base.cuentaMayor);
        // What a user waits for includes the first drawing of the page.
        ProcesarEventos();
    }
    if (grid->RowCount() != filas + 3) state.SkipWithError("the list and the raw statements differ in rows");
    state.counters["rows"] = filas;
}

void Cruda(benchmark::State& state, const Periodo& p) {
    const BaseDeEjemplo& base = Base200000();
    ListaCruda cruda(base.carpeta.DatabasePath(), base.cuentaMayor);
    if (!cruda.Preparada()) return state.SkipWithError("the raw statements cannot be prepared");
    int filas = 0;
    for (auto _ : state) filas = cruda.Leer(p);
    state.counters["rows"] = filas;
}

void ListaMovimientos_mes(benchmark::State& state) { Lista(state, Mes()); }
void Sqlite3_lista_mes(benchmark::State& state) { Cruda(state, Mes()); }
void ListaMovimientos_ano(benchmark::State& state) { Lista(state, Ano()); }
void Sqlite3_lista_ano(benchmark::State& state) { Cruda(state, Ano()); }
void ListaMovimientos_todo(benchmark::State& state) { Lista(state, Todo()); }
void Sqlite3_lista_todo(benchmark::State& state) { Cruda(state, Todo()); }

}  // namespace

BENCHMARK(ListaMovimientos_mes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sqlite3_lista_mes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListaMovimientos_ano)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sqlite3_lista_ano)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListaMovimientos_todo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sqlite3_lista_todo)->Unit(benchmark::kMillisecond)->UseRealTime();
