// The movement search on the real page: each filter alone and together,
// bounds that are no number, texts with LIKE's own characters, the order,
// the total rows against direct sums, the last day, fuel rows, opening a
// result in the editor and coming back, clearing, the category filter, the
// templates, the looks, the statement's index and the page's screenshots.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/Formplantillas.h"
#include "movements/MovementListGrid.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/SearchStatement.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/WorkbookReader.h"

using platform::EncodeDate;
using platform::TDateTime;
using V = std::vector<std::string>;

namespace {

// Green marks income, red expenses and blue the difference, both for the movement rows and for the
// sums under them.
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);
// Every search statement holds this, and no other statement does.
const char* const kSentencia = "FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp";

// The text is cut at fixed places, so it must read yyyy-mm-dd with leading zeros: "2026-02-14"
// gives 2026, 02 and 14. A time after the day is ignored, and a text without its month or day part
// throws from substr or stoi.
TDateTime Dia(const std::string& t) {
    return EncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
}

// What a test sets on the filter page; dates as day texts.
struct Filtros {
    // A Filtros left at its defaults asks for the whole of 2026 with nothing else limited, so a
    // test names only the filters it cares about.
    std::string desde = "2026-01-01", hasta = "2026-12-31";
    // This word stands for all categories; an empty text means the same to the search.
    std::string categorias = "TODOS_QZV";
    // The bounds are texts and not numbers because they go into the edit boxes as typed, and some
    // tests need texts that are no number. Empty means no bound.
    std::string minimo{}, maximo{}, nombre{}, notas{};
    // Both are positions in the combo boxes. For tipo 0 is all, 1 income and 2 expenses; for foto
    // 0 is all, 1 with a photo and 2 without.
    int tipo = 0, foto = 0;
};

