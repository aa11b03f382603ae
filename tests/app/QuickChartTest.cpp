// The quick month chart of the account information page over a small
// database: the month sums by type, colours, month names and value range,
// the year change, a failing query, the refresh on coming back to the
// information page and the value labels of a selected point.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "app/Principalform.h"
#include "movements/Formcalculadora.h"
#include "platform/os/DateTime.h"
#include "platform/os/Locale.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

using V = std::vector<std::string>;

// Type 1 counts as income and type 0 as expense. The id and the day go into the SQL text
// unchanged, so they must not hold quotes; the account may, and is taken by value because it is
// altered.
void AddMovement(Shell& shell, const std::string& id, std::string account, int type, double amount,
                 const std::string& day) {
    // Doubles each quote, as SQL text needs: A' becomes A''. The search goes on at i + 2, past
    // both quotes; from i + 1 it would find the same quote again and never end.
    for (size_t i = account.find('\''); i != std::string::npos; i = account.find('\'', i + 2)) account.insert(i, "'");
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta) VALUES('" +
               id + "'," + std::to_string(amount) + ",'C1'," + std::to_string(type) + ",'" + day + "','" +
               account + "')");
}

// Every list has two places: index 0 for the previous month and index 1 for the current one.
struct Expected {
    V labels;
    std::vector<double> incomes, expenses, difference;
};

// Sums are compared exactly, so the callers use amounts such as 50.25 or 5.75 that a double holds
// without rounding.
void ExpectChart(const platform::TChart* chart, const Expected& e) {
    EXPECT_EQ(chart->Labels(), e.labels);
    // Leaves this helper before a series that is not there is read; the calling test still goes
    // on.
    ASSERT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(chart->SeriesTitle(0), "Income");
    EXPECT_EQ(chart->SeriesTitle(1), "Expenses");
    EXPECT_EQ(chart->SeriesTitle(2), "Difference");
    EXPECT_EQ(chart->SeriesValues(0), e.incomes);
    EXPECT_EQ(chart->SeriesValues(1), e.expenses);
    EXPECT_EQ(chart->SeriesValues(2), e.difference);
}

// Calls the drawing routine directly, without the page change that triggers it in normal use.
void Draw(const std::string& account) {
    MainForm->CargarGraficoResumenRapido(MainForm->LiteQuery1, MainForm->ChartResumenRapido, account);
}

// The main window started and made the active window, as when the user works in it.
void StartActive(Shell& shell) {
    shell.Start();
    MainForm->activateWindow();
    // The activation takes effect through events, so they are processed before a test relies on
    // it.
    Shell::Pump(20);
}

}  // namespace

// The rows lie on both sides of each month's edges, with and without a time in the day text, so a
// wrong comparison at either end changes a sum.
TEST(QuickChart, SumsThePreviousAndTheCurrentMonthByTypeForTheAccountOnly) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 1000, "2026-02-01");
    AddMovement(shell, "m2", "A", 0, 300, "2026-02-20");
    AddMovement(shell, "m3", "A", 0, 50.25, "2026-02-28 23:59:59");  // a day text with its time
    AddMovement(shell, "m4", "A", 0, 20, "2026-03-01");
    AddMovement(shell, "m5", "A", 1, 5.5, "2026-03-31");
    AddMovement(shell, "m5b", "A", 1, 0.25, "2026-03-31 23:59:59");  // the last moment of the month
    AddMovement(shell, "m6", "A", 1, 999, "2026-01-31");  // before the previous month
    AddMovement(shell, "m7", "A", 0, 7, "2026-04-01");    // after the current month
    AddMovement(shell, "m7b", "A", 0, 7, "2026-04-01 00:00:00");
    AddMovement(shell, "m8", "B", 1, 77, "2026-03-02");   // another account
    AddMovement(shell, "m9", "A'", 1, 66, "2026-03-02");  // a quote in the id stays inside the text
    shell.Start();

    ASSERT_NE(MainForm->ChartResumenRapido, nullptr);
    EXPECT_EQ(MainForm->ChartResumenRapido->parentWidget(), static_cast<QWidget*>(MainForm->PaginaInformacion));
    Draw("A");
    // February has income 1000 and expenses 300 + 50.25 = 350.25, which leaves 649.75. March has
    // income 5.5 + 0.25 = 5.75 and expenses 20, which leaves -14.25.
    ExpectChart(MainForm->ChartResumenRapido,
                {{"2026 - February", "2026 - March"}, {1000, 5.75}, {350.25, 20}, {649.75, -14.25}});

    // Running it again rebuilds the series rather than adding to them.
    Draw("A'");
    ExpectChart(MainForm->ChartResumenRapido, {{"2026 - February", "2026 - March"}, {0, 66}, {0, 0}, {0, 66}});
    // Failed queries leave a row in ERRORES, so an empty table shows that the account with the
    // quote did not break the SQL.
    EXPECT_TRUE(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES").empty());
}

