// The templates dialog and store: the split of a template text, the store's
// replacement of a same-named template, the list with apply and delete, the
// create page with its icon picker, and the dialog's answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>

#include "accounts/IconCatalogue.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formplantillas.h"
#include "movements/TemplateText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"
#include "tests/support/ShellFixture.h"

namespace {

using V = std::vector<std::string>;

// ---- The template text ----

struct SplitCase {
    // Used as the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::string text;
    int parts;  // what the split answers
    V first;    // the first slots, in order; the rest are empty
};

class TemplateSplit : public ::testing::TestWithParam<SplitCase> {};

// Joins f0, f1 and so on. Each field is closed by a separator, so n fields read back as n + 1
// parts.
std::string Fields(int n) {
    V campos;
    for (int i = 0; i < n; ++i) campos.push_back("f" + std::to_string(i));
    return UnirPlantilla(campos);
}

// The matching expected slots; to is not included, so Slots(0, 20) ends with f19.
V Slots(int from, int to) {
    V v;
    for (int i = from; i < to; ++i) v.push_back("f" + std::to_string(i));
    return v;
}

}  // namespace

TEST_P(TemplateSplit, PartsAndSlots) {
    const SplitCase& c = GetParam();
    PartesPlantilla partes;
    // The slots are filled with old text first, so that a slot the split forgets to clear is found
    // by the check for empty ones.
    partes.fill("stale");
    EXPECT_EQ(DividirPlantilla(c.text, partes), c.parts);
    for (size_t i = 0; i < partes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(partes[i], i < c.first.size() ? c.first[i] : "");
    }
}

