// The initial balances window: its year list, adding and changing a year's
// balance, refused values, deleting with a question and the upload entry,
// the empty list, closing for a missing account, and its picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPixmap>

#include "accounts/Formsaldosiniciales.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/os/DateTime.h"
#include "tests/support/ShellFixture.h"

using platform::BoxAnswer;

namespace {

// Sends one key press per character straight to the widget, so its key handling has run when the
// call returns. The key code is unknown on purpose of the call's shape: only the text tells the
// control what was typed.
void Teclear(QWidget* w, const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Application and window for one test. The database is prepared before `Start`, and the window
// pointer is read from its global only afterwards. Without `conCuenta` the table COMPTES gets no
// account C1, which the test of missing accounts needs.
struct Saldos {
    Shell shell;
    TFormSaldosIniciales* f = nullptr;
    explicit Saldos(bool conCuenta = true) {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        if (conCuenta) shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda) VALUES('C1','Home','€')");
        f = FormSaldosIniciales;
    }
    // The account id has to be set before the window is shown, because showing loads that
    // account's list. Hiding first makes a repeated call count: Qt sends no show event to a widget
    // that is already visible.
    void Mostrar(const std::string& id = "C1") {
        f->IdCuenta = id;
        f->Hide();
        f->Show();
        Shell::Pump(0);
    }
    // Sets the texts directly, past the key filter that `Teclear` goes through, so the button also
    // meets values nobody could type.
    void Anadir(const std::string& ano, const std::string& valor) {
        f->CBSaldosInicialesAno->SetText(ano);
        f->EditSaldoIniValor->SetText(valor);
        f->ButtonSaldoInicialAnadir->Click();
    }
    // year and value of every stored row, newest year first
    std::vector<std::string> Filas() {
        // One string per row, such as "2026 500 real C1 0": year, value, SQLite storage type,
        // account and `sync_mod`. The type shows that the value was stored as a number and not as
        // text, and `%g` drops trailing zeros.
        return QueryColumn(shell.app.DatabasePath(),
                           "SELECT sald_ini_ano || ' ' || printf('%g', sald_ini_valor) || ' ' || typeof(sald_ini_valor) || "
                           "' ' || id_cuenta || ' ' || sync_mod "
                           "FROM SALDOS_INICIALES ORDER BY sald_ini_ano DESC");
    }
    // Starts at row 1 to leave out the header. Column 25 lies beyond the two visible columns and
    // holds the row's database id.
    std::vector<std::string> Columna(int col) {
        std::vector<std::string> out;
        for (int r = 1; r < f->GridSaldosIniciales->RowCount(); ++r) out.push_back(f->GridSaldosIniciales->Cell(col, r));
        return out;
    }
    // Finds errors whose type ends in a colon and the tag. In LIKE an underscore matches any
    // single character, so the one in UG_01 is not compared literally.
    std::vector<std::string> Errores(const std::string& tag) {
        return QueryColumn(shell.app.DatabasePath(),
                           "SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:" + tag + "'");
    }
    // An empty list still has two rows: the message cell spans the whole 2 by 2 area, and row 1
    // holds an empty id, so deletion finds nothing to work on.
    void ListaVacia() {
        auto* g = f->GridSaldosIniciales;
        EXPECT_EQ(g->RowCount(), 2);
        EXPECT_EQ(g->Cell(0, 0), Traducir("SALDOS_INI_Ningun_dato"));
        EXPECT_EQ(g->rowSpan(0, 0), 2);
        EXPECT_EQ(g->columnSpan(0, 0), 2);
        EXPECT_EQ(g->Cell(25, 1), "");
    }
};

}  // namespace

TEST(InitialBalances, ShowingListsSixYearsAroundTheCurrentOne) {
    // The list runs from two years ahead down to three years back, so 2014 gives 2016 to 2011.
    const struct {
        int year;
        std::vector<std::string> items;
    } cases[] = {
        {2014, {"2016", "2015", "2014", "2013", "2012", "2011"}},
        {2026, {"2028", "2027", "2026", "2025", "2024", "2023"}},
    };
    for (const auto& c : cases) {
        Saldos s;
        SCOPED_TRACE(c.year);
        // The clock changes after start-up and before showing, so the list has to be built when
        // the window is shown. In the last hour of 31 December, a time shifted an hour forward
        // would already give the next year.
        s.shell.app.clock.Set(platform::EncodeDateTime(c.year, 12, 31, 23, 0, 0));
        // Left in the field so that the empty text below proves that showing clears it.
        s.f->EditSaldoIniValor->SetText("99");
        s.Mostrar();
        EXPECT_TRUE(s.f->isVisible());
        EXPECT_EQ(s.f->CBSaldosInicialesAno->Items(), c.items);
        EXPECT_EQ(s.f->CBSaldosInicialesAno->Text(), std::to_string(c.year));
        EXPECT_EQ(s.f->EditSaldoIniValor->Text(), "");
        EXPECT_EQ(s.f->width(), 650);
        EXPECT_EQ(s.f->height(), 580);
        const std::string titulo =
            QString::fromStdString(Traducir("GENERAL_Saldos_inicial")).toUpper().toStdString() + "\n(Home)";
        EXPECT_EQ(s.f->LabelTitulo->Caption(), titulo);
        EXPECT_EQ(s.f->GridSaldosIniciales->ColCount(), 2);
        s.ListaVacia();
    }
}

