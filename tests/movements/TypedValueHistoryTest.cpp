// The history of typed values: storing with the two-month purge, the dialog's
// list ranked by use, its answer, and the movement editor's history button.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTimer>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "movements/Formhistorico.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestDb.h"

namespace {

using V = std::vector<std::string>;

// Takes the executor as a parameter so that both the bare TestDb and the running Shell can be
// seeded through it. Only `valor` is escaped, so the other arguments must hold no single quote.
void Entry(const std::function<void(const std::string&)>& exec, const std::string& cuenta, const std::string& tipo,
           const std::string& fecha, const std::string& valor, const std::string& categoria,
           const std::string& otros = "") {
    // A new id on each call lets identical entries stand side by side; the number of such rows is
    // what the dialog shows as uses.
    exec("INSERT INTO CAMPOS_AUXILIARES(_id,id_cuenta,aux_tipo,aux_fecha,aux_valor,aux_categoria,aux_otros) VALUES('" +
         NuevoId() + "','" + cuenta + "','" + tipo + "','" + fecha + "','" + EscaparComillas(valor) + "','" +
         categoria + "','" + otros + "')");
}

// The main window with the history of account C1; today is 7 March 2026, so
// the list reaches back to 7 January.
class History : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        f = FormHistoricoValores;
        grid = f->GridHistorico;
    }
    // Several tests end with the dialog still open, so it is closed here while the shell that owns
    // the test's database is still alive.
    void TearDown() override {
        if (f->isVisible()) f->Close();
    }
    void Add(const std::string& cuenta, const std::string& tipo, const std::string& fecha, const std::string& valor,
             const std::string& categoria, const std::string& otros = "", int veces = 1) {
        for (int i = 0; i < veces; ++i)
            Entry([this](const std::string& sql) { shell.Exec(sql); }, cuenta, tipo, fecha, valor, categoria, otros);
    }
    // Only Valor is cleared here. Categoria and Otros keep the previous answer, so a test that
    // finds them empty afterwards is checking the dialog's own reset.
    void Open(const std::string& cuenta, const std::string& tipo) {
        f->IdCuenta = cuenta;
        f->Tipo = tipo;
        f->Valor.clear();
        f->Show();
    }
    // Value, uses, category and further data of each row under the heading.
    V Rows() const {
        // Columns 20 and 21 lie beyond the two that ColCount reports: the grid keeps the category
        // and further data there without showing them. Row 0 is the heading. The empty state also
        // has a row 1, so this returns one row for it, not none.
        V rows;
        for (int r = 1; r < grid->RowCount(); ++r)
            rows.push_back(grid->Cell(0, r) + "|" + grid->Cell(1, r) + "|" + grid->Cell(20, r) + "|" + grid->Cell(21, r));
        return rows;
    }
    // Gives C1 five MOVIMENTS groups with 5, 3, 3, 2 and 1 uses. Pan and Zumo tie at 3, and Zumo
    // is the more recent by a day, so a list that broke ties by newest first would put it ahead of
    // the expected Pan.
    void FillRanked() {
        Add("C1", "MOVIMENTS", "2026-03-01 10:00:00", "Gasolina", "CAT-A", "", 5);
        Add("C1", "MOVIMENTS", "2026-02-11 10:00:00", "Pan", "CAT-B", "", 3);
        Add("C1", "MOVIMENTS", "2026-02-12 10:00:00", "Zumo", "CAT-B", "", 3);
        // The same name with another category is another entry.
        Add("C1", "MOVIMENTS", "2026-03-02 10:00:00", "Gasolina", "CAT-C");
        // The first day of the two months is in; the day before is not.
        Add("C1", "MOVIMENTS", "2026-01-07 00:00:00", "L'Agulla", "CAT-A", "", 2);
        // The entries that must stay out have nine uses each, more than Gasolina's five, so one
        // that slipped through the filter would head the list.
        Add("C1", "MOVIMENTS", "2026-01-06 23:59:59", "Viejo", "CAT-A", "", 9);
        // Another account's, and another kind's, are not this list's.
        Add("C2", "MOVIMENTS", "2026-03-01 10:00:00", "Ajeno", "CAT-X", "", 9);
        Add("C1", "LISTA_VALORES", "2026-03-01 10:00:00", "Leche", "CAT-A", "2;.;l;.;1;.;0;.;0;.;", 9);
    }

    Shell shell;
    TFormHistoricoValores* f = nullptr;
    platform::TAdvStringGrid* grid = nullptr;
};

}  // namespace