// The count follows the separators, not the text: no separator is one part, even for an empty
// text, and six separators make seven. With 25 fields the split answers 26 although it has room
// for 20, so the answer must not be used as a bound for reading the slots.
INSTANTIATE_TEST_SUITE_P(
    Texts, TemplateSplit,
    ::testing::Values(
        // Six fields of a movement: seven parts, the last one empty.
        SplitCase{"Movement", "12,50;.;Bread;.;X;.;0;.;1;.;;.;", 7, {"12,50", "Bread", "X", "0", "1", ""}},
        SplitCase{"Empty", "", 1, {}},
        // A note holding the separator reads back whole.
        SplitCase{"SeparatorInAField", UnirPlantilla({"3", "Pan;.;con", "CAT"}), 4, {"3", "Pan;.;con", "CAT"}},
        // Lone separator characters are text; a separator right after a
        // broken start of one is not seen, and a broken one at the end is dropped.
        SplitCase{"PartialSeparators", "a;b.;.c;;.;d", 1, {"a;b.;.c;;.;d"}},
        SplitCase{"BrokenSeparatorAtTheEnd", "abc;.", 1, {"abc"}},
        // Twenty slots are kept; the parts past them are counted only, and
        // the last slot takes no text of theirs.
        SplitCase{"TwentyFiveFields", Fields(25), 26, Slots(0, 20)},
        SplitCase{"NineteenFields", Fields(19), 20, Slots(0, 19)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateText, AnyFieldTextReadsBackWhole) {
    const std::string joiner = "\xE2\x81\xA0";
    // The fields hold whole separators, pieces of one at either end, and the joiner around a lone
    // ";", so a field which already has it must come back unchanged too. The last string is given
    // its length because a plain literal would stop at the first nul; 11 takes in the closing nul
    // as well.
    const V fields = {"Pan;.;con", "a;", "a;.", ";", ".;", ";;.;;", "x;" + joiner + ".", joiner + ";" + joiner,
                      "", "plain", std::string("nul\0inside", 11)};
    PartesPlantilla partes;
    ASSERT_EQ(DividirPlantilla(UnirPlantilla(fields), partes), static_cast<int>(fields.size()) + 1);
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(partes[i], fields[i]) << i;
    // The separator behind the last field opens one more part, which stays empty. That is the
    // extra one in the count above.
    EXPECT_EQ(partes[fields.size()], "");
}

TEST(TemplateText, FieldsAreWrittenAsTheyStandEachFollowedByTheSeparator) {
    // Ordinary text, commas and empty fields included, is written without any change, so the
    // stored form can be compared literally.
    EXPECT_EQ(UnirPlantilla({"12,50", "Bread", "X", "0", "1", ""}), "12,50;.;Bread;.;X;.;0;.;1;.;;.;");
    EXPECT_EQ(UnirPlantilla({}), "");
    EXPECT_EQ(UnirPlantilla({"L'Agulla"}), "L'Agulla;.;");
}

namespace {

// ---- The dialog over the main window ----

constexpr const char* kCuenta = "ACC1";

// Drives the dialog as the main window does: set its inputs, show it, act on its controls, read
// Resultado. The database is read on the side to see what was stored.
class Templates : public ::testing::Test {
protected:
    // The form pointers are taken after Start, which brings up the windows they refer to. They are
    // borrowed: the fixture neither creates nor deletes the dialog or its grid.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        MainForm->IdCuentaActual = kCuenta;
        f = FormPlantillas;
        grid = f->GridPlantillasDisp;
    }
    // A test may end, or fail, with the dialog open. It is closed while the shell and its database
    // still exist.
    void TearDown() override {
        if (f->isVisible()) f->Close();
    }
    // Rows start with sync_mod 1, so a 0 read later shows that the store has written the row.
    void Add(const std::string& id, const std::string& cuenta, const std::string& tipo, const std::string& nombre,
             const std::string& icono = "icono_carrito", const std::string& datos = "1;.;") const {
        shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos,sync_mod) "
                   "VALUES(" + TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(tipo) + "," +
                   TextoSQL(nombre) + "," + TextoSQL(icono) + "," + TextoSQL(datos) + ",1)");
    }
    // Kind and account are set before Show because the list is filled from them on showing. datos
    // is the text a template created during this showing will store.
    void Open(const std::string& tipo, const std::string& datos = "", const std::string& cuenta = kCuenta) {
        f->Tipo = tipo;
        f->IdCuenta = cuenta;
        f->Datos = datos;
        f->Show();
    }
    // Looks a row up by the id in column 25, starting below the header. Answers -1 when the id is
    // not listed.
    int Row(const std::string& id) const {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(25, r) == id) return r;
        return -1;
    }
    // Name, icon name and id of each row under the header.
    V Rows() const {
        V rows;
        // Columns 24 and 25 lie beyond the two visible ones and carry the icon name and the id
        // along with each row.
        for (int r = 1; r < grid->RowCount(); ++r)
            rows.push_back(grid->Cell(1, r) + "|" + grid->Cell(24, r) + "|" + grid->Cell(25, r));
        return rows;
    }
    // In the icon grid column 25 holds the icon's name. There is no title row, so the search
    // starts at 0; the group headers carry MarcaEncabezado there and match no icon.
    int IconRow(const std::string& name) const {
        for (int r = 0; r < f->GridIconos->RowCount(); ++r)
            if (f->GridIconos->Cell(25, r) == name) return r;
        return -1;
    }
    // A click on a row of the icon grid, as the user makes it.
    void ClickIcon(int row) {
        f->GridIconos->SelectRow(row);
        // The handler is called directly, since selecting the row by itself is not the click that
        // chooses an icon.
        f->GridIconos->OnClickCell(f->GridIconos, row, 0);
    }
    // Typed key by key into the focused name field.
    void Type(const std::string& text) {
        // Each byte is sent as a character of its own, so the text must be plain ASCII. The key
        // code is 0 because the field takes its input from the event's text.
        for (char c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(f->EditPlantillaCrearnombre, &press);
        }
    }
    // Joins the answers with line breaks, so that one comparison checks both the values and the
    // number of rows. More than one row needs an ORDER BY in the query.
    std::string Rows(const std::string& sql) const {
        std::string out;
        for (const auto& s : shell.Column(sql)) out += (out.empty() ? "" : "\n") + s;
        return out;
    }
    ScriptedDialogs& dialogs() { return shell.app.dialogs; }

    Shell shell;
    TFormPlantillas* f = nullptr;
    platform::TAdvStringGrid* grid = nullptr;
};

}  // namespace

