// The quick month chart of the account information page over a small
// database: the month sums by type, the year change, and a failing query.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "platform/os/DateTime.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

void AddMovement(Shell& shell, const std::string& id, std::string account, int type, double amount,
                 const std::string& day) {
    for (size_t i = account.find('\''); i != std::string::npos; i = account.find('\'', i + 2)) account.insert(i, "'");
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta) VALUES('" +
               id + "'," + std::to_string(amount) + ",'C1'," + std::to_string(type) + ",'" + day + "','" +
               account + "')");
}

struct Expected {
    std::vector<std::string> labels;
    std::vector<double> incomes, expenses, difference;
};

void ExpectChart(const platform::TChart* chart, const Expected& e) {
    EXPECT_EQ(chart->Labels(), e.labels);
    ASSERT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(chart->SeriesTitle(0), "Income");
    EXPECT_EQ(chart->SeriesTitle(1), "Expenses");
    EXPECT_EQ(chart->SeriesTitle(2), "Difference");
    EXPECT_EQ(chart->SeriesValues(0), e.incomes);
    EXPECT_EQ(chart->SeriesValues(1), e.expenses);
    EXPECT_EQ(chart->SeriesValues(2), e.difference);
}

}  // namespace

TEST(QuickChart, SumsThePreviousAndTheCurrentMonthByTypeForTheAccountOnly) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 1000, "2026-02-01");
    AddMovement(shell, "m2", "A", 0, 300, "2026-02-20");
    AddMovement(shell, "m3", "A", 0, 50.25, "2026-02-28 23:59:59");  // a day text with its time
    AddMovement(shell, "m4", "A", 0, 20, "2026-03-01");
    AddMovement(shell, "m5", "A", 1, 5.5, "2026-03-31");
    AddMovement(shell, "m6", "A", 1, 999, "2026-01-31");  // before the previous month
    AddMovement(shell, "m7", "A", 0, 7, "2026-04-01");    // after the current month
    AddMovement(shell, "m8", "B", 1, 77, "2026-03-02");   // another account
    AddMovement(shell, "m9", "A'", 1, 66, "2026-03-02");  // a quote in the id stays inside the text
    shell.Start();

    ASSERT_NE(MainForm->ChartResumenRapido, nullptr);
    EXPECT_EQ(MainForm->ChartResumenRapido->parentWidget(), static_cast<QWidget*>(MainForm->PaginaInformacion));
    MainForm->CargarGraficoResumenRapido(MainForm->LiteQuery1, MainForm->ChartResumenRapido, "A");
    ExpectChart(MainForm->ChartResumenRapido,
                {{"02/2026", "03/2026"}, {1000, 5.5}, {350.25, 20}, {649.75, -14.5}});

    // Running it again rebuilds the series rather than adding to them.
    MainForm->CargarGraficoResumenRapido(MainForm->LiteQuery1, MainForm->ChartResumenRapido, "A'");
    ExpectChart(MainForm->ChartResumenRapido, {{"02/2026", "03/2026"}, {0, 66}, {0, 0}, {0, 66}});
    EXPECT_TRUE(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES").empty());
}

TEST(QuickChart, InJanuaryThePreviousMonthIsDecemberOfTheYearBefore) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 0, 40, "2025-12-31");
    AddMovement(shell, "m2", "A", 1, 60, "2026-01-15");
    AddMovement(shell, "m3", "A", 1, 9, "2025-11-30");
    shell.Start();
    shell.app.clock.Set(platform::EncodeDateTime(2026, 1, 20, 10, 0, 0));

    MainForm->CargarGraficoResumenRapido(MainForm->LiteQuery1, MainForm->ChartResumenRapido, "A");
    ExpectChart(MainForm->ChartResumenRapido, {{"12/2025", "01/2026"}, {0, 60}, {40, 0}, {-40, 60}});
}

TEST(QuickChart, AFailingQueryIsLoggedAndLeavesTheChartCleared) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    AddMovement(shell, "m1", "A", 1, 10, "2026-03-02");
    shell.Start();
    MainForm->CargarGraficoResumenRapido(MainForm->LiteQuery1, MainForm->ChartResumenRapido, "A");
    ASSERT_EQ(MainForm->ChartResumenRapido->SeriesCount(), 3);

    shell.Exec("DROP TABLE MOVIMENTS");
    MainForm->CargarGraficoResumenRapido(MainForm->LiteQuery1, MainForm->ChartResumenRapido, "A");
    EXPECT_EQ(MainForm->ChartResumenRapido->SeriesCount(), 0);
    EXPECT_TRUE(MainForm->ChartResumenRapido->Labels().empty());
    EXPECT_EQ(QueryColumn(shell.app.DatabasePath(), "SELECT err_tipo FROM ERRORES"),
              std::vector<std::string>{"1.15:211"});
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
}