TEST(InitialBalances, AddingAYearTwiceChangesItsRow) {
    Saldos s;
    s.Mostrar();
    s.Anadir("2026", "500");
    EXPECT_EQ(s.Filas(), std::vector<std::string>{"2026 500 real C1 0"});
    // Marks the row with 1, so the 0 read after the second add shows that changing a balance
    // resets `sync_mod`.
    s.shell.Exec("UPDATE SALDOS_INICIALES SET sync_mod=1");
    s.Anadir("2026", "300");
    EXPECT_EQ(s.Filas(), std::vector<std::string>{"2026 300 real C1 0"});
    // The field and the year stay for the next one.
    EXPECT_EQ(s.f->EditSaldoIniValor->Text(), "300");
    EXPECT_EQ(s.f->CBSaldosInicialesAno->Text(), "2026");

    // A decimal comma becomes a point and spaces around the number are dropped, so "-250,75" is
    // stored as -250.75 and "  12.5 " as 12.5.
    s.Anadir("2025", "-250,75");
    s.Anadir("2027", "  12.5 ");
    EXPECT_EQ(s.Filas(), (std::vector<std::string>{"2027 12.5 real C1 0", "2026 300 real C1 0", "2025 -250.75 real C1 0"}));
    EXPECT_EQ(s.Columna(0), (std::vector<std::string>{"2027", "2026", "2025"}));
    EXPECT_EQ(s.Columna(1), (std::vector<std::string>{"12.5€", "300€", "-250.75€"}));
    EXPECT_EQ(s.f->GridSaldosIniciales->Cell(0, 0), Traducir("FECHA_Ano"));
    EXPECT_EQ(s.f->GridSaldosIniciales->Cell(1, 0), Traducir("GENERAL_Saldo_inicial"));
    const auto ids = QueryColumn(s.shell.app.DatabasePath(), "SELECT _id FROM SALDOS_INICIALES ORDER BY sald_ini_ano DESC");
    // The hidden ids follow the same newest-first order as the visible rows, which is what ties a
    // selected row to the record to delete.
    EXPECT_EQ(s.Columna(25), ids);
    // The span of the empty-list message has to be undone once there are rows, or the header cell
    // would cover the first year.
    EXPECT_EQ(s.f->GridSaldosIniciales->rowSpan(0, 0), 1);
    EXPECT_TRUE(s.shell.app.dialogs.shown.empty());
    // Another account's balance of the same year is another row.
    s.shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda) VALUES('C2','Other','$')");
    // The same window object now serves another account. Its list starts empty although C1 has
    // three balances, and the amounts take C2's currency sign.
    s.Mostrar("C2");
    s.ListaVacia();
    s.Anadir("2026", "7");
    EXPECT_EQ(s.Columna(1), std::vector<std::string>{"7$"});
    EXPECT_EQ(s.Filas().size(), 4u);
}

TEST(InitialBalances, AnEmptyValueOrYearDoesNothing) {
    Saldos s;
    s.Mostrar();
    s.Anadir("2026", "");
    s.Anadir("2026", "   ");
    // Leaves no year chosen. The button is then clicked directly, because `Anadir` would write a
    // year into the box again.
    s.f->CBSaldosInicialesAno->SetItemIndex(-1);
    s.f->EditSaldoIniValor->SetText("10");
    s.f->ButtonSaldoInicialAnadir->Click();
    EXPECT_TRUE(s.Filas().empty());
    EXPECT_TRUE(s.shell.app.dialogs.shown.empty());
    EXPECT_TRUE(s.Errores("UG_01").empty());
    s.ListaVacia();
}

