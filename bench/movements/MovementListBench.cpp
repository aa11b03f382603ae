// The movement list of the busiest account of the sample as the page builds
// it (CargarResumenMovimientos on the real window, offscreen), for one
// month, one year and the account's whole history, each on a first visit
// (the grid emptied, the page caches released) and a repeat visit, against
// the best plain statements of the same question on the library: the
// start balance as one sum on the covering index and the end one as the
// start plus the period's sum, the rows of the period, and for
// each vehicle one walk of its purchases that gives the figures of all its
// listed days. The page's visits and the raw statements' visits are taken
// in turns, so a busy machine slows both alike. The whole history also
// times its first screenful: from the visit's start to the end of the first
// drawing of the list with rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "bench/PageVisits.h"
#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

namespace {

using platform::TDateTime;

struct Periodo {
    const char* nombre;
    TDateTime desde, hasta;
};

// Last year's June, last year, and every day of the sample up to today.
int AnoPasado() { return platform::DecodeDateTime(platform::Now()).year - 1; }
Periodo Mes() { return {"mes", platform::EncodeDate(AnoPasado(), 6, 1), platform::EncodeDate(AnoPasado(), 6, 30)}; }
Periodo Ano() { return {"ano", platform::EncodeDate(AnoPasado(), 1, 1), platform::EncodeDate(AnoPasado(), 12, 31)}; }
Periodo Todo() { return {"todo", platform::EncodeDate(AnoPasado() - 12, 1, 1), platform::Today()}; }

std::string Dia(TDateTime d) { return FechaSQL("SIN_HORA", d); }

class ListaCruda {
public:
    ListaCruda(const std::string& fichero, const std::string& cuenta) : cuenta_(cuenta), db_(AbrirCruda(fichero)) {
        if (!db_) return;
        bool ascendente = false;
        sqlite3_stmt* orden =
            Preparar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='GAST_INGR_ORDEN' AND id_cuenta=?1");
        Texto(orden, 1, cuenta_);
        if (orden && sqlite3_step(orden) == SQLITE_ROW)
            ascendente = std::string(reinterpret_cast<const char*>(sqlite3_column_text(orden, 0))) == "FECHA_ASC";
        sqlite3_finalize(orden);
        inicial_ = Preparar("SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta=?1 AND sald_ini_ano=?2");
        neto_ = Preparar("SELECT TOTAL(CASE mov_tipo_mov WHEN 1 THEN mov_cantidad WHEN 0 THEN -mov_cantidad END) FROM "
                         "MOVIMENTS WHERE id_cuenta=?1 AND mov_fecha>=?2 AND mov_fecha<?3");
        lista_ =
            Preparar(std::string("SELECT m._id,m.mov_fecha,m.mov_categoria,c.icono_cat,m.mov_nombre,m.mov_cantidad,"
                                 "fp.fp_icono,m.mov_tipo_mov,c.cat_tipo_datos,m.mov_gasofa_mileage,m.mov_gasofa_volum,"
                                 "m.mov_gasofa_coste_litro FROM MOVIMENTS m JOIN CATEGORIES c ON "
                                 "c._id=m.mov_categoria JOIN FORMA_DE_PAGO fp ON fp._id=m.mov_id_forma_pago WHERE "
                                 "m.id_cuenta=?1 AND m.mov_fecha>=?2 AND m.mov_fecha<?3 ") +
                     (ascendente ? "ORDER BY m.mov_fecha,m.mov_fecha_creacion"
                                 : "ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC"));
        compras_ = Preparar(
            "SELECT mov_fecha,mov_gasofa_mileage,mov_gasofa_volum,mov_cantidad FROM MOVIMENTS WHERE "
            "mov_categoria=?1 AND mov_fecha<?2 ORDER BY mov_fecha,mov_fecha_creacion");
    }
    ~ListaCruda() {
        for (sqlite3_stmt* st : {inicial_, neto_, lista_, compras_}) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    bool Preparada() const { return inicial_ && neto_ && lista_ && compras_; }
    sqlite3* Db() const { return db_; }

    // Answers the grid rows the list would show: movements plus fuel rows.
    int Leer(const Periodo& p) {
        // The end balance within the start's year is the start balance
        // plus the period's net: the year's rows before it are walked once.
        const double inicial = Saldo(p.desde, false);
        const double final =
            platform::DecodeDateTime(p.desde).year == platform::DecodeDateTime(p.hasta).year
                ? inicial + Neto(Dia(p.desde), Dia(p.hasta + 1))
                : Saldo(p.hasta, true);
        benchmark::DoNotOptimize(final);
        Texto(lista_, 1, cuenta_);
        Texto(lista_, 2, Dia(p.desde));
        Texto(lista_, 3, Dia(p.hasta + 1));
        int filas = 0;
        std::map<std::string, std::vector<std::string>> diasPorVehiculo;
        while (sqlite3_step(lista_) == SQLITE_ROW) {
            for (int c = 0; c < 12; ++c) benchmark::DoNotOptimize(sqlite3_column_text(lista_, c));
            ++filas;
            const bool vehiculo = sqlite3_column_int(lista_, 8) == 1 && sqlite3_column_type(lista_, 9) != SQLITE_NULL &&
                                  sqlite3_column_double(lista_, 9) != 0;
            if (!vehiculo) continue;
            ++filas;
            const std::string dia = reinterpret_cast<const char*>(sqlite3_column_text(lista_, 1));
            diasPorVehiculo[reinterpret_cast<const char*>(sqlite3_column_text(lista_, 2))].push_back(dia.substr(0, 10) +
                                                                                                  "~");
        }
        sqlite3_reset(lista_);
        for (auto& [vehiculo, dias] : diasPorVehiculo) Cifras(vehiculo, dias);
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
    // The initial balance of the day's year and that year's net up to the day.
    double Saldo(TDateTime dia, bool incluido) {
        const int ano = platform::DecodeDateTime(dia).year;
        Texto(inicial_, 1, cuenta_);
        sqlite3_bind_int(inicial_, 2, ano);
        double saldo = sqlite3_step(inicial_) == SQLITE_ROW ? sqlite3_column_double(inicial_, 0) : 0;
        sqlite3_reset(inicial_);
        return saldo + Neto(std::to_string(ano) + "-01-01", Dia(incluido ? dia + 1 : dia));
    }
    // Incomes minus expenses of the days desde <= day < hasta, on the
    // covering index.
    double Neto(const std::string& desde, const std::string& hasta) {
        Texto(neto_, 1, cuenta_);
        Texto(neto_, 2, desde);
        Texto(neto_, 3, hasta);
        const double neto = sqlite3_step(neto_) == SQLITE_ROW ? sqlite3_column_double(neto_, 0) : 0;
        sqlite3_reset(neto_);
        return neto;
    }
    // One walk of the vehicle's purchases up to its last listed day: the
    // first 20 intervals between readings, their sums taken at each day.
    void Cifras(const std::string& vehiculo, std::vector<std::string>& dias) {
        std::sort(dias.begin(), dias.end());
        Texto(compras_, 1, vehiculo);
        Texto(compras_, 2, dias.back());
        double distancia = 0, volumen = 0, coste = 0, kmAnterior = 0, volAnterior = 0, costeAnterior = 0;
        int intervalos = 0;
        bool anterior = false;
        size_t siguiente = 0;
        while (siguiente < dias.size() && intervalos < 20 && sqlite3_step(compras_) == SQLITE_ROW) {
            const std::string fecha = reinterpret_cast<const char*>(sqlite3_column_text(compras_, 0));
            for (; siguiente < dias.size() && fecha >= dias[siguiente]; ++siguiente)
                benchmark::DoNotOptimize(distancia ? volumen / distancia : 0);
            const double km = sqlite3_column_double(compras_, 1);
            if (km != 0 && anterior) {
                distancia += km - kmAnterior;
                volumen += volAnterior;
                coste += costeAnterior;
                ++intervalos;
            }
            if (km != 0) {
                volAnterior = sqlite3_column_double(compras_, 2);
                costeAnterior = sqlite3_column_double(compras_, 3);
            }
            anterior = km != 0;
            kmAnterior = km;
        }
        benchmark::DoNotOptimize(coste);
        sqlite3_reset(compras_);
    }

    std::string cuenta_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* inicial_ = nullptr;
    sqlite3_stmt* neto_ = nullptr;
    sqlite3_stmt* lista_ = nullptr;
    sqlite3_stmt* compras_ = nullptr;
};

using Reloj = std::chrono::steady_clock;

// Notes when a grid's viewport is first drawn with data rows, once the
// drawing is done.
class PrimerDibujo : public QObject {
public:
    explicit PrimerDibujo(platform::TAdvStringGrid* grid) : grid_(grid) { grid_->viewport()->installEventFilter(this); }
    ~PrimerDibujo() override { grid_->viewport()->removeEventFilter(this); }
    void Empezar() { hecho_.reset(); }
    std::optional<Reloj::time_point> Hecho() const { return hecho_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (dentro_ || evento->type() != QEvent::Paint || hecho_ || grid_->RowCount() <= grid_->FixedRows())
            return false;
        // Drawn here (the view's own filters included), so the time taken
        // is the drawing's end.
        dentro_ = true;
        QCoreApplication::sendEvent(objeto, evento);
        dentro_ = false;
        hecho_ = Reloj::now();
        return true;
    }

private:
    bool dentro_ = false;
    platform::TAdvStringGrid* grid_;
    std::optional<Reloj::time_point> hecho_;
};

// The list's page on screen for the busiest account, as the ribbon's
// button leaves it; false when the account cannot be opened.
bool AbrirPaginaLista(const BaseDeEjemplo& base) {
    if (!MainForm->CargarCuenta(MainForm->LiteQuery1, base.cuentaMayor)) return false;
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOperaciones);
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaAnadirGastoIngreso);
    MainForm->PagerMenuGastosIngresos->SetActivePage(MainForm->PaginaMenuGastIngrResumen);
    ProcesarEventos();
    return true;
}

// One visit of the period's list in a process of its own: shown, then
// scrolled to its last row, as a user reading it to the end would.
void VisitaUnica(const Periodo& p) {
    const BaseDeEjemplo& base = BaseDePaginas();
    if (!AbrirPaginaLista(base)) return;
    MainForm->DTOpGastIngrResumenFechaIni->SetDate(p.desde);
    MainForm->DTOpGastIngrResumenFechaFin->SetDate(p.hasta);
    platform::TAdvStringGrid* grid = MainForm->GridMenuGastIngrResumen;
    MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, grid, p.desde, p.hasta, base.cuentaMayor);
    ProcesarEventos();
    grid->scrollToBottom();
    ProcesarEventos();
}

