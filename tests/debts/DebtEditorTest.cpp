// The debt form on the real page: a new debt prepared and saved with its
// repetition, a stored one loaded and saved again (the expiry taken away
// clears it, the repetition switched both ways), the checks before anything
// is written, each save and deletion one change, the deletion with payments
// and repetition, templates, the calculator, the small handlers; and the
// picture of the form.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <algorithm>
#include <QPixmap>

#include "movements/Formcalculadora.h"
#include "movements/Formplantillas.h"
#include "platform/os/DateTime.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "tests/debts/DebtsShell.h"

namespace {

using platform::BoxAnswer;
using platform::EncodeDate;
using V = std::vector<std::string>;

// Works the form through the buttons and fields a user touches and reads the outcome back from the
// database with plain SQL, so a test checks what was stored and not only what is shown. The static
// helpers act on the global MainForm alone; everything that queries goes through the instance's
// shell.
struct Editor : DebtsShell {
    Editor() { Open(); }
    // A new debt's form, filled as the user would: I owe (0) or owed to me (1).
    void New(int tipo, const std::string& persona, const std::string& cantidad, const std::string& categoria = "CAT-2",
             int prioridad = 0, const std::string& notas = "") const {
        // The click has to come first: it empties every field and picks the defaults, so values
        // set before it would be lost.
        MainForm->ButtonOpDeudasAnadir->Click();
        MainForm->CBOpDeudasAnadirTipoDeuda->SetItemIndex(tipo);
        MainForm->EditOpDeudasPersonaEntidad->SetText(persona);
        MainForm->EditDeudasAnadirCantidad->SetText(cantidad);
        Category(categoria);
        // The indexes 0, 1 and 2 are HIGH, MEDIUM and LOW. The default 0 replaces the MEDIUM that
        // the form picks by itself, which is why debts made here without a priority are stored
        // with de_prioridad 10.
        MainForm->CBOpDeudasAnadirPrioridad->SetItemIndex(prioridad);
        MainForm->EditMenuDeudasAnadirNotas->SetText(notas);
    }
    static void Category(const std::string& id) {
        // The id list runs parallel to the picker's entries, so the place of an id is also the
        // index of its entry. An empty id is let through on purpose: it leaves no category chosen,
        // as the refusal test needs.
        const int i = MainForm->IdsCategoriasDeudas->IndexOf(id);
        EXPECT_TRUE(id.empty() || i >= 0) << id << " is not offered";
        MainForm->CBMenuDeudasAnadirCategoria->SetItemIndex(i);
    }
    static void Expires(int ano, int mes, int dia, bool avisar) {
        // Clicked and not just set checked, because only a click emits the clicked signal a form
        // handler may wait for.
        MainForm->RadioOpDeudasAnadirConFechaExp->click();
        MainForm->DTPickerDeudasAnadirFechaExpiracion->SetDate(EncodeDate(ano, mes, dia));
        MainForm->CheckBoxOpDeudasAnadirEnviarNotificacion->SetChecked(avisar);
    }
    // Unit 0 to 3 is Day, Week, Month, Year. The day is set last because the handlers of the count
    // and the unit work out a next repetition of their own, which could replace a day set earlier.
    static void Repeats(const std::string& cada, int unidad, int ano, int mes, int dia) {
        MainForm->ButtonMenuDeudasAnadirRepSi->click();
        MainForm->EditMenuDeudasRepSeRepite->SetText(cada);
        MainForm->CBMenuDeudasSeRepiteIntervalo->SetItemIndex(unidad);
        MainForm->DTMenuDeudasSeRepiteProximaRep->SetDate(EncodeDate(ano, mes, dia));
    }
    static void Save() { MainForm->ButtonOpDeudasAnadirValidar->Click(); }
    // Opens the stored debt of that id from the summary.
    void Edit(const std::string& id) const {
        // Goes back to the summary first, since the debt to edit is the row selected in its grid.
        MainForm->ButtonOpDeudasAnadirAtras->Click();
        auto* g = Grid();
        // Row 0 is the heading, so the search starts at 1. When no row has the id, the selection
        // stays where it was and the check on the caption below reports it.
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cell(kColDeudaId, r) == id) g->SelectRow(r);
        MainForm->ButtonOpDeudasEditar->Click();
        // This label carries the id of the debt being edited and is empty for a new one, so it
        // shows that the form opened the intended row.
        EXPECT_EQ(MainForm->LabelMenuDeudasAnadirIdSel->Caption(), id);
    }
    // The columns go into the SELECT as they are, so one joined expression such as kColumnas
    // brings several columns back as one text.
    std::string Row(const std::string& id, const std::string& columnas) const {
        return shell.Scalar("SELECT " + columnas + " FROM DEUDAS WHERE _id=" + TextoSQL(id));
    }
    // The text follows FROM directly, so it may carry its own condition, as in "OPCIONS WHERE
    // op_tipus='ULT_INSERCION'".
    int Count(const std::string& sql) const { return std::stoi(shell.Scalar("SELECT COUNT(*) FROM " + sql)); }
    // Meant for a table with a single debt: nothing orders or filters the rows, so with two of
    // them it is not fixed which id comes back.
    std::string OnlyDebt() const { return shell.Scalar("SELECT _id FROM DEUDAS"); }
    // The texts of all boxes since the start of the test or the last clear. A test with several
    // steps therefore clears the list or looks only at its last entry.
    V Shown() const {
        V out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    // One "table|id|action" text for each waiting entry. The fixed order lets a test compare the
    // whole queue, so an unexpected extra entry fails it too.
    V Queue() const {
        return shell.Column("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion FROM A_SUBIR ORDER BY sub_taula,sub_id_subir");
    }
};

// In SQL, joining with || gives NULL as soon as one part is NULL. The expiry can be NULL, so it
// passes through quote(), which turns it into the word NULL; quoted text keeps its apostrophes, so
// '' and NULL stay apart.
const char* const kColumnas =
    "de_tipo||'|'||de_deutor||'|'||de_cantidad||'|'||de_prioridad||'|'||quote(de_fecha_expiracion)||'|'||de_notificar||"
    "'|'||quote(de_notificados)||'|'||de_notas||'|'||de_categoria||'|'||de_fecha||'|'||id_cuenta||'|'||sync_mod";

}  // namespace

