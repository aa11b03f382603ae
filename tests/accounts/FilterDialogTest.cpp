// The category and account filter dialog: its answer in each mode, the
// nested list, the spread of a group's check and the program's own checks.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTimer>
#include <functional>

#include "core/Language.h"
#include "movements/Formplantillas.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/CategoryPageFixture.h"

namespace {

// Works the program's own dialog through its controls. A test opens it with Open, clicks as a user
// would, and compares Checked with the ids it expects and Resultado with the answer a caller would
// get.
class FilterDialog : public CategoryPage {
protected:
    void SetUp() override {
        CategoryPage::SetUp();
        f = FormFiltroCatCuentas;
        grid = f->GridDatos;
    }
    // A failed assertion can leave a test while the dialog is still showing, so it is closed here
    // before the next one starts.
    void TearDown() override {
        if (f->isVisible()) f->Close();
    }
    // Showing the dialog builds the list and the checks from these three fields, so they are set
    // before Show.
    void Open(const std::string& modo, const std::string& filtro, const std::string& cuenta = kCuenta) {
        f->IdCuenta = cuenta;
        f->Modo = modo;
        f->FiltroActual = filtro;
        f->Show();
    }
    // The id of a row sits in column 25, beyond the three or four columns the grid displays. The
    // answer is -1 when the id is not listed.
    int Row(const std::string& id) const {
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->Cell(25, r) == id) return r;
        return -1;
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (int r = 0; r < grid->RowCount(); ++r) ids.push_back(grid->Cell(25, r));
        return ids;
    }
    // Joins the ids with commas from the top row down, the same form as Resultado, so the order is
    // that of the grid and not that of the clicks.
    std::string Checked() const {
        std::string s;
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->GetCheckBoxState(0, r)) s += (s.empty() ? "" : ",") + grid->Cell(25, r);
        return s;
    }
    // A user's click on the box of a row, as the view makes it.
    void UserClick(const std::string& id) {
        auto* it = grid->item(Row(id), 0);
        // An id that is not listed gives row -1 and so no item. The assertion leaves only this
        // helper, and the test itself goes on.
        ASSERT_NE(it, nullptr);
        // Changing the item's state, rather than calling SetCheckBoxState, is what makes the grid
        // report a click.
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    // Clicks the templates button; `act` works the templates dialog while
    // it is shown modally (closed all the same should it not close it).
    void WithTemplates(const std::function<void(TFormPlantillas*)>& act) {
        // Both timers must be set before the click, because the click does not return until the
        // modal dialog closes and they fire inside its event loop. The reserve is a local object,
        // so it is gone on return and cannot close a dialog shown later.
        QTimer reserva;
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [] { FormPlantillas->Close(); });
        reserva.start(3000);
        QTimer::singleShot(0, [act] { act(FormPlantillas); });
        f->ButtonPlantillas->Click();
    }
    static void CreateTemplate(TFormPlantillas* p, const std::string& nombre) {
        p->ButtonCrearPlantilla->Click();
        p->EditPlantillaCrearnombre->SetText(nombre);
        for (int r = 0; r < p->GridIconos->RowCount(); ++r)
            if (p->GridIconos->Cell(25, r) == "icono_carrito") {
                p->GridIconos->SelectRow(r);
                // Selecting the row is followed by a direct call of the click handler, which takes
                // the row before the column.
                p->GridIconos->OnClickCell(p->GridIconos, r, 0);
            }
        p->ButtonCrearPlantillaAnadir->Click();
    }
    static void ApplyTemplate(TFormPlantillas* p, const std::string& id) {
        // This list is searched from row 1, unlike the filter grid, whose entries begin at row 0.
        // If the id is not found the button is clicked all the same, so callers check the
        // Resultado of the templates dialog.
        for (int r = 1; r < p->GridPlantillasDisp->RowCount(); ++r)
            if (p->GridPlantillasDisp->Cell(25, r) == id) p->GridPlantillasDisp->SelectRow(r);
        p->ButtonPlantillaSeleccionar->Click();
    }
    // The id serves as the template's name too. TextoSQL supplies the quotes, so none are written
    // around the values here.
    void Template(const std::string& id, const std::string& tipo, const std::string& datos,
                  const std::string& cuenta = kCuenta) {
        shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(tipo) + "," + TextoSQL(id) +
                   ",'icono_carrito'," + TextoSQL(datos) + ")");
    }

    TFormFiltroCatCuentas* f = nullptr;
    platform::TAdvStringGrid* grid = nullptr;
};

}  // namespace