// The raw statements' median measured in turns with the page's visits, by
// case name of the raw case; its case reports it when the page's case ran.
std::map<std::string, std::pair<double, int>>& CrudasEnTurnos() {
    static std::map<std::string, std::pair<double, int>> medianas;
    return medianas;
}

// Seconds of visits each case takes at least (TALLYRO_BENCH_BUDGET raises
// it, e.g. to profile a case over many visits).
double Presupuesto() {
    const char* v = std::getenv("TALLYRO_BENCH_BUDGET");
    const double s = v ? std::atof(v) : 0;
    return s > 0 ? s : 2.0;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `pantalla`: the time to the first screenful, not to the whole list.
// A page visit and a visit of the raw statements are taken in turns, each
// prepared the same way (first visit: the grid emptied, both connections'
// page caches released), so both medians come from the same moments of a
// shared machine; the raw case reports its median from these turns.
void Lista(benchmark::State& state, const Periodo& p, Visita visita, const std::string& casoCrudo,
           bool pantalla = false) {
    const BaseDeEjemplo& base = BaseDePaginas();
    VentanaSobre(base.carpeta);
    if (!AbrirPaginaLista(base)) return state.SkipWithError("the account cannot be opened");
    ListaCruda cruda(base.carpeta.DatabasePath(), base.cuentaMayor);
    if (!cruda.Preparada()) return state.SkipWithError("the raw statements cannot be prepared");
    const int filas = cruda.Leer(p);
    MainForm->DTOpGastIngrResumenFechaIni->SetDate(p.desde);
    MainForm->DTOpGastIngrResumenFechaFin->SetDate(p.hasta);
    platform::TAdvStringGrid* grid = MainForm->GridMenuGastIngrResumen;
    if (!grid->isVisible()) return state.SkipWithError("the list is not on screen");
    PrimerDibujo dibujo(grid);
    std::vector<double> rellenos;  // the handler alone, without the drawing
    auto visitar = [&] {
        const auto inicio = Reloj::now();
        dibujo.Empezar();
        MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, grid, p.desde, p.hasta, base.cuentaMayor);
        rellenos.push_back(std::chrono::duration<double>(Reloj::now() - inicio).count());
        // What a user waits for includes the first drawing of the page.
        ProcesarEventos();
        const auto fin = pantalla && dibujo.Hecho() ? *dibujo.Hecho() : Reloj::now();
        return std::chrono::duration<double>(fin - inicio).count();
    };
    auto visitarCruda = [&] {
        if (visita == Visita::Primera) Enfriar(cruda.Db());
        const auto inicio = Reloj::now();
        benchmark::DoNotOptimize(cruda.Leer(p));
        return std::chrono::duration<double>(Reloj::now() - inicio).count();
    };
    if (visita == Visita::Repetida) visitar();
    for (auto _ : state) {
        ReiniciarPicoMemoria();
        const double alEmpezar = MemoriaMB("VmRSS:");
        std::vector<double> paginas, crudas;
        rellenos.clear();
        double total = 0;
        while (paginas.size() < 5 || (total < Presupuesto() && paginas.size() < 2000)) {
            if (visita == Visita::Primera) {
                grid->SetRowCount(0);
                ProcesarEventos();
                Enfriar(MainForm->LiteConnection1->Handle());
            }
            paginas.push_back(visitar());
            crudas.push_back(visitarCruda());
            total += paginas.back() + crudas.back();
        }
        state.SetIterationTime(Mediana(paginas));
        if (!casoCrudo.empty()) CrudasEnTurnos()[casoCrudo] = {Mediana(crudas), int(crudas.size())};
        state.counters["visits"] = double(paginas.size());
        state.counters["min_ms"] = *std::min_element(paginas.begin(), paginas.end()) * 1e3;
        state.counters["max_ms"] = *std::max_element(paginas.begin(), paginas.end()) * 1e3;
        state.counters["raw_ms"] = Mediana(crudas) * 1e3;
        state.counters["fill_ms"] = Mediana(rellenos) * 1e3;
        state.counters["peak_MB"] = MemoriaMB("VmHWM:");
        state.counters["start_MB"] = alEmpezar;
    }
    if (grid->RowCount() != filas + 3) state.SkipWithError("the list and the raw statements differ in rows");
    state.counters["rows"] = filas;
}