// A value is placed in the statement as a bare number: what is not a plain
// decimal after the comma becomes a point fails like the statement would.
TEST(InitialBalances, AValueThatIsNoPlainNumberIsRefusedAndNothingStored) {
    // Each value gets a fresh application, so the error count starts at zero. "1.250,75" turns
    // into 1.250.75 with two points, and "1e5" is refused although SQL would accept it as a
    // number.
    for (const char* valor : {"1.250,75", "1,2,3", "-", "1-2", "5);DELETE FROM COMPTES;--", "1e5"}) {
        Saldos s;
        SCOPED_TRACE(valor);
        s.Mostrar();
        s.Anadir("2026", "40");
        // 2026 already has a row and 2025 has none, so the value is tried once as a change and
        // once as a new row. That gives the two errors expected below.
        s.Anadir("2026", valor);
        s.Anadir("2025", valor);
        EXPECT_EQ(s.Filas(), std::vector<std::string>{"2026 40 real C1 0"});
        EXPECT_EQ(s.Errores("UG_01").size(), 2u);
        EXPECT_EQ(s.Columna(1), std::vector<std::string>{"40€"});
        // The account is still there, so the DELETE written inside one of the values did not run.
        EXPECT_EQ(QueryColumn(s.shell.app.DatabasePath(), "SELECT _id FROM COMPTES").size(), 1u);
        EXPECT_TRUE(s.shell.app.dialogs.shown.empty());
    }
}

TEST(InitialBalances, OnlyNumberKeysReachTheValueAndNoneTheYear) {
    Saldos s;
    s.Mostrar();
    // Digits, minus, comma and point get through, while letters, the semicolon, the space and the
    // quote are dropped. The filter looks at single keys and not at the number as a whole, which
    // is why the ending "75." can arise.
    Teclear(s.f->EditSaldoIniValor, "a-2x5;0,7 5.'");
    EXPECT_EQ(s.f->EditSaldoIniValor->Text(), "-250,75.");
    // Backspace comes without any text here, so the filter has to let it pass by its key code.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(s.f->EditSaldoIniValor, &back);
    EXPECT_EQ(s.f->EditSaldoIniValor->Text(), "-250,75");
    // No year is set here. The row lands in 2026 because showing the window chose the year of the
    // fixture's clock.
    s.f->ButtonSaldoInicialAnadir->Click();
    EXPECT_EQ(s.Filas(), std::vector<std::string>{"2026 -250.75 real C1 0"});

    // The listed years begin with 2, so a combo box with Qt's usual keyboard search could jump to
    // another one on this key.
    Teclear(s.f->CBSaldosInicialesAno, "2");
    Teclear(s.f->CBSaldosInicialesAno, "x");
    EXPECT_EQ(s.f->CBSaldosInicialesAno->Text(), "2026");
}

