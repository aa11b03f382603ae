// Transfers between accounts through the real page: preparing it, the
// coupling of the amounts, the calculators, the checks before booking, and
// the booking of both halves, their link and their repetition as one change.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QKeyEvent>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

using V = std::vector<std::string>;

namespace {

// Types text into a control as the keyboard would, each key pressed and released.
void Type(QWidget* w, const std::string& text) {
    // Each event carries key code 0 and just the character as its text, so a handler has to read
    // the text and not the key. sendEvent delivers at once, so what the page does on a press or a
    // release is finished before the next character goes out. An empty text sends nothing, which
    // the case tables rely on for fields they leave alone.
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A user's pick of a combo item.
void Pick(platform::TComboBox* combo, int index) {
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is emitted
    // by hand. The index is set first, so that a handler reading the combo finds the new item.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Runs the transfer page against a database of its own for each test, since gtest builds a new
// fixture every time. A test stores accounts with Account, reaches the page through OpenTransfer,
// fills it with Choose and Type, and reads the result from the tables with Half, Of and Count.
// MainForm is global, so the helpers act on the form that is current after SetUp.
class Transfers : public ::testing::Test {
protected:
    // The tables have to exist before the language is stored, and the language has to be stored
    // before the start for the captions to come out in it. Language() is called here and not in a
    // constructor, so the override of a derived fixture is the one used.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage(Language());
        shell.Start();
    }
    virtual std::string Language() const { return "ingles"; }

    // The id and the name are escaped and may hold apostrophes; moneda goes in as it stands, so
    // pass plain codes such as EUR. With seleccionable 0 the account exists but is not offered as
    // a destination.
    void Account(const std::string& id, const std::string& nombre, const std::string& moneda, int seleccionable = 1,
                 int tipo = 0) {
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_tipo_compte,"
                   "compt_sec_select) VALUES('" + EscaparComillas(id) + "','" + EscaparComillas(nombre) + "','" +
                   moneda + "','dd/MM/yyyy',2," + std::to_string(tipo) + "," + std::to_string(seleccionable) + ")");
    }
    // Opens the account as the user does from the accounts list.
    void OpenAccount(const std::string& nombre) {
        // The grid is filled again first, so that accounts inserted a moment ago have a row. The
        // search begins at row 1, and with equal names the last row found stays selected. A failed
        // ASSERT leaves this helper but not the calling test, which goes on with its next line.
        MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
        for (int r = 1; r < MainForm->GridCuentas->RowCount(); ++r)
            if (MainForm->GridCuentas->Cell(0, r) == nombre) MainForm->GridCuentas->SelectRow(r);
        MainForm->ButtonMostrarCuentaSeleccionar->Click();
        ASSERT_EQ(MainForm->NombreCuentaActual, nombre);
    }
    // Each destination opened once (its reserved rows are made then), the
    // origin last; then the transfer page from the expense and income page.
    void OpenTransfer(const V& destinos, const std::string& origen) {
        // The account opened last is the origin of the transfer: OpenTransfer({"Banco"}, "Casa")
        // ends with Casa as the current account. An empty list of destinations is enough for a
        // test that fills the page but books nothing.
        for (const auto& d : destinos) OpenAccount(d);
        OpenAccount(origen);
        MainForm->PagerMenu->SetActivePage(MainForm->PaginaAnadirGastoIngreso);
        MainForm->ButtonOpGastIngrTransferencia->Click();
    }
    void Choose(const std::string& nombre) {
        // The item is looked up by name because the list has its own order: Ahorro, stored after
        // Banco, comes before it. The position found becomes the combo index, and the ASSERT
        // returns before a name that is not there could be turned into one.
        const V items = MainForm->CBOpMovTransfCuentaDestino->Items();
        const auto it = std::find(items.begin(), items.end(), nombre);
        ASSERT_NE(it, items.end()) << nombre;
        Pick(MainForm->CBOpMovTransfCuentaDestino, int(it - items.begin()));
    }
    // Texts of the dialogs shown so far, oldest first. They pile up during a test, so a loop that
    // expects exactly one box has to clear shown before the click.
    V Boxes() const {
        V textos;
        for (const auto& b : shell.app.dialogs.shown) textos.push_back(b.text);
        return textos;
    }
    // The count comes back as text, so compare it with "0" or "2" and not with a number.
    std::string Count(const char* tabla) const { return shell.Scalar(std::string("SELECT COUNT(*) FROM ") + tabla); }
    // The columns a transfer writes, of the account's one movement.
    std::string Half(const std::string& idCuenta) const {
        // The row is joined into one text, so an expected value has to follow this column order
        // exactly. The %g format drops needless decimals: 10.5 stays "10.5" and 7 gives "7", not
        // "7.0". In SQL a single NULL makes the whole joined value NULL, so an unset column cannot
        // pass unnoticed.
        const V filas = shell.Column(
            "SELECT mov_tipo_mov||'|'||printf('%g',mov_cantidad)||'|'||mov_categoria||'|'||mov_id_forma_pago||'|'||"
            "mov_nombre||'|'||mov_notas||'|'||mov_fecha||'|'||mov_trans_cuenta_ori_dest||'|'||mov_tiene_foto_perso||'|'||"
            "sync_mod "
            "FROM MOVIMENTS WHERE id_cuenta='" + EscaparComillas(idCuenta) + "'");
        // With no movement or several, the count itself is returned, for example "<2 rows>", so
        // that a failed comparison shows what was found.
        return filas.size() == 1 ? filas[0] : "<" + std::to_string(filas.size()) + " rows>";
    }
    // columna is pasted into the statement, so it can be a whole SQL expression and not just a
    // column name; the tests pass several columns joined with '|'.
    std::string Of(const std::string& idCuenta, const char* columna) const {
        return shell.Scalar(std::string("SELECT ") + columna + " FROM MOVIMENTS WHERE id_cuenta='" +
                            EscaparComillas(idCuenta) + "'");
    }
    std::string Active() const { return ActiveName(MainForm->PagerMenu); }

    Shell shell;
};

// Replaces just the language; the inherited SetUp stores it before the form starts.
class TransfersInSpanish : public Transfers {
protected:
    std::string Language() const override { return "espanol"; }
};

}  // namespace