TEST(TypedValueHistoryStore, StoresTheEntryAndPurgesEveryEntryOlderThanTwoMonths) {
    TestDb<MainFormMovements> db;
    ASSERT_TRUE(db.Open());
    auto exec = [&db](const std::string& sql) { db.Exec(sql); };
    // The limit is tried with and without a time of day. As text, "2026-01-07" sorts before
    // "2026-01-07 00:00:00", so a cutoff carrying a time would purge the bare day that has to
    // stay. Rows of other accounts and of the other kind are mixed in because the purge covers the
    // whole table.
    Entry(exec, "C2", "LISTA_VALORES", "2026-01-07 00:00:00", "on the limit day", "K");
    Entry(exec, "C2", "LISTA_VALORES", "2026-01-07", "on the limit day as a day", "K");
    Entry(exec, "C3", "MOVIMENTS", "2026-01-06 23:59:59", "the day before", "K");
    Entry(exec, "C1", "MOVIMENTS", "2026-01-06", "the day before as a day", "K");
    Entry(exec, "C1", "MOVIMENTS", "2025-11-30 12:00:00", "long ago", "K");
    // The seeded rows are marked before the call, so the 0 read back below comes from the new
    // row's own insert.
    db.Exec("UPDATE CAMPOS_AUXILIARES SET sync_mod=1");

    // Slots 0, 1 and 2 end up as aux_tipo, aux_valor and aux_categoria. The rest stay empty, which
    // gives the empty aux_otros expected below.
    RegistroCampoAuxiliar r{};
    r[0] = "MOVIMENTS";
    r[1] = "L'Agulla";
    r[2] = "CAT-A";
    db.form.GuardarCampoAuxiliar(db.q, "C1", r, platform::EncodeDateTime(2026, 3, 7, 9, 5, 3));

    EXPECT_EQ(db.Column("SELECT aux_valor FROM CAMPOS_AUXILIARES ORDER BY aux_fecha"),
              (V{"on the limit day as a day", "on the limit day", "L'Agulla"}));
    // In SQL, joining with || gives NULL as soon as one part is NULL, so this single comparison
    // also proves that each of these columns was filled.
    EXPECT_EQ(db.Scalar("SELECT id_cuenta||'|'||aux_tipo||'|'||aux_fecha||'|'||aux_categoria||'|'||aux_otros||'|'||"
                        "sync_mod||'|'||length(_id) FROM CAMPOS_AUXILIARES WHERE aux_valor='L''Agulla'"),
              "C1|MOVIMENTS|2026-03-07 09:05:03|CAT-A||0|36");
    // The purge is this machine's own: nothing goes to the service.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(History, ListsTheAccountsEntriesOfTheKindMostUsedFirst) {
    FillRanked();
    Open("C1", "MOVIMENTS");
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 350);
    EXPECT_EQ(grid->columnWidth(1), 100);
    EXPECT_EQ(grid->Cell(0, 0), "Name");
    EXPECT_EQ(grid->Cell(1, 0), "Amount");
    EXPECT_EQ(Rows(), (V{"Gasolina|5|CAT-A|", "Pan|3|CAT-B|", "Zumo|3|CAT-B|", "L'Agulla|2|CAT-A|",
                         "Gasolina|1|CAT-C|"}));
    EXPECT_FALSE(f->ButtonEscoger->isHidden());
    EXPECT_EQ(f->width(), 600);
    EXPECT_EQ(f->height(), 550);

    Qt::Alignment h, v;
    f->GridHistoricoGetAlignment(grid, 0, 1, h, v);
    EXPECT_EQ(h, Qt::AlignHCenter);
    EXPECT_EQ(v, Qt::AlignVCenter);
    // Starting from left, a handler that centred this cell as well would be noticed.
    h = Qt::AlignLeft;
    f->GridHistoricoGetAlignment(grid, 2, 0, h, v);
    EXPECT_EQ(h, Qt::AlignLeft);
    EXPECT_EQ(v, Qt::AlignVCenter);
}

