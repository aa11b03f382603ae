// Payments of a debt on the real pages: adding until the debt is paid,
// deleting one, paying the rest at once, amounts that are no number, the
// change-tracking exceptions, each action as one change; the payment store
// itself; and the picture of the page.
#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>
#include <QPixmap>

#include "platform/os/DateTime.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/debts/DebtDb.h"
#include "tests/debts/DebtsShell.h"

namespace {

using platform::BoxAnswer;
using V = std::vector<std::string>;

// The payments page of debt D1 (owed to me, 100 €), opened from the debt form.
struct Payments : DebtsShell {
    // The way to the payments page leads through the edit form, so row 1 must be D1, the debt
    // stored just before. The label check is an EXPECT because a gtest ASSERT cannot be used in a
    // constructor; on a mismatch the test goes on.
    explicit Payments(const std::string& cantidad = "100") {
        Debt("D1", "Ana", 1, cantidad);
        Open();
        DebtsShell::Grid()->SelectRow(1);
        MainForm->ButtonOpDeudasEditar->Click();
        EXPECT_EQ(MainForm->LabelMenuDeudasAnadirIdSel->Caption(), "D1");
        MainForm->ButtonDeudasAnadirVerPagos->Click();
    }
    // Adds a payment as the user types it, on the day given.
    void Add(const std::string& cantidad, const std::string& nombre = "", int dia = 7) const {
        // The three fields must be set before the click, which reads them. Nothing is checked
        // here, so a refused amount shows only in the dialogs and the tables. The month is fixed
        // to March 2026, and the default day is the one the page proposes by itself.
        MainForm->EditDeudasAnadirPagoCantidad->SetText(cantidad);
        MainForm->EditDeudasAnadirPagoNombre->SetText(nombre);
        MainForm->DTPicketDeudaAnadirPagoFecha->SetDate(platform::EncodeDate(2026, 3, dia));
        MainForm->ButtonDeudasInsPagoAnadir->Click();
    }
    // Paid sum and state of D1.
    std::string State() const {
        // Reads as sum, state and sync_mod: "42.5|0|0" is 42.50 paid and still open, "100.0|1|0"
        // is paid. In SQL a NULL in one of the three would make the whole text NULL, so a match
        // also shows that all three are filled.
        return shell.Scalar("SELECT de_cantidad_pagada||'|'||de_estado||'|'||sync_mod FROM DEUDAS WHERE _id='D1'");
    }
    static platform::TAdvStringGrid* List() { return MainForm->GridOpDeudasPagosGrid; }
    static V ListRows() {
        // Starts at row 1 to skip the header and joins the day, amount and name columns. Without
        // payments the grid still has two rows, so the result then has one entry, not none.
        V out;
        for (int r = 1; r < List()->RowCount(); ++r)
            out.push_back(List()->Cell(0, r) + " | " + List()->Cell(1, r) + " | " + List()->Cell(2, r));
        return out;
    }
    // The argument is what follows FROM, so it can carry a WHERE, as in "DEUDA_PAGOS WHERE
    // _id=...". std::stoi throws if the answer is not a number, which ends the test as failed.
    int Count(const std::string& sql) const { return std::stoi(shell.Scalar("SELECT COUNT(*) FROM " + sql)); }
    // No backup is marked due by payments.
    int BackupMarks() const { return Count("OPCIONS WHERE op_tipus='ULT_INSERCION'"); }
};

}  // namespace

TEST(DebtPayments, TheButtonOfADebtNotStoredYetDoesNothing) {
    // Uses DebtsShell directly, since Payments would store D1 and open its page.
    DebtsShell p;
    p.Open();
    MainForm->ButtonOpDeudasAnadir->Click();
    ASSERT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirDeuda);
    // Opening the payments page writes the debt's id into this label. The marker text therefore
    // shows that the click did not prepare the page, even if the visible page stayed the same.
    MainForm->LabelDeudasAnadirPagoDeudaId->SetCaption("before");
    MainForm->ButtonDeudasAnadirVerPagos->Click();
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirDeuda);
    EXPECT_EQ(MainForm->LabelDeudasAnadirPagoDeudaId->Caption(), "before");
}