TEST(QuickChart, SeriesColoursLegendAndMonthNamesOfTheLocale) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    platform::TChart* chart = MainForm->ChartResumenRapido;
    // The account has no movements here, yet all three series are still built.
    Draw("A");
    ASSERT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(chart->SeriesColor(0), QColor(25, 198, 38));
    EXPECT_EQ(chart->SeriesColor(1), QColor(238, 57, 46));
    EXPECT_EQ(chart->SeriesColor(2), QColor(2, 151, 254));
    EXPECT_TRUE(chart->LegendVisible());

    shell.app.UseLocale(platform::LocaleEsES());
    Draw("A");
    // The stored language is unchanged, so the month names follow the locale, and they do so from
    // the next drawing on.
    EXPECT_EQ(chart->Labels(), (V{"2026 - febrero", "2026 - marzo"}));
}

// The whole part of the largest sum is taken before the tenth is added, and the result is cut to a
// whole number again. So 1234.56 gives 1234 + 123.4, which is 1357; a tenth added to the full
// amount would give 1358.
TEST(QuickChart, TheValueAxisRunsFromZeroToTheLargestSumAndATenthMore) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, double, const char*>> movements;  // type, amount, day
        double maximum;
        // A case that names no minimum expects the axis to start at zero.
        double minimum = 0;
    };
    const Case cases[] = {
        {"no movement", {}, 0},
        {"previous income only", {{1, 1234.56, "2026-02-10"}}, 1357},
        // The largest of the four sums, whichever it is.
        {"current expenses largest", {{1, 95, "2026-02-10"}, {0, 95.9, "2026-03-01"}, {0, 0.5, "2026-03-02"}}, 105, -105},
        // Expenses above income: the axis reaches down to show the -50 bar.
        {"negative difference", {{1, 10, "2026-03-03"}, {0, 60, "2026-03-04"}}, 66, -55},
        {"a fraction only", {{1, 0.75, "2026-03-03"}}, 0},
    };
    // Each case gets a shell of its own, so the movements of one case do not count in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        shell.CreateSchema();
        shell.StoreLanguage();
        int n = 0;
        for (const auto& [type, amount, day] : c.movements)
            AddMovement(shell, "m" + std::to_string(++n), "A", type, amount, day);
        shell.Start();
        Draw("A");
        platform::TChart* chart = MainForm->ChartResumenRapido;
        EXPECT_FALSE(chart->AutoRange());
        // The lower end follows the same rule with the lowest difference: expenses of 95.9 + 0.5 =
        // 96.4 without income give -96, and with a tenth more -105.6, cut to -105.
        EXPECT_EQ(chart->RangeMinimum(), c.minimum);
        EXPECT_EQ(chart->RangeMaximum(), c.maximum);
    }
}