// The three neighbours each differ from OLD in one part of the match: account, kind, or the case
// of the name. "pan" is not "Pan", so that row has to stay as well.
TEST_F(Templates, StoreReplacesTheSameNameAndKindOfTheAccountOnly) {
    Add("OLD", kCuenta, "MOVIMENTS", "Pan");
    Add("OTHER-ACCOUNT", "ACC2", "MOVIMENTS", "Pan");
    Add("OTHER-KIND", kCuenta, "DEUDAS", "Pan");
    Add("OTHER-NAME", kCuenta, "MOVIMENTS", "pan");

    RegistroPlantilla r{};
    r[kPlantTipo] = "MOVIMENTS";
    r[kPlantNombre] = "Pan";
    r[kPlantIcono] = "icono_carrito";
    r[kPlantDatos] = "2,5;.;L'Agulla;.;X;.;0;.;1;.;;.;";
    // An empty id asks for a new row. The namesake OLD is then removed and its deletion queued for
    // ACC1.
    const std::string id = f->GuardarPlantilla(MainForm->LiteQuery1, "", r, kCuenta);
    ASSERT_EQ(id.size(), 36u);

    EXPECT_EQ(shell.Column("SELECT _id FROM PLANTILLAS WHERE plant_nombre='Pan' AND plant_tipo='MOVIMENTS' AND "
                           "id_cuenta='ACC1'"),
              V{id});
    EXPECT_EQ(shell.Scalar("SELECT plant_icono||'|'||plant_datos||'|'||sync_mod FROM PLANTILLAS WHERE _id='" + id + "'"),
              "icono_carrito|2,5;.;L'Agulla;.;X;.;0;.;1;.;;.;|0");
    EXPECT_EQ(shell.Column("SELECT _id FROM PLANTILLAS WHERE _id<>'" + id + "' ORDER BY _id"),
              (V{"OTHER-ACCOUNT", "OTHER-KIND", "OTHER-NAME"}));
    EXPECT_EQ(Rows("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR"),
              "PLANTILLAS|OLD|ELIMINAR|ACC1");

    // With an id the row is updated in place.
    r[kPlantNombre] = "Pan 'blanco'";
    r[kPlantDatos] = "3";
    // OTHER-NAME is given as the id, so its row takes the new name and data, and sync_mod goes
    // from 1 back to 0.
    EXPECT_EQ(f->GuardarPlantilla(MainForm->LiteQuery1, "OTHER-NAME", r, kCuenta), "OTHER-NAME");
    EXPECT_EQ(shell.Scalar("SELECT plant_nombre||'|'||plant_datos||'|'||sync_mod FROM PLANTILLAS WHERE _id='OTHER-NAME'"),
              "Pan 'blanco'|3|0");
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

// The old template may go only if the new one is stored. With the insert refused, the answer is an
// empty id, OLD is still there, no deletion is queued, and an error is logged.
TEST_F(Templates, AFailedInsertKeepsTheOldTemplateAndQueuesNothing) {
    Add("OLD", kCuenta, "MOVIMENTS", "Pan");
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON PLANTILLAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    RegistroPlantilla r{};
    r[kPlantTipo] = "MOVIMENTS";
    r[kPlantNombre] = "Pan";
    r[kPlantIcono] = "icono_carrito";
    EXPECT_EQ(f->GuardarPlantilla(MainForm->LiteQuery1, "", r, kCuenta), "");
    EXPECT_EQ(shell.Column("SELECT _id FROM PLANTILLAS"), V{"OLD"});
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_NE(shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(Templates, ListsTheAccountsTemplatesOfTheKindByName) {
    // Added out of order on purpose: Bus comes before Alquiler here and after it in the list.
    Add("T-B", kCuenta, "MOVIMENTS", "Bus", "icono_musica");
    Add("T-A", kCuenta, "MOVIMENTS", "Alquiler", "icono_carrito");
    Add("T-C", kCuenta, "MOVIMENTS", "Cine", "no_such_icon");
    Add("T-X", "ACC2", "MOVIMENTS", "Ajena");
    Add("T-D", kCuenta, "DEUDAS", "Deuda");
    Open("MOVIMENTS");

    EXPECT_EQ(f->PagerPlantillas->ActivePage(), f->PaginaPlantillasDisponibles);
    // With a tab height of 0 the user cannot change pages by the tabs; the dialog's buttons do it.
    EXPECT_EQ(f->PagerPlantillas->TabHeight(), 0);
    EXPECT_EQ(f->size(), QSize(630, 570));
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 85);
    EXPECT_EQ(grid->columnWidth(1), 250);
    EXPECT_EQ(grid->Cell(0, 0), "Icon");
    EXPECT_EQ(grid->Cell(1, 0), "Name");
    EXPECT_EQ(Rows(), (V{"Alquiler|icono_carrito|T-A", "Bus|icono_musica|T-B", "Cine|no_such_icon|T-C"}));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid->RowHeight(r), 40);
    // A name outside the catalogue draws its "?" picture.
    for (const char* id : {"T-A", "T-B", "T-C"}) EXPECT_TRUE(grid->HasCellPicture(0, Row(id))) << id;
    EXPECT_FALSE(f->ButtonPlantillaSeleccionar->isHidden());
    EXPECT_FALSE(f->ButtonEliminarPlantilla->isHidden());

    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
    // Called directly with left and top as starting values, so that centre in both shows that the
    // handler set the two of them.
    f->GridPlantillasDispGetAlignment(grid, 2, 1, h, v);
    EXPECT_EQ(h, Qt::AlignHCenter);
    EXPECT_EQ(v, Qt::AlignVCenter);

    // Another kind of the same account lists its own.
    f->Close();
    // The list is read when the dialog is shown, so a new kind takes effect by closing it and
    // opening it again.
    Open("DEUDAS");
    EXPECT_EQ(Rows(), V{"Deuda|icono_carrito|T-D"});
}

TEST_F(Templates, NoTemplatesShowTheMessageAndNothingToApplyOrDelete) {
    Add("T-X", "ACC2", "MOVIMENTS", "Ajena");
    Open("MOVIMENTS");
    // The message is merged over both rows and both columns. There is no template row under it,
    // and neither button is offered.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), Traducir("PLANTILLA_No_hay_plantilla_creada"));
    EXPECT_EQ(grid->rowSpan(0, 0), 2);
    EXPECT_EQ(grid->columnSpan(0, 0), 2);
    EXPECT_TRUE(f->ButtonPlantillaSeleccionar->isHidden());
    EXPECT_TRUE(f->ButtonEliminarPlantilla->isHidden());
    // Both rows under the merged cell are tried. The handlers are called directly since their
    // buttons are hidden, and they must cope with a row without an id: no answer, no question, and
    // the dialog stays open.
    for (int r : {0, 1}) {
        grid->SetRow(r);
        f->GridPlantillasDispDblClick(grid);
        f->ButtonEliminarPlantillaClick(nullptr);
    }
    EXPECT_EQ(f->Resultado, "");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dialogs().shown.empty());

    // Made since, it shows at the next showing with the buttons and no merge.
    f->Close();
    Add("T-1", kCuenta, "MOVIMENTS", "Pan");
    Open("MOVIMENTS");
    EXPECT_EQ(Rows(), V{"Pan|icono_carrito|T-1"});
    EXPECT_EQ(grid->rowSpan(0, 0), 1);
    EXPECT_FALSE(f->ButtonPlantillaSeleccionar->isHidden());
}