// Account C1 in euros with two decimals: categories of each kind (a vehicle
// and one without an icon among them), two payment methods, and a second
// account C2 whose rows must never be found. The account is loaded, which
// sets the search's days to this year (the pinned today is 7 March 2026).
class SearchPage : public ::testing::Test {
protected:
    // The order matters: the tables must exist before the rows go in, and the account must be
    // stored before CargarCuenta can load it. A failed ASSERT in here makes gtest skip the test
    // body, so tests may use m and grid without checking them.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        // K_FUEL is the vehicle category, through its cat_tipo_datos of 1, and K_BARE has an empty
        // icon name. C2 has a payment method that is also named Cash, so a join by name instead of
        // by id would mix the two accounts.
        shell.Exec(
            "INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_dia_mes_start) VALUES"
            "('C1','Home','€','dd/MM/yyyy',2,1),('C2','Other','$','MM/dd/yyyy',2,1);"
            "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,id_cuenta,cat_tipo) VALUES"
            "('K_FOOD','Food','icono_carrito',0,0,'C1',0),('K_SAL','Salary','icono_dinero',1,0,'C1',0),"
            "('K_HOME','Rent','icono_llave',0,0,'C1',0),('K_FUEL','Fuel','icono_gasolinera',0,1,'C1',0),"
            "('K_BARE','Bare','',0,0,'C1',0),('K_OTHER','Other','icono_cafe',0,0,'C2',0);"
            "INSERT INTO FORMA_DE_PAGO(_id,fp_nombre,fp_icono,id_cuenta,fp_defecto) VALUES"
            "('P_CARD','Card','icono_tarjeta_credito','C1',1),('P_CASH','Cash','icono_dinero','C1',0),"
            "('P_OTHER','Cash','icono_dinero','C2',1);");
        shell.Start();
        m = MainForm;
        grid = m->GridOpBuscarResultadosGrid;
        ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, "C1"));
        // Tests start on the search section, reached through its menu button as a user would.
        m->ButtonMenuBusqueda->Click();
    }
    void TearDown() override {
        // A test that fails halfway can leave the template form open, and it would then stay on
        // screen for the next test. The pointer is checked first because the form may not exist.
        if (FormPlantillas && FormPlantillas->isVisible()) FormPlantillas->Close();
    }

    // A movement of C1 unless another account is named; km "NULL" for none.
    void Mov(const std::string& id, const std::string& fecha, const std::string& nombre, const std::string& cantidad,
             int tipo, const std::string& categoria = "K_FOOD", const std::string& notas = "",
             const std::string& pago = "P_CARD", const std::string& creacion = "2026-01-01 08:00:00", int foto = 0,
             const std::string& km = "NULL", const std::string& volumen = "NULL", const std::string& coste = "NULL",
             const std::string& cuenta = "C1") const {
        // Texts pass through TextoSQL, but cantidad, km, volumen and coste go into the statement
        // as they are. That is how "NULL" becomes a real NULL and "45.5" a number, so callers must
        // pass valid SQL for these four.
        shell.Exec(
            "INSERT INTO MOVIMENTS(_id,mov_fecha,mov_nombre,mov_notas,mov_cantidad,mov_tipo_mov,mov_categoria,"
            "mov_id_forma_pago,mov_fecha_creacion,mov_tiene_foto_perso,mov_gasofa_mileage,mov_gasofa_volum,"
            "mov_gasofa_coste_litro,id_cuenta) VALUES(" +
            TextoSQL(id) + "," + TextoSQL(fecha) + "," + TextoSQL(nombre) + "," + TextoSQL(notas) + "," + cantidad +
            "," + std::to_string(tipo) + "," + TextoSQL(categoria) + "," + TextoSQL(pago) + "," + TextoSQL(creacion) +
            "," + std::to_string(foto) + "," + km + "," + volumen + "," + coste + "," + TextoSQL(cuenta) + ")");
    }

    // This year's book of C1, rows outside it, and rows never to be found.
    void Libro() const {
        // A1 to A7 are the rows a plain search finds. Their income is 2500 + 10.5 = 2510.5 and
        // their expenses 45.5 + 700 + 10 + 9.99 + 3 = 768.49; several tests count on these sums,
        // so a changed amount has to be followed there.
        Mov("A1", "2026-01-05", "Supermarket", "45.5", 0, "K_FOOD", "weekly");
        Mov("A2", "2026-01-20", "Salary", "2500", 1, "K_SAL", "January");
        Mov("A3", "2026-02-01", "Rent", "700", 0, "K_HOME", "flat", "P_CARD", "2026-01-01 08:00:00", 1);
        // Same day: the later-created one comes first.
        Mov("A4", "2026-02-14", "Flowers", "10", 0, "K_FOOD", "", "P_CASH", "2026-02-14 09:00:00");
        // A4 at 10 and A5 at 10.5 sit exactly on the bounds the tests use, and A6 at 9.99 falls
        // just below.
        Mov("A5", "2026-02-14", "Refund", "10.5", 1, "K_SAL", "shop", "P_CASH", "2026-02-14 10:00:00");
        Mov("A6", "2026-03-03", "Bakery", "9.99", 0, "K_FOOD", "bread");
        // This date carries a time, so as a text it is longer than a bare day and sorts after
        // "2026-03-31". The category is the one without an icon, which the look test needs.
        Mov("A7", "2026-03-31 00:00:00", "Midnight", "3", 0, "K_BARE");
        // One day before and one day after the year, to catch a range that is off by one at either
        // end.
        Mov("B1", "2025-12-31", "Last year", "20", 0);
        Mov("B2", "2027-01-01", "Next year", "20", 0);
        // This row has a category and a payment method that exist and a day within the year, so
        // its account is the one thing that keeps it out.
        Mov("X1", "2026-02-01", "Elsewhere", "10", 0, "K_OTHER", "", "P_OTHER", "2026-01-01 08:00:00", 0, "NULL",
            "NULL", "NULL", "C2");
        // A category or a payment method without its row: never found.
        Mov("O1", "2026-02-02", "No category", "10", 0, "K_GONE");
        Mov("O2", "2026-02-03", "No method", "10", 0, "K_FOOD", "", "P_GONE");
    }

    // Each control is written on every call, so no filter of an earlier search survives into the
    // next. The category filter is a plain field of the form: setting it does not redraw the grid
    // that shows the chosen categories.
    void Poner(const Filtros& f) const {
        m->DTPicketOpBuscarFechaIni->SetDate(Dia(f.desde));
        m->DTPicketOpBuscarFechaFin->SetDate(Dia(f.hasta));
        m->FiltroCatBusqueda = f.categorias;
        m->EditBuscarFiltrCantMinima->SetText(f.minimo);
        m->EditBuscarFiltrCantMaxima->SetText(f.maximo);
        m->EditBuscarFiltroNombreContiene->SetText(f.nombre);
        m->EditBuscarFiltroNotasContiene->SetText(f.notas);
        m->CBBuscarFiltroTipo->SetItemIndex(f.tipo);
        m->CBBuscarFiltroTieneFoto->SetItemIndex(f.foto);
    }
    // The filters set and the search button pressed, from the filter page.
    void Buscar(const Filtros& f) const {
        // A search that finds rows leaves the results page in front. Going back first lets a test
        // tell a refused search, which stays on the filters, from one that ran.
        m->PagerBusqueda->SetActivePage(m->PaginaBusquedaFiltros);
        Poner(f);
        m->ButtonBuscarRealizarBusqueda->click();
    }

    // Data rows (above the four total rows) as "id kind | date | name | amount".
    V Filas() const {
        // Counts on a finished search, whose last four rows are the totals. Fuel rows are
        // included, with their own kind after the id.
        V filas;
        for (int r = 1; r < grid->RowCount() - 4; ++r)
            filas.push_back(grid->Cell(kColMovId, r) + " " + grid->Cell(kColMovClase, r) + " | " + grid->Cell(0, r) +
                            " | " + grid->Cell(2, r) + " | " + grid->Cell(3, r));
        return filas;
    }
    // The ids of the movement rows, in grid order.
    V Ids() const {
        // Rows are picked by their kind and not by position, so fuel rows and totals drop out and
        // the result is empty when the grid has been cleared.
        V ids;
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(kColMovClase, r) == kClaseDato) ids.push_back(grid->Cell(kColMovId, r));
        return ids;
    }
    // A vehicle purchase and the fuel row under it share one id, so the kind is needed to tell
    // them apart. Gives -1 when there is no such row.
    int FilaDe(const std::string& id, const std::string& clase = kClaseDato) const {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(kColMovId, r) == id && grid->Cell(kColMovClase, r) == clase) return r;
        return -1;
    }
    // The last four rows: "type | label | amount".
    V Totales() const {
        // The order is title, income, expenses, difference, and the type cell reads empty, 1, 0
        // and 5 in turn.
        V t;
        for (int r = grid->RowCount() - 4; r < grid->RowCount(); ++r)
            t.push_back(grid->Cell(kColMovTipo, r) + " | " + grid->Cell(2, r) + " | " + grid->Cell(3, r));
        return t;
    }
    // The four total rows as they must read for these movements, summed by SQL.
    V TotalesDe(const V& ids) const {
        // The amounts come from the table and not from the grid, so a wrong sum on the page cannot
        // confirm itself. For A5 and A4 the income is 10.5, the expenses 10 and the difference
        // 0.50 €.
        std::string lista;
        for (const auto& id : ids) lista += (lista.empty() ? "" : ",") + TextoSQL(id);
        auto suma = [&](int tipo) {
            // TOTAL gives 0.0 where SUM would give NULL when no row matches, so stod always gets a
            // number, as with a search for expenses alone that has no income.
            return std::stod(shell.Scalar("SELECT TOTAL(mov_cantidad) FROM MOVIMENTS WHERE mov_tipo_mov=" +
                                          std::to_string(tipo) + " AND _id IN (" + lista + ")"));
        };
        const double ingresos = suma(1), gastos = suma(0);
        // Two decimals and the euro sign are fixed here, so this helper fits C1 as SetUp stores it
        // and not an account with other decimals.
        auto texto = [](double v) { return NumeroConMiles(v, 2) + " €"; };
        return {" | Totals | ", "1 | Income | " + texto(ingresos), "0 | Expenses | " + texto(gastos),
                "5 | Difference | " + texto(ingresos - gastos)};
    }
    V Cajas() const {
        V out;
        // The messages pile up over the whole test. Clear shown before a step to see only what
        // that step raised.
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    int Errores(const std::string& tag) const {
        // Counts the logged errors whose type ends in a colon and the tag, whatever stands before
        // it.
        return std::stoi(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE " + TextoSQL("%:" + tag)));
    }
    platform::TPage* Activa(platform::TPager* p) const { return p->ActivePage(); }

    // gtest builds a new fixture for each test, so each one gets its own Shell. The two pointers
    // below only refer to the running form and its grid; the fixture does not delete them.
    Shell shell;
    TMainForm* m = nullptr;
    platform::TAdvStringGrid* grid = nullptr;
};

// The cases run one after another on the same page, so they also show that a narrow search leaves
// nothing behind for a wider one and the other way round.
TEST_F(SearchPage, EachFilterAloneAndTogetherWithTheirTotals) {
    Libro();
    struct Caso {
        const char* nombre;
        Filtros filtros;
        V ids;
    };
    // Starts from the default filters and lets the case change a few fields, which keeps each line
    // of the table down to what it tests.
    auto F = [](auto&& ajustar) {
        Filtros f;
        ajustar(f);
        return f;
    };
    // Newest day first, and on 14 February the later-created A5 before A4.
    const V todos = {"A7", "A6", "A5", "A4", "A3", "A2", "A1"};
    // Both bounds are inclusive and look at the bare amount, whether income or expense: "10 to
    // 10,5" keeps A4 at 10 and A5 at 10.5, while a maximum of 10 keeps 3, 9.99 and 10. Comma and
    // point both work as the decimal sign.
    const Caso casos[] = {
        {"no filter: this year, newest first", Filtros{}, todos},
        {"days", F([](Filtros& f) { f.desde = "2026-02-01", f.hasta = "2026-02-14"; }), {"A5", "A4", "A3"}},
        {"one day", F([](Filtros& f) { f.desde = f.hasta = "2026-02-14"; }), {"A5", "A4"}},
        {"all categories as empty", F([](Filtros& f) { f.categorias = ""; }), todos},
        {"one category", F([](Filtros& f) { f.categorias = "K_FOOD"; }), {"A6", "A4", "A1"}},
        {"two categories", F([](Filtros& f) { f.categorias = "K_FOOD,K_SAL"; }), {"A6", "A5", "A4", "A2", "A1"}},
        {"minimum", F([](Filtros& f) { f.minimo = "10"; }), {"A5", "A4", "A3", "A2", "A1"}},
        {"maximum", F([](Filtros& f) { f.maximo = "10"; }), {"A7", "A6", "A4"}},
        {"10 to 10,5", F([](Filtros& f) { f.minimo = "10", f.maximo = "10,5"; }), {"A5", "A4"}},
        {"a bound with blanks and a point", F([](Filtros& f) { f.minimo = " 10.5 "; }), {"A5", "A3", "A2", "A1"}},
        {"name, any case", F([](Filtros& f) { f.nombre = "sAL"; }), {"A2"}},
        {"notes", F([](Filtros& f) { f.notas = "SHOP"; }), {"A5"}},
        {"income", F([](Filtros& f) { f.tipo = 1; }), {"A5", "A2"}},
        {"expenses", F([](Filtros& f) { f.tipo = 2; }), {"A7", "A6", "A4", "A3", "A1"}},
        {"with a photo", F([](Filtros& f) { f.foto = 1; }), {"A3"}},
        {"without a photo", F([](Filtros& f) { f.foto = 2; }), {"A7", "A6", "A5", "A4", "A2", "A1"}},
        {"categories, minimum and type",
         F([](Filtros& f) { f.categorias = "K_FOOD,K_SAL", f.minimo = "10", f.tipo = 2; }), {"A4", "A1"}},
        {"everything at once",
         F([](Filtros& f) {
             // Only A4 passes the whole set: A1 is too early and too large, A5 is income, A6 is
             // below 10, and A3 and A7 are in other categories.
             f.desde = "2026-02-01", f.categorias = "K_FOOD,K_SAL", f.minimo = "10", f.maximo = "10,5";
             f.nombre = "flow", f.tipo = 2, f.foto = 2;
         }),
         {"A4"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        shell.app.dialogs.shown.clear();
        Buscar(c.filtros);
        EXPECT_EQ(Ids(), c.ids);
        // The totals must cover exactly the rows found, so they are summed from the expected ids
        // and not from those in the grid.
        EXPECT_EQ(Totales(), TotalesDe(c.ids));
        EXPECT_TRUE(Cajas().empty());
        EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
        // One header, the rows found and four totals. Any row left from a longer earlier search
        // would show up here.
        EXPECT_EQ(grid->RowCount(), 1 + int(c.ids.size()) + 4);
    }
    // The rows as shown, the year left out of this year's dates.
    Buscar(Filtros{.desde = "2025-12-01", .hasta = "2026-01-31"});
    // The pinned today lies in 2026, so the two January rows show day and month while the one of
    // 2025 keeps its year.
    EXPECT_EQ(Filas(), (V{"A2 DATO | 20/01 | Salary | 2,500.00 €", "A1 DATO | 05/01 | Supermarket | 45.50 €",
                          "B1 DATO | 31/12/2025 | Last year | 20.00 €"}));
    // The expenses are 45.50 + 20.00 = 65.50, and 2,500.00 - 65.50 leaves 2,434.50.
    EXPECT_EQ(Totales(), (V{" | Totals | ", "1 | Income | 2,500.00 €", "0 | Expenses | 65.50 €",
                            "5 | Difference | 2,434.50 €"}));
    // Expenses alone: the difference is negative, with its sign.
    Buscar(Filtros{.tipo = 2});
    // With no income the difference is 0 - 768.49, the sum of the five expenses of the year.
    EXPECT_EQ(grid->Cell(3, grid->RowCount() - 1), "-768.49 €");
}

TEST_F(SearchPage, ABoundThatIsNoNumberRunsNothing) {
    Libro();
    Buscar(Filtros{});
    // The grid has to hold results before the refused searches, otherwise finding it empty
    // afterwards would prove nothing.
    ASSERT_EQ(Ids().size(), 7u);
    // Row count and sum of the whole table, taken again at the end to show that none of the texts
    // changed a stored row.
    const std::string antes = shell.Scalar("SELECT COUNT(*)||'/'||TOTAL(mov_cantidad) FROM MOVIMENTS");
    struct Caso {
        const char* minimo;
        const char* maximo;
    };
    // An exponent, a number followed by other text, two different separators, a hexadecimal
    // number, a trailing apostrophe, a double sign and a blank between digits. Each stands in one
    // bound with the other empty, so one bad bound is enough to refuse the search.
    for (const Caso& c : {Caso{"1e3", ""}, Caso{"", "5; DELETE FROM MOVIMENTS"}, Caso{"1.000,5", ""},
                          Caso{"", "0x10"}, Caso{"10'", ""}, Caso{"", "--5"}, Caso{"5 0", ""}}) {
        SCOPED_TRACE(std::string(c.minimo) + "|" + c.maximo);
        shell.app.dialogs.shown.clear();
        StatementTrace traza(m->LiteConnection1);
        Buscar(Filtros{.minimo = c.minimo, .maximo = c.maximo});
        // Looks for the table's name and not for the search statement alone, so any read or write
        // of the movements through this connection would fail the test.
        EXPECT_TRUE(traza.Containing("MOVIMENTS").empty());
        // The user is told the amount is no number, not that there is nothing.
        EXPECT_EQ(Cajas(), V{Traducir("Importar_cantidad_no_valida")});
        // The page stays; the grid keeps its header and its rows, emptied.
        EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaFiltros);
        EXPECT_EQ(grid->Cell(2, 0), "Name");
        // Without at least one row under the header the loop below would check nothing and still
        // pass.
        ASSERT_GT(grid->RowCount(), 1);
        // The columns past the shown ones count too: an id left in them would let a double click
        // open a movement from an emptied row.
        for (int r = 1; r < grid->RowCount(); ++r)
            for (int col : {0, 1, 2, 3, 4, kColMovTipo, kColMovId, kColMovClase, kColMovFecha}) {
                EXPECT_EQ(grid->Cell(col, r), "") << r << "," << col;
                // Pictures are looked for in the five shown columns only.
                if (col < 5) {
                    EXPECT_FALSE(grid->HasCellPicture(col, r)) << r << "," << col;
                }
            }
    }
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*)||'/'||TOTAL(mov_cantidad) FROM MOVIMENTS"), antes);
    // Bounds are read as decimal numbers only.
    std::optional<double> limite;
    // The return value says whether the text is acceptable, and limite holds the bound or nothing.
    // Blanks around the number are dropped and the comma is read as the decimal sign, so " 10,5 "
    // gives 10.5.
    EXPECT_TRUE(LeerLimiteBusqueda(" 10,5 ", limite));
    EXPECT_EQ(limite, 10.5);
    // A blank text is valid and means no bound. The same variable still holds 10.5 from the call
    // before, so this also shows that the old value is cleared.
    EXPECT_TRUE(LeerLimiteBusqueda("  ", limite));
    EXPECT_FALSE(limite.has_value());
    EXPECT_FALSE(LeerLimiteBusqueda("1e3", limite));
}

// The other tests set the boxes with SetText, which does not go through the keyboard. Here the
// texts arrive as key events, so the key filter decides what ends up in the box.
TEST_F(SearchPage, BoundsTypedWithEitherDecimalSeparatorKeepIt) {
    Libro();
    // Typed as the keyboard does: each character through the box's key filter.
    auto teclear = [](platform::TEdit* e, const std::string& texto) {
        // The box must start empty, since the characters are added to what it already holds.
        e->SetText("");
        for (QChar c : QString::fromStdString(texto)) {
            // The character travels as the event's text with a key code of 0, so the box has to go
            // by the text.
            QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &pulsa);
            QKeyEvent suelta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &suelta);
        }
    };
    struct Caso {
        const char *minimo, *maximo;
        const char *textoMinimo, *textoMaximo;
        V ids;
    };
    // textoMinimo and textoMaximo are what the boxes hold after typing: "1x0a" loses its letters
    // and becomes "10", while a comma or a point stays as typed. The pair "10.5" and "45,5" uses
    // both signs in one search and keeps A5 and A1, which lie exactly on the bounds.
    const Caso casos[] = {
        {"", "9.99", "", "9.99", {"A7", "A6"}},
        {"10,5", "", "10,5", "", {"A5", "A3", "A2", "A1"}},
        {"10.5", "45,5", "10.5", "45,5", {"A5", "A1"}},
        {"1x0a", "", "10", "", {"A5", "A4", "A3", "A2", "A1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.minimo) + "|" + c.maximo);
        shell.app.dialogs.shown.clear();
        m->PagerBusqueda->SetActivePage(m->PaginaBusquedaFiltros);
        // Empties the boxes and sets the remaining filters back, so the ids depend on the typed
        // bounds alone.
        Poner(Filtros{});
        teclear(m->EditBuscarFiltrCantMinima, c.minimo);
        teclear(m->EditBuscarFiltrCantMaxima, c.maximo);
        EXPECT_EQ(m->EditBuscarFiltrCantMinima->Text(), c.textoMinimo);
        EXPECT_EQ(m->EditBuscarFiltrCantMaxima->Text(), c.textoMaximo);
        m->ButtonBuscarRealizarBusqueda->click();
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_TRUE(Cajas().empty());
    }
}

TEST_F(SearchPage, LikesOwnCharactersAndApostrophesMatchThemselves) {
    // Most rows come with a near twin that a careless match would also find: "a_b" with "axb",
    // "100% juice" with "100 juice", "L'Agulla" with "LAgulla". The case tables below rely on
    // these ids.
    const struct {
        const char *id, *nombre, *notas;
    } filas[] = {
        {"L1", "100% juice", ""},      {"L2", "100 juice", ""},    {"L3", "a_b", ""},
        {"L4", "axb", ""},             {"L5", "L'Agulla", ""},     {"L6", "LAgulla", ""},
        {"L7", "back\\slash", ""},     {"L8", "backslash", ""},    {"N1", "note", "50% off"},
        {"N2", "note", "50 off"},      {"N3", "note", "it's_ok"}, {"N4", "note", "its ok"},
        {"P1", "Peluquería", ""},      {"P2", "PELUQUERÍA", ""},  {"P3", "Peluqueria", ""},
        {"K1", "Café con leche", ""},  {"K2", "note", "ÑANDÚ Ø"},
    };
    // Each row gets its own day, from 1 to 17 April, so the order of the results is fixed: P2
    // falls a day after P1 and comes first. The zero in front keeps the day at two digits, as
    // dates are stored as text.
    int dia = 0;
    for (const auto& f : filas) {
        ++dia;
        Mov(f.id, "2026-04-" + std::string(dia < 10 ? "0" : "") + std::to_string(dia), f.nombre, "1", 0, "K_FOOD",
            f.notas);
    }
    struct Caso {
        const char* nombre;
        const char* notas;
        V ids;
    };
    // Read as a wildcard, "%" would find every row, "0%" would add L2 and "a_b" would add L4. Case
    // is folded for accented letters too, but the accent itself counts: "peluqueria" finds P3 and
    // neither P1 nor P2.
    const Caso casos[] = {
        {"%", "", {"L1"}},
        {"0%", "", {"L1"}},
        {"_", "", {"L3"}},
        {"a_b", "", {"L3"}},
        {"'", "", {"L5"}},
        {"l'ag", "", {"L5"}},
        {"\\", "", {"L7"}},
        {"", "%", {"N1"}},
        {"", "'s_", {"N3"}},
        {"", "_", {"N3"}},
        // Accented letters in any case find them in any case.
        {"peluquería", "", {"P2", "P1"}},
        {"PELUQUERÍA", "", {"P2", "P1"}},
        {"PeluquerÍa", "", {"P2", "P1"}},
        {"peluqueria", "", {"P3"}},
        {"CAFÉ", "", {"K1"}},
        {"", "ñandú ø", {"K2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + "|" + c.notas);
        shell.app.dialogs.shown.clear();
        StatementTrace traza(m->LiteConnection1);
        // Neighbouring cases must differ in their texts. The same search repeated with nothing
        // changed is kept and sends no statement, and the count below would then be 0.
        Buscar(Filtros{.nombre = c.nombre, .notas = c.notas});
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_TRUE(Cajas().empty());
        // The texts are bound: the statement holds their names only.
        const V sentencias = traza.Containing(kSentencia);
        ASSERT_EQ(sentencias.size(), 1u);
        const std::string& sql = sentencias[0];
        // Each case fills either the name or the notes, and the parameter of that one must be in
        // the statement. The C++ text '\\' is a single backslash in the SQL, the sign that makes
        // LIKE take the next character literally.
        EXPECT_NE(sql.find(std::string(*c.nombre ? ":nombre" : ":notas") + " ESCAPE '\\'"), std::string::npos) << sql;
        // No percent sign may stand in the statement itself, so the wildcards around the text have
        // to arrive with the bound value.
        EXPECT_EQ(sql.find("%"), std::string::npos) << sql;
    }
}

TEST_F(SearchPage, AMomentTextOnTheLastDayIsFound) {
    // The amounts are powers of two, so a wrong total tells which row was missed or added: the
    // three rows of March make 7, and 15 would mean that L3 slipped in.
    Mov("L0", "2026-03-01 00:00:00", "First moment", "1", 0);
    Mov("L1", "2026-03-31 00:00:00", "Last midnight", "2", 0);
    Mov("L2", "2026-03-31 23:59:59", "Last second", "4", 0);
    Mov("L3", "2026-04-01 00:00:00", "Next month", "8", 0);
    Mov("L4", "2026-02-28 23:59:59", "Last month", "16", 0);
    // The last day must reach to its final second. Compared with the bare text "2026-03-31", both
    // L1 and L2 would sort after it and be lost.
    Buscar(Filtros{.desde = "2026-03-01", .hasta = "2026-03-31"});
    EXPECT_EQ(Filas(), (V{"L2 DATO | 31/03 | Last second | 4.00 €", "L1 DATO | 31/03 | Last midnight | 2.00 €",
                          "L0 DATO | 01/03 | First moment | 1.00 €"}));
    EXPECT_EQ(Totales(), TotalesDe({"L0", "L1", "L2"}));
    // A first day after the last finds nothing.
    shell.app.dialogs.shown.clear();
    // A reversed range gives the usual message for no results; it is neither swapped nor reported
    // as an error.
    Buscar(Filtros{.desde = "2026-04-01", .hasta = "2026-03-31"});
    EXPECT_EQ(Cajas(), V{Traducir("ERROR_Movs_sin_datos")});
}

TEST_F(SearchPage, FuelRowsUnderVehiclePurchases) {
    // The last three values are the reading in km, the litres and the price per litre: 1000, 40
    // and 1.5.
    Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "", "P_CARD", "2026-05-02 08:00:00", 0, "1000", "40", "1.5");
    Mov("G2", "2026-05-12", "Fill up", "52.5", 0, "K_FUEL", "", "P_CASH", "2026-05-12 08:00:00", 0, "1500", "35",
        "1.5");
    // No reading: no fuel row, whatever else is stored.
    Mov("G3", "2026-05-25", "Zero", "10", 0, "K_FUEL", "", "P_CARD", "2026-05-25 08:00:00", 0, "0", "5", "2");
    Mov("G4", "2026-05-26", "None", "10", 0, "K_FUEL", "", "P_CARD", "2026-05-26 08:00:00", 0, "NULL", "5", "2");
    // A reading on a category that is no vehicle gives none either.
    Mov("N1", "2026-05-15", "Groceries", "20", 0, "K_FOOD", "", "P_CARD", "2026-05-15 08:00:00", 0, "5000", "9", "1");
    Buscar(Filtros{.desde = "2026-05-01", .hasta = "2026-05-31"});
    // G2 lies 1500 - 1000 = 500 km after G1. The 40 litres of G1 over that distance make 8.0 per
    // 100 km, and at 1.5 a litre 12.0 €; G2's own 35 litres would have given 7.0. G1 has no
    // earlier reading, so its figures stay empty.
    EXPECT_EQ(Filas(),
              (V{"G4 DATO | 26/05 | None | 10.00 €", "G3 DATO | 25/05 | Zero | 10.00 €",
                 "N1 DATO | 15/05 | Groceries | 20.00 €", "G2 DATO | 12/05 | Fill up | 52.50 €",
                 "G2 DATOS_VEHICULO |  | Mileage:1500\nVolume:35 l\nPrice per litre:1.5 | 8.0\n12.0€/100\n10 %",
                 "G1 DATO | 02/05 | Fill up | 60.00 €",
                 "G1 DATOS_VEHICULO |  | Mileage:1000\nVolume:40 l\nPrice per litre:1.5 | "}));
    // The fuel rows count nothing in the totals.
    EXPECT_EQ(Totales(), TotalesDe({"G1", "G2", "G3", "G4", "N1"}));
    for (const char* id : {"G1", "G2"}) {
        SCOPED_TRACE(id);
        const int dato = FilaDe(id), vehiculo = FilaDe(id, kClaseVehiculo);
        // The fuel row must come straight after its purchase. A missing row gives -1 from FilaDe
        // and fails here as well, before the checks below use it as an index.
        ASSERT_EQ(vehiculo, dato + 1);
        // The fuel row repeats these cells of its purchase, the id among them, so that a double
        // click on it can open the same movement.
        for (int c : {kColMovTipo, kColMovIconoPago, kColMovIconoCategoria, kColMovId})
            EXPECT_EQ(grid->Cell(c, vehiculo), grid->Cell(c, dato)) << c;
        const bool g1 = std::string(id) == "G1";
        // These columns keep the stored values as they are, without the labels and units of the
        // text shown in the name column.
        EXPECT_EQ(grid->Cell(kColMovKilometros, vehiculo), g1 ? "1000" : "1500");
        EXPECT_EQ(grid->Cell(kColMovVolumen, vehiculo), g1 ? "40" : "35");
        EXPECT_EQ(grid->Cell(kColMovCosteLitro, vehiculo), "1.5");
        EXPECT_EQ(grid->Cell(kColMovFecha, vehiculo), g1 ? "2026-05-02" : "2026-05-12");
        EXPECT_EQ(grid->Cell(kColMovCategoria, vehiculo), "K_FUEL");
        EXPECT_EQ(grid->RowHeight(vehiculo), 70);
        // Mind the order of arguments: the Qt calls columnSpan and item take the row first, while
        // Cell, CellLook and HasCellPicture take the column first. Columns 0 and 1 are merged
        // here, and so are 3 and 4.
        EXPECT_EQ(grid->columnSpan(vehiculo, 0), 2);
        EXPECT_EQ(grid->columnSpan(vehiculo, 3), 2);
        EXPECT_FALSE(grid->HasCellPicture(1, vehiculo));
        // The grid's own colour, the figures centred and in bold.
        EXPECT_EQ(grid->CellLook(2, vehiculo).fontColor, grid->palette().color(QPalette::Text));
        EXPECT_TRUE(grid->CellLook(3, vehiculo).font.bold());
        EXPECT_EQ(grid->item(vehiculo, 3)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    }
}

TEST_F(SearchPage, RowsTotalsAndGridLook) {
    Libro();
    Mov("W26", "2026-03-04", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1", 0);
    // This name has 25 characters but 29 bytes in UTF-8 because of its four accented letters. It
    // must not wrap, so the limit has to count characters.
    Mov("W25", "2026-03-05", "Cafetería Ñandú en Málaga", "1", 0);
    Buscar(Filtros{});
    // Only the columns 0, 2 and 3 are held to their exact width; the other two may grow with their
    // titles and are checked by a lower limit below.
    const std::vector<int> anchos = {85, 40, 260, 150, 36};
    for (int c : {0, 2, 3}) EXPECT_EQ(grid->columnWidth(c), anchos[size_t(c)]) << c;
    // A title wider than its column widens it: "Payment" does not fit in 36 pixels.
    EXPECT_GE(grid->columnWidth(1), 40);
    EXPECT_GT(grid->columnWidth(4), 36);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->ColCount(), 5);
    V titulos;
    for (int c = 0; c < 5; ++c) titulos.push_back(grid->Cell(c, 0));
    EXPECT_EQ(titulos, (V{"Date", "Icon", "Name", "Amount", "Payment"}));

    struct Caso {
        const char* id;
        QColor color;
        const char* iconoCategoria;
        const char* iconoPago;
        int alto;
    };
    // One income paid by card, one expense paid in cash and one expense without a category icon.
    // The height of -1 for A7 is never compared, since the check takes the grid's default height
    // for rows without an icon.
    for (const Caso& c : {Caso{"A2", kVerde, "icono_dinero", "icono_tarjeta_credito", 40},
                          Caso{"A4", kRojo, "icono_carrito", "icono_dinero", 40},
                          Caso{"A7", kRojo, "", "icono_tarjeta_credito", -1}}) {
        SCOPED_TRACE(c.id);
        const int fila = FilaDe(c.id);
        ASSERT_GT(fila, 0);
        EXPECT_EQ(grid->Cell(kColMovIconoCategoria, fila), c.iconoCategoria);
        // The name of the payment icon is stored even for A7, although its picture is not drawn.
        EXPECT_EQ(grid->Cell(kColMovIconoPago, fila), c.iconoPago);
        const bool icono = *c.iconoCategoria != 0;
        // A category without an icon name: no pictures and the usual height.
        EXPECT_EQ(grid->HasCellPicture(1, fila), icono);
        EXPECT_EQ(grid->HasCellPicture(4, fila), icono);
        EXPECT_FALSE(grid->HasCellPicture(2, fila));
        EXPECT_EQ(grid->RowHeight(fila), icono ? c.alto : grid->verticalHeader()->defaultSectionSize());
        for (int col = 0; col < 5; ++col) EXPECT_EQ(grid->CellLook(col, fila).fontColor, c.color) << col;
        EXPECT_TRUE(grid->CellLook(3, fila).font.bold());
        EXPECT_FALSE(grid->CellLook(2, fila).font.bold());
        EXPECT_EQ(grid->item(fila, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        EXPECT_EQ(grid->item(fila, 2)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    }
    // The total rows: the title merged and plain, the sums in their colours.
    const int t = grid->RowCount() - 4;
    // The title runs over the columns 2 to 4, that is name, amount and payment.
    EXPECT_EQ(grid->columnSpan(t, 2), 3);
    EXPECT_EQ(grid->CellLook(2, t).fontColor, grid->palette().color(QPalette::Text));
    const QColor colores[] = {kVerde, kRojo, kAzul};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->CellLook(2, t + 1 + i).fontColor, colores[i]) << i;
        EXPECT_EQ(grid->CellLook(3, t + 1 + i).fontColor, colores[i]) << i;
        EXPECT_TRUE(grid->CellLook(3, t + 1 + i).font.bold());
        EXPECT_EQ(grid->item(t + 1 + i, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        // The sum rows carry no id, so there is no movement for a double click to open.
        EXPECT_EQ(grid->Cell(kColMovId, t + 1 + i), "");
    }
    EXPECT_EQ(grid->item(0, 3)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));

    // Names wrap from 26 characters, and only in the name column.
    EXPECT_TRUE(grid->CellWordWrap(2, FilaDe("W26")));
    EXPECT_FALSE(grid->CellWordWrap(2, FilaDe("W25")));
    // The long text goes into the same row that wraps in the name column, so only the column can
    // make the difference.
    grid->SetCell(0, FilaDe("W26"), "A date column text far longer than twenty-five");
    EXPECT_FALSE(grid->CellWordWrap(0, FilaDe("W26")));

    // The selected row keeps its colour: first the first data row, then a click.
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), grid->CellLook(0, 1).fontColor);
    const int sueldo = FilaDe("A2");
    grid->SetRow(sueldo);
    // SetRow only moves the selection, so the click is emitted by hand to reach the page's
    // handler.
    emit grid->cellClicked(sueldo, 2);
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), kVerde);
    grid->SetRow(FilaDe("A4"));
    emit grid->cellClicked(FilaDe("A4"), 0);
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), kRojo);
}