TEST(DebtEditor, AddPreparesAnEmptyForm) {
    Editor e;
    MainForm->ButtonOpDeudasAnadir->Click();
    auto* m = MainForm;
    EXPECT_EQ(m->PagerOpDeudas->ActivePage(), m->PaginaOpDeudasAnadirDeuda);
    EXPECT_EQ(m->LabelMenuDeudasAnadirIdSel->Caption(), "");
    EXPECT_EQ(m->CBOpDeudasAnadirTipoDeuda->Items(), (V{"I owe", "Owed to me"}));
    EXPECT_EQ(m->CBOpDeudasAnadirTipoDeuda->ItemIndex(), 0);
    EXPECT_EQ(m->CBOpDeudasAnadirPrioridad->Items(), (V{"HIGH", "MEDIUM", "LOW"}));
    EXPECT_EQ(m->CBOpDeudasAnadirPrioridad->ItemIndex(), 1);
    EXPECT_EQ(m->CBMenuDeudasSeRepiteIntervalo->Items(), (V{"Day", "Week", "Month", "Year"}));
    EXPECT_EQ(m->CBMenuDeudasSeRepiteIntervalo->ItemIndex(), 0);
    // The ids and the picker's entries must agree in number, because an index found in one is used
    // in the other.
    EXPECT_EQ(m->IdsCategoriasDeudas->Count(), 2);
    EXPECT_EQ(m->CBMenuDeudasAnadirCategoria->Count(), 2);
    EXPECT_TRUE(m->RadioOpDeudasAnadirSinFechaExp->Checked());
    EXPECT_TRUE(m->DTPickerDeudasAnadirFechaExpiracion->isHidden());
    EXPECT_TRUE(m->CheckBoxOpDeudasAnadirEnviarNotificacion->isHidden());
    // The warning box is checked even while hidden, so its state alone must not decide what is
    // saved: a debt without expiry is stored with de_notificar 0 all the same.
    EXPECT_TRUE(m->CheckBoxOpDeudasAnadirEnviarNotificacion->Checked());
    EXPECT_TRUE(m->ButtonMenuDeudasAnadirRepNo->Checked());
    EXPECT_TRUE(m->GroupBoxOpDeudasAnadirRepeticion->isHidden());
    EXPECT_EQ(m->EditMenuDeudasRepSeRepite->Text(), "1");
    // Today is 2026-03-07 in these tests. The next repetition is today plus the preset count of 1
    // and unit Day, so 2026-03-08.
    EXPECT_EQ(m->DTPickerDeudaFecha->Date(), EncodeDate(2026, 3, 7));
    EXPECT_EQ(m->DTMenuDeudasSeRepiteProximaRep->Date(), EncodeDate(2026, 3, 8));
    EXPECT_TRUE(m->GroupBoxDeudasPagos->isHidden());
    EXPECT_TRUE(m->ButtonOpDeudasAnadirEliminar->isHidden());
    for (auto* t : {m->EditOpDeudasPersonaEntidad, m->EditDeudasAnadirCantidad, m->EditMenuDeudasAnadirNotas})
        EXPECT_EQ(t->Text(), "");
}

