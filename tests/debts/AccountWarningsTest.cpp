// The account warnings: a table of expiry days against the clock for debts
// and coupons (expired, a day, some days, none), the counts of pending debts
// and usable coupons, notices off or rows closed giving none, the order of
// the rows, the modes, the grid's looks; the warnings built on opening an
// account and on coming back to the information page; and its picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "platform/os/DateTime.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/debts/CouponsShell.h"

namespace {

using platform::EncodeDateTime;
using V = std::vector<std::string>;

// Reads MainForm on each call, so a test gets the grid of the window it has just built and not one
// kept from an earlier case.
platform::TAdvStringGrid* Avisos() { return MainForm->GridOpCuentasAvisos; }

// "LEVEL|word|sentence" of every row below the heading.
V Rows() {
    V out;
    // Row 0 is the heading. The grid keeps one blank row below it when there are no warnings, so
    // an empty load reads as "||" and not as an empty list.
    for (int r = 1; r < Avisos()->RowCount(); ++r)
        out.push_back(Avisos()->Cell(kColAvisoNivel, r) + "|" + Avisos()->Cell(0, r) + "|" + Avisos()->Cell(1, r));
    return out;
}

// Answers the number of warnings. Without a grid a null pointer is passed, and Rows() then still
// shows what an earlier load left.
int Load(const std::string& cuenta = "ACC", int modo = 0, bool conGrid = true) {
    return MainForm->CargarAvisos(MainForm->LiteQuery1, cuenta, modo, conGrid ? Avisos() : nullptr);
}

// An open debt that asks for notices; tipo 1 is owed to me.
void NoticeDebt(const CouponsShell& p, const std::string& id, const std::string& persona, const std::string& expiracion,
                int tipo = 1, const std::string& fecha = "2026-03-01 10:00:00") {
    // The expiry carries its own SQL quotes, which lets a caller pass NULL for none. Debt leaves
    // notices off, so the flag is set by a second statement.
    p.Debt(id, persona, tipo, "10", "0", 5, fecha, expiracion);
    p.shell.Exec("UPDATE DEUDAS SET de_notificar=1 WHERE _id=" + TextoSQL(id));
}

void NoticeCoupon(const CouponsShell& p, const std::string& id, const std::string& fabricante,
                  const std::string& expiracion) {
    // The 0 says the coupon is not used yet and the last 1 switches its notice on; without that a
    // coupon gives no warning.
    p.Coupon(id, fabricante, 1, "5", "MONEDA", expiracion, 0, "CAT-1", "ACC", 1);
}

}  // namespace