TEST_F(SearchPage, AResultOpensInTheEditorAndBackSearchesAgain) {
    Libro();
    Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "", "P_CARD", "2026-05-02 08:00:00", 0, "1000", "40", "1.5");
    // The minimum of 10 leaves out A6 and A7, and later decides which changed rows still belong in
    // the results.
    Buscar(Filtros{.minimo = "10"});
    const V antes = Ids();
    ASSERT_EQ(antes, (V{"G1", "A5", "A4", "A3", "A2", "A1"}));
    // Selects the row before emitting the double click, as a real one would, so the handler finds
    // both the selection and the clicked row in agreement.
    auto dobleClic = [&](int fila) {
        grid->SetRow(fila);
        emit grid->cellDoubleClicked(fila, 2);
    };

    // The header and the total rows open nothing.
    for (int fila : {0, grid->RowCount() - 4, grid->RowCount() - 1}) {
        // The rows tried are the header, the title of the totals and the difference.
        dobleClic(fila);
        EXPECT_EQ(Activa(m->PagerMenu), m->PaginaBusqueda) << fila;
    }

    // A fuel row opens its purchase.
    dobleClic(FilaDe("G1", kClaseVehiculo));
    EXPECT_EQ(Activa(m->PagerMenu), m->PaginaAnadirGastoIngreso);
    EXPECT_EQ(Activa(m->PagerMenuGastosIngresos), m->PaginaMenuGastIngrAnadir);
    EXPECT_EQ(m->LabelMenuGastIngrIdSel->Caption(), "G1");
    // The form notes where the editor was opened from, and Back has to lead to the search results
    // and not to another list.
    EXPECT_EQ(m->OrigenMovimiento, "BUSQUEDA");

    m->ButtonMenuOpIngrGastAtras->Click();
    EXPECT_EQ(Activa(m->PagerMenu), m->PaginaBusqueda);
    EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
    EXPECT_EQ(Ids(), antes);

    dobleClic(FilaDe("A4"));
    EXPECT_EQ(m->LabelMenuGastIngrIdSel->Caption(), "A4");
    EXPECT_EQ(m->EditMenuGastIngrAnadirNombre->Text(), "Flowers");
    // While the editor is open the book changes: Back finds it as it is now.
    shell.Exec("UPDATE MOVIMENTS SET mov_cantidad=5 WHERE _id='A4'");
    // A8 is above the minimum and dated 5 March, so it must appear between G1 and A5, while A4,
    // now at 5, must go.
    Mov("A8", "2026-03-05", "New one", "12", 1, "K_SAL");
    // The trace starts after the changes, so what it records comes from pressing Back.
    StatementTrace traza(m->LiteConnection1);
    m->ButtonMenuOpIngrGastAtras->Click();
    EXPECT_EQ(traza.Containing(kSentencia).size(), 1u);
    EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
    EXPECT_EQ(Ids(), (V{"G1", "A8", "A5", "A3", "A2", "A1"}));
    // The ids come from the grid but the amounts from the table, so sums left from before the
    // change would not match.
    EXPECT_EQ(Totales(), TotalesDe(Ids()));

    // When nothing matches any more, the results page shows the message.
    dobleClic(FilaDe("A8"));
    shell.Exec("DELETE FROM MOVIMENTS");
    shell.app.dialogs.shown.clear();
    m->ButtonMenuOpIngrGastAtras->Click();
    EXPECT_EQ(Cajas(), V{Traducir("ERROR_Movs_sin_datos")});
    EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
    // Row 1 still exists but holds no id, so nothing of the vanished results can be opened.
    EXPECT_EQ(grid->Cell(kColMovId, 1), "");

    // A row whose movement is gone shows the error and the page stays.
    Libro();
    Buscar(Filtros{});
    // Deleted behind the page's back: the grid still lists A1, and only the double click finds out
    // that it is gone.
    shell.Exec("DELETE FROM MOVIMENTS WHERE _id='A1'");
    shell.app.dialogs.shown.clear();
    dobleClic(FilaDe("A1"));
    EXPECT_EQ(Cajas(), V{Traducir("ERROR_GENERAL")});
    EXPECT_EQ(Activa(m->PagerMenu), m->PaginaBusqueda);
}