TEST(InitialBalances, DeletingAsksFirstAndQueuesTheDeletion) {
    Saldos s;
    s.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta,sync_mod) "
                 "VALUES('S1',2025,100,'C1',1),('S2',2026,200,'C1',1)");
    s.Mostrar();
    auto& d = s.shell.app.dialogs;
    // No row chosen: nothing is asked.
    s.f->GridSaldosIniciales->SetRow(0);
    s.f->ButtonSaldosInicialesEliminar->Click();
    EXPECT_TRUE(d.shown.empty());

    // The list is newest first, so row 2 is S1 of 2025 and row 1 is S2 of 2026.
    s.f->GridSaldosIniciales->SelectRow(2);
    d.answers = {BoxAnswer::No};
    s.f->ButtonSaldosInicialesEliminar->Click();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, Traducir("SALDOS_INI_Seguro_eliminar"));
    EXPECT_EQ(d.shown[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(d.shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(s.Filas().size(), 2u);

    d.answers = {BoxAnswer::Yes};
    // The row is not chosen again: the refused question has left row 2 current, so S1 is the one
    // deleted.
    s.f->ButtonSaldosInicialesEliminar->Click();
    EXPECT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(s.Filas(), std::vector<std::string>{"2026 200 real C1 1"});
    // Deleting also leaves an entry in A_SUBIR with the table, the row's id, the action and the
    // account. There is just one, so the question answered with No queued nothing.
    EXPECT_EQ(QueryColumn(s.shell.app.DatabasePath(),
                          "SELECT sub_taula || ' ' || sub_id_subir || ' ' || sub_accion || ' ' || id_cuenta FROM A_SUBIR"),
              std::vector<std::string>{"SALDOS_INICIALES S1 ELIMINAR C1"});
    EXPECT_EQ(s.Columna(0), std::vector<std::string>{"2026"});

    s.f->GridSaldosIniciales->SelectRow(1);
    d.answers = {BoxAnswer::Yes};
    s.f->ButtonSaldosInicialesEliminar->Click();
    EXPECT_TRUE(s.Filas().empty());
    s.ListaVacia();
    // The row of an empty list deletes nothing and asks nothing.
    const size_t preguntas = d.shown.size();
    // Row 0 is the header and row 1 lies under the message with an empty id. Neither leads to a
    // question, and the queue keeps its two entries, for S1 and S2.
    for (int fila : {0, 1}) {
        s.f->GridSaldosIniciales->SetRow(fila);
        s.f->ButtonSaldosInicialesEliminar->Click();
    }
    EXPECT_EQ(d.shown.size(), preguntas);
    EXPECT_EQ(QueryColumn(s.shell.app.DatabasePath(), "SELECT _id FROM A_SUBIR").size(), 2u);
}

TEST(InitialBalances, AMissingAccountClosesTheWindow) {
    // Three ways for the account to be missing: an empty id, an id that is not in the table, and
    // the usual id while the table has no such account.
    const struct {
        const char* id;
        bool conCuenta;
    } cases[] = {{"", true}, {"ghost", true}, {"C1", false}};
    for (const auto& c : cases) {
        Saldos s(c.conCuenta);
        SCOPED_TRACE(c.id);
        s.Mostrar(c.id);
        // Events are processed before the check, so a close that was put off until after showing
        // can still run.
        Shell::Pump(10);
        EXPECT_FALSE(s.f->isVisible());
        // Shown modally, it answers at once instead of waiting.
        s.f->IdCuenta = c.id;
        // Nothing in the test would close a modal window, so a `ShowModal` that waited here would
        // hang the run.
        EXPECT_EQ(s.f->ShowModal(), platform::mrCancel);
        EXPECT_FALSE(s.f->isVisible());
        // A missing account is not treated as an error: the window goes away without an SINI_01
        // entry.
        EXPECT_TRUE(s.Errores("SINI_01").empty());
    }
    // The back button closes a window that is showing an account.
    Saldos s;
    s.Mostrar();
    ASSERT_TRUE(s.f->isVisible());
    s.f->ButtonVolver->Click();
    EXPECT_FALSE(s.f->isVisible());
}

TEST(InitialBalances, ControlsCarryTheirNames) {
    Saldos s;
    // `findChild` searches by Qt object name through the whole widget tree, so a control passes
    // only if it carries that name and hangs below this window.
    for (const char* nombre :
         {"LabelTitulo", "GridSaldosIniciales", "CBSaldosInicialesAno", "EditSaldoIniValor", "ButtonSaldoInicialAnadir",
          "ButtonSaldosInicialesEliminar", "ButtonVolver", "AdvGroupBox2", "AdvGroupBox1",
          "Label1", "Label2", "PanelSaldosIniciales"})
        EXPECT_NE(s.f->findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    EXPECT_EQ(s.f->objectName().toStdString(), "FormSaldosIniciales");
}

TEST(InitialBalances, Screenshot) {
    Saldos s;
    s.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta,sync_mod) "
                 "VALUES('S1',2025,-20,'C1',0),('S2',2026,1500.5,'C1',0)");
    s.Mostrar();
    // The test sets the titles and labels itself, so the picture says nothing about whether the
    // window translates them.
    s.f->AdvGroupBox1->setTitle(QString::fromStdString(Traducir("SALDOS_INI_Anadir")));
    s.f->AdvGroupBox2->setTitle(QString::fromStdString(Traducir("GENERAL_Saldos_inicial")));
    s.f->Label1->SetCaption(Traducir("FECHA_Ano"));
    s.f->Label2->SetCaption(Traducir("GENERAL_Saldo_inicial"));
    s.f->EditSaldoIniValor->SetText("250,75");
    s.f->GridSaldosIniciales->SelectRow(1);
    Shell::Pump(50);
    // Checked before the grab, so that no picture is saved of a wrong list.
    ASSERT_EQ(s.Columna(1), (std::vector<std::string>{"1500.5€", "-20€"}));
    // `QPixmap::save` does not create folders, so without this step it would fail on a fresh build
    // folder.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/initial-balances.png";
    const QPixmap shot = s.f->grab();
    // `grab` measures in device pixels, so these sizes equal the window's only at a pixel ratio of
    // 1.
    EXPECT_EQ(shot.width(), 650);
    EXPECT_EQ(shot.height(), 580);
    ASSERT_TRUE(shot.save(path, "PNG")) << path.toStdString();
}

TEST(InitialBalances, AFilledListHasItsNewestYearCurrentSoDeleteWorksWithoutAClick) {
    Saldos s;
    s.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta,sync_mod) "
                 "VALUES('S1',2025,100,'C1',1),('S2',2026,200,'C1',1)");
    s.Mostrar();
    // Row 1 is current right after showing, and newest first makes it 2026. The click therefore
    // deletes S2 and leaves 2025.
    EXPECT_EQ(s.f->GridSaldosIniciales->Row(), 1);
    s.shell.app.dialogs.answers = {BoxAnswer::Yes};
    s.f->ButtonSaldosInicialesEliminar->Click();
    EXPECT_EQ(s.shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.Filas(), std::vector<std::string>{"2025 100 real C1 1"});
}