TEST_F(History, TheOtherKindKeepsItsFurtherData) {
    FillRanked();
    Open("C1", "LISTA_VALORES");
    EXPECT_EQ(Rows(), (V{"Leche|9|CAT-A|2;.;l;.;1;.;0;.;0;.;"}));
    grid->SelectRow(1);
    f->ButtonEscoger->Click();
    EXPECT_EQ(f->Valor, "Leche");
    EXPECT_EQ(f->Categoria, "CAT-A");
    EXPECT_EQ(f->Otros, "2;.;l;.;1;.;0;.;0;.;");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(History, ChoosingBackAndDoubleClick) {
    FillRanked();
    Open("C1", "MOVIMENTS");
    // Rows 1 and 5 are both named Gasolina. Getting CAT-C shows that the answer is read from the
    // selected row and not looked up by name.
    grid->SelectRow(5);
    f->ButtonEscoger->Click();
    EXPECT_EQ(f->Valor, "Gasolina");
    EXPECT_EQ(f->Categoria, "CAT-C");
    EXPECT_FALSE(f->isVisible());

    Open("C1", "MOVIMENTS");
    grid->SelectRow(2);
    f->GridHistoricoDblClick(grid);
    EXPECT_EQ(f->Valor, "Pan");
    EXPECT_EQ(f->Categoria, "CAT-B");

    Open("C1", "MOVIMENTS");
    f->ButtonVolver->Click();
    // The double click before left CAT-B in Categoria and Open does not clear it, so the empty
    // values show that leaving by Back hands over nothing old.
    EXPECT_EQ(f->Valor, "");
    EXPECT_EQ(f->Categoria, "");
    EXPECT_EQ(f->Otros, "");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(History, NoEntriesShowTheMessageAndNothingToChoose) {
    // The row is in the table but one day too old, so the emptiness comes from the period and not
    // from a missing account.
    Add("C1", "MOVIMENTS", "2026-01-06 10:00:00", "Viejo", "CAT-A");
    Open("C1", "MOVIMENTS");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), "Nothing typed in the last two months.");
    EXPECT_EQ(grid->rowSpan(0, 0), 2);
    EXPECT_EQ(grid->columnSpan(0, 0), 2);
    EXPECT_TRUE(f->ButtonEscoger->isHidden());
    // Row 1 exists only as part of the merged message cell. It can still be selected, so the
    // double click must neither answer nor close the dialog.
    grid->SelectRow(1);
    f->GridHistoricoDblClick(grid);
    EXPECT_EQ(f->Valor, "");
    EXPECT_TRUE(f->isVisible());

    // Entries typed since then show at the next opening.
    f->Close();
    Add("C1", "MOVIMENTS", "2026-03-07 09:00:00", "Nuevo", "CAT-A");
    Open("C1", "MOVIMENTS");
    EXPECT_EQ(Rows(), (V{"Nuevo|1|CAT-A|"}));
    // The message's merge has to be undone on reopening, or it would still cover the first entry.
    EXPECT_EQ(grid->rowSpan(0, 0), 1);
    EXPECT_FALSE(f->ButtonEscoger->isHidden());
}