// Everything a row of the results shows or keeps, row by row.
V Estado(platform::TAdvStringGrid* grid) {
    // Makes one text per row, so two states of the grid compare with a single EXPECT_EQ and a
    // failure shows the row that differs. Alignment, word wrap, column widths and which picture a
    // cell holds are not part of it, so a change in those goes unnoticed here.
    V estado{std::to_string(grid->FixedRows()) + " fixed, " + std::to_string(grid->ColCount()) + " columns"};
    for (int r = 0; r < grid->RowCount(); ++r) {
        std::string fila = std::to_string(grid->RowHeight(r)) + ":";
        for (int c = 0; c < 5; ++c) {
            const auto look = grid->CellLook(c, r);
            fila += " [" + grid->Cell(c, r) + "|" + (grid->HasCellPicture(c, r) ? "pic" : "") + "|" +
                    look.fontColor.name().toStdString() + (look.font.bold() ? "|b" : "") + "|" +
                    std::to_string(grid->rowSpan(r, c)) + "x" + std::to_string(grid->columnSpan(r, c)) + "]";
        }
        // Walks the columns behind the shown ones by number, so it covers whatever lies between
        // the type and the category column.
        for (int c = kColMovTipo; c <= kColMovCategoria; ++c) fila += " " + grid->Cell(c, r);
        estado.push_back(fila);
    }
    return estado;
}