TEST(DebtEditor, SavesANewDebtWithItsRepetitionAndMarksABackup) {
    Editor e;
    // The mark is removed first, so the POR_HACER found after the save can only have been written
    // by that save.
    e.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    // The apostrophe in the name breaks any statement that does not quote its text, and the comma
    // in 12,5 has to reach the database as 12.5.
    e.New(1, "L'Agulla", "12,5", "CAT-2", 0, "for the trip");
    Editor::Expires(2026, 3, 10, true);
    Editor::Repeats("2", 2, 2026, 4, 7);
    Editor::Save();
    EXPECT_EQ(e.Shown(), V{});
    const std::string id = e.OnlyDebt();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(e.Row(id, kColumnas), "1|L'Agulla|12.5|10|'2026-03-10'|1|'1,1,0,0'|for the trip|CAT-2|2026-03-07|ACC|0");
    const std::string rep = e.Row(id, "de_id_repeticion");
    // Unit 2 is Month. Two months from 2026-03-07 would be 2026-05-07, so the stored 2026-04-07
    // shows that the day picked in the form is kept and not worked out again on saving.
    EXPECT_EQ(e.shell.Scalar("SELECT rep_valor||'|'||rep_periodo||'|'||rep_proxima_rep||'|'||rep_tipo||'|'||id_cuenta "
                             "FROM REPETICIONES WHERE _id=" + TextoSQL(rep)),
              "2.0|2|2026-04-07|1|ACC");
    EXPECT_EQ(e.shell.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
    // Back on the refreshed summary, the window enabled again.
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasResumen);
    ASSERT_FALSE(Editor::Rows().empty());
    EXPECT_EQ(Editor::Rows().front(), "L'Agulla | 12.50 €");
    EXPECT_TRUE(MainForm->isEnabled());

    // Without expiry, warning or repetition.
    e.New(0, "Bea", "3");
    Editor::Save();
    const std::string bea = e.shell.Scalar("SELECT _id FROM DEUDAS WHERE de_deutor='Bea'");
    // Without an expiry the day is NULL, the warning 0 although its hidden box is checked, and
    // de_notificados an empty text. The amount typed as 3 reads back as 3.0 because it is stored
    // as a real number.
    EXPECT_EQ(e.Row(bea, kColumnas), "0|Bea|3.0|10|NULL|0|''||CAT-2|2026-03-07|ACC|0");
    // A debt without repetition holds -1 here, not NULL or an empty text. The single row counted
    // next is the one made for the first debt.
    EXPECT_EQ(e.Row(bea, "de_id_repeticion"), "-1");
    EXPECT_EQ(e.Count("REPETICIONES"), 1);
}

TEST(DebtEditor, EditingLoadsTheDebtAndSavingAgainClearsATakenAwayExpiry) {
    Editor e;
    e.New(1, "Ana", "100", "CAT-2", 1, "note");
    Editor::Expires(2026, 3, 20, true);
    Editor::Save();
    const std::string id = e.OnlyDebt();
    // Sets values the form would not write itself: a priority between its steps, a day with a
    // time, and sync_mod 1, so that the 0 after the next save is known to come from that save.
    e.shell.Exec("UPDATE DEUDAS SET de_prioridad=7,sync_mod=1,de_fecha='2026-02-01 08:00:00'");

    e.Edit(id);
    auto* m = MainForm;
    EXPECT_EQ(m->PagerOpDeudas->ActivePage(), m->PaginaOpDeudasAnadirDeuda);
    EXPECT_EQ(m->CBOpDeudasAnadirTipoDeuda->ItemIndex(), 1);
    EXPECT_EQ(m->EditOpDeudasPersonaEntidad->Text(), "Ana");
    EXPECT_EQ(m->EditDeudasAnadirCantidad->Text(), "100");
    EXPECT_EQ(m->EditMenuDeudasAnadirNotas->Text(), "note");
    EXPECT_EQ(m->CBMenuDeudasAnadirCategoria->ItemIndex(), m->IdsCategoriasDeudas->IndexOf("CAT-2"));
    EXPECT_EQ(m->CBOpDeudasAnadirPrioridad->ItemIndex(), 0);  // 7 loads as high
    EXPECT_TRUE(m->RadioOpDeudasAnadirConFechaExp->Checked());
    EXPECT_FALSE(m->DTPickerDeudasAnadirFechaExpiracion->isHidden());
    EXPECT_EQ(m->DTPickerDeudasAnadirFechaExpiracion->Date(), EncodeDate(2026, 3, 20));
    EXPECT_TRUE(m->CheckBoxOpDeudasAnadirEnviarNotificacion->Checked());
    EXPECT_EQ(m->DTPickerDeudaFecha->Date(), EncodeDate(2026, 2, 1));
    EXPECT_TRUE(m->ButtonMenuDeudasAnadirRepNo->Checked());
    EXPECT_FALSE(m->GroupBoxDeudasPagos->isHidden());
    EXPECT_FALSE(m->ButtonOpDeudasAnadirEliminar->isHidden());
    EXPECT_EQ(m->LabelDeudasEditarNPagos->Caption(), "0");
    EXPECT_EQ(m->ButtonDeudasAnadirVerPagos->Caption(), "Add payment");

    // The expiry taken away: cleared, the warning off; the day of the debt
    // is never rewritten.
    m->RadioOpDeudasAnadirSinFechaExp->click();
    m->EditDeudasAnadirCantidad->SetText("120,5");
    Editor::Save();
    // The priority 7 was loaded as HIGH and is saved as 10, so opening and saving a debt evens out
    // such values. The time 08:00:00 survives although the picker shows only the day, and
    // de_notificados goes back to four zeros, not to the empty text of a new debt without expiry.
    EXPECT_EQ(e.Row(id, kColumnas), "1|Ana|120.5|10|NULL|0|'0,0,0,0'|note|CAT-2|2026-02-01 08:00:00|ACC|0");

    // A priority of 2 loads as low; with a payment the button edits payments.
    e.shell.Exec("UPDATE DEUDAS SET de_prioridad=2");
    e.shell.Exec("INSERT INTO DEUDA_PAGOS(_id,id_cuenta,de_pag_fecha,de_pag_cantidad,id_deuda) VALUES('P1','ACC',"
                 "'2026-03-01',20," + TextoSQL(id) + ")");
    e.Edit(id);
    EXPECT_EQ(m->CBOpDeudasAnadirPrioridad->ItemIndex(), 2);
    EXPECT_TRUE(m->RadioOpDeudasAnadirSinFechaExp->Checked());
    EXPECT_TRUE(m->DTPickerDeudasAnadirFechaExpiracion->isHidden());
    EXPECT_EQ(m->LabelDeudasEditarNPagos->Caption(), "1");
    // The first number is the sum already paid, 20, and the second the whole amount of the debt,
    // 120.5; neither is what remains. The amounts appear without the two fixed decimals of the
    // summary.
    EXPECT_EQ(m->LabelDeudasEditarPorPagar->Caption(), "20 / 120.5 €");
    EXPECT_EQ(m->ButtonDeudasAnadirVerPagos->Caption(), "Edit payments");
}