TEST_F(Templates, ApplyingAnswersTheIdAndLeavingAnswersNothing) {
    Add("T-A", kCuenta, "MOVIMENTS", "Alquiler");
    Add("T-B", kCuenta, "MOVIMENTS", "Bus");
    Open("MOVIMENTS");
    // The row is found by its id, so the check does not depend on where the sort puts it.
    grid->SelectRow(Row("T-B"));
    f->ButtonPlantillaSeleccionar->Click();
    EXPECT_EQ(f->Resultado, "T-B");
    EXPECT_FALSE(f->isVisible());

    // The answer of the last showing is gone at the next one.
    Open("MOVIMENTS");
    EXPECT_EQ(f->Resultado, "");
    grid->SelectRow(Row("T-A"));
    f->GridPlantillasDispDblClick(grid);
    EXPECT_EQ(f->Resultado, "T-A");
    EXPECT_FALSE(f->isVisible());

    // The header row is no template.
    Open("MOVIMENTS");
    // Applying needs a template row. On the header the click is ignored and the dialog stays open
    // for another choice.
    grid->SetRow(0);
    f->ButtonPlantillaSeleccionar->Click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Resultado, "");

    f->ButtonVolver->Click();
    EXPECT_EQ(f->Resultado, "");
    EXPECT_FALSE(f->isVisible());
    Open("MOVIMENTS");
    // Qt's own close, as opposed to the form's Close used elsewhere. Both ways out must leave the
    // answer empty.
    f->close();  // the window's frame
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Resultado, "");
}