// The raw statements alone; when the page's case ran first, the median of
// the raw visits taken in turns with it.
void Cruda(benchmark::State& state, const Periodo& p, Visita visita, const std::string& caso) {
    const BaseDeEjemplo& base = BaseDePaginas();
    ListaCruda cruda(base.carpeta.DatabasePath(), base.cuentaMayor);
    if (!cruda.Preparada()) return state.SkipWithError("the raw statements cannot be prepared");
    int filas = cruda.Leer(p);
    state.counters["rows"] = filas;
    if (const auto it = CrudasEnTurnos().find(caso); it != CrudasEnTurnos().end()) {
        for (auto _ : state) {
            state.SetIterationTime(it->second.first);
            state.counters["visits"] = it->second.second;
        }
        return;
    }
    MedianaDeVisitas(
        state, [&] { if (visita == Visita::Primera) Enfriar(cruda.Db()); }, [&] { filas = cruda.Leer(p); },
        Presupuesto());
}

}  // namespace

void RegistrarListaMovimientos(RatioReporter& reporter) {
    const std::string n = std::to_string(MovimientosDePaginas());
    const std::pair<Periodo, const char*> periodos[] = {
        {Mes(), "one month"}, {Ano(), "one year"}, {Todo(), "whole history of the busiest account"}};
    for (const auto& [p, texto] : periodos) {
        for (Visita v : {Visita::Primera, Visita::Repetida}) {
            const std::string sufijo = std::string(p.nombre) + "_" + NombreVisita(v) + "_" + n;
            const std::string pagina = "ListaMovimientos_" + sufijo, cruda = "Sqlite3_lista_" + sufijo;
            benchmark::RegisterBenchmark(pagina.c_str(), [p = p, v, cruda](benchmark::State& s) { Lista(s, p, v, cruda); })
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(cruda.c_str(), [p = p, v, cruda](benchmark::State& s) { Cruda(s, p, v, cruda); })
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            reporter.AddRatio(std::string("movement list, ") + texto + ", " +
                                  (v == Visita::Primera ? "first visit" : "repeat visit") + " (page / raw, " + n +
                                  " movements)",
                              pagina, cruda);
        }
    }
    // Each period's list alone in a fresh process, for its memory.
    for (const auto& [p, texto] : periodos)
        RegistrarPicoDePagina(std::string("lista_") + p.nombre + "_" + n, [p = p] { VisitaUnica(p); });
    // The first screenful of the whole history on a first visit, against the
    // raw statements of the whole list (its goal: under a second).
    const std::string pantalla = "ListaMovimientos_todo_primera_pantalla_" + n;
    benchmark::RegisterBenchmark(pantalla.c_str(),
                                 [](benchmark::State& s) { Lista(s, Todo(), Visita::Primera, "", true); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    reporter.AddRatio("movement list, whole history of the busiest account, first screenful of a first visit "
                      "(page / raw whole list, " + n + " movements)",
                      pantalla, "Sqlite3_lista_todo_primera_" + n);
}