TEST(DebtEditor, TheRepetitionFollowsYesAndNo) {
    Editor e;
    e.New(0, "Ana", "10");
    Editor::Save();
    const std::string id = e.OnlyDebt();
    EXPECT_EQ(e.Count("REPETICIONES"), 0);

    // No to yes: a repetition is made.
    e.Edit(id);
    Editor::Repeats("1", 1, 2026, 3, 14);
    Editor::Save();
    const std::string rep = e.Row(id, "de_id_repeticion");
    EXPECT_EQ(e.shell.Scalar("SELECT rep_valor||'|'||rep_periodo||'|'||rep_proxima_rep FROM REPETICIONES"),
              "1.0|1|2026-03-14");
    // Stops the test here if no repetition was made; otherwise the later comparison of ids could
    // hold with -1 on both sides.
    ASSERT_NE(rep, "-1");

    // Loaded with it; saved again with yes it is updated in place.
    e.Edit(id);
    EXPECT_TRUE(MainForm->ButtonMenuDeudasAnadirRepSi->Checked());
    EXPECT_FALSE(MainForm->GroupBoxOpDeudasAnadirRepeticion->isHidden());
    EXPECT_EQ(MainForm->EditMenuDeudasRepSeRepite->Text(), "1");
    EXPECT_EQ(MainForm->CBMenuDeudasSeRepiteIntervalo->ItemIndex(), 1);
    EXPECT_EQ(MainForm->DTMenuDeudasSeRepiteProximaRep->Date(), EncodeDate(2026, 3, 14));
    MainForm->EditMenuDeudasRepSeRepite->SetText("3");
    Editor::Save();
    // The same id before and after, with only the count changed from 1 to 3, tells an update from
    // a deletion followed by a new row.
    EXPECT_EQ(e.Row(id, "de_id_repeticion"), rep);
    EXPECT_EQ(e.shell.Scalar("SELECT _id||'|'||rep_valor FROM REPETICIONES"), rep + "|3.0");

    // Yes to no: the repetition goes and is queued, the debt names none.
    e.Edit(id);
    MainForm->ButtonMenuDeudasAnadirRepNo->click();
    EXPECT_TRUE(MainForm->GroupBoxOpDeudasAnadirRepeticion->isHidden());
    Editor::Save();
    EXPECT_EQ(e.Row(id, "de_id_repeticion"), "-1");
    EXPECT_EQ(e.Count("REPETICIONES"), 0);
    // The whole queue is this one entry, so neither making nor updating the repetition queued
    // anything; only a deletion has to be passed on by id.
    EXPECT_EQ(e.Queue(), V{"REPETICIONES|" + rep + "|ELIMINAR"});
}

