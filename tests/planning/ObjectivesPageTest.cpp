// The objectives page on the real window: the editor adding, editing and
// deleting objectives with their link rows, queue entries and data-changed
// mark as one change, its filters, calculator and refused amounts.
#include <QDir>

#include "movements/Formcalculadora.h"
#include "planning/MainFormObjectives.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "tests/planning/PlanningFixture.h"

using V = std::vector<std::string>;

namespace {

// Today is 7 March 2026 (the pinned clock).
class ObjectivesPage : public FilterEditorShell {
protected:
    // Ends with the click that opens the objectives page, so each test starts on the summary with
    // account A in use.
    void SetUp() override {
        FilterEditorShell::SetUp();
        Category("PAY", "A", "Salary", 1, false, "icono_dinero");
        Open("A");
        grid = MainForm->GridObjetivosResumen;
        MainForm->ButtonOperacionesObjetivos->Click();
    }
    std::string Active() const { return ActiveName(MainForm->PagerObjetivos); }
    // Leaves the dates and filters at their defaults: 90 days from today, every category and the
    // account in use. A failed ASSERT in here leaves only this helper, and the calling test goes
    // on.
    void New(const std::string& nombre, const std::string& cantidad) {
        MainForm->BotonObjetivosAnadir->Click();
        ASSERT_EQ(Active(), "PaginaObjetivosAnadirEditar");
        MainForm->EditOpObjNombre->SetText(nombre);
        MainForm->EditOpObjCantidad->SetText(cantidad);
    }
    // Takes the grid's row, where 0 is the header and the first objective is 1.
    void Edit(int fila) {
        grid->SelectRow(fila);
        MainForm->BotonObjetivosEditar->Click();
        ASSERT_EQ(Active(), "PaginaObjetivosAnadirEditar");
    }
    // Gives each link as category@account, for example "PAY@A". A single "-1" stands for every
    // category.
    V CategoryLinks() const {
        return Column("SELECT id_filtr_obj_cat_categoria||'@'||id_cuenta FROM REL_OBJ_FILTR_CAT ORDER BY 1");
    }
    V AccountLinks() const { return Column("SELECT id_cuenta FROM REL_OBJ_FILTR_CUE ORDER BY 1"); }
    // The ids come in no particular order, so they suit counting and looking up but not comparing
    // whole lists.
    V LinkIds() const {
        return Column("SELECT _id FROM REL_OBJ_FILTR_CAT UNION ALL SELECT _id FROM REL_OBJ_FILTR_CUE");
    }
    platform::TAdvStringGrid* grid = nullptr;
};

}  // namespace