// An empty filter and the key both mean "all", and the answer is the key in both cases, which
// leaves the empty answer free to mean that nothing was chosen.
TEST_F(FilterDialog, AllCategoriesWhenTheFilterIsEmptyOrTheAllKey) {
    for (const char* filtro : {"", "TODOS_QZV"}) {
        SCOPED_TRACE(filtro);
        Open("CATEGORIES", filtro);
        EXPECT_TRUE(f->RadioMostTodos->Checked());
        // isHidden reads the control's own setting, while isVisible would also depend on the
        // windows around it.
        EXPECT_FALSE(f->RadioMostTodos->isHidden());
        EXPECT_TRUE(f->GroupBoxFiltroCategories->isHidden());
        EXPECT_FALSE(f->ButtonPlantillas->isHidden());
        f->ButtonAceptar->Click();
        EXPECT_EQ(f->Resultado, "TODOS_QZV");
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(FilterDialog, CategoryListNestsGroupsThenCategoriesByGroupName) {
    using namespace tree;
    Cat("CAT-S2", kCuenta, "Agua", 1, G, "Gastos casa", 1, "-1", "icono_casa");
    Open("CATEGORIES", std::string(A) + "," + K + ",GONE");
    EXPECT_TRUE(f->RadioFiltrSeleccionados->Checked());
    EXPECT_FALSE(f->GroupBoxFiltroCategories->isHidden());
    // Four columns are displayed; the cells from 25 upwards read below are data kept with the row.
    EXPECT_EQ(grid->ColCount(), 4);
    // Two sub-groups of G: the later name first. Categories after all groups,
    // by their group's name, then by name.
    EXPECT_EQ(Ids(), (std::vector<std::string>{G, S, "CAT-S2", D, A, B, K, X}));
    // Group names are indented two spaces for each level below the top. Categories are not
    // indented, whatever their depth.
    EXPECT_EQ(grid->Cell(3, Row(S)), "  Servicios");
    EXPECT_EQ(grid->Cell(3, Row(K)), "Kilovatios");
    EXPECT_EQ(grid->Cell(27, Row(G)), "-1");
    // Column 28 tells a group, 1, from a category, 0, and column 29 holds the id of the group the
    // row is in, here S for K.
    EXPECT_EQ(grid->Cell(28, Row(G)), "1");
    EXPECT_EQ(grid->Cell(28, Row(K)), "0");
    EXPECT_EQ(grid->Cell(29, Row(K)), S);
    EXPECT_EQ(grid->RowHeight(0), 40);
    EXPECT_TRUE(grid->HasCellPicture(1, Row(A)));
    // The listed ids of the filter are checked; the missing one is dropped.
    EXPECT_EQ(Checked(), std::string(A) + "," + K);
    f->ButtonAceptar->Click();
    EXPECT_EQ(f->Resultado, std::string(A) + "," + K);
}

TEST_F(FilterDialog, ColourBarsAndAlignment) {
    // The filter "x" matches no row, so the dialog opens on the list with nothing checked. Other
    // tests here use it for the same purpose.
    Open("CATEGORIES", "x");
    struct Caso { const char* id; QColor color; };
    for (const Caso& c : {Caso{tree::G, QColor(0xFE, 0xAB, 0x03)}, Caso{tree::B, QColor(0x19, 0xC6, 0x26)},
                          Caso{tree::A, QColor(0xEE, 0x39, 0x2E)}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(grid->CellLook(2, Row(c.id)).background.color(), c.color);
        // The colour belongs to the narrow column 2 alone; the name beside it must not take it.
        EXPECT_NE(grid->CellLook(3, Row(c.id)).background.color(), c.color);
    }
    Qt::Alignment h, v;
    // The handler takes the row before the column and answers through h and v: names in column 3
    // go left, the picture in column 1 is centred.
    f->GridDatosGetAlignment(grid, 0, 3, h, v);
    EXPECT_EQ(h, Qt::AlignLeft);
    f->GridDatosGetAlignment(grid, 0, 1, h, v);
    EXPECT_EQ(h, Qt::AlignHCenter);
    EXPECT_EQ(v, Qt::AlignVCenter);
}

TEST_F(FilterDialog, CheckSpreadsThroughTheGroupTree) {
    using namespace tree;
    // A third level of groups: T in S, with the category M.
    Cat("CAT-T", kCuenta, "Tarifas", 1, S, "Servicios", 2, "-1", "icono_casa");
    Cat("CAT-M", kCuenta, "Minimo", 0, "CAT-T", "Tarifas", 3, "0", "icono_casa");
    struct Paso { const char* clic; const char* marcados; };
    // Checking G reaches every depth; unchecking a category unchecks its own
    // group only; unchecking G unchecks everything under it.
    const Paso pasos[] = {{G, "CAT-G,CAT-S,CAT-T,CAT-A,CAT-B,CAT-K,CAT-M"},
                          {"CAT-M", "CAT-G,CAT-S,CAT-A,CAT-B,CAT-K"},
                          {K, "CAT-G,CAT-A,CAT-B"},
                          {B, "CAT-A"},
                          {S, "CAT-S,CAT-T,CAT-A,CAT-K,CAT-M"},
                          {G, "CAT-G,CAT-S,CAT-T,CAT-A,CAT-B,CAT-K,CAT-M"},
                          {G, ""},
                          {D, "CAT-D"}};
    Open("CATEGORIES", "x");
    ASSERT_EQ(Ids(), (std::vector<std::string>{G, S, "CAT-T", D, A, B, K, "CAT-M", X}));
    EXPECT_EQ(grid->Cell(3, Row("CAT-T")), "    Tarifas");
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.clic);
        UserClick(p.clic);
        EXPECT_EQ(Checked(), p.marcados);
    }
}

// Spreading a check sets other boxes from code. If those changes ran the click handler too, each
// would start a spread of its own, and unchecking a member could clear groups that were just
// checked.
TEST_F(FilterDialog, ChecksMadeByTheProgramDoNotRunTheClickHandler) {
    Open("CATEGORIES", "x");
    int clics = 0;
    auto original = grid->OnCheckBoxClick;
    // Counts the calls and passes them on, so that the spreading still takes place while it is
    // being counted.
    grid->OnCheckBoxClick = [&](QObject* s, int c, int r, bool e) {
        ++clics;
        original(s, c, r, e);
    };
    f->ButtonSelTodos->Click();
    EXPECT_EQ(clics, 0);
    EXPECT_EQ(Checked(), "CAT-G,CAT-S,CAT-D,CAT-A,CAT-B,CAT-K,CAT-X");
    f->ButtonUnSelTodos->Click();
    f->MarcarHijos(true, Row(tree::G));
    EXPECT_EQ(clics, 0);
    UserClick(tree::G);  // the user's click spreads without further clicks
    EXPECT_EQ(clics, 1);
    grid->SetCheckBoxState(0, Row(tree::D), true);
    EXPECT_EQ(clics, 1);
}

// In this mode an empty filter does not mean "all": the list opens with nothing checked. Accepting
// in that state shows a message, gives no answer and keeps the dialog open, so the user can still
// make a choice.
TEST_F(FilterDialog, CopyModeOffersOnlyTheListAndNeedsOneCheck) {
    Open("CATEGORIES_COPIAR", "");
    EXPECT_TRUE(f->AdvGroupBox2->isHidden());
    EXPECT_TRUE(f->ButtonPlantillas->isHidden());
    EXPECT_TRUE(f->RadioFiltrSeleccionados->Checked());
    EXPECT_FALSE(f->GroupBoxFiltroCategories->isHidden());
    EXPECT_EQ(Checked(), "");
    f->ButtonAceptar->Click();
    // The size is asserted first because the next line reads the first message.
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("ERROR_Almenos_sel_una_cat"));
    EXPECT_EQ(f->Resultado, "");
    EXPECT_TRUE(f->isVisible());
    UserClick(tree::D);
    f->ButtonAceptar->Click();
    EXPECT_EQ(f->Resultado, tree::D);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FilterDialog, AccountModeListsSelectableAccountsAndTheOneInUse) {
    shell.Exec("UPDATE COMPTES SET compt_sec_select=0 WHERE _id IN ('ACC1','" + IdCuentaDemostracion + "')");
    Cuenta("ACC3", "Hidden", 0);
    Open("CUENTAS", kCuenta);
    EXPECT_TRUE(f->RadioMostTodos->isHidden());
    EXPECT_FALSE(f->AdvGroupBox2->isHidden());
    // Accounts have three columns, the box, the name and the currency, one fewer than categories.
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(Ids(), (std::vector<std::string>{kCuenta, kOtra}));
    EXPECT_EQ(grid->Cell(1, 0), "Home");
    EXPECT_EQ(grid->Cell(2, 0), "EUR");
    EXPECT_EQ(Checked(), kCuenta);
    // Nothing checked in the account mode shows the same box.
    f->ButtonUnSelTodos->Click();
    f->ButtonAceptar->Click();
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("ERROR_Almenos_sel_una_cat"));
    f->ButtonSelTodos->Click();
    f->ButtonAceptar->Click();
    EXPECT_EQ(f->Resultado, kCuenta + "," + kOtra);
}

