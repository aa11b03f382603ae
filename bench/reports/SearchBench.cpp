// The movement search of the busiest account of the 200,000-movement sample
// over ten years with a text in the name, run by the search button on the
// real window (offscreen) until the results page is drawn, against the raw
// library asking the same question in plain SQL, prepared once, its values
// bound, every column of every row read. Target: within 2 times.
#include <sqlite3.h>

#include <string>

#include <benchmark/benchmark.h>

#include "app/Principalform.h"
#include "bench/PageVisits.h"
#include "bench/RatioReporter.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/accounts/SampleBases.h"
#include "bench/core/BenchFolder.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

using platform::TDateTime;

// The question: the account, its last ten years and the text searched.
struct Pregunta {
    std::string cuenta;
    TDateTime desde, hasta;
    std::string texto;
};

Pregunta DiezAnosConTexto() {
    const int ano = platform::DecodeDateTime(platform::Now()).year;
    return {BaseDePaginas().cuentaMayor, platform::EncodeDate(ano - 9, 1, 1), platform::EncodeDate(ano, 12, 31),
            "coffee"};
}

// The same question by the library on its own connection, in its plainest
// form: the text found by LIKE alone, which needs no function per row.
class BusquedaCruda {
public:
    explicit BusquedaCruda(const std::string& fichero) {
        db_ = AbrirCruda(fichero);
        if (!db_) return;
        sqlite3_prepare_v2(db_,
                           "SELECT m._id,m.mov_fecha,m.mov_categoria,c.icono_cat,m.mov_nombre,m.mov_cantidad,"
                           "fp.fp_icono,m.mov_tipo_mov,c.cat_tipo_datos,m.mov_gasofa_mileage,m.mov_gasofa_volum,"
                           "m.mov_gasofa_coste_litro,c._id AS ID_CATEGORIA FROM CATEGORIES c,MOVIMENTS m,"
                           "FORMA_DE_PAGO fp WHERE m.mov_categoria=c._id AND m.mov_id_forma_pago=fp._id AND "
                           "m.id_cuenta=?1 AND m.mov_fecha>=?2 AND m.mov_fecha<?3 AND m.mov_nombre LIKE ?4 "
                           "ESCAPE '\\' ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC",
                           -1, &st_, nullptr);
    }
    ~BusquedaCruda() {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    bool Preparada() const { return st_ != nullptr; }
    sqlite3* Db() const { return db_; }

    // The rows found; each column of each row read as the page reads it.
    int Leer(const Pregunta& p) {
        Texto(1, p.cuenta);
        Texto(2, FechaSQL("SIN_HORA", p.desde));
        Texto(3, FechaSQL("SIN_HORA", p.hasta + 1));
        // LIKE itself ignores the case of plain letters: no function runs per row.
        Texto(4, "%" + p.texto + "%");
        int filas = 0;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            for (int c = 0; c < 13; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
            ++filas;
        }
        sqlite3_reset(st_);
        return filas;
    }

private:
    void Texto(int i, const std::string& v) { sqlite3_bind_text(st_, i, v.c_str(), -1, SQLITE_TRANSIENT); }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

// The account opened and the search page filled in as a user does it.
bool PonerBusqueda(const Pregunta& p) {
    if (!MainForm->CargarCuenta(MainForm->LiteQuery1, p.cuenta)) return false;
    MainForm->ButtonMenuBusqueda->Click();
    MainForm->DTPicketOpBuscarFechaIni->SetDate(p.desde);
    MainForm->DTPicketOpBuscarFechaFin->SetDate(p.hasta);
    MainForm->EditBuscarFiltroNombreContiene->SetText(p.texto);
    return true;
}

void Busqueda(benchmark::State& state, Visita visita) {
    const BaseDeEjemplo& base = BaseDePaginas();
    const Pregunta p = DiezAnosConTexto();
    BusquedaCruda cruda(base.carpeta.DatabasePath());
    if (!cruda.Preparada()) return state.SkipWithError("the raw statement cannot be prepared");
    // With nothing found the page would show its message box.
    const int filas = cruda.Leer(p);
    if (filas == 0) return state.SkipWithError("the sample holds no movement with the text");
    VentanaSobre(base.carpeta);
    if (!PonerBusqueda(p)) return state.SkipWithError("the account cannot be opened");
    platform::TAdvStringGrid* grid = MainForm->GridOpBuscarResultadosGrid;
    auto visitar = [] {
        MainForm->ButtonBuscarRealizarBusqueda->Click();
        // What a user waits for includes the first drawing of the results.
        ProcesarEventos();
    };
    if (visita == Visita::Repetida) visitar();
    MedianaDeVisitas(
        state,
        [&] {
            if (visita == Visita::Repetida) return;
            grid->SetRowCount(0);
            ProcesarEventos();
            Enfriar(MainForm->LiteConnection1->Handle());
        },
        visitar);
    if (grid->RowCount() != 1 + filas + 4) state.SkipWithError("the page and the raw statement differ in rows");
    state.counters["rows"] = filas;
}

void Cruda(benchmark::State& state, Visita visita) {
    BusquedaCruda cruda(BaseDePaginas().carpeta.DatabasePath());
    if (!cruda.Preparada()) return state.SkipWithError("the raw statement cannot be prepared");
    const Pregunta p = DiezAnosConTexto();
    int filas = 0;
    MedianaDeVisitas(
        state, [&] { if (visita == Visita::Primera) Enfriar(cruda.Db()); }, [&] { filas = cruda.Leer(p); });
    state.counters["rows"] = filas;
}

}  // namespace

void RegistrarBusqueda(RatioReporter& reporter) {
    const std::string n = std::to_string(MovimientosDePaginas());
    for (Visita v : {Visita::Primera, Visita::Repetida}) {
        const std::string sufijo = std::string("10_anos_texto_") + NombreVisita(v) + "_" + n;
        const std::string pagina = "Busqueda_" + sufijo, cruda = "Sqlite3_busqueda_" + sufijo;
        benchmark::RegisterBenchmark(pagina.c_str(), [v](benchmark::State& s) { Busqueda(s, v); })
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(cruda.c_str(), [v](benchmark::State& s) { Cruda(s, v); })
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        reporter.AddRatio(std::string("movement search, ten years of the busiest account with a name text, ") +
                              (v == Visita::Primera ? "first visit" : "repeat visit") + " (page / raw, " + n +
                              " movements)",
                          pagina, cruda);
    }
    // The page alone in a fresh process, for its memory.
    RegistrarPicoDePagina("busqueda_10_anos_texto_" + n, [] {
        if (!PonerBusqueda(DiezAnosConTexto())) return;
        MainForm->ButtonBuscarRealizarBusqueda->Click();
        ProcesarEventos();
    });
}