TEST(DebtEditor, MissingOrMalformedDataIsRefusedBeforeAnythingIsWritten) {
    // An empty cada means the case has no repetition at all, while a blank one switches the
    // repetition on and leaves its count unfilled.
    struct Caso {
        const char* que;
        std::string persona, cantidad, categoria, cada;
    };
    const Caso casos[] = {
        {"blank person", "  ", "10", "CAT-1", ""},      {"blank amount", "Ana", " ", "CAT-1", ""},
        {"amount 1,2,3", "Ana", "1,2,3", "CAT-1", ""},  {"amount abc", "Ana", "abc", "CAT-1", ""},
        {"amount 1.5.", "Ana", "1.5.", "CAT-1", ""},    {"no category", "Ana", "10", "", ""},
        {"empty count", "Ana", "10", "CAT-1", " "},     {"count 0", "Ana", "10", "CAT-1", "0"},
        {"count x", "Ana", "10", "CAT-1", "2x"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A fresh window and database for each case, so the boxes and row counts below belong to
        // this case alone.
        Editor e;
        e.New(1, c.persona, c.cantidad, c.categoria);
        if (!c.cada.empty()) Editor::Repeats(c.cada, 0, 2026, 3, 8);
        Editor::Save();
        EXPECT_EQ(e.Shown(), V{"Some required data is missing."});
        EXPECT_EQ(e.Count("DEUDAS"), 0);
        EXPECT_EQ(e.Count("REPETICIONES"), 0);
        EXPECT_EQ(e.Count("OPCIONS WHERE op_tipus='ULT_INSERCION'"), 0);
        // After a refusal the form stays open and the window enabled, so the user can complete the
        // data and save again.
        EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirDeuda);
        EXPECT_TRUE(MainForm->isEnabled());
    }
}

TEST(DebtEditor, ASaveThatFailsLeavesNeitherTheDebtNorItsRepetition) {
    Editor e;
    // The trigger makes the database refuse the new row. ABORT undoes only the statement that
    // failed and leaves a surrounding transaction open, so a repetition written before it
    // disappears only if the save rolls back as a whole.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON DEUDAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    e.New(1, "Ana", "10");
    Editor::Repeats("1", 2, 2026, 4, 7);
    Editor::Save();
    EXPECT_EQ(e.Shown(), V{"Something went wrong. Please try again."});
    EXPECT_EQ(e.Count("DEUDAS"), 0);
    EXPECT_EQ(e.Count("REPETICIONES"), 0);
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirDeuda);
    EXPECT_EQ(MainForm->EditOpDeudasPersonaEntidad->Text(), "Ana");
    EXPECT_TRUE(MainForm->isEnabled());

    // A stored debt: its repetition made and its row refused go together.
    e.shell.Exec("DROP TRIGGER refuse");
    e.New(1, "Ana", "10");
    Editor::Save();
    const std::string id = e.OnlyDebt();
    e.Edit(id);
    // A stored debt is saved with an UPDATE, so this time the trigger watches that. It is created
    // after the debt was saved and opened, so it strikes only the save under test.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON DEUDAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    // The box of the first failure is still in the list and would spoil the exact comparison
    // below.
    e.shell.app.dialogs.shown.clear();
    Editor::Repeats("1", 2, 2026, 4, 7);
    Editor::Save();
    EXPECT_EQ(e.Shown(), V{"Something went wrong. Please try again."});
    EXPECT_EQ(e.Count("REPETICIONES"), 0);
    EXPECT_EQ(e.Row(id, "de_id_repeticion"), "-1");
}

