// The progress of savings objectives on the real window: the net saved
// between the objective's days and this month's net against its target and
// monthly need, for objectives before their start, midway, reached, past
// their end and with both days the same; and the editor's monthly need.
#include <QColor>
#include <QPalette>

#include "planning/MainFormObjectives.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/planning/BudgetsFixture.h"

using V = std::vector<std::string>;

namespace {

// Green marks a figure strictly above its goal and red one that is equal or below: 400.00 against
// 82.42 is green, 1,000.00 against 1,000.00 is red.
const QColor kVerde(0, 0x80, 0), kRojo(0xFF, 0, 0);

// Today is 7 March 2026 (the pinned clock).
class Progress : public BudgetsShell {
protected:
    // Both accounts are created before A is opened, and A is the one in use for the rest of each
    // test.
    void SetUp() override {
        BudgetsShell::SetUp();
        Account("A", "Casa");
        Account("B", "Trabajo");
        Open("A");
        grid = MainForm->GridObjetivosResumen;
    }
    // Stores an objective directly, without going through the editor. The empty id makes it a new
    // one, and the filters travel as comma-separated ids in the record's two text fields. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::string Objective(const std::string& nombre, const std::string& desde, const std::string& hasta,
                          const std::string& cantidad, const std::string& filtroCat, const std::string& filtroCuentas) {
        RegistroObjetivo r{};
        r[kObjNombre] = nombre;
        r[kObjCantidad] = cantidad;
        r[kObjFechaIni] = desde;
        r[kObjFechaFin] = hasta;
        r[kObjFiltroCat] = filtroCat;
        r[kObjFiltroCuentas] = filtroCuentas;
        const std::string id = MainForm->GuardarObjetivo(MainForm->LiteQuery1, "", r, "A");
        EXPECT_FALSE(id.empty()) << nombre;
        return id;
    }
    // The first cell holds name, start and end on three lines. Matching the name together with its
    // line break keeps "car" from finding "car loan". The search starts at 1 to skip the header
    // and gives -1 when no row matches, so callers check the result before using it as a row.
    int RowOf(const std::string& nombre) const {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(0, r).rfind(nombre + "\n", 0) == 0) return r;
        return -1;
    }
    // Takes the row first, while CellLook and Cell take the column first.
    QColor FontColor(int r, int c) const { return grid->CellLook(c, r).fontColor; }
    platform::TAdvStringGrid* grid = nullptr;
};

}  // namespace

// The need is the target divided by the days between both dates, times 30. From 1 January to 31
// March 2026 there are 30 + 28 + 31 = 89 days, so 900 needs 303.37 a month. The end day is not
// added to the count, and the leap year 2024 gives 366.
TEST(ObjectiveFigures, DaysAndMonthlyNeed) {
    using platform::EncodeDate;
    struct Caso {
        double objetivo;
        platform::TDateTime desde, hasta;
        int dias;
        bool hayMensual;
        double mensual;
    };
    const Caso casos[] = {
        {900, EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31), 89, true, 900.0 / 89 * 30},
        // The order of the days does not matter.
        {900, EncodeDate(2026, 3, 31), EncodeDate(2026, 1, 1), 89, true, 900.0 / 89 * 30},
        {365, EncodeDate(2024, 1, 1), EncodeDate(2025, 1, 1), 366, true, 365.0 / 366 * 30},
        {100, EncodeDate(2026, 3, 7), EncodeDate(2026, 3, 7), 0, false, 0},
        {0, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), 30, true, 0},
    };
    for (const Caso& c : casos) {
        const CifrasObjetivo f = CalcularCifrasObjetivo(c.objetivo, c.desde, c.hasta);
        EXPECT_EQ(f.dias, c.dias);
        // This flag tells "no monthly need can be given" from a need of zero. With both days the
        // same there are 0 days to divide by and it is false; with a target of 0 over 30 days it
        // is true and the need is 0.
        EXPECT_EQ(f.hayMensual, c.hayMensual);
        // Compares within a few units of the last binary digit, so the order in which the division
        // and the multiplication are done does not matter.
        EXPECT_DOUBLE_EQ(f.mensual, c.mensual);
    }
}