// The row of November lies before the previous month and must stay out, so December shows only the
// expense of 40.
TEST(QuickChart, InJanuaryThePreviousMonthIsDecemberOfTheYearBefore) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 0, 40, "2025-12-31");
    AddMovement(shell, "m2", "A", 1, 60, "2026-01-15");
    AddMovement(shell, "m3", "A", 1, 9, "2025-11-30");
    shell.Start();
    // The months come from the application's clock at the time of drawing, so it is enough to set
    // it after the start.
    shell.app.clock.Set(platform::EncodeDateTime(2026, 1, 20, 10, 0, 0));

    Draw("A");
    ExpectChart(MainForm->ChartResumenRapido,
                {{"2025 - December", "2026 - January"}, {0, 60}, {40, 0}, {-40, 60}});
}

TEST(QuickChart, AFailingQueryIsLoggedAndLeavesTheChartCleared) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 10, "2026-03-02");
    shell.Start();
    // This drawing succeeds, so the empty chart further down was cleared by the failing one and
    // not merely never filled.
    Draw("A");
    ASSERT_EQ(MainForm->ChartResumenRapido->SeriesCount(), 3);

    shell.Exec("DROP TABLE MOVIMENTS");
    Draw("A");
    EXPECT_EQ(MainForm->ChartResumenRapido->SeriesCount(), 0);
    EXPECT_TRUE(MainForm->ChartResumenRapido->Labels().empty());
    EXPECT_EQ(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES"),
              std::vector<std::string>{"1.15:211"});
    // The failure goes to the log only; the user gets no message box.
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
}

TEST(QuickChart, ComingBackToTheInformationPageRedrawsItAndNoOtherPageDoes) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 100, "2026-03-02");
    StartActive(shell);
    ASSERT_TRUE(MainForm->Active());
    // A redraw caused by a page change has no account passed to it by the test, unlike Draw, so
    // the current account is set here.
    MainForm->IdCuentaActual = "A";
    platform::TPager* pager = MainForm->PagerMenu;
    platform::TChart* chart = MainForm->ChartResumenRapido;
    ASSERT_EQ(pager->ActivePage(), MainForm->PaginaInformacion);
    Draw("A");
    ASSERT_EQ(chart->SeriesValues(0), (std::vector<double>{0, 100}));

    // Written behind the chart's back: an income of 100 means the old drawing still stands, and
    // 100 + 50 = 150 means it was redrawn.
    AddMovement(shell, "m2", "A", 1, 50, "2026-03-03");
    for (platform::TPage* other : {MainForm->PaginaOpDeudas, MainForm->PaginaAnadirGastoIngreso,
                                   MainForm->PaginaTransferencia, MainForm->PaginaBusqueda}) {
        SCOPED_TRACE(other->objectName().toStdString());
        pager->SetActivePage(other);
        EXPECT_EQ(chart->SeriesValues(0), (std::vector<double>{0, 100}));
    }
    pager->SetActivePage(MainForm->PaginaInformacion);
    EXPECT_EQ(chart->SeriesValues(0), (std::vector<double>{0, 150}));

    // With another window active, coming back refreshes nothing.
    AddMovement(shell, "m3", "A", 1, 25, "2026-03-04");
    pager->SetActivePage(MainForm->PaginaOpDeudas);
    // Serves only as another window that takes the activation from the main one.
    FormCalculadora->Show();
    FormCalculadora->activateWindow();
    Shell::Pump(20);
    ASSERT_FALSE(MainForm->Active());
    pager->SetActivePage(MainForm->PaginaInformacion);
    // A redraw would have counted the new 25 and shown 175.
    EXPECT_EQ(chart->SeriesValues(0), (std::vector<double>{0, 150}));
    FormCalculadora->Close();
    EXPECT_TRUE(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES").empty());
}