TEST_F(FilterDialog, EmptyListsShowTheirFixedTexts) {
    Open("CATEGORIES", "x", "NOBODY");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), "No hay categorías creadas");
    // The text lies in row 0 across all displayed columns. That row has no box, so it cannot be
    // checked and end up in the answer.
    EXPECT_EQ(grid->columnSpan(0, 0), 4);
    EXPECT_FALSE(grid->HasCheckBox(0, 0));
    f->Close();
    shell.Exec("UPDATE COMPTES SET compt_sec_select=0");
    // NOBODY is no account's id, so there is no account in use to list either once none is
    // selectable.
    Open("CUENTAS", "NOBODY", "NOBODY");
    EXPECT_EQ(grid->Cell(0, 0), "No hay cuentas seleccionables");
    EXPECT_EQ(grid->columnSpan(0, 0), 3);
}

// The dialog is one object shown again and again, so an old Resultado would look like a new
// answer. Showing it clears the field, and a caller can take an empty string to mean that the user
// backed out.
TEST_F(FilterDialog, EveryShowingStartsWithoutAnAnswer) {
    Open("CATEGORIES", "");
    f->ButtonAceptar->Click();
    ASSERT_EQ(f->Resultado, "TODOS_QZV");
    // Shown again and closed by the window's close box: no answer.
    Open("CATEGORIES", "");
    EXPECT_EQ(f->Resultado, "");
    // This is the window's own close, which its close box uses, and not the Close of the form used
    // elsewhere.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Resultado, "");
    // The back button answers nothing either.
    Open("CATEGORIES", std::string(tree::A));
    f->ButtonVolver->Click();
    EXPECT_EQ(f->Resultado, "");
}

