// What a budget has spent in the period holding a date, checked against the
// same sums asked of the file directly, under category, account and
// combined filters; and the carry-over limit over past periods.
#include <cmath>

#include "platform/ui/Controls.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/StatementTrace.h"
#include "tests/planning/BudgetsFixture.h"

namespace {

class Spending : public BudgetsShell {
protected:
    void SetUp() override {
        BudgetsShell::SetUp();
        Account("A", "Casa");
        Account("B", "Trabajo");
        Account("C", "Otra");
        Category("FOOD", "A", "Food");
        Category("FUN", "A", "Fun");
        Category("PAY", "A", "Salary", 1);
        Category("BFOOD", "B", "Lunch");
        Category("CX", "C", "Misc");
        // Every day from mid December to mid May, rotating accounts,
        // categories and types, with amounts that do not repeat.
        const char* const categorias[] = {"FOOD", "FUN", "PAY", "BFOOD", "CX", "FOOD", "PAY"};
        const char* const cuentas[] = {"A", "A", "A", "B", "C", "B", "B"};
        int n = 0;
        for (platform::TDateTime d = platform::EncodeDate(2023, 12, 20); d <= platform::EncodeDate(2024, 5, 10); d += 1) {
            for (int k = 0; k < 3; ++k, ++n) {
                const int i = n % 7;
                const int tipo = std::string(categorias[i]) == "PAY" ? 1 : (n % 11 == 0 ? 1 : 0);
                // Some days are stored as moments, as the service writes them.
                const std::string fecha = FechaSQL(n % 5 == 0 ? "IGUAL" : "SIN_HORA", d);
                Movement(cuentas[i], categorias[i], 3.25 + (n * 7) % 41, tipo, fecha);
            }
        }
        // A movement whose category row is gone counts nowhere.
        Movement("A", "GONE", 500, 0, "2024-03-10");
        Open("A");
    }
    double Spent(const std::string& id, const char* fecha) {
        return MainForm->CalcularGastoPresupuesto(MainForm->LiteQuery1, id, Day(fecha));
    }
    static platform::TDateTime Day(const std::string& t) {
        return platform::EncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
    }
    static std::string Between(const char* desde, const char* hasta) {
        return std::string("m.mov_fecha>='") + desde + "' AND substr(m.mov_fecha,1,10)<='" + hasta + "'";
    }
};

struct SumCase {
    const char* what;
    int tipo;
    const char* filtroCat;
    const char* filtroCuentas;
    const char* fecha;
    const char* desde;
    const char* hasta;
    const char* condicion;  // the filters as plain SQL on m and c
};

const SumCase kSums[] = {
    {"one category of one account", 1, "FOOD", "A", "2024-03-15", "2024-03-01", "2024-03-31",
     "m.id_cuenta='A' AND c._id='FOOD'"},
    {"incomes subtract", 1, "FOOD,PAY", "A", "2024-03-31", "2024-03-01", "2024-03-31",
     "m.id_cuenta='A' AND c._id IN ('FOOD','PAY')"},
    {"every category of two accounts", 5, "", "A,B", "2024-04-02", "2024-02-01", "2024-04-30",
     "m.id_cuenta IN ('A','B')"},
    {"categories of two accounts over every account", 4, "FOOD,BFOOD", "", "2024-01-31", "2023-12-01", "2024-01-31",
     "c._id IN ('FOOD','BFOOD')"},
    {"everything", 0, "", "", "2024-03-03", "2024-02-26", "2024-03-03", "1=1"},
    {"the dialog's all-key stored", 2, "TODOS_QZV", "TODOS_QZV", "2024-07-01", "2024-01-01", "2024-12-31", "1=1"},
    {"no end", 3, "FUN,CX", "A,C", "2024-03-03", "2000-01-01", "3000-01-01",
     "m.id_cuenta IN ('A','C') AND c._id IN ('FUN','CX')"},
    {"a category of another account under this account", 1, "BFOOD", "A", "2024-03-15", "2024-03-01", "2024-03-31",
     "0=1"},
};

class Sums : public Spending, public ::testing::WithParamInterface<SumCase> {};

}  // namespace

TEST_P(Sums, TheBudgetsSpendingIsTheNetOfItsPeriodAndFilters) {
    const SumCase c = GetParam();
    const std::string id = Budget(c.what, c.tipo, "100", c.filtroCat, c.filtroCuentas);
    const double esperado = Net(Between(c.desde, c.hasta) + " AND " + c.condicion);
    EXPECT_NEAR(Spent(id, c.fecha), esperado, 0.005);
    if (std::string(c.condicion) != "0=1") { EXPECT_NE(esperado, 0) << "the case sums nothing"; }
}

