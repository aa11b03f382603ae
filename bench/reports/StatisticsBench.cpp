// bench_reports: the statistics page computed on the real window (offscreen)
// over the sample, first and repeat visits, against the raw grouped
// statement of the same question (sums by period, type and category with
// the category's and payment method's rows, read through a prepared sqlite3
// statement, and the groups): last year by month and category for the
// busiest account and for all twenty, and the ten years by week and
// category for all twenty. Targets: within 3 times the raw statement.
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Principalform.h"
#include "bench/PageVisits.h"
#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/accounts/WindowBenchMain.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/StatisticsTable.h"

namespace {

// One question: its period kind, its range and its accounts.
struct Pregunta {
    int periodo;
    platform::TDateTime desde, hasta;
    std::vector<std::string> cuentas;
};

int AnoPasado() { return platform::DecodeDateTime(platform::Now()).year - 1; }

std::vector<std::string> TodasLasCuentas(const std::string& fichero) {
    std::vector<std::string> ids;
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT _id FROM COMPTES ORDER BY _id", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (ids.size() != 20) throw std::runtime_error("the sample should hold twenty accounts");
    return ids;
}

Pregunta AnoPorMes(bool todas) {
    const auto& base = BaseDePaginas();
    return {PeriodoMes, platform::EncodeDate(AnoPasado(), 1, 1), platform::EncodeDate(AnoPasado(), 12, 31),
            todas ? TodasLasCuentas(base.carpeta.DatabasePath()) : std::vector<std::string>{base.cuentaMayor}};
}

Pregunta DiezAnosPorSemana() {
    const auto& base = BaseDePaginas();
    const int ano = platform::DecodeDateTime(platform::Now()).year;
    return {PeriodoSemana, platform::EncodeDate(ano - 9, 1, 1), platform::EncodeDate(ano, 12, 31),
            TodasLasCuentas(base.carpeta.DatabasePath())};
}

std::string Lista(const std::vector<std::string>& ids, const std::string& separador) {
    std::string s;
    for (const auto& id : ids) s += (s.empty() ? "" : separador) + id;
    return s;
}

// The options of the question, as a user sets them.
void PonerPregunta(const Pregunta& p) {
    MainForm->IdCuentaActual = p.cuentas.front();
    MainForm->NumDecimales = "2";
    MainForm->SimboloDivisa = "EUR";
    MainForm->FormatoFecha = "dd/MM/yyyy";
    MainForm->CBEstAgruparTipo->SetItemIndex(p.periodo);
    MainForm->DTEstFiltrIni->SetDate(p.desde);
    MainForm->DTEstFiltrFin->SetDate(p.hasta);
    MainForm->CBEstAgrCategoria->SetChecked(true);
    MainForm->CBEstAgrGrupo->SetChecked(false);
    MainForm->CBEstAgrFormaDePago->SetChecked(false);
    MainForm->FiltroCatEstadisticas = "";
    MainForm->FiltroCuentasEstadisticas = Lista(p.cuentas, ",");
    MainForm->MostrarFiltrosEstadisticas();
    MainForm->VisibilidadOpcionesEstadisticas();
    // On screen, as a user asks it: the page's first showing computes it,
    // and every visit then waits for the chart and the table to be drawn.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    ProcesarEventos();
}

// The page: options as a user sets them, then the computation a change runs.
void Pagina(benchmark::State& state, const Pregunta& p, Visita visita) {
    VentanaSobre(BaseDePaginas().carpeta);
    PonerPregunta(p);
    auto visitar = [] {
        MainForm->CalcularEstadisticas(MainForm->LiteQuery1, MainForm->GridEstFormatoTabla);
        // What a user waits for includes the first drawing of the table and the chart.
        ProcesarEventos();
    };
    if (visita == Visita::Repetida) visitar();
    MedianaDeVisitas(
        state,
        [&] {
            if (visita == Visita::Repetida) return;
            MainForm->GridEstFormatoTabla->SetRowCount(0);
            MainForm->GridEstadisticasResumenGrupos->SetRowCount(0);
            ProcesarEventos();
            Enfriar(MainForm->LiteConnection1->Handle());
        },
        visitar);
    const int filas = MainForm->GridEstFormatoTabla->RowCount() - MainForm->GridEstFormatoTabla->FixedRows();
    if (filas <= 0) return state.SkipWithError("the table holds no row");
    state.counters["rows"] = filas;
}

// The same question asked of the library directly: the sums by period, type
// and category with the names and icons the rows show, and the groups the
// summary adds them up under.
void Crudo(benchmark::State& state, const Pregunta& p, Visita visita) {
    const char* periodo = p.periodo == PeriodoSemana ? "strftime('%Y%W',m.mov_fecha)" : "strftime('%Y%m',m.mov_fecha)";
    std::string in;
    for (size_t i = 0; i < p.cuentas.size(); ++i) in += i ? ",?" : "?";
    // Summed on the movements alone first, so each category and payment
    // method row is read once per sum and not once per movement: the
    // fastest plain form of the question (about a tenth faster than joining
    // every movement).
    const std::string sql =
        std::string("SELECT g.p,g.t,c._id,c.nombre_cat,c.icono_cat,c.cat_grupo_pertenece,SUM(g.s) FROM (SELECT ") +
        periodo + " AS p,m.mov_tipo_mov AS t,m.mov_categoria AS k,m.mov_id_forma_pago AS f,SUM(m.mov_cantidad) AS s "
        "FROM MOVIMENTS m WHERE m.id_cuenta IN (" + in + ") AND m.mov_fecha>=? AND m.mov_fecha<? GROUP BY 1,2,3,4) g "
        "JOIN CATEGORIES c ON c._id=g.k JOIN FORMA_DE_PAGO fp ON fp._id=g.f GROUP BY 1,2,3";
    sqlite3* db = AbrirCruda(BaseDePaginas().carpeta.DatabasePath());
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* grupos = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT _id,cat_grupo_pertenece,nombre_cat FROM CATEGORIES WHERE cat_tipo=1", -1,
                           &grupos, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        sqlite3_close(db);
        return state.SkipWithError("the raw statements cannot be prepared");
    }
    int n = 0;
    for (const auto& id : p.cuentas) sqlite3_bind_text(st, ++n, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, ++n, FechaSQL("SIN_HORA", p.desde).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, ++n, FechaSQL("SIN_HORA", p.hasta + 1).c_str(), -1, SQLITE_TRANSIENT);
    int filas = 0;
    MedianaDeVisitas(
        state, [&] { if (visita == Visita::Primera) Enfriar(db); },
        [&] {
            filas = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < 6; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                benchmark::DoNotOptimize(sqlite3_column_double(st, 6));
                ++filas;
            }
            sqlite3_reset(st);
            while (sqlite3_step(grupos) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(grupos, 0));
            sqlite3_reset(grupos);
        });
    sqlite3_finalize(grupos);
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["rows"] = filas;
}