TEST_F(History, TheEditorsButtonFillsTheNameAndTheCategory) {
    FillRanked();
    auto* m = MainForm;
    m->IdCuentaActual = "C1";
    m->IdsCategoriasMov->Clear();
    m->CBMenuGastIngrAnadirCategoria->Clear();
    // The ids and the combo's items are parallel lists: the position of an id is the item index to
    // select. CAT-C is left out on purpose for the last pick.
    for (const char* id : {"CAT-A", "CAT-B"}) {
        m->IdsCategoriasMov->Add(id);
        m->CBMenuGastIngrAnadirCategoria->AddItem(id, -1);
    }
    m->CBMenuGastIngrAnadirCategoria->SetItemIndex(0);
    m->EditMenuGastIngrAnadirNombre->SetText("typed");

    // The user picks row `fila` in the dialog, or leaves it by Back or by its frame.
    auto pick = [&](int fila) {
        // Should the answer not close it, the dialog is closed all the same.
        QTimer reserva;
        // The timer is local to the lambda, so it is destroyed when the pick returns and cannot
        // close the dialog of a later pick.
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [this] { f->Close(); });
        reserva.start(3000);
        // The history button opens the dialog modally and its Click returns only once that closes.
        // The choice is therefore queued first and runs inside the dialog's event loop.
        QTimer::singleShot(0, [this, fila] {
            if (fila > 0) {
                grid->SelectRow(fila);
                f->ButtonEscoger->Click();
            } else if (fila == 0) {
                f->ButtonVolver->Click();
            } else {
                f->Close();
            }
        });
        m->ButtonGastIngrHistory->Click();
    };
    pick(2);
    EXPECT_EQ(shell.app.dialogs.modalForms, V{"FormHistoricoValores"});
    EXPECT_EQ(m->EditMenuGastIngrAnadirNombre->Text(), "Pan");
    EXPECT_EQ(m->CBMenuGastIngrAnadirCategoria->ItemIndex(), 1);

    // Leaving without a choice must not copy an empty answer over what pick(2) filled in.
    for (int fila : {0, -1}) {
        SCOPED_TRACE(fila);
        pick(fila);
        EXPECT_EQ(m->EditMenuGastIngrAnadirNombre->Text(), "Pan");
        EXPECT_EQ(m->CBMenuGastIngrAnadirCategoria->ItemIndex(), 1);
    }

    // A category no longer offered leaves no category chosen.
    pick(5);
    // Row 5 carries CAT-C, which is in neither list, so the name is filled while the index falls
    // to -1 and does not stay at 1.
    EXPECT_EQ(m->EditMenuGastIngrAnadirNombre->Text(), "Gasolina");
    EXPECT_EQ(m->CBMenuGastIngrAnadirCategoria->ItemIndex(), -1);
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(History, Screenshots) {
    FillRanked();
    QDir().mkpath(SCREENSHOT_DIR);
    // C9 has no entries, so its picture shows the empty message.
    for (const char* cuenta : {"C1", "C9"}) {
        Open(cuenta, "MOVIMENTS");
        Shell::Pump(50);
        const QString path =
            QString(SCREENSHOT_DIR) + (std::string(cuenta) == "C1" ? "/history-dialog.png" : "/history-dialog-empty.png");
        const QPixmap shot = f->grab();
        // A grabbed pixmap is measured in device pixels, so this size holds at a display scale of
        // 1.
        EXPECT_EQ(shot.size(), QSize(600, 550));
        ASSERT_TRUE(shot.save(path, "PNG")) << path.toStdString();
        f->Close();
    }
}

TEST(TypedValueHistoryStore, TheEntryAndThePurgeAreOneChange) {
    TestDb<MainFormMovements> db;
    ASSERT_TRUE(db.Open());
    // The trigger fires per deleted row, so without an entry old enough to purge nothing would be
    // refused.
    Entry([&db](const std::string& sql) { db.Exec(sql); }, "C1", "MOVIMENTS", "2025-11-30 12:00:00", "long ago", "K");
    db.Exec("CREATE TRIGGER refuse BEFORE DELETE ON CAMPOS_AUXILIARES BEGIN SELECT RAISE(ABORT,'refused'); END");
    RegistroCampoAuxiliar r{};
    r[0] = "MOVIMENTS";
    r[1] = "Pan";
    db.form.GuardarCampoAuxiliar(db.q, "C1", r, platform::EncodeDateTime(2026, 3, 7, 9, 5, 3));
    // ABORT undoes only the statement that failed. Pan can be absent only if the storing method
    // gives up its insert together with the refused purge.
    EXPECT_EQ(db.Column("SELECT aux_valor FROM CAMPOS_AUXILIARES"), V{"long ago"});
}