TEST(DebtEditor, DeletingTakesThePaymentsAndTheRepetitionWithTheirQueueEntries) {
    Editor e;
    e.New(1, "Ana", "100");
    Editor::Repeats("1", 2, 2026, 4, 7);
    Editor::Save();
    const std::string id = e.OnlyDebt();
    const std::string rep = e.Row(id, "de_id_repeticion");
    // P1 and P2 belong to the debt, PX to another one; PX must outlive the deletion and never
    // enter the queue.
    e.shell.Exec("INSERT INTO DEUDA_PAGOS(_id,id_cuenta,de_pag_fecha,de_pag_cantidad,id_deuda) VALUES"
                 "('P1','ACC','2026-03-01',20," + TextoSQL(id) + "),('P2','ACC','2026-03-02',30," + TextoSQL(id) + "),"
                 "('PX','ACC','2026-03-02',30,'OTHER')");
    // Saving the debt has left a mark. It must go, because the trigger on OPCIONS further down
    // refuses only an INSERT and could miss a mark that is merely updated.
    e.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");

    // A new debt's form has nothing to delete.
    MainForm->ButtonOpDeudasAnadir->Click();
    // The button is hidden on a new debt's form, but Click reaches its handler anyway, which must
    // do nothing, not even ask.
    MainForm->ButtonOpDeudasAnadirEliminar->Click();
    EXPECT_EQ(e.Shown(), V{});

    e.Edit(id);
    e.shell.app.dialogs.answers = {BoxAnswer::No};
    MainForm->ButtonOpDeudasAnadirEliminar->Click();
    EXPECT_EQ(e.Shown(), V{"Do you want to delete this debt and its payments?"});
    EXPECT_EQ(e.Count("DEUDAS"), 1);

    // A refused row keeps everything: payments, repetition, no queue entry.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE DELETE ON DEUDAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    e.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpDeudasAnadirEliminar->Click();
    EXPECT_EQ(e.Count("DEUDAS"), 1);
    EXPECT_EQ(e.Count("DEUDA_PAGOS"), 3);
    EXPECT_EQ(e.Count("REPETICIONES"), 1);
    // The empty queue matters as much as the kept rows: an entry left behind would order the
    // deletion of data that still exists here.
    EXPECT_EQ(e.Queue(), V{});
    EXPECT_EQ(e.Shown().back(), "Something went wrong. Please try again.");

    e.shell.Exec("DROP TRIGGER refuse");

    // The data-changed mark belongs to the deletion: a mark that cannot be
    // stored keeps the debt, so no deletion ever lacks its mark.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON OPCIONS BEGIN SELECT RAISE(ABORT,'refused'); END");
    e.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpDeudasAnadirEliminar->Click();
    EXPECT_EQ(e.Count("DEUDAS"), 1);
    EXPECT_EQ(e.Count("DEUDA_PAGOS"), 3);
    EXPECT_EQ(e.Queue(), V{});
    EXPECT_EQ(e.Shown().back(), "Something went wrong. Please try again.");
    e.shell.Exec("DROP TRIGGER refuse");

    e.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpDeudasAnadirEliminar->Click();
    EXPECT_EQ(e.Count("DEUDAS"), 0);
    EXPECT_EQ(e.shell.Column("SELECT _id FROM DEUDA_PAGOS"), V{"PX"});
    EXPECT_EQ(e.Count("REPETICIONES"), 0);
    V cola = {"DEUDAS|" + id + "|ELIMINAR", "DEUDA_PAGOS|P1|ELIMINAR", "DEUDA_PAGOS|P2|ELIMINAR",
              "REPETICIONES|" + rep + "|ELIMINAR"};
    std::sort(cola.begin(), cola.end());
    // One entry for each deleted row: the debt, its two payments and its repetition. The
    // comparison is exact, so an entry for PX or a second one for the same row would fail it.
    EXPECT_EQ(e.Queue(), cola);
    EXPECT_EQ(e.Count("OPCIONS WHERE op_tipus='ULT_INSERCION'"), 1);
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasResumen);
}

TEST(DebtEditor, DeletingADoneCopyKeepsTheRepetitionOfTheOpenTemplate) {
    Editor e;
    e.shell.Exec("INSERT INTO REPETICIONES(_id,rep_valor,rep_periodo,rep_proxima_rep,rep_tipo,id_cuenta) "
                 "VALUES('R1',1,2,'2026-04-01',1,'ACC')");
    e.Debt("OLD", "Ana", 1, "10", "0", 5, "2026-02-01 10:00:00");
    e.Debt("NEW", "Ana", 1, "10", "0", 5, "2026-03-01 10:00:00");
    // Both debts now name R1, and only OLD is marked as done. Deleting OLD must leave R1 to NEW;
    // once NEW goes too, nothing uses R1 and it is removed. The order of the two deletions is
    // therefore part of the test.
    e.shell.Exec("UPDATE DEUDAS SET de_id_repeticion='R1'");
    e.shell.Exec("UPDATE DEUDAS SET de_repeticion_hecha=1 WHERE _id='OLD'");
    // Called directly, without the button, so no question is asked and no form has to be open.
    EXPECT_TRUE(MainForm->EliminarDeuda(MainForm->LiteQuery1, "OLD", "ACC"));
    EXPECT_EQ(e.Count("REPETICIONES"), 1);
    EXPECT_TRUE(MainForm->EliminarDeuda(MainForm->LiteQuery1, "NEW", "ACC"));
    EXPECT_EQ(e.Count("REPETICIONES"), 0);
}