TEST_F(SearchPage, ASearchOverAnotherOrAReportKeepsNothingOfIt) {
    Libro();
    Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "", "P_CARD", "2026-05-02 08:00:00", 0, "1000", "40", "1.5");
    Mov("G2", "2026-05-12", "Fill up", "52.5", 0, "K_FUEL", "", "P_CASH", "2026-05-12 08:00:00", 0, "1500", "35",
        "1.5");
    const Filtros todo{}, pocos{.categorias = "K_SAL"}, vehiculo{.categorias = "K_FUEL"};
    // Each pair searches first, second and first again. The last state must equal the first one,
    // which fails if heights, merged cells, pictures or colours of the second search stay behind.
    for (const auto& [primero, segundo] : {std::pair{todo, pocos}, std::pair{pocos, todo}, std::pair{vehiculo, pocos},
                                           std::pair{todo, vehiculo}}) {
        Buscar(primero);
        const V nuevo = Estado(grid);
        Buscar(segundo);
        // If both searches looked alike, the comparison after the third would prove nothing, so
        // the pair is given up here.
        ASSERT_NE(Estado(grid), nuevo);
        Buscar(primero);
        EXPECT_EQ(Estado(grid), nuevo);
    }
    // The report buttons hand the grid over, then search again: whatever
    // the report left in it, the results read as before. A printer setup
    // left unanswered is cancelled.
    Buscar(todo);
    const V antes = Estado(grid);
    for (platform::TButton* b : {m->ButtonBuscarResultadosImprimir, m->ButtonBuscarResultadosConvExcel}) {
        SCOPED_TRACE(b->objectName().toStdString());
        b->click();
        EXPECT_EQ(Estado(grid), antes);
        EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
    }
    // The print button asks for one printer setup and the spreadsheet button opens one file. More
    // of either would mean that a button did its work twice.
    EXPECT_EQ(shell.app.dialogs.printerSetups, 1);
    ASSERT_EQ(shell.app.dialogs.opened.size(), 1u);
    EXPECT_EQ(shell.app.dialogs.opened[0], shell.app.Path("Temp/temp.xlsx"));
}