// Runs one debt and one coupon through each expiry, both expected to reach the same level. With no
// hours left the warning is ALTA and says expired; 14 hours are still ALTA, 38 and 62 are MEDIA,
// and 65 give nothing. The days named are whole days but at least one: 38 hours read as 1 day, 62
// as 2, and 14 as 1 as well.
TEST(AccountWarnings, EachExpiryGivesItsLevelAtItsTime) {
    struct Caso {
        const char* que;
        const char* expiracion;
        int hora;
        const char* debt;    // the debt's warning, "" none
        const char* coupon;  // the coupon's warning, "" none
        bool disponible;     // the coupon counts as available
    };
    // An expiry day counts from its first moment: at 00:00 on that day zero hours are left, and
    // the row has already expired. The hour of the clock matters too, as the same date gives a
    // warning at 10:00 and none at 07:00.
    const Caso casos[] = {
        {"yesterday", "'2026-03-06'", 10, "ALTA|High|The debt with Ana has expired",
         "ALTA|High|The coupon from Bakery has expired", false},
        {"today, from its start", "'2026-03-07'", 0, "ALTA|High|The debt with Ana has expired",
         "ALTA|High|The coupon from Bakery has expired", false},
        {"today as a moment text", "'2026-03-07 00:00:00'", 10, "ALTA|High|The debt with Ana has expired",
         "ALTA|High|The coupon from Bakery has expired", false},
        {"tomorrow, 14 hours", "'2026-03-08'", 10, "ALTA|High|The debt with Ana expires in 1 day",
         "ALTA|High|The coupon from Bakery expires in 1 day", true},
        {"in two days, 38 hours", "'2026-03-09'", 10, "MEDIA|Medium|The debt with Ana expires in 1 day",
         "MEDIA|Medium|The coupon from Bakery expires in 1 day", true},
        {"in three days, 62 hours", "'2026-03-10'", 10, "MEDIA|Medium|The debt with Ana expires in 2 days",
         "MEDIA|Medium|The coupon from Bakery expires in 2 days", true},
        {"in three days at 07:00, 65 hours", "'2026-03-10'", 7, "", "", true},
        {"in four days", "'2026-03-11'", 10, "", "", true},
        {"no expiry", "NULL", 10, "", "", false},
        {"an expiry that names no day", "'soon'", 10, "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A new shell for each case, so no row or log entry carries over to the next.
        CouponsShell p;
        // The clock has to stand at the case's hour before Load, which measures the time left
        // against it.
        p.shell.app.clock.Set(EncodeDateTime(2026, 3, 7, c.hora, 0, 0));
        NoticeDebt(p, "D1", "Ana", c.expiracion);
        NoticeCoupon(p, "K1", "Bakery", c.expiracion);
        // Built in the order of the grid: the debt's warning, the count of debts, the coupon's
        // warning, the count of coupons.
        V esperadas;
        if (*c.debt) esperadas.push_back(c.debt);
        // A debt is pending whatever its expiry.
        esperadas.push_back("BAJA|Low|1 debt to collect");
        if (*c.coupon) esperadas.push_back(c.coupon);
        // A coupon is available only when its expiry lies ahead. One with no date, or with a text
        // that names no day, is not counted, whereas a debt is counted in either case.
        if (c.disponible) esperadas.push_back("BAJA|Low|1 coupon available");
        EXPECT_EQ(Load(), static_cast<int>(esperadas.size()));
        EXPECT_EQ(Rows(), esperadas);
        // An expiry that cannot be read as a day is passed over quietly, without an entry in the
        // error table.
        EXPECT_EQ(p.Count("ERRORES"), 0);
    }
}

TEST(AccountWarnings, OneDayIsSingularAndMoreArePluralInBothLanguages) {
    // At 10:00 on 7 March the three dates are 14, 38 and 62 hours away. The first two both read as
    // 1 day and need the singular; the third is the first to reach 2.
    const struct {
        const char* idioma;
        const char* expiracion;
        const char* aviso;
    } casos[] = {
        {"ingles", "'2026-03-08'", "The debt with Ana expires in 1 day"},
        {"ingles", "'2026-03-09'", "The debt with Ana expires in 1 day"},
        {"ingles", "'2026-03-10'", "The debt with Ana expires in 2 days"},
        {"espanol", "'2026-03-08'", "La deuda de Ana expira en 1 día"},
        {"espanol", "'2026-03-10'", "La deuda de Ana expira en 2 días"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.expiracion);
        CouponsShell p(c.idioma);
        p.shell.app.clock.Set(EncodeDateTime(2026, 3, 7, 10, 0, 0));
        NoticeDebt(p, "D1", "Ana", c.expiracion);
        Load();
        ASSERT_GE(Avisos()->RowCount(), 2);
        // The expiry warning stands in row 1, because the count of debts comes after it.
        EXPECT_EQ(Avisos()->Cell(1, 1), c.aviso);
    }
}

TEST(AccountWarnings, NoticesOffClosedRowsAndOtherAccountsGiveNone) {
    CouponsShell p;
    // Notices off, a finished debt, a used coupon, another account's rows.
    p.Debt("D1", "Ana", 1, "10", "0", 5, "2026-03-01 10:00:00", "'2026-03-01'");
    // Paid 10 of 10, so nothing is left to collect or pay.
    p.Debt("D2", "Bea", 0, "10", "10", 5, "2026-03-01 10:00:00", "'2026-03-01'");
    p.Debt("D3", "Carl", 0, "10", "0", 5, "2026-03-01 10:00:00", "'2026-03-01'", "CAT-1", "OTHER");
    // D1 is left out so that its notice stays off. D2 and D3 have theirs on, so only the full
    // payment and the other account keep them away.
    p.shell.Exec("UPDATE DEUDAS SET de_notificar=1 WHERE _id IN ('D2','D3')");
    p.Coupon("K1", "Bakery", 1, "5", "MONEDA", "'2026-03-01'");
    p.Coupon("K2", "Shoes", 1, "5", "MONEDA", "'2026-03-01'", 1, "CAT-1", "ACC", 1);
    p.Coupon("K3", "Cafe", 1, "5", "MONEDA", "'2026-03-08'", 0, "CAT-1", "OTHER", 1);
    EXPECT_EQ(Load(), 0);
    auto* g = Avisos();
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 0), "There are no warnings.");
    // The message sits in one cell merged over both rows and both columns. The next fill has to
    // undo that merge, or the headings and the first warning would stay covered.
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(g->columnSpan(0, 0), 2);
    EXPECT_EQ(Rows(), V{"||"});

    // The other account has its own.
    EXPECT_EQ(Load("OTHER"), 4);
    EXPECT_EQ(Rows(), (V{"ALTA|High|The debt with Carl has expired", "BAJA|Low|1 debt to pay",
                         "ALTA|High|The coupon from Cafe expires in 1 day", "BAJA|Low|1 coupon available"}));
    // A fill after that leaves no merge behind; one with warnings neither.
    EXPECT_EQ(g->rowSpan(0, 0), 1);
    EXPECT_EQ(g->Cell(0, 0), "Priority");
    EXPECT_EQ(g->Cell(1, 0), "Description");
}