INSTANTIATE_TEST_SUITE_P(Filters, Sums, ::testing::ValuesIn(kSums));

TEST_F(Spending, TransfersCountUntilTheStatisticsBoxIsUnchecked) {
    const std::string transferencia = PrefijoTransferencia + "A";
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE _id='" + transferencia + "'"), "1");
    Movement("A", transferencia, 40, 0, "2024-03-12");
    const std::string id = Budget("all", 1, "100", "", "A");
    const double sin = Net(Between("2024-03-01", "2024-03-31") + " AND m.id_cuenta='A' AND c._id<>'" + transferencia + "'");
    ASSERT_TRUE(MainForm->CBEstIncluirTrans->Checked());
    EXPECT_NEAR(Spent(id, "2024-03-20"), sin + 40, 0.005);
    MainForm->CBEstIncluirTrans->SetChecked(false);
    EXPECT_NEAR(Spent(id, "2024-03-20"), sin, 0.005);
}

TEST_F(Spending, TheAccountsMonthStartMovesTheMonthlyPeriod) {
    shell.Exec("UPDATE COMPTES SET compt_dia_mes_start=25 WHERE _id='A'");
    Open("A");
    ASSERT_EQ(MainForm->DiaInicioMes, "25");
    const std::string mes = Budget("month", 1, "100", "FOOD,PAY", "A");
    const std::string trimestre = Budget("quarter", 5, "100", "FOOD,PAY", "A");
    const std::string filtros = " AND m.id_cuenta='A' AND c._id IN ('FOOD','PAY')";
    EXPECT_NEAR(Spent(mes, "2024-03-10"), Net(Between("2024-02-25", "2024-03-24") + filtros), 0.005);
    EXPECT_NEAR(Spent(mes, "2024-03-28"), Net(Between("2024-03-25", "2024-04-24") + filtros), 0.005);
    EXPECT_NEAR(Spent(trimestre, "2024-03-28"), Net(Between("2024-01-25", "2024-04-24") + filtros), 0.005);
}

TEST_F(Spending, AMovementOnThePeriodsLastDayStoredAsAMomentIsInside) {
    const std::string id = Budget("food", 1, "100", "FOOD", "A");
    const double antes = Spent(id, "2024-02-10");
    Movement("A", "FOOD", 11, 0, "2024-02-29 00:00:00");
    Movement("A", "FOOD", 13, 0, "2024-03-01 00:00:00");
    EXPECT_NEAR(Spent(id, "2024-02-10"), antes + 11, 0.005);
}

TEST_F(Spending, CarryOverLimitOverThreePastPeriods) {
    // Monthly, 100 a month from 10 January: April's limit is four months'
    // worth less what January to March spent.
    const std::string id = Budget("food", 1, "100", "FOOD,PAY", "A", false, "100", "2024-01-10");
    const double pasado = Net(Between("2024-01-01", "2024-03-31") + " AND m.id_cuenta='A' AND c._id IN ('FOOD','PAY')");
    ASSERT_NE(pasado, 0);
    EXPECT_NEAR(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, id, Day("2024-04-15")), 4 * 100 - pasado,
                0.005);
    EXPECT_FALSE(MainForm->LiteQuery1->Active()) << "the query is closed at the end";
    // In the first period, and before the start, the limit is the plain one.
    EXPECT_DOUBLE_EQ(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, id, Day("2024-01-20")), 100);
    EXPECT_DOUBLE_EQ(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, id, Day("2023-12-20")), 100);

    // Weekly from a Wednesday: the past starts the Monday before.
    const std::string semana = Budget("week", 0, "50,5", "FUN", "A", false, "100", "2024-03-06");
    const double semanas = Net(Between("2024-03-04", "2024-03-24") + " AND m.id_cuenta='A' AND c._id='FUN'");
    EXPECT_NEAR(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, semana, Day("2024-03-27")),
                4 * 50.5 - semanas, 0.005);

    // Nothing spent in the past: n times the limit; more incomes than
    // expenses raise it above that.
    const std::string vacio = Budget("empty", 1, "80", "NONE", "A", false, "100", "2024-01-10");
    EXPECT_DOUBLE_EQ(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, vacio, Day("2024-04-15")), 320);
    const std::string ingresos = Budget("income", 1, "80", "PAY", "A", false, "100", "2024-01-10");
    EXPECT_GT(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, ingresos, Day("2024-04-15")), 320);
}

TEST_F(Spending, ABudgetThatDoesNotExistGivesZero) {
    EXPECT_DOUBLE_EQ(Spent("NOPE", "2024-03-15"), 0);
    EXPECT_DOUBLE_EQ(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, "NOPE", Day("2024-03-15")), 0);
    const std::string id = Budget("plain", 1, "70", "FOOD", "A");
    EXPECT_DOUBLE_EQ(MainForm->CalcularPresupuestoAcumulado(MainForm->LiteQuery1, id, Day("2024-03-15")), 70);
}