TEST_F(Transfers, WithoutAnotherSelectableAccountThePageReturnsAtOnce) {
    // -1 means that there is no second account at all, and 0 that there is one which cannot be
    // selected. Both have to end the same way.
    for (int otra : {-1, 0}) {
        SCOPED_TRACE(otra);
        Shell& s = shell;
        // Both rounds share one database, so the accounts of the round before have to go before
        // Casa is stored again.
        s.Exec("DELETE FROM COMPTES");
        Account("A", "Casa", "EUR");
        if (otra >= 0) Account("B", "Oculta", "EUR", otra);
        OpenAccount("Casa");
        // A marker: filling the page replaces the items of this list, so finding the marker alone
        // afterwards shows that the preparation stopped before touching it.
        MainForm->CBOpMovTransfCuentaDestino->AddItem("stale");
        MainForm->PagerMenu->SetActivePage(MainForm->PaginaAnadirGastoIngreso);
        MainForm->ButtonOpGastIngrTransferencia->Click();
        EXPECT_EQ(Active(), "PaginaAnadirGastoIngreso");
        EXPECT_TRUE(Boxes().empty());
        // Nothing of the page was touched.
        EXPECT_EQ(MainForm->CBOpMovTransfCuentaDestino->Items(), V{"stale"});
        // Without this the second round would add its marker to the first one and find two items.
        MainForm->CBOpMovTransfCuentaDestino->Clear();
    }
}