TEST(DebtPayments, WithoutPaymentsThePageShowsTheMessageAndTheFormZeroInRed) {
    Payments p;
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirPago);
    EXPECT_EQ(MainForm->LabelDeudasAnadirPagoDeudaId->Caption(), "D1");
    EXPECT_EQ(MainForm->GroupBoxDeudasAnadirPagoAnadir->title().toStdString(), "ADD PAYMENT");
    EXPECT_EQ(MainForm->DTPicketDeudaAnadirPagoFecha->Date(), platform::EncodeDate(2026, 3, 7));
    auto* g = Payments::List();
    // Two rows remain although there is no payment: the message cell covers both rows and all
    // three visible columns.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 0), "No payments made yet.");
    EXPECT_EQ(g->columnSpan(0, 0), 3);
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(MainForm->LabelDeudasEditarNPagos->Caption(), "0");
    // The label reads paid / owed, not what is left to pay. It is red while the debt is open and
    // green once it is paid.
    EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->Caption(), "0 / 100 €");
    EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(MainForm->ButtonDeudasAnadirVerPagos->Caption(), "Add payment");

    // Delete on the message row does nothing, nor asks.
    g->SelectRow(1);
    // An empty dialog list rules out both the confirmation question and an error message.
    MainForm->ButtonOpDeudaPagosEliminarSel->Click();
    EXPECT_TRUE(p.shell.app.dialogs.shown.empty());
}

TEST(DebtPayments, AddingUntilPaidDeletingOneAndPayingTheRest) {
    Payments p;
    // Removes any mark the setup may have left, so that the zero expected from BackupMarks at the
    // end speaks for the payment actions alone.
    p.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    p.Add("30", "cash", 2);
    EXPECT_EQ(p.State(), "30.0|0|0");
    // Typed with a comma and stored as the number 12.5, so the sum goes from 30 to 42.5.
    p.Add("12,5", "transfer", 5);
    EXPECT_EQ(p.State(), "42.5|0|0");
    EXPECT_EQ(p.shell.Scalar("SELECT de_pag_cantidad FROM DEUDA_PAGOS WHERE de_pag_nombre='transfer'"), "12.5");
    // The fields are emptied after each payment; the day stays.
    EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), "");
    EXPECT_EQ(MainForm->EditDeudasAnadirPagoNombre->Text(), "");
    // 42.5 + 57.5 reaches the 100 owed, and the same action turns the state to 1.
    p.Add("57.5", "", 7);
    EXPECT_EQ(p.State(), "100.0|1|0");
    EXPECT_EQ(MainForm->DTPicketDeudaAnadirPagoFecha->Date(), platform::EncodeDate(2026, 3, 7));
    // The list has the newest day first and shows two decimals, whatever was typed. Row 2 is thus
    // the 12.50, which the deletion below relies on.
    EXPECT_EQ(Payments::ListRows(), (V{"03/07 | 57.50 € | ", "03/05 | 12.50 € | transfer", "03/02 | 30.00 € | cash"}));
    EXPECT_EQ(p.shell.Column("SELECT id_cuenta||'|'||id_deuda||'|'||de_pag_fecha||'|'||sync_mod FROM DEUDA_PAGOS "
                             "ORDER BY de_pag_fecha"),
              (V{"ACC|D1|2026-03-02|0", "ACC|D1|2026-03-05|0", "ACC|D1|2026-03-07|0"}));

    // Deleting the 12.50: answered No, nothing goes; Yes, it goes and the
    // debt is open again.
    const std::string borrado = Payments::List()->Cell(kColPagoId, 2);
    // The id was read from the row beforehand, because the row is gone once the deletion succeeds,
    // and the queue check still needs it.
    Payments::List()->SelectRow(2);
    // The answer has to be in place before the click, since the question is asked and answered
    // within it.
    p.shell.app.dialogs.answers = {BoxAnswer::No};
    MainForm->ButtonOpDeudaPagosEliminarSel->Click();
    EXPECT_EQ(p.Count("DEUDA_PAGOS"), 3);
    ASSERT_EQ(p.shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.shell.app.dialogs.shown[0].text, "Delete the selected payment?");
    p.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpDeudaPagosEliminarSel->Click();
    EXPECT_EQ(p.Count("DEUDA_PAGOS WHERE _id=" + TextoSQL(borrado)), 0);
    // 100 - 12.5 leaves 87.5, below the 100 owed, so the state falls back from 1 to 0.
    EXPECT_EQ(p.State(), "87.5|0|0");
    EXPECT_EQ(Payments::ListRows(), (V{"03/07 | 57.50 € | ", "03/02 | 30.00 € | cash"}));
    // A deletion leaves one entry with the table, the id, the action and the account. That it is
    // the sole entry also shows that the three added payments and the answer No queued nothing.
    EXPECT_EQ(p.shell.Column("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR"),
              V{"DEUDA_PAGOS|" + borrado + "|ELIMINAR|ACC"});

    // The rest at once: the field gets it, and adding it pays the debt.
    MainForm->ButtonOpDeudaPagosPagarTodo->Click();
    // 100 - 87.5 = 12.5. The button only fills the field; the count is still 2 until the add
    // button is pressed.
    EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), "12.5");
    EXPECT_EQ(p.Count("DEUDA_PAGOS"), 2);
    MainForm->ButtonDeudasInsPagoAnadir->Click();
    EXPECT_EQ(p.State(), "100.0|1|0");

    // Payments mark no backup as due.
    EXPECT_EQ(p.BackupMarks(), 0);
    EXPECT_EQ(p.Count("ERRORES"), 0);

    // Back on the form: the labels and the summary follow.
    MainForm->ButtonOpDeudasAnadirPagoAtras->Click();
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirDeuda);
    EXPECT_EQ(MainForm->LabelDeudasEditarNPagos->Caption(), "3");
    // These labels drop needless decimals, "100" and not "100.00", unlike the payment list.
    EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->Caption(), "100 / 100 €");
    EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // With its state at 1, D1 has left the debts grid, where only the message remains.
    EXPECT_EQ(DebtsShell::Grid()->Cell(0, 0), "There are no debts to show.");
}