void RegistrarEstadisticas(RatioReporter& reporter) {
    const std::string n = std::to_string(MovimientosDePaginas());
    struct Caso {
        const char* nombre;
        const char* texto;
        Pregunta (*pregunta)();
    };
    const Caso casos[] = {
        {"ano_por_mes_una_cuenta", "last year by month and category, one account", [] { return AnoPorMes(false); }},
        {"ano_por_mes_20_cuentas", "last year by month and category, 20 accounts", [] { return AnoPorMes(true); }},
        {"10_anos_por_semana_20_cuentas", "ten years by week and category, 20 accounts", DiezAnosPorSemana},
    };
    for (const Caso& c : casos) {
        for (Visita v : {Visita::Primera, Visita::Repetida}) {
            const std::string sufijo = std::string(c.nombre) + "_" + NombreVisita(v) + "_" + n;
            const std::string pagina = "PaginaEst_" + sufijo, crudo = "Sqlite3_est_" + sufijo;
            auto pregunta = c.pregunta;
            benchmark::RegisterBenchmark(pagina.c_str(), [pregunta, v](benchmark::State& s) { Pagina(s, pregunta(), v); })
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(crudo.c_str(), [pregunta, v](benchmark::State& s) { Crudo(s, pregunta(), v); })
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            reporter.AddRatio(std::string("statistics, ") + c.texto + ", " +
                                  (v == Visita::Primera ? "first visit" : "repeat visit") + " (page / raw, " + n +
                                  " movements)",
                              pagina, crudo);
        }
        // The page alone in a fresh process, for its memory.
        auto pregunta = c.pregunta;
        RegistrarPicoDePagina(std::string("estadisticas_") + c.nombre + "_" + n, [pregunta] {
            PonerPregunta(pregunta());
            MainForm->CalcularEstadisticas(MainForm->LiteQuery1, MainForm->GridEstFormatoTabla);
            ProcesarEventos();
        });
    }
}

}  // namespace

void RegistrarBusqueda(RatioReporter& reporter);

int main(int argc, char** argv) {
    RatioReporter reporter;
    RegistrarEstadisticas(reporter);
    RegistrarBusqueda(reporter);
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