TEST_F(ObjectivesPage, ANewObjectiveWithEveryCategoryAndTheAccountInUse) {
    MainForm->BotonObjetivosAnadir->Click();
    ASSERT_EQ(Active(), "PaginaObjetivosAnadirEditar");
    EXPECT_EQ(MainForm->DTOpObjAnadirFechaIni->Date(), platform::EncodeDate(2026, 3, 7));
    // The default end is 90 days after the start: 24 days to the end of March, 30 of April, 31 of
    // May and 5 of June.
    EXPECT_EQ(MainForm->DTOpObjAnadirFechaFin->Date(), platform::EncodeDate(2026, 6, 5));
    // The two filters start differently: categories empty, which means all of them, but accounts
    // limited to the one in use.
    EXPECT_EQ(MainForm->FiltroCatObjetivos, "");
    EXPECT_EQ(MainForm->FiltroCuentasObjetivos, "A");
    EXPECT_EQ(MainForm->GridObjFiltroCats->Cell(0, 0), "All categories");
    // The account grid has a header, so its first account is in row 1, while the category grid
    // starts at row 0.
    EXPECT_EQ(MainForm->GridObjFiltroCue->Cell(0, 1), "Casa");
    EXPECT_EQ(MainForm->LabelOpObjMoneda->Caption(), "EUR");
    EXPECT_EQ(MainForm->LabelOpObjetivosAnadirInfo->Caption(), "");

    // The apostrophe would end the SQL text early if the name were written without escaping. It is
    // checked again in the stored row below.
    MainForm->EditOpObjNombre->SetText("Tom's bike");
    // The calculator's result lands in the amount, never in the name.
    shell.app.dialogs.modalResults.push_back(platform::mrOk);
    // The answer and the result have to be in place before the click, because the dialog is run
    // and read within it.
    FormCalculadora->Resultado = "1500,5";
    MainForm->BotonOpObjCalculadora->Click();
    EXPECT_EQ(MainForm->EditOpObjCantidad->Text(), "1500,5");
    EXPECT_EQ(MainForm->EditOpObjNombre->Text(), "Tom's bike");
    // Choosing every category shows the all-row; going back keeps what there is.
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCats, "FOOD");
    EXPECT_EQ(MainForm->GridObjFiltroCats->Cell(2, 0), "Food");
    // The all-key is not kept as such: the editor turns it into the empty filter.
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCats, "TODOS_QZV");
    EXPECT_EQ(MainForm->FiltroCatObjetivos, "");
    EXPECT_EQ(MainForm->GridObjFiltroCats->Cell(0, 0), "All categories");
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCue, "A,B");
    // For this dialog an empty answer means going back, not choosing everything, so "A,B" must
    // survive it.
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCue, "");
    EXPECT_EQ(MainForm->FiltroCuentasObjetivos, "A,B");
    EXPECT_EQ(MainForm->GridObjFiltroCue->RowCount(), 3);

    MainForm->ButtonOpObjAnadirValidar->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Active(), "PaginaObjetivosResumen");
    // The amount typed with a comma is stored with a point, the dates as year-month-day, and the
    // category text stays empty because no category was singled out.
    EXPECT_EQ(Scalar("SELECT obj_nombre||'|'||obj_cant_objetivo||'|'||obj_avisar||'|'||obj_avisar_porcentaje||'|'||"
                     "obj_fecha_inicial||'|'||obj_fecha_final||'|'||obj_categorias_texto||'|'||obj_cuentas_texto||'|'||"
                     "id_cuenta||'|'||obj_estado||'|'||sync_mod FROM OBJETIVOS"),
              "Tom's bike|1500.5|0|100|2026-03-07|2026-06-05||A,B|A|0|0");
    // Although two accounts are chosen there is one category row, and it carries A, the account
    // the objective belongs to.
    EXPECT_EQ(CategoryLinks(), V{"-1@A"});
    EXPECT_EQ(AccountLinks(), (V{"A", "B"}));
    EXPECT_EQ(Mark(), "POR_HACER");
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 1), "Tom's bike\n07/03/2026\n05/06/2026");
}

// A missing name and an unreadable amount give the same message. An amount may have one decimal
// separator, so "1.234,5" and "1,2,3" are refused, as are a letter and a minus sign.
TEST_F(ObjectivesPage, MissingOrMalformedDataIsRefused) {
    for (auto [nombre, cantidad] : std::vector<std::pair<std::string, std::string>>{
             {"", "100"}, {"x", ""}, {"x", "1.234,5"}, {"x", "12a"}, {"x", "-5"}, {"x", "1,2,3"}}) {
        SCOPED_TRACE(nombre + " " + cantidad);
        // The shown boxes pile up over the loop, so they are emptied for each case to compare with
        // exactly one message.
        shell.app.dialogs.shown.clear();
        New(nombre, cantidad);
        MainForm->ButtonOpObjAnadirValidar->Click();
        EXPECT_EQ(Boxes(), V{"Some required data is missing."});
        EXPECT_EQ(Active(), "PaginaObjetivosAnadirEditar");
        // The refused text stays in the field, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(MainForm->EditOpObjCantidad->Text(), cantidad);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OBJETIVOS"), "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_OBJ_FILTR_CUE"), "0");
        EXPECT_EQ(Mark(), "<none>");
    }
    // The amount takes the movement page's key filter.
    New("y", "");
    // Type goes through the key filter, which drops the letters and the minus. SetText in the loop
    // above goes round it, which is how malformed amounts reach the check on saving.
    Type(MainForm->EditOpObjCantidad, "1a2.5-e");
    EXPECT_EQ(MainForm->EditOpObjCantidad->Text(), "12.5");
    // 12.5 over the default 90 days, times 30, is 4.17.
    EXPECT_EQ(MainForm->LabelOpObjetivosAnadirInfo->Caption(), "Saving needed per month: 4.17 EUR");
}