TEST_F(Templates, DeletingAsksThenDeletesQueuesAndReloads) {
    Add("T-A", kCuenta, "MOVIMENTS", "Alquiler");
    Add("T-B", kCuenta, "MOVIMENTS", "Bus");
    Open("MOVIMENTS");
    // The scripted answers are used in order: the first click on delete is declined, the second
    // accepted.
    dialogs().answers = {platform::BoxAnswer::No, platform::BoxAnswer::Yes};
    grid->SelectRow(Row("T-A"));
    f->ButtonEliminarPlantilla->Click();
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("PLANTILLA_Esta_seguro_de_querer_eliminar_plant_sel"));
    EXPECT_EQ(dialogs().shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM PLANTILLAS"), "2");

    // The row is not selected again, so declining must have left T-A selected.
    f->ButtonEliminarPlantilla->Click();
    EXPECT_EQ(shell.Column("SELECT _id FROM PLANTILLAS"), V{"T-B"});
    EXPECT_EQ(Rows("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR"),
              "PLANTILLAS|T-A|ELIMINAR|ACC1");
    // A deletion also leaves this option at POR_HACER, as a creation does.
    EXPECT_EQ(shell.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
    EXPECT_EQ(Rows(), V{"Bus|icono_carrito|T-B"});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Resultado, "");

    // The last one gone, the list shows its message.
    f->ButtonEliminarPlantilla->Click();
    EXPECT_EQ(grid->Cell(0, 0), Traducir("PLANTILLA_No_hay_plantilla_creada"));
    EXPECT_TRUE(f->ButtonEliminarPlantilla->isHidden());
}

TEST_F(Templates, ADeletionThatCannotBeQueuedDeletesNothing) {
    Add("T-A", kCuenta, "MOVIMENTS", "Alquiler");
    // The queue refuses the entry, so the deletion confirmed below cannot be recorded. The
    // template must then stay, both in the table and in the list.
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON A_SUBIR BEGIN SELECT RAISE(ABORT,'refused'); END");
    Open("MOVIMENTS");
    dialogs().answers = {platform::BoxAnswer::Yes};
    grid->SelectRow(Row("T-A"));
    f->ButtonEliminarPlantilla->Click();
    EXPECT_EQ(shell.Column("SELECT _id FROM PLANTILLAS"), V{"T-A"});
    EXPECT_EQ(Rows(), V{"Alquiler|icono_carrito|T-A"});
}