TEST_F(Transfers, PreparingFillsThePageAfresh) {
    Account("A'1", "Casa", "EUR");
    Account("B'2", "Banco", "USD");
    Account("C", "Ahorro", "EUR");
    Account("D", "Oculta", "EUR", 0);
    OpenTransfer({}, "Casa");
    ASSERT_EQ(Active(), "PaginaTransferencia");
    auto* m = MainForm;
    // The origin Casa and the unselectable Oculta are left out, and the rest is sorted by name.
    // The list of ids runs parallel to the names, position by position: index 1 is Banco here and
    // B'2 in the other list. Sorting or filtering one without the other would send money to the
    // wrong account.
    EXPECT_EQ(m->CBOpMovTransfCuentaDestino->Items(), (V{"Ahorro", "Banco"}));
    EXPECT_EQ(m->IdsCuentasDestino->Items(), (V{"C", "B'2"}));
    EXPECT_EQ(m->LabelOpMovCuentaOrigen->Caption(), "Casa");
    EXPECT_EQ(m->LabelTransfMonedaOrigen->Caption(), "EUR");

    // What was left on the page goes at the next preparation.
    Choose("Banco");
    EXPECT_EQ(m->LabelTransfMonedaDestino->Caption(), "USD");
    // The currencies differ, so the 5 is not copied and the destination amount holds just the 6
    // typed next. Every field is moved away from its starting value here, as otherwise the checks
    // further down would pass without any reset.
    Type(m->EditMovTransfCantidad, "5");
    Type(m->EditMovTransfCantidadDestino, "6");
    Type(m->EditOpTransfNotas, "x");
    m->RBTransfRepSi->click();
    EXPECT_FALSE(m->GroupBoxTransfRepite->isHidden());
    m->EditTransfProximaRepCalcular->SetText("9");
    Pick(m->CBMenuTransfRepSeRepiteIntervalo, 3);
    m->DTOpMovTransf->SetDate(platform::EncodeDate(2020, 1, 1));
    m->ButtonOpTransferenciaAtras->Click();
    EXPECT_EQ(Active(), "PaginaAnadirGastoIngreso");
    m->ButtonOpGastIngrTransferencia->Click();

    EXPECT_EQ(m->CBOpMovTransfCuentaDestino->ItemIndex(), -1);
    EXPECT_EQ(m->CBOpMovTransfCuentaDestino->Text(), "");
    EXPECT_EQ(m->LabelTransfMonedaDestino->Caption(), "");
    EXPECT_EQ(m->EditMovTransfCantidad->Text(), "");
    EXPECT_EQ(m->EditMovTransfCantidadDestino->Text(), "");
    EXPECT_EQ(m->EditOpTransfNotas->Text(), "");
    EXPECT_EQ(m->DTOpMovTransf->Date(), platform::EncodeDate(2026, 3, 7));
    EXPECT_TRUE(m->RBTransfRepNo->Checked());
    EXPECT_FALSE(m->RBTransfRepSi->Checked());
    EXPECT_TRUE(m->GroupBoxTransfRepite->isHidden());
    EXPECT_EQ(m->EditTransfProximaRepCalcular->Text(), "1");
    EXPECT_EQ(m->CBMenuTransfRepSeRepiteIntervalo->Items(), (V{"Day", "Week", "Month", "Year"}));
    EXPECT_EQ(m->CBMenuTransfRepSeRepiteIntervalo->ItemIndex(), 0);
    // One day after the transfer's date, from the count 1 and the unit Day: 7 March gives 8 March.
    // The 9 and the unit Year left on the page must not enter into it.
    EXPECT_EQ(m->DTMenuTransfRepSeRepiteProximaRep->Date(), platform::EncodeDate(2026, 3, 8));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Transfers, SameCurrencyFollowsKeyByKeyAndBooksTwoLinkedHalves) {
    // Ids and names with apostrophes: every value reaches the statements as a value.
    Account("A'1", "Casa d'Ana", "EUR", 1, 1);
    Account("B'2", "Banco", "EUR");
    OpenTransfer({"Banco"}, "Casa d'Ana");
    auto* m = MainForm;
    ASSERT_EQ(Active(), "PaginaTransferencia");
    Choose("Banco");
    EXPECT_EQ(m->LabelTransfMonedaDestino->Caption(), "EUR");
    V seguidos;
    // One key at a time, with the destination read after each, so a copy made just at the end
    // would fail. The unfinished "10," has to be copied too, since the text follows and not the
    // number.
    for (char c : std::string("10,5")) {
        Type(m->EditMovTransfCantidad, std::string(1, c));
        seguidos.push_back(m->EditMovTransfCantidadDestino->Text());
    }
    EXPECT_EQ(seguidos, (V{"1", "10", "10,", "10,5"}));
    Type(m->EditOpTransfNotas, "Rent's share");
    m->ButtonOpTransferenciaValidar->Click();

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Active(), "PaginaAnadirGastoIngreso");
    // The receiving half has type 1 and the paying half type 0; both amounts are positive, so the
    // type alone gives the direction. The typed "10,5" is stored as the number 10.5. The category
    // and payment ids end in the half's own account id, while mov_trans_cuenta_ori_dest holds the
    // id of the other account.
    EXPECT_EQ(Half("B'2"),
              "1|10.5|666777888-B'2|666777888-B'2|Transfer from Casa d'Ana|Rent's share|2026-03-07|A'1|0|0");
    EXPECT_EQ(Half("A'1"), "0|10.5|666777888-A'1|666777888-A'1|Transfer to Banco|Rent's share|2026-03-07|B'2|0|0");
    // Each half names the other.
    EXPECT_EQ(Of("B'2", "mov_enlazado_con"), Of("A'1", "_id"));
    EXPECT_EQ(Of("A'1", "mov_enlazado_con"), Of("B'2", "_id"));
    // -1 in mov_id_repeticion marks a movement without a repetition.
    EXPECT_EQ(Of("A'1", "mov_id_repeticion"), "-1");
    EXPECT_EQ(Of("B'2", "mov_id_repeticion"), "-1");
    // The reserved category and payment method of each half's own account.
    EXPECT_EQ(shell.Column("SELECT m.id_cuenta FROM MOVIMENTS m JOIN CATEGORIES c ON c._id=m.mov_categoria AND "
                           "c.id_cuenta=m.id_cuenta JOIN FORMA_DE_PAGO f ON f._id=m.mov_id_forma_pago AND "
                           "f.id_cuenta=m.id_cuenta WHERE c.baja=1 AND f.fp_baja=1 ORDER BY 1"),
              (V{"A'1", "B'2"}));
    EXPECT_EQ(Count("REPETICIONES"), "0");
    // No backup is marked as due and no synchronisation is asked for, although
    // the origin is an online account.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "0");
    EXPECT_FALSE(m->SyncPendiente);
    EXPECT_EQ(Count("A_SUBIR"), "0");
}