TEST_F(ObjectivesPage, EditingTwiceLeavesOneSetOfLinkRowsAndQueuesTheOldOnes) {
    New("car", "2000");
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCats, "FOOD,PAY");
    MainForm->ButtonOpObjAnadirValidar->Click();
    const std::string id = Scalar("SELECT _id FROM OBJETIVOS");
    const V viejas = LinkIds();
    // Two categories and the one default account.
    ASSERT_EQ(viejas.size(), 3u);

    Edit(1);
    EXPECT_EQ(MainForm->LabelOpObjAnadirIdSel->Caption(), id);
    EXPECT_EQ(MainForm->EditOpObjNombre->Text(), "car");
    // The stored amount as the locale shows it: saved again unchanged.
    EXPECT_EQ(MainForm->EditOpObjCantidad->Text(), "2000");
    EXPECT_EQ(MainForm->FiltroCatObjetivos, "FOOD,PAY");
    EXPECT_EQ(MainForm->GridObjFiltroCats->RowCount(), 2);
    // 2000 / 90 * 30 = 666.67, already worked out when the editor opens, before a key is pressed.
    EXPECT_EQ(MainForm->LabelOpObjetivosAnadirInfo->Caption(), "Saving needed per month: 666.67 EUR");
    MainForm->EditOpObjCantidad->SetText("2100.75");
    MainForm->DTOpObjAnadirFechaFin->SetDate(platform::EncodeDate(2026, 12, 31));
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCats, "PAY");
    MainForm->ButtonOpObjAnadirValidar->Click();
    EXPECT_EQ(Active(), "PaginaObjetivosResumen");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OBJETIVOS"), "1");
    EXPECT_EQ(Scalar("SELECT obj_cant_objetivo||'|'||obj_fecha_final||'|'||obj_categorias_texto FROM OBJETIVOS"),
              "2100.75|2026-12-31|PAY");
    EXPECT_EQ(CategoryLinks(), V{"PAY@A"});
    EXPECT_EQ(AccountLinks(), V{"A"});
    // A save replaces the links instead of comparing them, so the old PAY row is queued for
    // deletion too although PAY is still chosen.
    for (const auto& vieja : viejas)
        EXPECT_EQ(Scalar("SELECT sub_accion FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(vieja)), "ELIMINAR");

    // Saved again as it is: one set of rows, with new ids.
    const V segundas = LinkIds();
    Edit(1);
    MainForm->ButtonOpObjAnadirValidar->Click();
    EXPECT_EQ(CategoryLinks(), V{"PAY@A"});
    EXPECT_EQ(AccountLinks(), V{"A"});
    // None of the ids from before may be left, which shows that even an unchanged save deletes the
    // links and writes them again.
    for (const auto& nueva : LinkIds()) EXPECT_EQ(std::count(segundas.begin(), segundas.end(), nueva), 0);
}

// A second objective is kept beside the deleted one, to show that only the chosen record and its
// own links go.
TEST_F(ObjectivesPage, DeletingAnObjectiveAsksFirstAndRemovesItsLinks) {
    New("trip", "800");
    MainForm->ButtonOpObjAnadirValidar->Click();
    New("other", "50");
    MainForm->ButtonOpObjAnadirValidar->Click();
    const std::string id = Scalar("SELECT _id FROM OBJETIVOS WHERE obj_nombre='trip'");
    const V enlaces = Column("SELECT _id FROM REL_OBJ_FILTR_CAT WHERE id_filtr_cat_objetivos=" + TextoSQL(id) +
                             " UNION ALL SELECT _id FROM REL_OBJ_FILTR_CUE WHERE id_filtr_cu_objetivos=" + TextoSQL(id));
    // One account link and the single "-1" row that stands for every category.
    ASSERT_EQ(enlaces.size(), 2u);
    // Looks the row up by id, because the grid is sorted: both objectives end on the same day, so
    // "other" comes before "trip" by name although it was added later.
    int fila = 1;
    for (; fila < grid->RowCount(); ++fila)
        if (grid->Cell(MainFormObjectives::kColObjId, fila) == id) break;
    Edit(fila);
    EXPECT_FALSE(MainForm->ButtonOpObjAnadirBorrar->isHidden());
    // Answers are queued before the click that asks the question. After a No both objectives must
    // still be there.
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::No);
    MainForm->ButtonOpObjAnadirBorrar->Click();
    EXPECT_EQ(Boxes(), V{"Do you want to delete the selected item?"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OBJETIVOS"), "2");

    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    MainForm->ButtonOpObjAnadirBorrar->Click();
    EXPECT_EQ(Active(), "PaginaObjetivosResumen");
    EXPECT_EQ(Column("SELECT obj_nombre FROM OBJETIVOS"), V{"other"});
    EXPECT_EQ(Scalar("SELECT sub_taula FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(id)), "OBJETIVOS");
    // Each link is queued once, as a second entry would ask for the same deletion twice.
    for (const auto& e : enlaces)
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(e)), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_OBJ_FILTR_CAT"), "1");
    ASSERT_EQ(grid->RowCount(), 2);

    // A new objective has nothing to delete, and no Delete button; the
    // header row nothing to edit.
    shell.app.dialogs.shown.clear();
    MainForm->BotonObjetivosAnadir->Click();
    EXPECT_TRUE(MainForm->ButtonOpObjAnadirBorrar->isHidden());
    // Click still runs the handler of the hidden button, so the handler itself has to do nothing,
    // not even ask, when no stored objective is open.
    MainForm->ButtonOpObjAnadirBorrar->Click();
    EXPECT_TRUE(Boxes().empty());
    MainForm->ButtonOpObjAnadirVolver->Click();
    grid->SelectRow(0);
    // The double click with the header selected must leave the summary open and not start the
    // editor on a row without an id.
    MainForm->GridObjetivosResumenDblClick(grid);
    EXPECT_EQ(Active(), "PaginaObjetivosResumen");
}

TEST_F(ObjectivesPage, ASaveOrDeletionThatFailsHalfwayStoresNothing) {
    // The failure comes after the record has been inserted, since its links need its id. The empty
    // table below therefore shows a rollback and not a save that never began.
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON REL_OBJ_FILTR_CAT BEGIN SELECT RAISE(ABORT,'refused'); END");
    New("car", "10");
    MainForm->ButtonOpObjAnadirValidar->Click();
    EXPECT_EQ(Boxes(), V{"Something went wrong. Please try again."});
    EXPECT_EQ(Active(), "PaginaObjetivosAnadirEditar");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OBJETIVOS"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_OBJ_FILTR_CUE"), "0");
    EXPECT_EQ(Mark(), "<none>");
    shell.Exec("DROP TRIGGER refuse");
    // The editor stayed open with its data after the failure, so pressing the button again is
    // enough to save it.
    MainForm->ButtonOpObjAnadirValidar->Click();
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM OBJETIVOS"), "1");

    // Without its queue entry the objective stays, its links too.
    shell.Exec("CREATE TRIGGER noqueue BEFORE INSERT ON A_SUBIR WHEN NEW.sub_taula='OBJETIVOS' BEGIN "
               "SELECT RAISE(ABORT,'refused'); END");
    shell.app.dialogs.shown.clear();
    Edit(1);
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    MainForm->ButtonOpObjAnadirBorrar->Click();
    // The last box is checked because the question whether to delete comes before it.
    EXPECT_EQ(Boxes().back(), "Something went wrong. Please try again.");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OBJETIVOS"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_OBJ_FILTR_CAT"), "1");
    // The deletion had queued its links before the objective's entry was refused, and those
    // entries must be undone with the rest.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
}