TEST_F(SearchPage, TheResultsInTheSpreadsheetHoldEachAmountExactlyAndSigned) {
    // One decimal shown: 250.75 shows as 250.8, 9.99 as 10.0.
    shell.Exec("UPDATE COMPTES SET compt_cant_decimales=1 WHERE _id='C1'");
    // The number of decimals is changed in the table, so the account is loaded again before the
    // page is used with it.
    ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, "C1"));
    Libro();
    Mov("A8", "2026-03-04", "Sofa", "250.75", 0);
    Buscar(Filtros{});
    ASSERT_GE(FilaDe("A8"), 1);
    // Makes sure the grid really shows the rounded text, otherwise the exact 250.75 in the sheet
    // would prove nothing.
    ASSERT_EQ(grid->Cell(3, FilaDe("A8")), "250.8 €");
    m->ButtonBuscarResultadosConvExcel->click();
    const SheetReading hoja = ReadWorkbook(shell.app.Path("Temp/temp.xlsx"));
    ASSERT_EQ(hoja.error, "");
    // Under the title row: each movement as stored, an expense below zero.
    auto numero = [&](int fila) {
        // The sheet has a title row on top, so grid row n is row n + 1 there. The amount must be a
        // number with a display format and not a text, so that the spreadsheet can calculate with
        // it.
        EXPECT_EQ(hoja.KindAt(1 + fila, 3), "n") << fila;
        EXPECT_EQ(hoja.FormatAt(1 + fila, 3), "#,##0.0 \"€\"") << fila;
        return QString::fromStdString(hoja.At(1 + fila, 3)).toDouble();
    };
    const std::pair<const char*, double> esperados[] = {
        {"A1", -45.5}, {"A2", 2500}, {"A3", -700}, {"A4", -10}, {"A5", 10.5}, {"A6", -9.99}, {"A7", -3}, {"A8", -250.75}};
    // Together with the checks by id below, this shows that the sheet's expected list leaves out
    // no movement of the grid.
    ASSERT_EQ(Ids().size(), std::size(esperados));
    double suma = 0;
    for (const auto& [id, valor] : esperados) {
        // FilaDe reads the grid after the export, which works because the results are put back as
        // they were once the report is done.
        EXPECT_DOUBLE_EQ(numero(FilaDe(id)), valor) << id;
        suma += valor;
    }
    // The totals: income, expenses, and the difference the rows add up to.
    const int ultima = grid->RowCount() - 1;
    // The total rows keep the expenses positive, 768.49 + 250.75 = 1019.24, although each expense
    // above them is negative. The difference is 2510.5 - 1019.24 = 1491.26, the same as the sum of
    // the signed rows.
    EXPECT_DOUBLE_EQ(numero(ultima - 2), 2510.5);
    // Sums of decimal fractions are not exact in binary, so these two are compared with a small
    // tolerance.
    EXPECT_NEAR(numero(ultima - 1), 1019.24, 1e-9);
    EXPECT_NEAR(numero(ultima), suma, 1e-9);
}

TEST_F(SearchPage, TheSameSearchUnchangedIsKeptAndAnyChangeOfTheRowsSearchesAnew) {
    Libro();
    const Filtros todo{};
    struct Caso {
        const char* que;
        std::function<void()> cambio;
        std::string id;  // the row that must show (or go)
        bool esta;
    };
    // The three changes reach the table in different ways: through the form's own save, through
    // its delete, and through a connection the form knows nothing about. A kept result has to give
    // way to each of them.
    const Caso casos[] = {
        {"a movement saved",
         [] {
             // Slot 0 is the category, 2 the day, 4 the name, 11 the payment method and 19 the id,
             // which the save gives back. An ASSERT that fails in here leaves only this lambda;
             // the test goes on and then fails when it looks for the row.
             RegistroMovimiento r{};
             r[0] = "K_FOOD";
             r[1] = "12";
             r[2] = "2026-04-20";
             r[3] = "0";
             r[4] = "Saved";
             r[6] = r[8] = r[12] = r[13] = r[14] = "0";
             r[11] = "P_CARD";
             r[19] = "NEW1";
             ASSERT_EQ(MainForm->GuardarMovimiento("", MainForm->LiteQuery1, r, "C1"), "NEW1");
         },
         "NEW1", true},
        {"a movement deleted", [] { ASSERT_TRUE(MainForm->EliminarMovimiento(MainForm->LiteQuery1, "A1", "C1")); },
         "A1", false},
        {"rows committed by another connection", [this] { Mov("SYNC1", "2026-04-21", "Synced", "5", 0); }, "SYNC1",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Buscar(todo);
        const V antes = Estado(grid);
        {
            // Unchanged: nothing is read again and the results stay as built.
            StatementTrace traza(m->LiteConnection1);
            // The trace proves that no search statement ran, and the equal state that the grid was
            // neither emptied nor rebuilt differently.
            Buscar(todo);
            EXPECT_TRUE(traza.Containing(kSentencia).empty());
            EXPECT_EQ(Estado(grid), antes);
            EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
        }
        c.cambio();
        Buscar(todo);
        // The saved and the synced row must now be there and the deleted one must not.
        EXPECT_EQ(FilaDe(c.id) >= 0, c.esta);
        // The totals have to follow the change as well, not only the list of rows.
        EXPECT_EQ(Totales(), TotalesDe(Ids()));
        // Results changed by anyone else are searched anew.
        grid->SetCell(2, 1, "scribbled");
        Buscar(todo);
        // The scribbled cell is the name in the first data row. Keeping the results is right only
        // while the grid still holds what the search put there.
        EXPECT_NE(grid->Cell(2, 1), "scribbled");
    }
    // Another question is answered anew.
    Buscar(Filtros{.nombre = "rent"});
    EXPECT_EQ(Ids(), V{"A3"});
}

TEST_F(SearchPage, ClearingKeepsTheDaysAndTheCategories) {
    // Each filter gets a value other than its default, so one that clearing forgets cannot pass
    // unnoticed.
    Poner(Filtros{.desde = "2026-02-01", .hasta = "2026-02-28", .categorias = "K_FOOD", .minimo = "1",
                  .maximo = "2", .nombre = "a", .notas = "b", .tipo = 2, .foto = 1});
    m->ButtonOpBuscarLimpiar->click();
    for (platform::TEdit* e : {m->EditBuscarFiltrCantMinima, m->EditBuscarFiltrCantMaxima,
                               m->EditBuscarFiltroNombreContiene, m->EditBuscarFiltroNotasContiene})
        EXPECT_EQ(e->Text(), "") << e->objectName().toStdString();
    // The order of the entries is fixed by use: the search and the templates work with the
    // position, so 1 must stay income and 2 expenses.
    EXPECT_EQ(m->CBBuscarFiltroTipo->Items(), (V{"All", "Income", "Expenses"}));
    EXPECT_EQ(m->CBBuscarFiltroTieneFoto->Items(), (V{"All", "Yes", "No"}));
    for (platform::TComboBox* c : {m->CBBuscarFiltroTipo, m->CBBuscarFiltroTieneFoto}) {
        EXPECT_EQ(c->ItemIndex(), 0);
        EXPECT_EQ(c->Text(), "All");
    }
    EXPECT_EQ(m->DTPicketOpBuscarFechaIni->Date(), Dia("2026-02-01"));
    EXPECT_EQ(m->DTPicketOpBuscarFechaFin->Date(), Dia("2026-02-28"));
    EXPECT_EQ(m->FiltroCatBusqueda, "K_FOOD");

    // Loading an account resets everything, the days to its whole year.
    Poner(Filtros{.desde = "2026-02-01", .hasta = "2026-02-28", .categorias = "K_FOOD", .nombre = "a", .tipo = 1});
    // Loading the account that is already open counts as loading too, and resets what the clear
    // button leaves alone.
    ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, "C1"));
    EXPECT_EQ(m->FiltroCatBusqueda, "TODOS_QZV");
    EXPECT_EQ(m->DTPicketOpBuscarFechaIni->Date(), Dia("2026-01-01"));
    EXPECT_EQ(m->DTPicketOpBuscarFechaFin->Date(), Dia("2026-12-31"));
    EXPECT_EQ(m->EditBuscarFiltroNombreContiene->Text(), "");
    EXPECT_EQ(m->CBBuscarFiltroTipo->ItemIndex(), 0);
    // The amount boxes take digits and either decimal separator from the
    // keyboard, nothing else.
    for (char32_t k : {U'1', U',', U'5', U'.', U'e', U'-', U'2'}) {
        // The handler takes the key by reference and sets it to 0 to swallow it, so it gets a copy
        // and k keeps the key for the comparison.
        char32_t key = k;
        m->EditBuscarFiltrCantMinima->OnKeyPress(m->EditBuscarFiltrCantMinima, key);
        EXPECT_EQ(key, (k >= U'0' && k <= U'9') || k == U',' || k == U'.' ? k : 0);
    }
    EXPECT_EQ(m->EditBuscarFiltroNombreContiene->maxLength(), 30);
}