TEST_F(Transfers, HalvesAreLinkedOnlyWhenTypedIdenticallyInOneCurrency) {
    // Linking depends on the texts and the currency, not on equal numbers. In the second case
    // "10,5" becomes "10,50" after one more key: both halves store 10.5, yet they are not linked.
    // In the last case both texts are "20", but EUR and USD keep them apart.
    const struct {
        const char* caso;
        const char* monedaDestino;
        const char* origen;      // typed into the origin amount
        const char* seguido;     // the destination amount after it
        const char* masDestino;  // then typed into the destination amount
        const char* salida;
        const char* entrada;
        bool enlazados;
    } cases[] = {
        {"same currency, same text", "EUR", "7", "7", "", "7", "7", true},
        {"same currency, destination edited", "EUR", "10,5", "10,5", "0", "10.5", "10.5", false},
        {"different currencies", "USD", "100", "", "95", "100", "95", false},
        {"different currencies, same text", "USD", "20", "", "20", "20", "20", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        shell.Exec("DELETE FROM COMPTES");
        shell.Exec("DELETE FROM MOVIMENTS");
        Account("A", "Casa", "EUR");
        Account("B", "Banco", c.monedaDestino);
        OpenTransfer({"Banco"}, "Casa");
        Choose("Banco");
        Type(MainForm->EditMovTransfCantidad, c.origen);
        EXPECT_EQ(MainForm->EditMovTransfCantidadDestino->Text(), c.seguido);
        // The keys are added to what the destination already holds, and an empty text leaves the
        // copied amount alone. In the third case the origin must still book 100 after 95 is typed
        // here, so the copying runs in one direction.
        Type(MainForm->EditMovTransfCantidadDestino, c.masDestino);
        MainForm->ButtonOpTransferenciaValidar->Click();
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(Of("A", "mov_tipo_mov||'|'||printf('%g',mov_cantidad)||'|'||mov_trans_cuenta_ori_dest"),
                  std::string("0|") + c.salida + "|B");
        EXPECT_EQ(Of("B", "mov_tipo_mov||'|'||printf('%g',mov_cantidad)||'|'||mov_trans_cuenta_ori_dest"),
                  std::string("1|") + c.entrada + "|A");
        if (c.enlazados) {
            EXPECT_EQ(Of("A", "mov_enlazado_con"), Of("B", "_id"));
            EXPECT_EQ(Of("B", "mov_enlazado_con"), Of("A", "_id"));
        } else {
            // -1 in mov_enlazado_con stands for a half without a partner. Both halves must carry
            // it, as a link on one side alone would be neither state.
            EXPECT_EQ(Of("A", "mov_enlazado_con"), "-1");
            EXPECT_EQ(Of("B", "mov_enlazado_con"), "-1");
        }
        EXPECT_EQ(Active(), "PaginaAnadirGastoIngreso");
    }
}

TEST_F(Transfers, AnAmountTypedBeforeTheDestinationIsReceivedInTheSameCurrencyOnly) {
    // Choosing the destination fills the received amount if it is empty and the currencies match;
    // an amount typed already is kept.
    const struct {
        const char* caso;
        const char* monedaDestino;
        const char* recibidoAntes;  // typed into the received amount before choosing
        const char* recibido;       // the received amount once the destination is chosen
    } cases[] = {
        {"same currency", "EUR", "", "12,75"},
        {"same currency, received typed already", "EUR", "12", "12"},
        {"another currency", "USD", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        shell.Exec("DELETE FROM COMPTES");
        shell.Exec("DELETE FROM MOVIMENTS");
        Account("A", "Casa", "EUR");
        Account("B", "Banco", c.monedaDestino);
        OpenTransfer({"Banco"}, "Casa");
        Type(MainForm->EditMovTransfCantidad, "12,75");
        // No destination is chosen yet, so the 12,75 must not have been copied by now. In the
        // second case a copy would turn the typed 12 into "12,7512" and not the expected "12".
        Type(MainForm->EditMovTransfCantidadDestino, c.recibidoAntes);
        Choose("Banco");
        EXPECT_EQ(MainForm->EditMovTransfCantidadDestino->Text(), c.recibido);
    }
    // The whole road: typed first, chosen after, saved without a word.
    MainForm->EditMovTransfCantidadDestino->SetText("");
    // The last round left Banco in USD. With both accounts in EUR the 5 typed before choosing is
    // copied on the choice, and the booking finds no amount missing.
    shell.Exec("UPDATE COMPTES SET moneda='EUR'");
    OpenTransfer({"Banco"}, "Casa");
    Type(MainForm->EditMovTransfCantidad, "5");
    Choose("Banco");
    MainForm->ButtonOpTransferenciaValidar->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Of("B", "printf('%g',mov_cantidad)"), "5");
}

TEST_F(Transfers, ARepeatedTransferStoresOneRepetitionCarriedByBothHalves) {
    Account("A", "Casa", "EUR");
    Account("B", "Banco", "EUR");
    OpenTransfer({"Banco"}, "Casa");
    auto* m = MainForm;
    Choose("Banco");
    Type(m->EditMovTransfCantidad, "50");
    // Yes, No and Yes again: the group has to follow both ways, and the last click leaves the
    // repetition chosen for the booking below.
    m->RBTransfRepSi->click();
    EXPECT_FALSE(m->GroupBoxTransfRepite->isHidden());
    m->RBTransfRepNo->click();
    EXPECT_TRUE(m->GroupBoxTransfRepite->isHidden());
    m->RBTransfRepSi->click();
    // The next date follows the count key by key, and the unit when picked,
    // both counted from the transfer's date.
    m->DTOpMovTransf->SetDate(platform::EncodeDate(2026, 3, 10));
    // The field starts with "1" and Type adds to it, so without clearing it the count would be 12.
    // With 2 and the unit Day, 10 March gives 12 March; with index 2, Month, it gives 10 May.
    m->EditTransfProximaRepCalcular->SetText("");
    Type(m->EditTransfProximaRepCalcular, "2");
    EXPECT_EQ(m->DTMenuTransfRepSeRepiteProximaRep->Date(), platform::EncodeDate(2026, 3, 12));
    Pick(m->CBMenuTransfRepSeRepiteIntervalo, 2);
    EXPECT_EQ(m->DTMenuTransfRepSeRepiteProximaRep->Date(), platform::EncodeDate(2026, 5, 10));
    // A change of the date alone leaves it.
    m->DTOpMovTransf->SetDate(platform::EncodeDate(2026, 3, 11));
    EXPECT_EQ(m->DTMenuTransfRepSeRepiteProximaRep->Date(), platform::EncodeDate(2026, 5, 10));
    m->ButtonOpTransferenciaValidar->Click();

    EXPECT_TRUE(Boxes().empty());
    const V reps = shell.Column("SELECT _id||'|'||printf('%g',rep_valor)||'|'||rep_periodo||'|'||rep_tipo||'|'||"
                                "rep_proxima_rep||'|'||id_cuenta FROM REPETICIONES");
    // An ASSERT and not an EXPECT, because reps[0] is read below and must exist.
    ASSERT_EQ(reps.size(), 1u);
    const std::string id = shell.Scalar("SELECT _id FROM REPETICIONES");
    // Count 2, unit index 2 (Month), type 0 and the next date as shown on the page. The repetition
    // belongs to the origin account A, although both halves carry its id.
    EXPECT_EQ(reps[0], id + "|2|2|0|2026-05-10|A");
    EXPECT_EQ(Of("A", "mov_id_repeticion"), id);
    EXPECT_EQ(Of("B", "mov_id_repeticion"), id);
    EXPECT_EQ(Of("A", "mov_fecha"), "2026-03-11");
    EXPECT_EQ(Of("B", "mov_fecha"), "2026-03-11");
}

TEST_F(Transfers, MissingOrUnreadableDataIsRefusedAndNothingIsStored) {
    Account("A", "Casa", "EUR");
    Account("B", "Banco", "USD");
    // One thing is wrong in each case and the rest would do. A general number reader would take
    // "5e3" as 5000 and "-5" as a negative amount, so the check has to be stricter than such a
    // conversion.
    const struct {
        const char* caso;
        bool destino;
        const char* origen;
        const char* llegada;
        const char* cada;  // nullptr: no repetition
    } cases[] = {
        {"no destination", false, "5", "5", nullptr},
        {"no origin amount", true, "", "5", nullptr},
        {"no destination amount", true, "5", "", nullptr},
        {"two separators", true, "1,2,3", "5", nullptr},
        {"only a separator", true, ",", "5", nullptr},
        {"a sign", true, "-5", "5", nullptr},
        {"a letter", true, "5", "5e3", nullptr},
        {"no count", true, "5", "5", ""},
        {"count zero", true, "5", "5", "0"},
        {"count with decimals", true, "5", "5", "1,5"},
        {"count with a sign", true, "5", "5", "-2"},
    };
    OpenTransfer({"Banco"}, "Casa");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        auto* m = MainForm;
        // Prepares the page again, which takes away the destination, the amounts and the
        // repetition of the round before. Without it the first case could find a destination, and
        // a count would stay active in later ones.
        m->ButtonOpGastIngrTransferencia->Click();
        if (c.destino) Choose("Banco");
        // As pasted or from the calculator: no key filter in between.
        m->EditMovTransfCantidad->SetText(c.origen);
        m->EditMovTransfCantidadDestino->SetText(c.llegada);
        // nullptr leaves the repetition off, while "" turns it on with an empty count; the two
        // must not be confused.
        if (c.cada) {
            m->RBTransfRepSi->click();
            m->EditTransfProximaRepCalcular->SetText(c.cada);
        }
        shell.app.dialogs.shown.clear();
        m->ButtonOpTransferenciaValidar->Click();
        EXPECT_EQ(Boxes(), V{Traducir("ERROR_Faltan_datos")});
        EXPECT_EQ(Count("MOVIMENTS"), "0");
        EXPECT_EQ(Count("REPETICIONES"), "0");
        // The page stays as it was.
        EXPECT_EQ(Active(), "PaginaTransferencia");
        EXPECT_EQ(m->EditMovTransfCantidad->Text(), c.origen);
        EXPECT_EQ(m->EditMovTransfCantidadDestino->Text(), c.llegada);
    }
}