TEST(DebtEditor, TemplatesKeepAndFillTheMainFields) {
    Editor e;
    e.New(1, "Ana", "12,5", "CAT-2", 2, "rent");
    auto& d = e.shell.app.dialogs;
    // The template window is not worked by hand: its result is set beforehand, and modalResults
    // says how it closes. CREACION_OK reports a new template, while other results are taken as the
    // id of the template to load.
    FormPlantillas->Resultado = "CREACION_OK";
    d.modalResults = {platform::mrOk};
    MainForm->ButtonOpDeudasAnadirPlantillas->Click();
    EXPECT_EQ(d.modalForms, V{"FormPlantillas"});
    EXPECT_EQ(FormPlantillas->Tipo, "DEUDAS");
    EXPECT_EQ(FormPlantillas->IdCuenta, "ACC");
    // Six parts, each closed by ";.;": type, person, amount as typed, category id, priority and
    // notes. The priority is kept as the fixed word BAJA although the picker shows LOW, so a
    // template does not depend on the language of the window.
    EXPECT_EQ(FormPlantillas->Datos, "1;.;Ana;.;12,5;.;CAT-2;.;BAJA;.;rent;.;");
    EXPECT_EQ(e.Shown(), V{"The template has been created."});

    e.shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_datos) VALUES"
                 "('T1','ACC','DEUDAS','Rent','0;.;Bea;.;700;.;CAT-1;.;ALTA;.;monthly;.;'),"
                 "('T2','ACC','DEUDAS','Short','1;.;Zoe;.;5;.;'),"
                 "('T3','ACC','MOVIMENTS','Other','1;.;Zoe;.;5;.;CAT-2;.;MEDIA;.;x;.;')");
    // Too few parts, or another kind's template: nothing changes.
    for (const char* id : {"T2", "T3", ""}) {
        // T2 has three parts instead of six, T3 is of the kind MOVIMENTS, and the empty id names
        // no template. Filling must not begin before these checks, or the form would end up half
        // changed.
        FormPlantillas->Resultado = id;
        d.modalResults = {platform::mrOk};
        MainForm->ButtonOpDeudasAnadirPlantillas->Click();
        EXPECT_EQ(MainForm->EditOpDeudasPersonaEntidad->Text(), "Ana") << id;
        EXPECT_EQ(MainForm->CBOpDeudasAnadirPrioridad->ItemIndex(), 2) << id;
    }
    FormPlantillas->Resultado = "T1";
    d.modalResults = {platform::mrOk};
    MainForm->ButtonOpDeudasAnadirPlantillas->Click();
    EXPECT_EQ(MainForm->CBOpDeudasAnadirTipoDeuda->ItemIndex(), 0);
    EXPECT_EQ(MainForm->EditOpDeudasPersonaEntidad->Text(), "Bea");
    EXPECT_EQ(MainForm->EditDeudasAnadirCantidad->Text(), "700");
    EXPECT_EQ(MainForm->CBMenuDeudasAnadirCategoria->ItemIndex(), MainForm->IdsCategoriasDeudas->IndexOf("CAT-1"));
    // ALTA, the stored word for the highest priority, selects index 0, in place of the 2 left from
    // the debt typed before.
    EXPECT_EQ(MainForm->CBOpDeudasAnadirPrioridad->ItemIndex(), 0);
    EXPECT_EQ(MainForm->EditMenuDeudasAnadirNotas->Text(), "monthly");
    EXPECT_EQ(e.Count("ERRORES"), 0);
}

TEST(DebtEditor, TheCalculatorFillsTheAmountsItIsAskedFor) {
    Editor e;
    e.Debt("D1", "Ana", 1, "100");
    MainForm->ButtonOpDeudasAnadir->Click();
    MainForm->EditDeudasAnadirCantidad->SetText("typed");
    MainForm->EditDeudasAnadirPagoCantidad->SetText("typed");
    auto& d = e.shell.app.dialogs;
    struct Caso {
        platform::TButton* boton;
        platform::TEdit* cantidad;
    };
    for (const Caso& c : {Caso{MainForm->BotonDeudasAnadirCalculadora, MainForm->EditDeudasAnadirCantidad},
                          Caso{MainForm->ButtonDeudasAnadirPagoCalc, MainForm->EditDeudasAnadirPagoCantidad}}) {
        SCOPED_TRACE(c.boton->objectName().toStdString());
        // An entry left from an earlier use must be cleared by the handler before the calculator
        // opens, or it would turn up in the next amount.
        FormCalculadora->Entrada = "left over";
        FormCalculadora->Resultado = "";
        // A cancelled calculator must leave the typed amount alone; only mrOk carries Resultado
        // over.
        d.modalResults = {platform::mrCancel};
        c.boton->Click();
        EXPECT_EQ(FormCalculadora->Entrada, "");
        EXPECT_EQ(c.cantidad->Text(), "typed");
        FormCalculadora->Resultado = "12,5";
        d.modalResults = {platform::mrOk};
        c.boton->Click();
        EXPECT_EQ(c.cantidad->Text(), "12,5");
    }
    // Two buttons, each opened once to cancel and once to accept, make four openings.
    EXPECT_EQ(d.modalForms, (V{"FormCalculadora", "FormCalculadora", "FormCalculadora", "FormCalculadora"}));
}