// The statement each kind of filter gives, as the program runs it: the
// movements are sought on an index led by what the filter fixes (the listed
// categories, else the accounts), never read whole.
TEST_F(Spending, EachFilterSeeksTheMovementsOnAnIndex) {
    struct Caso {
        const char* filtroCat;
        const char* filtroCuentas;
        const char* busqueda;
    };
    const std::string porCategoria =
        "SEARCH m USING INDEX IDX_MOVIMENTS_CATEGORIA_FECHA (mov_categoria=? AND mov_fecha>? AND mov_fecha<?)";
    const std::string porCuenta =
        "SEARCH m USING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND mov_fecha<?)";
    const Caso casos[] = {
        {"FOOD", "A", porCategoria.c_str()},       {"FOOD,PAY", "A,B", porCategoria.c_str()},
        {"FOOD,BFOOD", "", porCategoria.c_str()},  {"FUN", "TODOS_QZV", porCategoria.c_str()},
        {"", "A", porCuenta.c_str()},              {"", "A,B", porCuenta.c_str()},
        {"", "", porCuenta.c_str()},               {"TODOS_QZV", "TODOS_QZV", porCuenta.c_str()},
    };
    MainForm->CBEstIncluirTrans->SetChecked(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.filtroCat) + " / " + c.filtroCuentas);
        const std::string id = Budget("plan", 1, "100", c.filtroCat, c.filtroCuentas);
        StatementTrace traza(MainForm->LiteConnection1);
        Spent(id, "2024-03-15");
        const auto sumas = traza.Containing("SUM(m.mov_cantidad)");
        ASSERT_EQ(sumas.size(), 1u);
        const auto plan = PlanOf(MainForm->LiteConnection1->Handle(), sumas.front());
        EXPECT_TRUE(PlanHas(plan, c.busqueda)) << "wanted " << c.busqueda << "\n" << PlanText(plan);
        EXPECT_FALSE(PlanScans(plan, "m")) << PlanText(plan);
        EXPECT_FALSE(PlanScans(plan, "MOVIMENTS")) << PlanText(plan);
    }
}

// A repeat visit asks the file nothing it already knows, and any change of
// a row, by the window's own connection or by another one (the worker, a
// restore), gives the new figures at once.
TEST_F(Spending, ARepeatAsksNothingUntilARowChanges) {
    const std::string id = Budget("food", 1, "100", "FOOD,PAY", "A");
    auto sumas = [&](double& gastado) {
        StatementTrace traza(MainForm->LiteConnection1);
        gastado = Spent(id, "2024-03-15");
        return traza.Containing("SUM(m.mov_cantidad)").size();
    };
    const std::string filtros = " AND m.id_cuenta='A' AND c._id IN ('FOOD','PAY')";
    const double antes = Net(Between("2024-03-01", "2024-03-31") + filtros);
    double gastado = 0;
    EXPECT_EQ(sumas(gastado), 1u);
    EXPECT_NEAR(gastado, antes, 0.005);
    EXPECT_EQ(sumas(gastado), 0u) << "nothing changed: the net is kept";
    EXPECT_NEAR(gastado, antes, 0.005);

    // Written through the window's own query.
    LimpiarSQL(MainForm->LiteQuery1);
    MainForm->LiteQuery1->SQL.Add("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,"
                                  "id_cuenta) VALUES('OWN',17,'FOOD',0,'2024-03-20','A')");
    ASSERT_EQ(EjecutarSQL(MainForm->LiteQuery1), "");
    EXPECT_EQ(sumas(gastado), 1u);
    EXPECT_NEAR(gastado, antes + 17, 0.005);
    // Written by another connection.
    Movement("A", "PAY", 5, 1, "2024-03-21");
    EXPECT_EQ(sumas(gastado), 1u);
    EXPECT_NEAR(gastado, antes + 17 - 5, 0.005);
    // A deleted category row takes its movements out.
    shell.Exec("DELETE FROM CATEGORIES WHERE _id='PAY'");
    EXPECT_EQ(sumas(gastado), 1u);
    EXPECT_NEAR(gastado, Net(Between("2024-03-01", "2024-03-31") + filtros), 0.005);
    // Another day of the same period is the same question; another period is not.
    EXPECT_EQ(sumas(gastado), 0u);
    StatementTrace traza(MainForm->LiteConnection1);
    MainForm->CBEstIncluirTrans->SetChecked(false);
    Spent(id, "2024-03-16");
    EXPECT_EQ(traza.Containing("SUM(m.mov_cantidad)").size(), 1u) << "the transfers box changes the question";
}