TEST_F(Transfers, AFailingStepLeavesNothingOfTheBooking) {
    // Each trigger stops the booking at a different step. In SQLite, RAISE(ABORT) undoes the
    // failing statement but keeps the earlier ones of the same transaction. The counts of 0 below
    // therefore need the booking to roll back as a whole: when the link is refused, for instance,
    // a half has already been inserted.
    const struct {
        const char* caso;
        const char* disparador;
    } cases[] = {
        {"origin half refused",
         "CREATE TRIGGER t BEFORE INSERT ON MOVIMENTS WHEN NEW.mov_tipo_mov=0 BEGIN SELECT RAISE(ABORT,'x'); END"},
        {"destination half refused",
         "CREATE TRIGGER t BEFORE INSERT ON MOVIMENTS WHEN NEW.mov_tipo_mov=1 BEGIN SELECT RAISE(ABORT,'x'); END"},
        {"repetition refused", "CREATE TRIGGER t BEFORE INSERT ON REPETICIONES BEGIN SELECT RAISE(ABORT,'x'); END"},
        {"link refused", "CREATE TRIGGER t BEFORE UPDATE ON MOVIMENTS BEGIN SELECT RAISE(ABORT,'x'); END"},
    };
    Account("A", "Casa", "EUR");
    Account("B", "Banco", "EUR");
    OpenTransfer({"Banco"}, "Casa");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        auto* m = MainForm;
        shell.Exec(c.disparador);
        m->ButtonOpGastIngrTransferencia->Click();
        Choose("Banco");
        // Both accounts are in EUR, so this fills the destination too. The equal texts bring in
        // the linking step and the repetition chosen below its insert, so that every trigger has a
        // statement to refuse.
        Type(m->EditMovTransfCantidad, "12");
        Type(m->EditOpTransfNotas, "n");
        m->RBTransfRepSi->click();
        shell.app.dialogs.shown.clear();
        m->ButtonOpTransferenciaValidar->Click();
        EXPECT_EQ(Boxes(), V{Traducir("ERROR_GENERAL")});
        EXPECT_EQ(Count("MOVIMENTS"), "0");
        EXPECT_EQ(Count("REPETICIONES"), "0");
        EXPECT_EQ(Active(), "PaginaTransferencia");
        EXPECT_EQ(m->EditMovTransfCantidad->Text(), "12");
        EXPECT_EQ(m->EditMovTransfCantidadDestino->Text(), "12");
        EXPECT_EQ(m->EditOpTransfNotas->Text(), "n");
        EXPECT_TRUE(m->RBTransfRepSi->Checked());
        // Dropped before the second click, and so that the next round can create a trigger with
        // the same name. The page is not filled again: the retry has to work from what the failed
        // booking left in the fields.
        shell.Exec("DROP TRIGGER t");
        // The same booking goes through once nothing refuses it.
        m->ButtonOpTransferenciaValidar->Click();
        EXPECT_EQ(Count("MOVIMENTS"), "2");
        EXPECT_EQ(Count("REPETICIONES"), "1");
        EXPECT_EQ(Active(), "PaginaAnadirGastoIngreso");
        // The next round expects counts of 0 after its refusal, so the rows of this successful
        // booking have to go.
        shell.Exec("DELETE FROM MOVIMENTS");
        shell.Exec("DELETE FROM REPETICIONES");
    }
}