TEST_F(Templates, ChoosingTheIconOfANewTemplate) {
    Open("MOVIMENTS");
    f->ButtonCrearPlantilla->Click();
    EXPECT_EQ(f->PagerPlantillas->ActivePage(), f->PaginaCreacionPlantilla);
    // "-1" stands for no icon chosen yet.
    EXPECT_EQ(f->IconoSeleccionado(), "-1");
    EXPECT_FALSE(f->ImageCatIconoActual->HasPicture());
    // One entry for each group and a first one for all of them, so group g is found at index g +
    // 1.
    ASSERT_EQ(f->CBCatFiltros->Count(), NumGruposIconos + 1);
    EXPECT_EQ(f->CBCatFiltros->ItemIndex(), 0);
    EXPECT_EQ(f->CBCatFiltros->Text(), platform::UpperCase(Traducir("GENERAL_TODOS")));
    // Unfiltered, the grid has every icon of the catalogue and one header row for each group.
    EXPECT_EQ(f->GridIconos->RowCount(), NumIconosCatalogo + NumGruposIconos);

    // A group header chooses nothing.
    ASSERT_EQ(f->GridIconos->Cell(25, 0), MarcaEncabezado);
    // Row 0 is the first group's header. Clicking it before any choice must not turn the header
    // mark into an icon name.
    ClickIcon(0);
    EXPECT_EQ(f->IconoSeleccionado(), "-1");
    EXPECT_FALSE(f->ImageCatIconoActual->HasPicture());

    ClickIcon(IconRow("icono_musica"));
    EXPECT_EQ(f->IconoSeleccionado(), "icono_musica");
    EXPECT_TRUE(f->ImageCatIconoActual->HasPicture());
    // A header clicked after an icon keeps that icon.
    ClickIcon(0);
    EXPECT_EQ(f->IconoSeleccionado(), "icono_musica");

    // A group shows its icons only, the chosen one still selected when in it.
    const int grupoMusica = [] {
        // The group is looked up in the catalogue, so that regrouping the icons does not break the
        // filter check.
        for (const auto& i : IconosCatalogo)
            if (std::string(i.nombre) == "icono_musica") return i.grupo;
        return -1;
    }();
    f->CBCatFiltros->SetItemIndex(grupoMusica + 1);
    // The change handler is called by hand after the index is set, and it refills the grid with
    // the chosen group.
    f->CBCatFiltros->OnChange(f->CBCatFiltros);
    EXPECT_EQ(f->GridIconos->Cell(25, 0), MarcaEncabezado);
    EXPECT_EQ(f->GridIconos->Cell(25, f->GridIconos->Row()), "icono_musica");
    // From row 1 on there must be no further header: a filtered grid holds a single group.
    for (int r = 1; r < f->GridIconos->RowCount(); ++r) EXPECT_NE(f->GridIconos->Cell(25, r), MarcaEncabezado);

    // Typing changes no group.
    char32_t key = U'a';
    f->CBCatFiltros->OnKeyPress(f->CBCatFiltros, key);
    // Setting the key to 0 is how the handler swallows it, so typed letters cannot alter the box's
    // text.
    EXPECT_EQ(key, 0u);

    // Entering the page again starts afresh.
    f->ButtonCrearPlantVolver->Click();
    EXPECT_EQ(f->PagerPlantillas->ActivePage(), f->PaginaPlantillasDisponibles);
    f->ButtonCrearPlantilla->Click();
    EXPECT_EQ(f->IconoSeleccionado(), "-1");
    EXPECT_FALSE(f->ImageCatIconoActual->HasPicture());
    EXPECT_EQ(f->CBCatFiltros->ItemIndex(), 0);
    EXPECT_EQ(f->GridIconos->RowCount(), NumIconosCatalogo + NumGruposIconos);
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

// Goes from the refused attempts, through typing the name, to a creation that replaces OLD. The
// namesake in ACC2 is there to show that the replacement stays within the account.
TEST_F(Templates, CreatingNeedsANameAndAnIconAndReplacesTheSameName) {
    Add("OLD", kCuenta, "MOVIMENTS", "Pan", "icono_carrito", "old;.;");
    Add("OTHER", "ACC2", "MOVIMENTS", "Pan");
    Open("MOVIMENTS", "1,5;.;Pan;.;CAT;.;0;.;1;.;;.;");
    f->ButtonCrearPlantilla->Click();

    // Missing name, missing icon: the box, and the create page stays.
    struct Caso { const char* nombre; bool icono; };
    // Each thing is missing once, and both together once. The store is not reached in any of them,
    // which the unchanged count of 2 confirms.
    for (const Caso& c : {Caso{"", false}, Caso{"Pan", false}, Caso{"", true}}) {
        SCOPED_TRACE(std::string(c.nombre) + (c.icono ? " with icon" : ""));
        // Starts the page afresh for each case; otherwise an icon chosen in one round would still
        // count in the next.
        f->PrepararCreacion();
        f->EditPlantillaCrearnombre->SetText(c.nombre);
        if (c.icono) ClickIcon(IconRow("icono_musica"));
        // Emptied each time, so that exactly one box belongs to the current case.
        dialogs().shown.clear();
        f->ButtonCrearPlantillaAnadir->Click();
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].text, Traducir("ERROR_Faltan_datos"));
        EXPECT_EQ(f->PagerPlantillas->ActivePage(), f->PaginaCreacionPlantilla);
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM PLANTILLAS"), "2");

    // At most 50 characters can be typed.
    f->PrepararCreacion();
    f->EditPlantillaCrearnombre->setFocus();
    // 45 characters and then ten digits make 55; the field stops at 50, so "01234" is the part of
    // the digits that fits.
    Type(std::string(45, 'x'));
    Type("0123456789");
    EXPECT_EQ(f->EditPlantillaCrearnombre->Text(), std::string(45, 'x') + "01234");
    f->EditPlantillaCrearnombre->SetText("Pan");
    ClickIcon(IconRow("icono_musica"));
    f->ButtonCrearPlantillaAnadir->Click();
    // A creation answers this word and not the new id, so the caller can tell it from an applied
    // template.
    EXPECT_EQ(f->Resultado, "CREACION_OK");
    EXPECT_FALSE(f->isVisible());
    // The data is the text passed to Open, stored as it came. The 36 is the length of the new
    // row's generated id.
    EXPECT_EQ(Rows("SELECT plant_nombre||'|'||plant_icono||'|'||plant_datos||'|'||sync_mod||'|'||length(_id) "
                   "FROM PLANTILLAS WHERE id_cuenta='ACC1'"),
              "Pan|icono_musica|1,5;.;Pan;.;CAT;.;0;.;1;.;;.;|0|36");
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM PLANTILLAS WHERE _id='OTHER'"), "1");
    EXPECT_EQ(Rows("SELECT sub_id_subir||'|'||sub_accion FROM A_SUBIR"), "OLD|ELIMINAR");
    EXPECT_EQ(shell.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");

    // Shown again: the list page, with the new template, and no answer.
    Open("MOVIMENTS");
    EXPECT_EQ(f->PagerPlantillas->ActivePage(), f->PaginaPlantillasDisponibles);
    // The CREACION_OK of the last showing must not be left over, or the caller would take a mere
    // look at the list for a creation.
    EXPECT_EQ(f->Resultado, "");
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(1, 1), "Pan");
}

