// The category list of an account with 2,000 categories and groups, nested
// three levels deep, as the category page fills it (LlenarGridCategorias on
// the real window, offscreen), against the raw statements that read the same
// rows. Building the list must stay linear in its rows.
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Principalform.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/core/BenchFolder.h"
#include "core/MainFormCore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

// The level limits 10 and 40 and the parent formulas in BaseCategorias are written for 100 groups;
// a change here has to be carried there.
constexpr int kGrupos = 100;
constexpr int kCategorias = 1900;
// The SQL texts spell this id out as 'CATS', so both must change together.
const char* const kCuenta = "CATS";

void Ejecutar(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed and thrown.
        const std::string mensaje = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(mensaje);
    }
}

// 100 groups (10 at the top, 30 in those, 60 one level lower) and 1,900
// categories spread over them, a tenth of them at the top.
const BenchFolder& BaseCategorias() {
    // Built on the first call, before either benchmark's timed loop, and shared afterwards. If the
    // build throws, the static stays unset and the next call tries again.
    static const std::unique_ptr<BenchFolder> carpeta = [] {
        auto c = std::make_unique<BenchFolder>();
        // AbrirBaseDatos is given no path, so the folder must be current before the core opens its
        // database.
        c->MakeCurrent();
        MainFormCore core;
        if (!core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1))
            throw std::runtime_error("cannot create the database");
        sqlite3* db = core.LiteConnection1->Handle();
        std::string sql = "BEGIN;INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L','WIN_LLENGUATGE','ingles');"
                          "INSERT INTO COMPTES(_id,nombre,moneda) VALUES('CATS','Many','EUR');";
        auto grupo = [](int g) { return "G" + std::to_string(g); };
        for (int g = 0; g < kGrupos; ++g) {
            const int nivel = g < 10 ? 0 : g < 40 ? 1 : 2;
            // A top group carries its own id with a minus sign, so G3 gets "-G3". G27 is at level
            // 1 and goes under G7; G75 is at level 2 and goes under G25 (10 + 75 % 30), itself
            // under G5. A parent always has a lower number than its child, so it is inserted
            // first.
            const std::string padre = nivel == 0 ? "-" + grupo(g) : grupo(nivel == 1 ? g % 10 : 10 + g % 30);
            sql += "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,cat_tipo,"
                   "cat_grupo_pertenece,cat_grupo_nombre,cat_nivell_grup) VALUES('" + grupo(g) + "','Group " +
                   std::to_string(g) + "','icono_casa',-1,'CATS',1,'" + padre + "',''," + std::to_string(nivel) + ");";
        }
        for (int i = 0; i < kCategorias; ++i) {
            const std::string id = "C" + std::to_string(i);
            // C1230 stays at the top as "-C1230", while C1234 goes into G34. Multiples of ten
            // never reach a group, so groups ending in 0 hold no categories and the other 90 hold
            // 19 each: 1,710, plus 190 at the top.
            const std::string padre = i % 10 == 0 ? "-" + id : grupo(i % kGrupos);
            sql += "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,cat_tipo,"
                   "cat_grupo_pertenece,cat_grupo_nombre,cat_nivell_grup) VALUES('" + id + "','Category " +
                   std::to_string(i) + "','icono_carrito'," + std::to_string(i % 2) + ",'CATS',0,'" + padre +
                   "','',1);";
        }
        // A single transaction makes one commit serve all the inserts, and a failure leaves none
        // of them committed.
        Ejecutar(db, sql + "COMMIT;");
        return c;
    }();
    return *carpeta;
}

// The two statements of the list, prepared once, every row read.
class FilasCrudas {
public:
    // On failure the statements stay null, which Preparado reports and the destructor accepts.
    explicit FilasCrudas(const std::string& fichero) {
        if (sqlite3_open_v2(fichero.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
        const std::string campos =
            "SELECT _id,icono_cat,nombre_cat,tipo_categoria,cat_grupo_nombre,cat_grupo_pertenece,cat_nivell_grup "
            "FROM CATEGORIES WHERE ";
        // Sorting groups by level first puts each parent ahead of its children. The inserts do not
        // set baja, so the filter relies on the column's default being 0.
        sqlite3_prepare_v2(db_, (campos + "cat_tipo=1 AND id_cuenta='CATS' AND baja=0 ORDER BY cat_nivell_grup,nombre_cat").c_str(),
                           -1, &grupos_, nullptr);
        sqlite3_prepare_v2(db_, (campos + "cat_tipo=0 AND id_cuenta='CATS' AND baja=0 ORDER BY nombre_cat").c_str(), -1,
                           &categorias_, nullptr);
    }
    ~FilasCrudas() {
        sqlite3_finalize(grupos_);
        sqlite3_finalize(categorias_);
        sqlite3_close(db_);
    }
    bool Preparado() const { return grupos_ && categorias_; }
    int Leer() {
        int filas = 0;
        for (sqlite3_stmt* st : {grupos_, categorias_}) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // The 7 matches the columns in campos. Asking for text also makes SQLite convert
                // the integer columns, and DoNotOptimize keeps the reads from being dropped.
                for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                ++filas;
            }
            // Rewinds the statement so that the next run can step it from the first row.
            sqlite3_reset(st);
        }
        return filas;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* grupos_ = nullptr;
    sqlite3_stmt* categorias_ = nullptr;
};

void ListaCategorias_2000(benchmark::State& state) {
    const BenchFolder& carpeta = BaseCategorias();
    VentanaSobre(carpeta);
    // LlenarGridCategorias receives no account, so it is set here, once and untimed.
    MainForm->IdCuentaActual = kCuenta;
    MainForm->RadioMenuCategoriasCategorias->SetChecked(true);
    for (auto _ : state)
        MainForm->LlenarGridCategorias(MainForm->LiteQuery1, MainForm->GridMenuCategories, "CATEGORIES");
    // Expects 2,001 rows, the header included. Checked after the last fill, this also catches a
    // list that grows from one fill to the next.
    if (MainForm->GridMenuCategories->RowCount() != kGrupos + kCategorias + 1)
        state.SkipWithError("the list does not hold every row");
}

void Sqlite3_categorias_2000(benchmark::State& state) {
    FilasCrudas crudas(BaseCategorias().DatabasePath());
    if (!crudas.Preparado()) return state.SkipWithError("the raw statements cannot be prepared");
    // Each pass is checked, as a short read would look like a faster one.
    for (auto _ : state)
        if (crudas.Leer() != kGrupos + kCategorias) return state.SkipWithError("the raw statements miss rows");
}

}  // namespace

BENCHMARK(ListaCategorias_2000)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite3_categorias_2000)->Unit(benchmark::kMillisecond);