TEST_F(Transfers, ADestinationDeletedMeanwhileReceivesNothing) {
    Account("A", "Casa", "EUR");
    Account("B", "Banco", "EUR");
    OpenTransfer({"Banco"}, "Casa");
    Choose("Banco");
    Type(MainForm->EditMovTransfCantidad, "3");
    // The account goes straight from the table, so the page still shows it as chosen. The booking
    // cannot rely on the list and has to notice this itself; it answers with the general error,
    // not with the one for missing data.
    shell.Exec("DELETE FROM COMPTES WHERE _id='B'");
    MainForm->ButtonOpTransferenciaValidar->Click();
    EXPECT_EQ(Boxes(), V{Traducir("ERROR_GENERAL")});
    EXPECT_EQ(Count("MOVIMENTS"), "0");
    EXPECT_EQ(Active(), "PaginaTransferencia");
}

TEST_F(Transfers, TheCalculatorsFillTheirOwnAmountOnly) {
    Account("A", "Casa", "EUR");
    Account("B", "Banco", "EUR");
    OpenTransfer({"Banco"}, "Casa");
    auto* m = MainForm;
    Choose("Banco");
    Type(m->EditMovTransfCantidad, "4");
    auto& d = shell.app.dialogs;
    // The order matters, as the fields are not reset between cases. Both start at "4" through the
    // copying; the first case changes just the origin to "12.5", the second just the destination
    // to "30", and the two cancelled ones must find that pair unchanged.
    const struct {
        platform::TButton* boton;
        const char* resultado;
        const char* origen;
        const char* destino;
    } cases[] = {
        // Not copied to the destination, although the currencies are equal.
        {m->AdvGlowButton2, "12.5", "12.5", "4"},
        {m->AdvGlowButton3, "30", "12.5", "30"},
        // Left without a result: the fields stay.
        {m->AdvGlowButton2, "", "12.5", "30"},
        {m->AdvGlowButton3, "", "12.5", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resultado);
        // A leftover entry, to show that the button empties Entrada before the calculator opens.
        FormCalculadora->Entrada = "left over";
        FormCalculadora->Resultado = c.resultado;
        d.modalForms.clear();
        // The answer is queued before the click, since the modal form is opened and closed within
        // it. An empty result goes with mrCancel, any other with mrOk.
        d.modalResults = {c.resultado[0] ? platform::mrOk : platform::mrCancel};
        c.boton->Click();
        EXPECT_EQ(d.modalForms, V{"FormCalculadora"});
        EXPECT_EQ(FormCalculadora->Entrada, "");
        EXPECT_EQ(m->EditMovTransfCantidad->Text(), c.origen);
        EXPECT_EQ(m->EditMovTransfCantidadDestino->Text(), c.destino);
    }
}