TEST(DebtPayments, AmountsThatAreNoNumberAreRefusedWithNothingStored) {
    Payments p;
    for (const char* cantidad : {"1,2,3", "abc", "", "   ", "1.5.", "1);DROP TABLE DEUDAS"}) {
        SCOPED_TRACE(cantidad);
        // Emptied on each round, so that the size check below counts this amount's dialog alone.
        p.shell.app.dialogs.shown.clear();
        p.Add(cantidad);
        ASSERT_EQ(p.shell.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.shell.app.dialogs.shown[0].text, "Some required data is missing.");
        // The refused text stays in the field for correcting, whereas a stored payment empties it.
        EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), cantidad);
    }
    EXPECT_EQ(p.Count("DEUDA_PAGOS"), 0);
    // sync_mod is still 1, while a stored payment sets it to 0 (see State in the other tests). So
    // the debt's row was not written at all, not merely rewritten with the same sum.
    EXPECT_EQ(p.shell.Scalar("SELECT de_cantidad_pagada||'|'||de_estado||'|'||sync_mod FROM DEUDAS"), "0.0|0|1");
    EXPECT_EQ(p.Count("ERRORES"), 0);
}

TEST(DebtPayments, OverpaidZeroAndDecimalSumsAndTheRestInSpanish) {
    {
        // Each case sits in its own block, so its Payments is destroyed before the next one is
        // built; they all work through the same MainForm.
        Payments p;
        p.Add("120");
        EXPECT_EQ(p.State(), "120.0|1|0");
        MainForm->ButtonOpDeudaPagosPagarTodo->Click();
        // 100 - 120 = -20. A negative rest is offered as it is and accepted as a payment, which
        // brings the sum back to exactly 100 with the debt still paid.
        EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), "-20");
        MainForm->ButtonDeudasInsPagoAnadir->Click();
        EXPECT_EQ(p.State(), "100.0|1|0");
    }
    {
        // A debt of nothing is paid at its first payment change.
        Payments p("0");
        // Zero is a valid amount, unlike an empty field. The sum of 0 reaches the 0 owed, so the
        // state becomes 1.
        p.Add("0");
        EXPECT_EQ(p.State(), "0.0|1|0");
    }
    {
        // 0.7 + 0.1 pays 0.8, as the stored sum reads.
        Payments p("0.8");
        // In binary doubles 0.7 + 0.1 gives 0.7999999999999999, just under 0.8. A plain comparison
        // of the raw sum would leave this debt open.
        p.Add("0,7");
        EXPECT_EQ(p.State(), "0.7|0|0");
        p.Add("0.1");
        EXPECT_EQ(p.State(), "0.8|1|0");
    }
    {
        Payments p;
        const auto es = platform::LocaleEsES();
        // The locale changes after the page is open, so input, rest, list and label must all pick
        // it up from here on: 100 - 12.5 is offered as "87,5" with a comma.
        p.shell.app.UseLocale(es);
        p.Add("12,5");
        MainForm->ButtonOpDeudaPagosPagarTodo->Click();
        EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), "87,5");
        EXPECT_EQ(Payments::ListRows(), V{"03/07 | 12,50 € | "});
        MainForm->ButtonOpDeudasAnadirPagoAtras->Click();
        EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->Caption(), "12,5 / 100 €");
    }
}