// Debts come before coupons, and each group ends with its counts. In both groups the rows that
// warn are inserted in the opposite order to the one expected, so plain insertion order would
// fail.
TEST(AccountWarnings, RowsComeInTheirOrderWithTheCounts) {
    CouponsShell p;
    NoticeDebt(p, "D-OLD", "Old", "'2026-03-01'", 1, "2026-01-01 10:00:00");
    NoticeDebt(p, "D-NEW", "New", "'2026-03-08'", 0, "2026-03-05 10:00:00");
    NoticeDebt(p, "D-MID", "Mid", "NULL", 1, "2026-02-01 10:00:00");
    NoticeDebt(p, "D-3", "Zed", "NULL", 1, "2026-02-02 10:00:00");
    NoticeDebt(p, "D-4", "Pay", "NULL", 0, "2026-02-03 10:00:00");
    NoticeCoupon(p, "K-Z", "Zoo", "'2026-03-09'");
    NoticeCoupon(p, "K-A", "Apples", "'2026-03-05'");
    NoticeCoupon(p, "K-M", "Market", "'2026-06-01'");
    NoticeCoupon(p, "K-N", "Nuts", "NULL");
    // Two debts and two coupons warn, and three counts follow. Of the five debts D-OLD, D-MID and
    // D-3 are to collect, D-NEW and D-4 to pay. Of the four coupons K-A has expired and K-N has no
    // date, which leaves K-Z and K-M available.
    EXPECT_EQ(Load(), 7);
    EXPECT_EQ(Rows(), (V{"ALTA|High|The debt with New expires in 1 day", "ALTA|High|The debt with Old has expired",
                         "BAJA|Low|3 debts to collect", "BAJA|Low|2 debts to pay",
                         "ALTA|High|The coupon from Apples has expired",
                         "MEDIA|Medium|The coupon from Zoo expires in 1 day", "BAJA|Low|2 coupons available"}));
    // Mode 5 to 10 leaves the counts out; above 10 builds nothing; without a
    // grid only the number is computed and the grid keeps its rows.
    EXPECT_EQ(Load("ACC", 5), 4);
    EXPECT_EQ(Rows(), (V{"ALTA|High|The debt with New expires in 1 day", "ALTA|High|The debt with Old has expired",
                         "ALTA|High|The coupon from Apples has expired",
                         "MEDIA|Medium|The coupon from Zoo expires in 1 day"}));
    EXPECT_EQ(Load("ACC", 0, false), 7);
    // Still the four rows of the mode 5 load, although the number just computed was 7.
    EXPECT_EQ(Rows().size(), 4u);
    // Unlike a load without a grid, this one does empty the grid and puts the message in it.
    EXPECT_EQ(Load("ACC", 11), 0);
    EXPECT_EQ(Avisos()->Cell(0, 0), "There are no warnings.");
}

TEST(AccountWarnings, EachLevelHasItsColourAndTheWordsAreCentred) {
    CouponsShell p;
    NoticeDebt(p, "D1", "Ana", "'2026-03-01'");
    NoticeCoupon(p, "K1", "Bakery", "'2026-03-10'");
    ASSERT_EQ(Load(), 4);
    auto* g = Avisos();
    const QColor alta(234, 116, 109), media(235, 225, 88), baja(208, 223, 243);
    // One colour for each row in grid order: the expired debt, the count of debts, the coupon
    // close to its expiry, the count of coupons.
    const std::vector<QColor> colores = {alta, baja, media, baja};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(g->CellLook(c, r).background.color(), colores[size_t(r - 1)]) << r;
    // The heading must not take the colour of a low warning.
    EXPECT_NE(g->CellLook(0, 0).background.color(), baja);
    EXPECT_EQ(g->columnWidth(0), 150);
    EXPECT_EQ(g->columnWidth(1), 400);
    Qt::Alignment h, v;
    for (int r : {0, 1}) {
        for (int c = 0; c < 2; ++c) {
            // Reset for each cell, so a description cell passes only if the handler leaves it on
            // the left and a centred one only if the handler sets it.
            h = Qt::AlignLeft;
            // The handler takes the row before the column, the reverse of Cell and CellLook.
            MainForm->GridOpCuentasAvisosGetAlignment(g, r, c, h, v);
            EXPECT_EQ(h, r == 0 || c == 0 ? Qt::AlignHCenter : Qt::AlignLeft) << r << "," << c;
            EXPECT_EQ(v, Qt::AlignVCenter);
        }
    }
}