// The labels show the sums: February has 1234.5 - 300 = 934.50 as its difference, and March,
// without income, 0 - 80 = -80.00.
TEST(QuickChart, SelectingAPointLabelsEverySeriesThere) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 1234.5, "2026-02-10");
    AddMovement(shell, "m2", "A", 0, 300, "2026-02-11");
    AddMovement(shell, "m3", "A", 0, 80, "2026-03-01");
    shell.Start();
    MainForm->NumDecimales = "2";
    platform::TChart* chart = MainForm->ChartResumenRapido;
    Draw("A");
    // The labels are set by this handler, so without it the checks below would say nothing about
    // the selection.
    ASSERT_TRUE(chart->OnSelectPoint);

    // The point chosen on the expense series labels all three series.
    chart->SelectPoint(1, 0);
    for (auto [serie, text] : {std::pair{0, "1,234.50"}, {1, "300.00"}, {2, "934.50"}}) {
        EXPECT_EQ(chart->PointLabelIndex(serie), 0);
        EXPECT_EQ(chart->PointLabelText(serie), text);
    }
    chart->SelectPoint(2, 1);
    for (auto [serie, text] : {std::pair{0, "0.00"}, {1, "80.00"}, {2, "-80.00"}}) {
        EXPECT_EQ(chart->PointLabelIndex(serie), 1);
        EXPECT_EQ(chart->PointLabelText(serie), text);
    }
    // The selection itself remembers the series and the point that were chosen, though every
    // series carries a label.
    EXPECT_EQ(chart->SelectedPoint(), std::make_pair(2, 1));

    // The account's decimals and the locale's separators.
    shell.app.UseLocale(platform::LocaleEsES());
    MainForm->NumDecimales = "0";
    chart->SelectPoint(0, 0);
    // Without decimals 1234.5 goes up to 1235, where rounding a half to the even number would give
    // 1234. The Spanish locale groups thousands with a dot.
    EXPECT_EQ(chart->PointLabelText(0), "1.235");
    EXPECT_TRUE(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES").empty());

    // A drawing anew starts without labels.
    Draw("A");
    // An index of -1 means that the series has no labelled point.
    for (int serie = 0; serie < 3; ++serie) EXPECT_EQ(chart->PointLabelIndex(serie), -1);

    // Decimals that are no number: logged, no label set.
    MainForm->NumDecimales = "x";
    chart->SelectPoint(0, 0);
    EXPECT_EQ(chart->PointLabelIndex(0), -1);
    // The log was still empty after the earlier selections, so its single row belongs to the steps
    // since then.
    EXPECT_EQ(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES"), V{"1.15:159"});
}

// Saves a picture of the information page, drawn through the page change as in normal use and not
// through Draw.
TEST(QuickChart, Screenshot) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 1850, "2026-02-01");
    AddMovement(shell, "m2", "A", 0, 1210.4, "2026-02-14");
    AddMovement(shell, "m3", "A", 1, 1850, "2026-03-01");
    AddMovement(shell, "m4", "A", 0, 2230.75, "2026-03-05");
    StartActive(shell);
    // The account and the decimals have to be in place before the page changes and the selection
    // below make use of them.
    MainForm->IdCuentaActual = "A";
    MainForm->NumDecimales = "2";
    MainForm->resize(1100, 700);
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOperaciones);
    // The information page has to be left first, because the chart is redrawn on coming back to
    // it.
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaOpDeudas);
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaInformacion);
    Shell::Pump(50);
    MainForm->ChartResumenRapido->SelectPoint(0, 0);
    Shell::Pump(50);
    // Confirms that the page change drew both months' expenses before the picture is taken.
    EXPECT_EQ(MainForm->ChartResumenRapido->SeriesValues(1), (std::vector<double>{1210.4, 2230.75}));

    // Creates the folder with its parents, and does no harm if it is there already; saving a
    // picture does not create folders.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/information-page.png";
    ASSERT_TRUE(MainForm->PaginaInformacion->grab().save(path, "PNG")) << path.toStdString();
}