TEST_F(Progress, AnAccountWithoutObjectivesShowsOneMergedCell) {
    MainForm->ButtonOperacionesObjetivos->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaObjetivos");
    EXPECT_EQ(ActiveName(MainForm->PagerObjetivos), "PaginaObjetivosResumen");
    // Even with nothing to list the grid keeps a header and one row, because the message is merged
    // over both.
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), "No savings goals yet.");
    // The span calls take row and column in Qt's order, the reverse of Cell. At 0, 0 it makes no
    // difference, but it would for any other cell.
    EXPECT_EQ(grid->columnSpan(0, 0), 4);
    EXPECT_EQ(grid->rowSpan(0, 0), 2);
}

// Column 2 shows this month's net against the monthly need and column 3 the net between the
// objective's days against the target. The two are filtered by date independently: a movement can
// count for the month and not for the objective, as in "before start", or the other way round, as
// in "reached" with its February income.
TEST_F(Progress, ProgressBeforeStartMidwayReachedPastEndAndOnOneDay) {
    struct Movimiento {
        double cantidad;
        int tipo;  // 0 expense, 1 income
        const char* fecha;
    };
    struct Caso {
        const char* nombre;
        const char* desde;
        const char* hasta;
        const char* objetivo;
        std::vector<Movimiento> movimientos;
        const char* columna1;
        const char* esteMes;  // column 2
        const char* total;    // column 3
        QColor colorMes;      // invalid: no colour
        QColor colorTotal;
    };
    const QColor sinColor;
    // The needs follow from the days: 900 over 89 days gives 303.37, 1000 over 364 gives 82.42,
    // 500 over 364 gives 41.21. In "midway" the total is 100.50 + 0.25 - 20.10 + 40 = 120.65 and
    // March alone is 40 - 20.10 = 19.90; both movements of 999 fall outside. In "past end" the 70
    // of January counts in neither column.
    const Caso casos[] = {
        // Starts next month: nothing saved yet, this month's income counts for the month only.
        {"before start", "2026-04-01", "2026-06-29", "900", {{50, 1, "2026-03-05"}}, "900.00 EUR",
         "50.00 / 303.37 EUR", "0.00 / 900.00 EUR", kRojo, kRojo},
        // The end day counts, stored as a moment too; the day after does not.
        {"midway", "2026-01-01", "2026-03-31", "900",
         {{100.5, 1, "2026-01-10"}, {0.25, 1, "2026-02-01 08:30:00"}, {20.1, 0, "2026-03-03"},
          {40, 1, "2026-03-31 00:00:00"}, {999, 1, "2026-04-01"}, {999, 1, "2025-12-31"}},
         "900.00 EUR", "19.90 / 303.37 EUR", "120.65 / 900.00 EUR", kRojo, kRojo},
        // Exactly the target is not beyond it.
        {"reached", "2026-01-01", "2026-12-31", "1000", {{600, 1, "2026-02-01"}, {400, 1, "2026-03-01"}},
         "1,000.00 EUR", "400.00 / 82.42 EUR", "1,000.00 / 1,000.00 EUR", kVerde, kRojo},
        {"beyond", "2026-01-01", "2026-12-31", "1000", {{1000.01, 1, "2026-02-01"}}, "1,000.00 EUR",
         "0.00 / 82.42 EUR", "1,000.01 / 1,000.00 EUR", kRojo, kVerde},
        // Ended last year: its month figures are still today's month.
        {"past end", "2025-01-01", "2025-12-31", "500",
         {{600, 1, "2025-12-31"}, {70, 1, "2026-01-01"}, {10, 1, "2026-03-07"}}, "500.00 EUR",
         "10.00 / 41.21 EUR", "600.00 / 500.00 EUR", kRojo, kVerde},
        // Both days the same: no monthly need, and nothing to colour it by.
        {"same day", "2026-03-07", "2026-03-07", "100", {{30, 1, "2026-03-07"}}, "100.00 EUR", "30.00 / - EUR",
         "30.00 / 100.00 EUR", sinColor, kRojo},
    };
    int i = 0;
    for (const Caso& c : casos) {
        // A category of its own for each case, also used as the objective's filter, keeps the
        // movements of one case out of the sums of the others, since all six share account A.
        const std::string cat = "K" + std::to_string(i++);
        Category(cat, "A", c.nombre, 1);
        for (const Movimiento& m : c.movimientos) Movement("A", cat, m.cantidad, m.tipo, m.fecha);
        Objective(c.nombre, c.desde, c.hasta, c.objetivo, cat, "A");
    }
    MainForm->ButtonOperacionesObjetivos->Click();
    // Six objectives and the header.
    ASSERT_EQ(grid->RowCount(), 7);
    // Latest end first, then by name.
    V nombres;
    // Keeps the name only, up to the first line break of the cell.
    for (int r = 1; r < grid->RowCount(); ++r) nombres.push_back(grid->Cell(0, r).substr(0, grid->Cell(0, r).find('\n')));
    // Both objectives that end on 31 December 2026 come first, "beyond" before "reached" by name,
    // then the ends of 29 June, 31 March, 7 March and last year.
    EXPECT_EQ(nombres, (V{"beyond", "reached", "before start", "midway", "same day", "past end"}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int r = RowOf(c.nombre);
        ASSERT_GE(r, 1);
        EXPECT_EQ(grid->Cell(1, r), c.columna1);
        EXPECT_EQ(grid->Cell(2, r), c.esteMes);
        EXPECT_EQ(grid->Cell(3, r), c.total);
        const QColor normal = grid->palette().color(QPalette::Text);
        // A default-built QColor is invalid and stands here for "not coloured", in which case the
        // cell must show the grid's normal text colour.
        EXPECT_EQ(FontColor(r, 2), c.colorMes.isValid() ? c.colorMes : normal);
        EXPECT_EQ(FontColor(r, 3), c.colorTotal);
        EXPECT_TRUE(grid->CellLook(2, r).font.bold());
        EXPECT_TRUE(grid->CellLook(3, r).font.bold());
        EXPECT_FALSE(grid->CellLook(1, r).font.bold());
        EXPECT_FALSE(grid->Cell(MainFormObjectives::kColObjId, r).empty());
    }
    EXPECT_EQ(grid->Cell(0, RowOf("midway")), "midway\n01/01/2026\n31/03/2026");
    // Without a monthly need this cell stays empty instead of holding a 0 that could be taken for
    // a real figure.
    EXPECT_EQ(grid->Cell(MainFormObjectives::kColObjMensual, RowOf("same day")), "");
    // The net is held here as a plain number, without target, currency or thousands separator.
    EXPECT_EQ(grid->Cell(MainFormObjectives::kColObjNeto, RowOf("midway")), "120.65");
    EXPECT_EQ((V{grid->Cell(0, 0), grid->Cell(1, 0), grid->Cell(2, 0), grid->Cell(3, 0)}),
              (V{"Name", "Target amount", "This month", "Total"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(Progress, SavingsThatAddUpToTheTargetReachItWithoutGoingBeyond) {
    Category("K", "A", "Savings", 1);
    // Twenty savings of 4.23 add up in binary to a hair above 84.60.
    for (int d = 1; d <= 20; ++d) Movement("A", "K", 4.23, 1, "2026-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d));
    Objective("twenty", "2026-01-01", "2026-12-31", "84.6", "K", "A");
    MainForm->ButtonOperacionesObjetivos->Click();
    const int r = RowOf("twenty");
    ASSERT_GE(r, 1);
    EXPECT_EQ(grid->Cell(3, r), "84.60 / 84.60 EUR");
    // The raw sum would count as beyond 84.6 and turn the total green, so the net has to be
    // rounded before it is compared with the target.
    EXPECT_EQ(grid->Cell(MainFormObjectives::kColObjNeto, r), "84.6");
    // Exactly the target is not beyond it.
    EXPECT_EQ(FontColor(r, 3), kRojo);
}

// Account A nets 1000 - 300 - 150 = 550 and B nets 200 + 150 = 350. A transfer counts as money out
// of one account and into the other, so with both accounts chosen its two halves cancel and the
// sum is 900.
TEST_F(Progress, FiltersAccountsAndTransfersOfTheSums) {
    Category("SAL", "A", "Salary", 1);
    Category("FOOD", "A", "Food");
    Category("BSAL", "B", "Bonus", 1);
    Movement("A", "SAL", 1000, 1, "2026-02-01");
    Movement("A", "FOOD", 300, 0, "2026-02-02");
    Movement("B", "BSAL", 200, 1, "2026-02-03");
    // A transfer from A into B: it leaves A and arrives in B.
    Movement("A", "666777888-A", 150, 0, "2026-02-04");
    Movement("B", "666777888-B", 150, 1, "2026-02-04");
    struct Caso {
        const char* nombre;
        const char* filtroCat;
        const char* filtroCuentas;
        const char* total;
    };
    const Caso casos[] = {
        {"a every category", "", "A", "550.00 / 1,000.00 EUR"},
        {"b salary only", "SAL", "A", "1,000.00 / 1,000.00 EUR"},
        {"c both accounts", "", "A,B", "900.00 / 1,000.00 EUR"},
        {"d the other account", "", "B", "350.00 / 1,000.00 EUR"},
        {"e every account", "", "", "900.00 / 1,000.00 EUR"},
        {"f the all-key", "TODOS_QZV", "TODOS_QZV", "900.00 / 1,000.00 EUR"},
        {"g a category of any account", "SAL,BSAL", "", "1,200.00 / 1,000.00 EUR"},
    };
    for (const Caso& c : casos) Objective(c.nombre, "2026-01-01", "2026-12-31", "1000", c.filtroCat, c.filtroCuentas);
    MainForm->ButtonOperacionesObjetivos->Click();
    for (const Caso& c : casos) EXPECT_EQ(grid->Cell(3, RowOf(c.nombre)), c.total) << c.nombre;
}

TEST_F(Progress, TheEditorShowsTheMonthlyNeed) {
    MainForm->ButtonOperacionesObjetivos->Click();
    MainForm->BotonObjetivosAnadir->Click();
    struct Caso {
        const char* cantidad;
        platform::TDateTime desde, hasta;
        const char* texto;
    };
    using platform::EncodeDate;
    // All cases run in one open editor, so each must replace the text of the one before. The empty
    // and the malformed amount have to clear it, and the "-" is kept for a valid amount whose days
    // are the same. "1500,5" over 30 days needs just the whole amount in one month.
    const Caso casos[] = {
        {"900", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31), "Saving needed per month: 303.37 EUR"},
        {"1500,5", EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), "Saving needed per month: 1,500.50 EUR"},
        {"100", EncodeDate(2026, 3, 7), EncodeDate(2026, 3, 7), "Saving needed per month: -"},
        {"", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31), ""},
        {"1.2,3", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31), ""},
    };
    for (const Caso& c : casos) {
        MainForm->EditOpObjCantidad->SetText(c.cantidad);
        MainForm->DTOpObjAnadirFechaIni->SetDate(c.desde);
        MainForm->DTOpObjAnadirFechaFin->SetDate(c.hasta);
        // The handler is called directly, once the amount and both dates are in place, as it works
        // out the text from all three. It gets no sender here.
        MainForm->EditOpObjCantidadKeyUp(nullptr);
        EXPECT_EQ(MainForm->LabelOpObjetivosAnadirInfo->Caption(), c.texto) << c.cantidad;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}