TEST(AccountWarnings, AFailedQueryIsLoggedAndCountsNothing) {
    CouponsShell p;
    NoticeDebt(p, "D1", "Ana", "'2026-03-01'");
    // The debt alone would give two warnings, its expiry and the count, yet one failing query
    // makes the whole answer 0.
    p.shell.Exec("DROP TABLE CUPONES");
    EXPECT_EQ(Load(), 0);
    // Matched by its ending, whatever stands before the colon, and logged once only.
    EXPECT_EQ(p.Count("ERRORES WHERE err_tipo LIKE '%:197'"), 1);
}

// Works the window itself instead of calling CargarAvisos, so the grid is filled only if opening
// the account and changing the page do it.
TEST(AccountWarnings, BuiltOnOpeningTheAccountAndOnComingBackToTheInformationPage) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Exec("INSERT INTO COMPTES(_id,nombre,contrasena,moneda,formato_fecha,compt_cant_decimales,compt_sec_select) "
               "VALUES('ACC','Home','','€','dd/MM/yyyy',2,1)");
    shell.Exec("INSERT INTO CATEGORIES(_id,id_cuenta,nombre_cat,icono_cat,cat_tipo,baja,tipo_categoria) VALUES"
               "('CAT-1','ACC','Food','icono_comer',0,0,0)");
    shell.Exec("INSERT INTO CUPONES(_id,id_cuenta,cup_fabricante,cup_fecha_expiracion,cup_tipo_valor,cup_valor,"
               "cup_avisar,cup_categoria) VALUES('K1','ACC','Bakery','2026-03-08','MONEDA',5,1,'CAT-1')");
    shell.Start();
    MainForm->activateWindow();
    Shell::Pump(20);
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    // The account is found by its name, as its position in the grid is not assumed. Not found
    // leaves -1, and the assertion stops the test before anything is selected.
    int fila = -1;
    for (int r = 1; r < MainForm->GridCuentas->RowCount(); ++r)
        if (MainForm->GridCuentas->Cell(0, r) == "Home") fila = r;
    ASSERT_GT(fila, 0);
    // The button opens the account of the selected row, so the selection has to come before the
    // click.
    MainForm->GridCuentas->SelectRow(fila);
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    ASSERT_EQ(MainForm->PagerMenu->ActivePage(), MainForm->PaginaInformacion);
    EXPECT_EQ(Rows(), (V{"ALTA|High|The coupon from Bakery expires in 1 day", "BAJA|Low|1 coupon available"}));

    // Another page and back: built anew from the rows as they are now.
    shell.Exec("UPDATE CUPONES SET cup_estado=1");
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaOpCupones);
    // Leaving the page rebuilds nothing: both old rows are still there although the coupon is used
    // by now.
    EXPECT_EQ(Rows().size(), 2u);
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaInformacion);
    EXPECT_EQ(Avisos()->Cell(0, 0), "There are no warnings.");
}

TEST(AccountWarnings, Screenshot) {
    CouponsShell p;
    NoticeDebt(p, "D1", "Ana García", "'2026-03-05'", 1, "2026-03-01 10:00:00");
    NoticeDebt(p, "D2", "Bruno Díaz", "'2026-03-09'", 0, "2026-02-20 10:00:00");
    NoticeDebt(p, "D3", "Carla", "NULL", 1, "2026-02-10 10:00:00");
    NoticeCoupon(p, "K1", "Corner Bakery", "'2026-03-08'");
    NoticeCoupon(p, "K2", "Shoes & Co.", "'2026-04-30'");
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOperaciones);
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaInformacion);
    // D1 and D2 warn and give one count to collect and one to pay; K1 warns and the coupons add
    // one count, six in all.
    ASSERT_EQ(Load(), 6);
    MainForm->resize(1100, 780);
    // Lets the window handle the resize and lay itself out again before the picture is taken.
    Shell::Pump(50);
    // Saving a pixmap does not create missing folders, so the folder is made first.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/information-warnings.png";
    ASSERT_TRUE(MainForm->PaginaOperaciones->grab().save(path, "PNG")) << path.toStdString();
}