TEST(DebtPayments, EqualPaymentsThatAddUpToTheDebtFinishItAtTheAccountsDecimals) {
    const struct {
        // n payments of cada make up total: 24 x 32.16 = 771.84, 24 x 4.07 = 97.68, 36 x 2.32 =
        // 83.52. None of these amounts is exact in binary, so a running sum of doubles can end
        // slightly beside the total.
        int n;
        const char *cada, *total, *etiqueta;
    } casos[] = {
        {24, "32.16", "771.84", "771.84 / 771.84 €"},
        {24, "4.07", "97.68", "97.68 / 97.68 €"},
        {36, "2.32", "83.52", "83.52 / 83.52 €"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        Payments p(c.total);
        for (int i = 0; i < c.n; ++i) {
            // One short of the end, the rest is exactly one more payment.
            if (i == c.n - 1) {
                // With 23 of 24 payments made, 739.68 is paid and the rest of 771.84 must read
                // 32.16. The debt must still be open here, so that rounding does not finish it too
                // early.
                MainForm->ButtonOpDeudaPagosPagarTodo->Click();
                EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), c.cada);
                EXPECT_EQ(p.shell.Scalar("SELECT de_estado FROM DEUDAS WHERE _id='D1'"), "0");
            }
            // Add types the amount anew, over whatever the rest button has put into the field.
            p.Add(c.cada);
        }
        EXPECT_EQ(p.shell.Scalar("SELECT de_estado||'|'||de_cantidad_pagada FROM DEUDAS WHERE _id='D1'"),
                  std::string("1|") + c.total);
        MainForm->ButtonOpDeudasAnadirPagoAtras->Click();
        EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->Caption(), c.etiqueta);
        EXPECT_EQ(MainForm->LabelDeudasEditarPorPagar->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    }
    {
        // 9.99 of 10: the rest is one cent, not its binary neighbour.
        Payments p("10");
        // As doubles, 10 - 9.99 is 0.009999999999999787. The field must show 0.01, and adding that
        // must close the debt.
        p.Add("9.99");
        MainForm->ButtonOpDeudaPagosPagarTodo->Click();
        EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), "0.01");
        MainForm->ButtonDeudasInsPagoAnadir->Click();
        EXPECT_EQ(p.shell.Scalar("SELECT de_estado FROM DEUDAS WHERE _id='D1'"), "1");
    }
}

TEST(DebtPayments, APaymentAndTheDebtsStateAreOneChange) {
    Payments p;
    // The state cannot be stored: the payment is not kept either.
    p.shell.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON DEUDAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    // The trigger blocks only updates of DEUDAS, so the insert into DEUDA_PAGOS would pass by
    // itself. A count of 0 shows that both writes stand or fall together.
    p.Add("30");
    EXPECT_EQ(p.Count("DEUDA_PAGOS"), 0);
    // Must be an ASSERT: back() on an empty list is undefined.
    ASSERT_FALSE(p.shell.app.dialogs.shown.empty());
    EXPECT_EQ(p.shell.app.dialogs.shown.back().text, "Something went wrong. Please try again.");
    // The amount is kept after the failure, and the click below relies on it to repeat the payment
    // without typing.
    EXPECT_EQ(MainForm->EditDeudasAnadirPagoCantidad->Text(), "30");
    p.shell.Exec("DROP TRIGGER refuse");
    MainForm->ButtonDeudasInsPagoAnadir->Click();
    EXPECT_EQ(p.State(), "30.0|0|0");

    // The queue entry cannot be written: the payment stays, and so does the state.
    p.shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON A_SUBIR BEGIN SELECT RAISE(ABORT,'refused'); END");
    // A deletion touches the payment, the debt's sum and state, and the upload queue. Refusing
    // just the queue entry must undo the other two.
    Payments::List()->SelectRow(1);
    p.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpDeudaPagosEliminarSel->Click();
    EXPECT_EQ(p.Count("DEUDA_PAGOS"), 1);
    EXPECT_EQ(p.State(), "30.0|0|0");
    EXPECT_EQ(Payments::ListRows().size(), 1u);
    // The confirmation was shown first, so the failure message is the last dialog.
    EXPECT_EQ(p.shell.app.dialogs.shown.back().text, "Something went wrong. Please try again.");
}