TEST_F(ObjectivesPage, EditorScreenshot) {
    shell.Exec("UPDATE COMPTES SET moneda='€' WHERE _id='A'");
    // The currency was changed straight in the table, so the account is opened again for the
    // window to pick it up.
    Open("A");
    MainForm->ButtonOperacionesObjetivos->Click();
    New("Summer holidays in Portugal", "2400");
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCats, "FOOD,PAY");
    AnswerFilter(MainForm->ButtonObjAnadirFiltroCue, "A,B");
    MainForm->DTOpObjAnadirFechaFin->SetDate(platform::EncodeDate(2026, 12, 31));
    // Saved and opened again, so the picture shows the editor filled from the stored record and
    // not from what was typed.
    MainForm->ButtonOpObjAnadirValidar->Click();
    Edit(1);
    EXPECT_EQ(MainForm->EditOpObjNombre->Text(), "Summer holidays in Portugal");
    EXPECT_EQ(MainForm->GridObjFiltroCats->RowCount(), 2);
    EXPECT_EQ(MainForm->GridObjFiltroCue->RowCount(), 3);
    MainForm->resize(1030, 740);
    // Lets the window handle the resize and repaint before it is grabbed.
    Shell::Pump(50);
    // Saving the picture does not create missing folders, so the folder is made first.
    QDir().mkpath(SCREENSHOT_DIR);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/objective-editor.png", "PNG"));
}