TEST_F(SearchPage, TheCategoryFilterIsChosenInTheFilterDialog) {
    struct Caso {
        std::string antes, respuesta, despues;
        int filasGrid;
    };
    // Each case gives the filter before, the dialog's answer, the filter afterwards and the rows
    // of the small grid. An empty answer leaves the filter as it was, and the word for all
    // categories is stored as an empty text.
    const Caso casos[] = {
        {"K_FOOD", "", "K_FOOD", 1},             // the user went back
        {"K_FOOD", "TODOS_QZV", "", 2},          // all: the one "all" cell over two rows
        {"TODOS_QZV", "K_FOOD,K_SAL", "K_FOOD,K_SAL", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        m->FiltroCatBusqueda = c.antes;
        // Draws the filter in use first, so the case where the user goes back can show that the
        // grid keeps its single row.
        m->MostrarFiltroEnGrid(m->LiteQuery1, "CATEGORIAS", c.antes, m->GridBuscarFiltrCats);
        // The answer is laid ready in the dialog's field and mrOk is queued, so the modal dialog
        // returns at once with this choice.
        FormFiltroCatCuentas->Resultado = c.respuesta;
        shell.app.dialogs.modalResults.push_back(platform::mrOk);
        StatementTrace traza(m->LiteConnection1);
        m->ButtonBuscarFiltroCategorias->click();
        // These three fields are what the page hands to the dialog: the account, the mode and the
        // filter that is to be shown as chosen.
        EXPECT_EQ(FormFiltroCatCuentas->IdCuenta, "C1");
        EXPECT_EQ(FormFiltroCatCuentas->Modo, "CATEGORIES");
        EXPECT_EQ(FormFiltroCatCuentas->FiltroActual, c.antes);
        EXPECT_EQ(m->FiltroCatBusqueda, c.despues);
        EXPECT_EQ(m->GridBuscarFiltrCats->RowCount(), c.filasGrid);
        EXPECT_TRUE(traza.Containing(kSentencia).empty());
    }
    // The last case leaves two categories in the grid, one per row, with their names in column 2.
    EXPECT_EQ(m->GridBuscarFiltrCats->Cell(2, 0) + "," + m->GridBuscarFiltrCats->Cell(2, 1), "Food,Salary");
    // Opening the page shows the filter in use and keeps the last results.
    Libro();
    // The empty filter also has to be shown as all categories when the page is opened again below.
    Buscar(Filtros{.categorias = ""});
    const int filas = grid->RowCount();
    m->ButtonMenuBusqueda->Click();
    EXPECT_EQ(Activa(m->PagerPrincipal), m->PaginaOperaciones);
    EXPECT_EQ(Activa(m->PagerMenu), m->PaginaBusqueda);
    EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaFiltros);
    EXPECT_EQ(m->GridBuscarFiltrCats->Cell(0, 0), Traducir("CATEGORIAS_Filtro_todas_las_cats"));
    EXPECT_EQ(grid->RowCount(), filas);
    m->PagerBusqueda->SetActivePage(m->PaginaBusquedaResultados);
    m->ButtonOpBuscarResultadosVolver->click();
    EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaFiltros);
    // Going back and forth between the two pages does not touch the rows found.
    EXPECT_EQ(grid->RowCount(), filas);
}

TEST_F(SearchPage, TheFiltersBecomeATemplate) {
    Poner(Filtros{.categorias = "K_FOOD,K_SAL", .minimo = "10", .maximo = "10,5", .nombre = "L'Agulla",
                  .notas = "50%", .tipo = 1, .foto = 2});
    // A way out in case the steps below never run or the form stays open: after three seconds it
    // is closed, and the test fails instead of hanging.
    QTimer reserva;
    reserva.setSingleShot(true);
    QObject::connect(&reserva, &QTimer::timeout, [] { FormPlantillas->Close(); });
    reserva.start(3000);
    // Queued before the click because the template form runs its own event loop: these steps are
    // carried out while it is open, and the click returns once it has closed.
    QTimer::singleShot(0, [] {
        TFormPlantillas* p = FormPlantillas;
        EXPECT_EQ(p->Tipo, "BUSQUEDA");
        EXPECT_EQ(p->IdCuenta, "C1");
        p->ButtonCrearPlantilla->Click();
        p->EditPlantillaCrearnombre->SetText("Small income");
        // The icon is found by its name in column 25 and not by a fixed row, so the test does not
        // depend on the order of the icons.
        for (int r = 0; r < p->GridIconos->RowCount(); ++r)
            if (p->GridIconos->Cell(25, r) == "icono_dinero") {
                p->GridIconos->SelectRow(r);
                p->GridIconos->OnClickCell(p->GridIconos, r, 0);
            }
        p->ButtonCrearPlantillaAnadir->Click();
    });
    m->ButtonOpBuscarPlantilla->click();
    EXPECT_EQ(Cajas(), V{Traducir("PLANTILLA_Creada_ok")});
    // The filters are stored in the order categories, minimum, maximum, name, notes, type and
    // photo, each followed by the separator ";.;". The amounts keep the form in which they were
    // typed, and the two combo boxes are stored as positions.
    EXPECT_EQ(shell.Scalar("SELECT plant_tipo||'|'||plant_nombre||'|'||plant_datos||'|'||id_cuenta FROM PLANTILLAS"),
              "BUSQUEDA|Small income|K_FOOD,K_SAL;.;10;.;10,5;.;L'Agulla;.;50%;.;1;.;2;.;|C1");
    // Nothing on the page changed and nothing was searched.
    EXPECT_EQ(m->EditBuscarFiltroNombreContiene->Text(), "L'Agulla");
    EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaFiltros);
}