TEST(DebtEditor, SmallHandlers) {
    Editor e;
    MainForm->ButtonOpDeudasAnadir->Click();
    auto* m = MainForm;
    // The expiry radios show the day and the warning box; the repetition
    // radios its group.
    m->RadioOpDeudasAnadirConFechaExp->click();
    EXPECT_FALSE(m->DTPickerDeudasAnadirFechaExpiracion->isHidden());
    EXPECT_FALSE(m->CheckBoxOpDeudasAnadirEnviarNotificacion->isHidden());
    m->RadioOpDeudasAnadirSinFechaExp->click();
    EXPECT_TRUE(m->DTPickerDeudasAnadirFechaExpiracion->isHidden());
    m->ButtonMenuDeudasAnadirRepSi->click();
    EXPECT_FALSE(m->GroupBoxOpDeudasAnadirRepeticion->isHidden());

    // The next repetition follows the count and the unit, but not while a
    // debt is being loaded.
    m->EditMenuDeudasRepSeRepite->SetText("2");
    // Setting the text does not release a key, so the handler is called by hand. Two days after
    // 2026-03-07 is 2026-03-09, and with the unit Week below two weeks give 2026-03-21.
    m->EditMenuDeudasRepSeRepiteKeyUp(m->EditMenuDeudasRepSeRepite);
    EXPECT_EQ(m->DTMenuDeudasSeRepiteProximaRep->Date(), EncodeDate(2026, 3, 9));
    m->CBMenuDeudasSeRepiteIntervalo->SetItemIndex(1);
    m->CBMenuDeudasSeRepiteIntervaloChange(m->CBMenuDeudasSeRepiteIntervalo);
    EXPECT_EQ(m->DTMenuDeudasSeRepiteProximaRep->Date(), EncodeDate(2026, 3, 21));
    // Loading fills the count and the unit too, and without this flag their handlers would replace
    // the stored day. With it set, the change to Month leaves 2026-03-21 and does not give
    // 2026-05-07.
    m->CargandoDeuda = true;
    m->CBMenuDeudasSeRepiteIntervalo->SetItemIndex(2);
    m->CBMenuDeudasSeRepiteIntervaloChange(m->CBMenuDeudasSeRepiteIntervalo);
    EXPECT_EQ(m->DTMenuDeudasSeRepiteProximaRep->Date(), EncodeDate(2026, 3, 21));
    m->CargandoDeuda = false;

    // The amounts take digits and separators only; the category picker no key.
    auto teclear = [](QWidget* w, Qt::Key tecla, const QString& texto) {
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w, &pulsada);
    };
    for (platform::TEdit* cantidad : {m->EditDeudasAnadirCantidad, m->EditDeudasAnadirPagoCantidad}) {
        cantidad->SetText("");
        teclear(cantidad, Qt::Key_1, "1");
        teclear(cantidad, Qt::Key_A, "a");
        teclear(cantidad, Qt::Key_Comma, ",");
        teclear(cantidad, Qt::Key_Minus, "-");
        teclear(cantidad, Qt::Key_5, "5");
        // Of the keys 1, a, comma, minus and 5 only "1,5" remains. The minus is dropped as well,
        // so a negative amount cannot be typed.
        EXPECT_EQ(cantidad->Text(), "1,5") << cantidad->objectName().toStdString();
    }
    // Keys never change the category, type, priority or unit pickers.
    for (QComboBox* c : std::initializer_list<QComboBox*>{m->CBMenuDeudasAnadirCategoria, m->CBOpDeudasAnadirTipoDeuda,
                                                          m->CBOpDeudasAnadirPrioridad, m->CBMenuDeudasSeRepiteIntervalo}) {
        // Starts from the first entry, where Down and End would each move an ordinary picker, and
        // L would jump to LOW in the priorities.
        c->setCurrentIndex(0);
        teclear(c, Qt::Key_L, "L");
        teclear(c, Qt::Key_Down, "");
        teclear(c, Qt::Key_End, "");
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    }
}

TEST(DebtEditor, Screenshot) {
    Editor e;
    e.New(1, "Ana García", "250", "CAT-2", 0, "Concert tickets, paid back in parts");
    Editor::Expires(2026, 3, 20, true);
    Editor::Repeats("1", 2, 2026, 4, 7);
    // The debt is saved, given a payment and opened again because a new debt's form hides the
    // payments and the delete button, and the picture should show them.
    Editor::Save();
    const std::string id = e.OnlyDebt();
    e.shell.Exec("INSERT INTO DEUDA_PAGOS(_id,id_cuenta,de_pag_fecha,de_pag_cantidad,id_deuda) VALUES"
                 "('P1','ACC','2026-03-01',100," + TextoSQL(id) + ")");
    e.Edit(id);
    MainForm->resize(1100, 700);
    Shell::Pump(50);
    // Saving a picture does not create missing folders, so the target folder is made first.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/debt-editor.png";
    ASSERT_TRUE(MainForm->PaginaOpDeudas->grab().save(path, "PNG")) << path.toStdString();
}