TEST_F(FilterDialog, TheTemplatesButtonSavesTheCheckedIdsUnderTheModesKind) {
    struct Caso {
        const char* modo;
        std::string filtro;
        bool todos;  // "show all" chosen before saving
        const char* tipo;
        std::string datos;
    };
    using namespace tree;
    // The first filter is given as K,A but saved as A,K, because the ids are collected from the
    // grid from top to bottom. With "show all" chosen the saved list is empty, even though the
    // dialog was opened for K.
    const Caso casos[] = {
        {"CATEGORIES", std::string(K) + "," + A, false, "FILTRO_CATS", std::string(A) + "," + K},
        {"CATEGORIES", std::string(K), true, "FILTRO_CATS", ""},
        {"CUENTAS", kOtra, false, "FILTRO_CUENTAS", kOtra},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.filtro);
        // Each pass expects exactly one template and one message, so those of the pass before are
        // removed.
        shell.Exec("DELETE FROM PLANTILLAS");
        dialogs().shown.clear();
        Open(c.modo, c.filtro);
        if (c.todos) {
            // Sets the button and then calls its click handler, the two things a user's click
            // would do.
            f->RadioMostTodos->SetChecked(true);
            f->RadioMostTodosClick(f->RadioMostTodos);
        }
        EXPECT_FALSE(f->ButtonPlantillas->isHidden());
        WithTemplates([](TFormPlantillas* p) { CreateTemplate(p, "Mine"); });
        EXPECT_EQ(FormPlantillas->Tipo, c.tipo);
        EXPECT_EQ(FormPlantillas->IdCuenta, kCuenta);
        EXPECT_EQ(Column("SELECT plant_tipo||'|'||plant_nombre||'|'||id_cuenta||'|'||plant_datos FROM PLANTILLAS"),
                  std::vector<std::string>{std::string(c.tipo) + "|Mine|" + kCuenta + "|" + c.datos});
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].text, Traducir("PLANTILLA_Creada_ok"));
        // The filter dialog stays, as it was.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Resultado, "");
        f->Close();
    }
}