TEST_F(SearchPage, AStoredTemplateFillsTheFilters) {
    // Stores a template directly in the table, which allows data that the page itself would not
    // write.
    auto plantilla = [&](const std::string& id, const std::string& datos, const std::string& tipo = "BUSQUEDA") {
        shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos) VALUES(" +
                   TextoSQL(id) + ",'C1'," + TextoSQL(tipo) + ",'n','icono_dinero'," + TextoSQL(datos) + ")");
    };
    plantilla("T-OK", "K_FOOD,K_SAL;.;10;.;10,5;.;L'Agulla;.;50%;.;1;.;2;.;");
    plantilla("T-TODAS", ";.;;.;;.;;.;;.;2;.;0;.;");
    plantilla("T-CORTA", "K_FOOD;.;1;.;2;.;");
    // The type "x" is no number, so the five fields before it are applied and both combo boxes
    // stay at 0.
    plantilla("T-TIPO", "K_SAL;.;3;.;4;.;y;.;z;.;x;.;1;.;");
    // The type of 1 is applied before the photo entry 7 is reached, which does not exist among the
    // three.
    plantilla("T-FOTO", "K_HOME;.;5;.;6;.;u;.;v;.;1;.;7;.;");
    plantilla("T-MOV", "K_FOOD;.;1;.;2;.;3;.;4;.;1;.;1;.;", "MOVIMENTS");
    struct Caso {
        const char* id;
        const char* pagina;  // category filter | min | max | name | notes | type | photo
        int errores;
        int filasGrid;
    };
    // What the page reads when no field was applied, in the same form that the loop puts together.
    const char* const inicial = "TODOS_QZV|old|old|old|old|0|0";
    const Caso casos[] = {
        {"T-OK", "K_FOOD,K_SAL|10|10,5|L'Agulla|50%|1|2", 0, 2},
        {"T-TODAS", "|||||2|0", 0, 2},
        // Four parts: too few to apply; the grid shows the filter all the same.
        {"T-CORTA", inicial, 0, 2},
        // A field that names no entry stops there; the fields before stay.
        {"T-TIPO", "K_SAL|3|4|y|z|0|0", 1, 1},
        {"T-FOTO", "K_HOME|5|6|u|v|1|0", 1, 1},
        // Another kind's template is not found: nothing changes.
        {"T-MOV", inicial, 0, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Empties the error log so that the count belongs to this case alone.
        shell.Exec("DELETE FROM ERRORES");
        // Old values in the text boxes show whether a template really overwrites them, with empty
        // fields too, as T-TODAS must.
        Poner(Filtros{.categorias = "TODOS_QZV", .minimo = "old", .maximo = "old", .nombre = "old", .notas = "old"});
        // With no rows left, the small grid tells whether it was drawn again. The -1 in the table
        // means that it was not, so it must still have 0.
        m->GridBuscarFiltrCats->SetRowCount(0);
        FormPlantillas->Resultado = c.id;
        shell.app.dialogs.modalResults.push_back(platform::mrOk);
        StatementTrace traza(m->LiteConnection1);
        m->ButtonOpBuscarPlantilla->click();
        const std::string pagina = m->FiltroCatBusqueda + "|" + m->EditBuscarFiltrCantMinima->Text() + "|" +
                                   m->EditBuscarFiltrCantMaxima->Text() + "|" +
                                   m->EditBuscarFiltroNombreContiene->Text() + "|" +
                                   m->EditBuscarFiltroNotasContiene->Text() + "|" +
                                   std::to_string(m->CBBuscarFiltroTipo->ItemIndex()) + "|" +
                                   std::to_string(m->CBBuscarFiltroTieneFoto->ItemIndex());
        EXPECT_EQ(pagina, c.pagina);
        const int tipo = m->CBBuscarFiltroTipo->ItemIndex();
        // The text shown must belong to the chosen position, also after a template that stopped
        // halfway.
        EXPECT_EQ(m->CBBuscarFiltroTipo->Text(), m->CBBuscarFiltroTipo->Items()[size_t(tipo)]);
        EXPECT_EQ(Errores("178"), c.errores);
        // Applying a template shows its categories and searches nothing.
        EXPECT_EQ(m->GridBuscarFiltrCats->RowCount(), c.filasGrid < 0 ? 0 : c.filasGrid);
        EXPECT_TRUE(traza.Containing(kSentencia).empty());
        EXPECT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaFiltros);
    }
}

// Guards the speed of the search through SQLite's own plan, which does not depend on the machine
// as a time limit does.
TEST_F(SearchPage, TheStatementSeeksTheAccountsDateIndex) {
    Libro();
    // This must match the plan line word for word, so renaming the index, changing its columns or
    // giving the table another alias in the statement means changing this text too.
    const std::string cuenta =
        "SEARCH m USING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND mov_fecha<?)";
    // One category: its own movements of the days, on the category's index.
    const std::string categoria =
        "SEARCH m USING INDEX IDX_MOVIMENTS_CATEGORIA_FECHA (mov_categoria=? AND mov_fecha>? AND mov_fecha<?)";
    struct Caso {
        Filtros filtros;
        std::string busqueda;
    };
    // Texts, amounts, type and photo must not draw the search away from the account's index. With
    // two categories it still goes by account, and only a single one switches to the category's
    // index.
    const Caso casos[] = {
        {Filtros{}, cuenta},
        {Filtros{.desde = "2016-01-01", .nombre = "super"}, cuenta},
        {Filtros{.minimo = "10", .maximo = "100", .notas = "a", .tipo = 1, .foto = 2}, cuenta},
        {Filtros{.categorias = "K_FOOD,K_SAL"}, cuenta},
        {Filtros{.categorias = "K_FOOD", .nombre = "peluquería"}, categoria},
    };
    for (const Caso& c : casos) {
        StatementTrace traza(m->LiteConnection1);
        Buscar(c.filtros);
        const V sentencias = traza.Containing(kSentencia);
        // Stops here if no statement was sent, as the lines below read the first one.
        ASSERT_EQ(sentencias.size(), 1u);
        SCOPED_TRACE(sentencias[0]);
        const V plan = QueryPlan(shell.app.DatabasePath(), sentencias[0]);
        for (const std::string& linea : plan) {
            // rfind from position 0 asks whether the line begins with SCAN, which is how SQLite
            // names walking through a whole table or index.
            EXPECT_EQ(linea.rfind("SCAN", 0), std::string::npos) << linea;
            // A temporary B-tree would mean that SQLite sorts the rows itself; the order has to
            // come out of the index.
            EXPECT_EQ(linea.find("TEMP B-TREE"), std::string::npos) << linea;
        }
        // Exactly one line of the plan may look up the movements, and with the days as a range,
        // not only the account or the category.
        EXPECT_EQ(std::count(plan.begin(), plan.end(), c.busqueda), 1);
    }
}

TEST_F(SearchPage, TenYearsOfABusyAccountWithATextAnswerAtOnce) {
    // About 36,000 movements of C1 over ten years, one a day in three
    // categories, and as many of C2; one in a hundred names a bakery.
    shell.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<36499) "
        "INSERT INTO MOVIMENTS(_id,mov_fecha,mov_nombre,mov_notas,mov_cantidad,mov_tipo_mov,mov_categoria,"
        "mov_id_forma_pago,mov_fecha_creacion,id_cuenta) SELECT 'M'||i,date('2016-01-01',(i/10)||' days'),"
        "CASE WHEN i%100=0 THEN 'Bakery '||i ELSE 'Shop '||i END,'n',1+i%50,i%7=0,"
        "CASE i%3 WHEN 0 THEN 'K_FOOD' WHEN 1 THEN 'K_HOME' ELSE 'K_SAL' END,'P_CARD','2016-01-01 08:00:00',"
        "CASE WHEN i%2=0 THEN 'C1' ELSE 'C2' END FROM n");
    // The clock starts after the rows are in, so it measures the search and the filling of the
    // grid.
    QElapsedTimer reloj;
    reloj.start();
    Buscar(Filtros{.desde = "2016-01-01", .hasta = "2026-12-31", .nombre = "bakery"});
    const qint64 ms = reloj.elapsed();
    // The rows are numbered 0 to 36499, ten a day. Every hundredth is a bakery, which makes 365,
    // and as their numbers are even they all belong to C1.
    ASSERT_EQ(Ids().size(), 365u);
    // A generous limit, meant to catch a search that has become slow by its nature and not small
    // differences between machines.
    EXPECT_LT(ms, 1500) << "ms";
    // The last bakery number below 36500 is 36400, on day 36400 / 10 = 3640, so it is the newest.
    EXPECT_EQ(Ids().front(), "M36400");
    EXPECT_EQ(Totales(), TotalesDe(Ids()));
}

TEST_F(SearchPage, Screenshots) {
    Libro();
    // Fuel rows and long names are added so that the pictures show merged rows and wrapped names
    // next to plain ones.
    Mov("G1", "2026-03-02", "Fill up", "60", 0, "K_FUEL", "", "P_CARD", "2026-03-02 08:00:00", 0, "41250", "40.2",
        "1.493");
    Mov("G2", "2026-03-14", "Fill up at the motorway station", "52.5", 0, "K_FUEL", "", "P_CASH",
        "2026-03-14 08:00:00", 0, "41790", "35.1", "1.496");
    Mov("S1", "2026-03-08", "Supermarket, weekly shopping for the family", "86.35", 0, "K_FOOD");
    Mov("S2", "2026-03-18", "Bonus", "150", 1, "K_SAL", "", "P_CASH");
    // Creates the missing folders on the way and does no harm when they are already there.
    QDir().mkpath(SCREENSHOT_DIR);
    Poner(Filtros{.desde = "2026-03-01", .categorias = "K_FOOD,K_FUEL,K_SAL", .minimo = "10"});
    // Poner sets only the filter's value, so the small grid is drawn here to show the chosen
    // categories in the picture.
    m->MostrarFiltroEnGrid(m->LiteQuery1, "CATEGORIAS", m->FiltroCatBusqueda, m->GridBuscarFiltrCats);
    // Lets pending events run first, so that the page is laid out and painted before it is
    // grabbed.
    Shell::Pump(50);
    const QString filtros = QString(SCREENSHOT_DIR) + "/search-filters.png";
    ASSERT_TRUE(m->grab().save(filtros, "PNG")) << filtros.toStdString();

    m->ButtonBuscarRealizarBusqueda->click();
    ASSERT_EQ(Activa(m->PagerBusqueda), m->PaginaBusquedaResultados);
    // From 1 March, in the three categories and from 10 upwards, these four remain: A6 is below
    // the minimum and A7 is in K_BARE. Checking them keeps a wrong or empty page from being saved
    // as the picture.
    ASSERT_EQ(Ids(), (V{"S2", "G2", "S1", "G1"}));
    Shell::Pump(50);
    const QString resultados = QString(SCREENSHOT_DIR) + "/search-results.png";
    ASSERT_TRUE(m->grab().save(resultados, "PNG")) << resultados.toStdString();
}

}  // namespace