TEST(DebtPaymentStore, InsertUpdateAndRefusals) {
    DebtDb db;
    RegistroPagoDeuda r{};
    // The comma and the quotes in the name and the debt's id are there on purpose: the amount must
    // arrive as a number and both texts unchanged.
    r[kPagoCantidad] = "12,5";
    r[kPagoFecha] = "2026-03-07";
    r[kPagoNombre] = "L'Agulla";
    r[kPagoDeuda] = "D'1";
    // An empty id means insert, and the answer is the new 36-character id. With an id given, the
    // same call updates that payment and answers the same id.
    const std::string id = db.form.GuardarPagoDeuda("", db.q, r, "ACC");
    ASSERT_EQ(id.size(), 36u);
    // quote() shows the stored type: 12.5 bare is a number, texts stand in quotes with inner
    // quotes doubled.
    EXPECT_EQ(db.Scalar("SELECT quote(id_cuenta)||'|'||quote(de_pag_fecha)||'|'||quote(de_pag_cantidad)||'|'||"
                        "quote(id_deuda)||'|'||quote(de_pag_nombre)||'|'||sync_mod FROM DEUDA_PAGOS"),
              "'ACC'|'2026-03-07'|12.5|'D''1'|'L''Agulla'|0");
    // An update never moves the payment to another account or debt.
    db.Exec("UPDATE DEUDA_PAGOS SET sync_mod=1");
    // A negative amount is valid here too. sync_mod was raised to 1 just before, so the 0 read
    // below comes from the update.
    r[kPagoCantidad] = "-3";
    r[kPagoFecha] = "2026-03-08";
    r[kPagoNombre] = "";
    r[kPagoDeuda] = "OTHER";
    EXPECT_EQ(db.form.GuardarPagoDeuda(id, db.q, r, "ACC2"), id);
    // The account and debt are still ACC and D'1 despite ACC2 and OTHER. The emptied name is
    // stored as empty text; a NULL would have made the whole line NULL.
    EXPECT_EQ(db.Scalar("SELECT id_cuenta||'|'||de_pag_fecha||'|'||de_pag_cantidad||'|'||id_deuda||'|'||"
                        "de_pag_nombre||'|'||sync_mod FROM DEUDA_PAGOS"),
              "ACC|2026-03-08|-3.0|D'1||0");
    for (const char* mala : {"1,2,3", "abc", "", "1 OR 1=1"}) {
        r[kPagoCantidad] = mala;
        EXPECT_EQ(db.form.GuardarPagoDeuda("", db.q, r, "ACC"), "") << mala;
        EXPECT_EQ(db.form.GuardarPagoDeuda(id, db.q, r, "ACC"), "") << mala;
    }
    EXPECT_EQ(db.Count("DEUDA_PAGOS"), 1);
    // Four bad amounts, each tried as insert and as update, make eight entries.
    EXPECT_EQ(db.Errors("109"), 8);
    // A statement the engine refuses answers "" too.
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON DEUDA_PAGOS BEGIN SELECT RAISE(ABORT,'refused'); END");
    // A valid amount, so that the refusal can only come from the trigger.
    r[kPagoCantidad] = "1";
    EXPECT_EQ(db.form.GuardarPagoDeuda("", db.q, r, "ACC"), "");
}

TEST(DebtPayments, Screenshot) {
    Payments p;
    p.Add("100", "First part", 2);
    p.Add("45,75", "Bank transfer", 5);
    // Typed but not added, so the picture shows a filled form beside the two stored payments.
    MainForm->EditDeudasAnadirPagoCantidad->SetText("20");
    MainForm->EditDeudasAnadirPagoNombre->SetText("Cash");
    MainForm->resize(1100, 700);
    Shell::Pump(50);
    // QPixmap::save does not create folders, so the folder has to exist first. The test fails only
    // if the picture cannot be written; its content is not compared.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/debt-payments.png";
    ASSERT_TRUE(MainForm->PaginaOpDeudas->grab().save(path, "PNG")) << path.toStdString();
}