TEST_F(Templates, ACreationThatIsNotStoredIsNoSuccess) {
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON PLANTILLAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    Open("MOVIMENTS", "x;.;");
    f->ButtonCrearPlantilla->Click();
    f->EditPlantillaCrearnombre->SetText("Pan");
    ClickIcon(IconRow("icono_carrito"));
    f->ButtonCrearPlantillaAnadir->Click();
    // The caller sees no success, and the user stays on the create page and can try again. The
    // ULT_INSERCION option is not set either, because nothing was stored.
    EXPECT_EQ(f->Resultado, "");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->PagerPlantillas->ActivePage(), f->PaginaCreacionPlantilla);
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "0");
}

TEST_F(Templates, Screenshots) {
    Add("T-1", kCuenta, "MOVIMENTS", "Weekly shopping", "icono_carrito");
    Add("T-2", kCuenta, "MOVIMENTS", "Cinema with friends", "icono_cine");
    Add("T-3", kCuenta, "MOVIMENTS", "Doctor", "icono_medico");
    Add("T-4", kCuenta, "MOVIMENTS", "Music lessons", "icono_musica");
    // Saving does not create directories, so the target has to exist before the first picture is
    // written.
    QDir().mkpath(SCREENSHOT_DIR);
    Open("MOVIMENTS");
    // Sorted by name, row 2 is "Doctor"; the selected row shows its highlight in the picture.
    grid->SelectRow(2);
    Shell::Pump(50);
    QPixmap shot = f->grab();
    // A grabbed picture is measured in device pixels, so this size holds at a display scale of 1.
    EXPECT_EQ(shot.size(), QSize(630, 570));
    ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/templates-dialog.png", "PNG"));

    f->ButtonCrearPlantilla->Click();
    f->EditPlantillaCrearnombre->SetText("Rent");
    Shell::Pump(50);
    ClickIcon(IconRow("icono_musica"));
    Shell::Pump(50);
    shot = f->grab();
    ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/templates-dialog-create.png", "PNG"));
}