TEST_F(FilterDialog, ApplyingAFilterTemplateChecksExactlyItsIds) {
    using namespace tree;
    // GONE is not in the list, so applying this template checks D and B and drops the third id.
    Template("T-CATS", "FILTRO_CATS", std::string(D) + "," + B + ",GONE");
    Template("T-ALL", "FILTRO_CATS", "");
    Template("T-ALL-KEY", "FILTRO_CATS", "TODOS_QZV");
    Template("T-ACCS", "FILTRO_CUENTAS", kOtra);
    Template("T-NONE", "FILTRO_CUENTAS", "");
    struct Caso {
        const char* modo;
        const char* plantilla;
        bool todos;           // "show all" checked after
        std::string marcados; // checked after, in grid order
        std::string respuesta;
    };
    const Caso casos[] = {
        {"CATEGORIES", "T-CATS", false, std::string(D) + "," + B, std::string(D) + "," + B},
        {"CATEGORIES", "T-ALL", true, "", "TODOS_QZV"},
        {"CATEGORIES", "T-ALL-KEY", true, "", "TODOS_QZV"},
        {"CUENTAS", "T-ACCS", false, kOtra, kOtra},
        // The account mode offers no "all": its empty list checks nothing.
        {"CUENTAS", "T-NONE", false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantilla);
        // The dialog opens with other ids checked than the templates hold, so the old checks have
        // to be replaced and not just added to.
        Open(c.modo, std::string(c.modo) == "CUENTAS" ? kCuenta : std::string(A) + "," + K);
        WithTemplates([&c](TFormPlantillas* p) { ApplyTemplate(p, c.plantilla); });
        EXPECT_EQ(FormPlantillas->Resultado, c.plantilla);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->RadioMostTodos->Checked(), c.todos);
        EXPECT_EQ(f->RadioFiltrSeleccionados->Checked(), !c.todos);
        EXPECT_EQ(f->GroupBoxFiltroCategories->isHidden(), c.todos);
        // Under "show all" the list is hidden and its boxes have no bearing on the answer, so they
        // are not compared.
        if (!c.todos) {
            EXPECT_EQ(Checked(), c.marcados);
        }
        dialogs().shown.clear();
        f->ButtonAceptar->Click();
        EXPECT_EQ(f->Resultado, c.respuesta);
        // Needed after T-NONE: accepting with nothing checked is refused, which leaves the dialog
        // open for the next case.
        f->Close();
    }
}

TEST_F(FilterDialog, ATemplateOfAnotherKindChangesNothing) {
    Template("T-ACCS", "FILTRO_CUENTAS", kOtra);
    Open("CATEGORIES", tree::A);
    // The templates dialog answers an id that is no template of this kind.
    FormPlantillas->Resultado = "T-ACCS";
    // A queued result answers the modal dialog in place of a user, and the Resultado set above is
    // what the filter dialog finds as the chosen id. T-ACCS does exist, so it is its kind that
    // must rule it out.
    dialogs().modalResults = {platform::mrOk};
    f->ButtonPlantillas->Click();
    // Shows that the templates dialog was really asked for; otherwise the unchanged filter below
    // would prove nothing.
    EXPECT_EQ(dialogs().modalForms, std::vector<std::string>{"FormPlantillas"});
    EXPECT_EQ(f->FiltroActual, tree::A);
    EXPECT_EQ(Checked(), tree::A);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(FilterDialog, Screenshot) {
    Open("CATEGORIES", std::string(tree::A) + "," + tree::K);
    // Lets pending events run, so that the window is painted before its picture is taken.
    Shell::Pump(30);
    SaveShot(f, "filter-dialog.png");
}