TEST_F(TransfersInSpanish, CaptionsAndNamesFollowTheLanguage) {
    Account("A", "Casa", "EUR");
    Account("B", "Banco", "EUR");
    OpenTransfer({"Banco"}, "Casa");
    auto* m = MainForm;
    EXPECT_EQ(m->ButtonOpTransferenciaValidar->Caption(), "Hacer la transferencia");
    EXPECT_EQ(m->ButtonOpTransferenciaAtras->Caption(), "Volver");
    EXPECT_EQ(m->RBTransfRepSi->text().toStdString(), "Sí");
    EXPECT_EQ(m->AdvGlowButton2->toolTip().toStdString(), "Calculadora");
    EXPECT_EQ(m->CBMenuTransfRepSeRepiteIntervalo->Items(), (V{"Día", "Semana", "Mes", "Año"}));
    Choose("Banco");
    Type(m->EditMovTransfCantidad, "1");
    m->ButtonOpTransferenciaValidar->Click();
    // The name is put together at booking in the current language and stored as text. Each half
    // names the other account: the paying one says where the money goes, the receiving one where
    // it comes from.
    EXPECT_EQ(Of("A", "mov_nombre"), "Transferencia a Banco");
    EXPECT_EQ(Of("B", "mov_nombre"), "Transferencia desde Casa");
}

TEST_F(Transfers, Screenshot) {
    Account("A", "Casa", "EUR");
    Account("B", "Banco Popular", "EUR");
    Account("C", "Ahorro", "USD");
    OpenTransfer({"Banco Popular", "Ahorro"}, "Casa");
    auto* m = MainForm;
    Choose("Banco Popular");
    Type(m->EditMovTransfCantidad, "250,75");
    Type(m->EditOpTransfNotas, "Monthly savings");
    m->RBTransfRepSi->click();
    // Cleared first, as typing adds to the "1" already there and would give 11.
    m->EditTransfProximaRepCalcular->SetText("");
    Type(m->EditTransfProximaRepCalcular, "1");
    Pick(m->CBMenuTransfRepSeRepiteIntervalo, 2);
    m->resize(1030, 740);
    // Lets the pending layout and paint events run after the resize, so that the picture shows the
    // page at its new size.
    PumpEvents(50);
    // QPixmap::save does not create folders, so the target has to exist before the picture is
    // written.
    QDir().mkpath(SCREENSHOT_DIR);
    ASSERT_TRUE(m->grab().save(QString(SCREENSHOT_DIR) + "/transfer.png", "PNG"));
    EXPECT_FALSE(m->GroupBoxTransfRepite->isHidden());
}
