// The budgets summary of ten budgets as the page fills it (on the real
// window, offscreen), first and repeat visits, against plain statements of
// the same sums, prepared once and only stepped: every kind of period,
// category filters, one, two and every account, two budgets that carry
// over. Both sides must give the same amounts, or the comparison means
// nothing.
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Principalform.h"
#include "bench/PageVisits.h"
#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "planning/BudgetPeriods.h"
#include "platform/os/Clock.h"
#include "platform/ui/StringGrid.h"

namespace {

struct Ejemplo {
    const char* nombre;
    int tipo;
    int categorias;      // how many of the account's categories; 0 for all
    const char* cuentas;  // "MIA", "DOS" (it and another) or "" (every account)
    bool acumula;
};

const Ejemplo kEjemplos[] = {
    {"Groceries", kPresMensual, 2, "MIA", false},    {"Weekly treats", kPresSemanal, 3, "MIA", false},
    {"Everything", kPresMensual, 0, "MIA", false},   {"Holidays", kPresAnual, 2, "DOS", false},
    {"Home", kPresTrimestral, 4, "MIA", false},      {"Two months", kPresBimensual, 3, "", false},
    {"Whole life", kPresSinFin, 1, "MIA", false},    {"Every account", kPresMensual, 0, "", false},
    {"Carry month", kPresMensual, 2, "MIA", true},   {"Carry week", kPresSemanal, 0, "DOS", true},
};

// The account in use with its ten budgets, made once.
struct Montaje {
    std::string cuenta, otra;
    std::vector<FilaPresupuesto> presupuestos;
};

const Montaje& Preparar() {
    static const Montaje montaje = [] {
        const BaseDeEjemplo& base = BaseDePaginas();
        VentanaSobre(base.carpeta);
        Montaje m;
        m.cuenta = base.cuentaMayor;
        TLiteQuery* q = MainForm->LiteQuery1;
        MainForm->CargarCuenta(q, m.cuenta);
        LimpiarSQL(q);
        q->SQL.Add("SELECT _id FROM COMPTES WHERE _id<>" + TextoSQL(m.cuenta) + " ORDER BY _id LIMIT 1");
        AbrirConsulta(q);
        m.otra = q->Fields(0).AsString();
        LimpiarSQL(q);
        q->SQL.Add("SELECT _id FROM CATEGORIES WHERE id_cuenta=" + TextoSQL(m.cuenta) + " AND cat_tipo=0 ORDER BY _id");
        AbrirConsulta(q);
        std::vector<std::string> categorias;
        for (; !q->Eof(); q->Next()) categorias.push_back(q->Fields(0).AsString());
        CerrarConsulta(q);
        const std::string haceUnAno = FechaSQL("SIN_HORA", platform::Today() - 365);
        for (const Ejemplo& e : kEjemplos) {
            RegistroPresupuesto r{};
            r[kPresNombre] = e.nombre;
            r[kPresTipo] = std::to_string(e.tipo);
            r[kPresMaximo] = "450,5";
            r[kPresAvisar] = "1";
            for (int i = 0; i < e.categorias && i < static_cast<int>(categorias.size()); ++i)
                r[kPresFiltroCat] += (i ? "," : "") + categorias[static_cast<size_t>(i * 3 % categorias.size())];
            const std::string c = e.cuentas;
            r[kPresFiltroCuentas] = c == "MIA" ? m.cuenta : c == "DOS" ? m.cuenta + "," + m.otra : "";
            r[kPresSeAcumula] = e.acumula ? "1" : "0";
            if (e.acumula) r[kPresFechaIniAcumula] = haceUnAno;
            const std::string id = MainForm->GuardarPresupuesto(q, "", r, m.cuenta);
            MainForm->GuardarFiltrosPresupuesto(q, "CUENTAS", id, r[kPresFiltroCuentas], m.cuenta);
            MainForm->GuardarFiltrosPresupuesto(q, "CATEGORIAS", id,
                                                r[kPresFiltroCat].empty() ? "-1" : r[kPresFiltroCat], m.cuenta);
        }
        MainForm->ConsultarPresupuestos(q, m.cuenta, false);
        m.presupuestos = MainFormPlanning::LeerFilasPresupuestos(q);
        CerrarConsulta(q);
        MainForm->FechaPresupuestos = platform::Today();
        return m;
    }();
    return montaje;
}

// One raw question: the net of a period under a budget's filters, written
// as plain SQL would ask it: the listed categories, else the listed
// accounts, else the accounts of the file, lead the seek; a movement counts
// when its category row is there.
class Suma {
public:
    Suma(sqlite3* db, const FilaPresupuesto& p, TDateTime desde, TDateTime hasta) {
        auto lista = [](const std::string& texto) {
            std::string sql;
            size_t inicio = 0;
            while (true) {
                const size_t coma = texto.find(',', inicio);
                sql += (sql.empty() ? "" : ",") + TextoSQL(texto.substr(inicio, coma - inicio));
                if (coma == std::string::npos) break;
                inicio = coma + 1;
            }
            return sql;
        };
        std::string sql =
            "SELECT TOTAL(CASE mov_tipo_mov WHEN 1 THEN -mov_cantidad ELSE mov_cantidad END) FROM MOVIMENTS m "
            "WHERE mov_fecha>='" + FechaSQL("SIN_HORA", desde) + "' AND mov_fecha<'" + FechaSQL("SIN_HORA", hasta + 1) +
            "' AND EXISTS (SELECT 1 FROM CATEGORIES c WHERE c._id=m.mov_categoria)";
        const std::string& cuentas = p[kFilaPresFiltroCuentas];
        const bool conCategorias = !p[kFilaPresFiltroCat].empty();
        if (conCategorias) sql += " AND mov_categoria IN (" + lista(p[kFilaPresFiltroCat]) + ")";
        // With categories listed the account is only checked ("+"), so the
        // planner cannot take a whole account's history for the seek.
        const std::string cuenta = conCategorias ? " AND +id_cuenta" : " AND id_cuenta";
        sql += cuenta + (cuentas.empty() ? " IN (SELECT _id FROM COMPTES)" : " IN (" + lista(cuentas) + ")");
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr);
    }
    ~Suma() { sqlite3_finalize(st_); }
    Suma(Suma&& o) noexcept : st_(o.st_) { o.st_ = nullptr; }
    bool Preparada() const { return st_ != nullptr; }
    // Expenses minus incomes.
    double Leer() {
        const double neto = sqlite3_step(st_) == SQLITE_ROW ? sqlite3_column_double(st_, 0) : 0;
        sqlite3_reset(st_);
        return neto;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// The sums the summary asks, budget by budget: the current period's, and
// the past's of the budgets that carry over.
class SumasCrudas {
public:
    explicit SumasCrudas(const Montaje& m) {
        db_ = AbrirCruda(BaseDePaginas().carpeta.DatabasePath());
        const TDateTime hoy = platform::Today();
        const int dia = MainForm->DiaInicioMesActual();
        for (const FilaPresupuesto& p : m.presupuestos) {
            const int tipo = std::stoi(p[kFilaPresTipo]);
            const PeriodoPresupuesto periodo = PeriodoDe(tipo, hoy, dia);
            actuales_.emplace_back(db_, p, periodo.inicio, periodo.fin);
            if (p[kFilaPresSeAcumula] == "1") {
                const TramoAcumulado t = TramoDeAcumulacion(tipo, platform::Today() - 365, hoy, dia);
                pasados_.emplace_back(db_, p, t.inicio, t.fin);
            }
        }
    }
    ~SumasCrudas() {
        actuales_.clear();
        pasados_.clear();
        sqlite3_close(db_);
    }
    bool Preparadas() const {
        for (const auto& s : actuales_)
            if (!s.Preparada()) return false;
        for (const auto& s : pasados_)
            if (!s.Preparada()) return false;
        return true;
    }
    sqlite3* Db() const { return db_; }
    std::vector<double> Leer() {
        std::vector<double> netos;
        for (auto& s : actuales_) netos.push_back(s.Leer());
        for (auto& s : pasados_) netos.push_back(s.Leer());
        return netos;
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<Suma> actuales_, pasados_;
};

void Resumen(benchmark::State& state, Visita visita) {
    const Montaje& m = Preparar();
    VentanaSobre(BaseDePaginas().carpeta);
    // The program's spending must be the raw statements' before anything is timed.
    SumasCrudas crudas(m);
    if (!crudas.Preparadas()) return state.SkipWithError("the raw statements cannot be prepared");
    const std::vector<double> netos = crudas.Leer();
    for (size_t i = 0; i < m.presupuestos.size(); ++i) {
        const double nuestro =
            MainForm->GastoPresupuesto(MainForm->LiteQuery1, m.presupuestos[i], MainForm->FechaPresupuestos);
        if (std::fabs(nuestro - netos[i]) > 0.005)
            return state.SkipWithError(("the program's spending of " + m.presupuestos[i][kFilaPresNombre] +
                                        " differs from the raw statement's")
                                           .c_str());
    }
    platform::TAdvStringGrid* grid = MainForm->GridOpMenuPresupuestosResumen;
    auto visitar = [&] {
        MainForm->CargarResumenPresupuestos(MainForm->LiteQuery1, grid, m.cuenta);
        ProcesarEventos();
    };
    if (visita == Visita::Repetida) visitar();
    MedianaDeVisitas(
        state,
        [&] {
            if (visita == Visita::Repetida) return;
            grid->SetRowCount(0);
            ProcesarEventos();
            // A row written, as by any change: the nets the window keeps
            // go with it, as they would not be there after a start.
            TLiteQuery* q = MainForm->LiteQuery1;
            LimpiarSQL(q);
            q->SQL.Add("UPDATE COMPTES SET nombre=nombre WHERE _id=" + TextoSQL(m.cuenta));
            EjecutarSQL(q);
            Enfriar(MainForm->LiteConnection1->Handle());
        },
        visitar);
    if (grid->RowCount() != 11) state.SkipWithError("the summary does not hold the ten budgets");
}

void Sumas(benchmark::State& state, Visita visita) {
    const Montaje& m = Preparar();
    SumasCrudas crudas(m);
    if (!crudas.Preparadas()) return state.SkipWithError("the raw statements cannot be prepared");
    MedianaDeVisitas(
        state, [&] { if (visita == Visita::Primera) Enfriar(crudas.Db()); },
        [&] { benchmark::DoNotOptimize(crudas.Leer()); });
}

}  // namespace

void RegistrarPresupuestos(RatioReporter& reporter) {
    const std::string n = std::to_string(MovimientosDePaginas());
    for (Visita v : {Visita::Primera, Visita::Repetida}) {
        const std::string sufijo = std::string(NombreVisita(v)) + "_" + n;
        const std::string pagina = "ResumenPresupuestos_" + sufijo, crudo = "Sqlite3_sumas_" + sufijo;
        benchmark::RegisterBenchmark(pagina.c_str(), [v](benchmark::State& s) { Resumen(s, v); })
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(crudo.c_str(), [v](benchmark::State& s) { Sumas(s, v); })
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        reporter.AddRatio(std::string("budgets page, 10 budgets, ") +
                              (v == Visita::Primera ? "first visit" : "repeat visit") + " (page / raw sums, " + n +
                              " movements)",
                          pagina, crudo);
    }
    // The page alone in a fresh process, for its memory; the peak counts
    // the ten budgets written into that process's copy of the sample too.
    RegistrarPicoDePagina("presupuestos_10_" + n, [] {
        const Montaje& m = Preparar();
        MainForm->CargarResumenPresupuestos(MainForm->LiteQuery1, MainForm->GridOpMenuPresupuestosResumen, m.cuenta);
        ProcesarEventos();
    });
}
