// The warning after a movement is saved: it fires exactly when the save takes
// a warned budget covering the category across its warning percentage in the
// period of today, and never for a lower amount, an unchanged one or a limit
// of 0.
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/planning/BudgetsFixture.h"
#include "tests/support/StatementTrace.h"

namespace {

// Today is 7 March 2026 (the pinned clock).
class Warning : public BudgetsShell {
protected:
    void SetUp() override {
        BudgetsShell::SetUp();
        Account("A", "Casa");
        Category("FOOD", "A", "Food");
        Category("FUN", "A", "Fun");
        Open("A");
    }
    // The save road's state after storing a movement of `ahora` that held
    // `antes` when loaded (0 for a new one): the row is already stored.
    bool Save(const std::string& categoria, double antes, const std::string& ahora) {
        MainForm->EditIngrGastCantidad->SetText(ahora);
        MainForm->CantidadMovCargado = antes;
        return MainForm->ComprobarAvisoPresupuesto(MainForm->LiteQuery1, categoria, "A");
    }
};

struct WarnCase {
    const char* what;
    const char* maximo;
    const char* porcentaje;
    double gastadoAntes;  // already stored this month before the save; below 0 an income
    double cargado;       // the movement's amount when loaded
    const char* ahora;    // the amount field after the save
    bool avisa;
};

const WarnCase kWarnings[] = {
    {"a new expense reaches the limit", "100", "100", 70, 0, "30", true},
    {"a new expense passes the limit", "100", "100", 70, 0, "45,5", true},
    {"it stays below", "100", "100", 70, 0, "29", false},
    {"it had already crossed", "100", "80", 85, 0, "10", false},
    {"it crosses 80 from below", "100", "80", 75, 0, "10", true},
    {"an edit upwards crosses", "100", "90", 60, 20, "50", true},
    {"an edit downwards", "100", "90", 95, 50, "40", false},
    {"an unchanged edit", "100", "90", 95, 50, "50", false},
    // Net spending of 20 after an income of 10: without the limit's own
    // check, 30 on a limit of 0 would cross from minus to plus infinity.
    {"a limit of 0, after an income", "0", "100", -10, 0, "30", false},
    {"a save that reaches the limit to the cent", "20.76", "100", 13.45, 0, "7.31", true},
    {"a single save of the whole limit", "20.76", "100", 0, 0, "20.76", true},
    {"one cent short", "20.76", "100", 13.45, 0, "7.30", false},
    {"a percentage of 0 was always crossed", "100", "0", 0, 0, "10", false},
};

class Crossing : public Warning, public ::testing::WithParamInterface<WarnCase> {};

}  // namespace

TEST_P(Crossing, FiresExactlyWhenTheSaveCrossesThePercentage) {
    const WarnCase c = GetParam();
    Budget("food", 1, c.maximo, "FOOD", "A", true, c.porcentaje);
    if (c.gastadoAntes > 0) Movement("A", "FOOD", c.gastadoAntes, 0, "2026-03-02");
    if (c.gastadoAntes < 0) Movement("A", "FOOD", -c.gastadoAntes, 1, "2026-03-02");
    // The saved movement itself, as it now stands in the file.
    std::string ahora = c.ahora;
    for (char& ch : ahora)
        if (ch == ',') ch = '.';
    Movement("A", "FOOD", std::stod(ahora), 0, "2026-03-05");
    EXPECT_EQ(Save("FOOD", c.cargado, c.ahora), c.avisa);
    EXPECT_FALSE(MainForm->LiteQuery1->Active());
}

INSTANTIATE_TEST_SUITE_P(Cases, Crossing, ::testing::ValuesIn(kWarnings));

TEST_F(Warning, TheTenthExpenseOfTenCentsReachesALimitOfOne) {
    Budget("food", 1, "1", "FOOD", "A", true);
    for (int i = 0; i < 9; ++i) Movement("A", "FOOD", 0.10, 0, "2026-03-0" + std::to_string(i + 1));
    EXPECT_FALSE(Save("FOOD", 0, "0.10"));
    Movement("A", "FOOD", 0.10, 0, "2026-03-07");
    EXPECT_TRUE(Save("FOOD", 0, "0.10"));
}

TEST_F(Warning, NoIncreaseReadsNoBudget) {
    Budget("food", 1, "100", "FOOD", "A", true);
    StatementTrace traza(MainForm->LiteConnection1);
    EXPECT_FALSE(Save("FOOD", 50, "40"));
    EXPECT_FALSE(Save("FOOD", 50, "50"));
    EXPECT_TRUE(traza.statements.empty());
}

TEST_F(Warning, OnlyWarnedBudgetsCoveringTheCategoryCount) {
    Movement("A", "FOOD", 100, 0, "2026-03-05");
    // Crossed, but the warning is off.
    Budget("quiet", 1, "100", "FOOD", "A", false);
    EXPECT_FALSE(Save("FOOD", 0, "100"));
    // Crossed, warned, but for another category.
    Budget("fun", 1, "100", "FUN", "A", true);
    EXPECT_FALSE(Save("FOOD", 0, "100"));
    // Every category (a "-1" row) covers it.
    Budget("all", 1, "100", "", "", true);
    EXPECT_TRUE(Save("FOOD", 0, "100"));
}

TEST_F(Warning, TheTransferCategoryIsCoveredByAnAllCategoriesBudget) {
    const std::string transferencia = PrefijoTransferencia + "A";
    Budget("all", 1, "100", "", "A", true);
    Movement("A", transferencia, 100, 0, "2026-03-05");
    EXPECT_TRUE(Save(transferencia, 0, "100"));
}

TEST_F(Warning, AMovementOfLastMonthCountsInTodaysPeriod) {
    Budget("food", 1, "100", "FOOD", "A", true, "50");
    Movement("A", "FOOD", 55, 0, "2026-03-01");
    // Dated February, the saved 20 is taken as this month's last 20: March
    // stood at 35 before it and at 55 now.
    Movement("A", "FOOD", 20, 0, "2026-02-10");
    EXPECT_TRUE(Save("FOOD", 0, "20"));
}

TEST_F(Warning, TwoBudgetsCrossingAtOnceWarnOnceAndACarryOverLimitIsUsed) {
    Budget("a", 1, "100", "FOOD", "A", true);
    Budget("b", 0, "100", "", "A", true);
    Movement("A", "FOOD", 100, 0, "2026-03-05");
    EXPECT_TRUE(Save("FOOD", 0, "100"));

    shell.Exec("DELETE FROM PRESUPUESTOS; DELETE FROM REL_PRES_FILTR_CATEGORIAS;");
    // Two unspent months carried over: the limit of March is 300, so 100
    // spent is a third of it.
    Budget("carry", 1, "100", "FOOD", "A", true, "100", "2026-01-15");
    EXPECT_FALSE(Save("FOOD", 0, "100"));
    Movement("A", "FOOD", 200, 0, "2026-03-06");
    EXPECT_TRUE(Save("FOOD", 0, "200"));
}

TEST_F(Warning, APercentageThatIsNoWholeNumberIsLoggedAndAnswersFalse) {
    const std::string id = Budget("food", 1, "100", "FOOD", "A", true);
    shell.Exec("UPDATE PRESUPUESTOS SET pres_avisar_porcentaje='8x' WHERE _id='" + id + "'");
    Movement("A", "FOOD", 100, 0, "2026-03-05");
    EXPECT_FALSE(Save("FOOD", 0, "100"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:150'"), "1");
}

namespace {

// The whole road: a movement saved from the real editor.
class WarningAfterSave : public Warning {
protected:
    void SetUp() override {
        Warning::SetUp();
        shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono,fp_baja) "
                   "VALUES('FP','A','Cash',1,'icono_dinero',0)");
        Open("A");
    }
    void SaveNew(const std::string& cantidad) {
        MainForm->ButtonAnadirGastosIngresos->Click();
        MainForm->ButtonMenuGastIngrAnadirClick(nullptr);
        MainForm->EditIngrGastCantidad->SetText(cantidad);
        auto* picker = MainForm->CBMenuGastIngrAnadirCategoria;
        picker->SetItemIndex(MainForm->IdsCategoriasMov->IndexOf("FOOD"));
        if (picker->OnChange) picker->OnChange(picker);
        MainForm->EditMenuGastIngrAnadirNombre->SetText("Lunch");
        MainForm->ButtonMenuOpIngrGastValidar->Click();
    }
};

}  // namespace

TEST_F(WarningAfterSave, TheBudgetsPageOpensWithTheWarningOnlyWhenTheLimitIsReached) {
    Budget("food", 1, "100", "FOOD", "A", true);
    Movement("A", "FOOD", 70, 0, "2026-03-02");
    MainForm->FechaPresupuestos = platform::EncodeDate(2024, 1, 1);
    SaveNew("20");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaAnadirGastoIngreso");

    SaveNew("10");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOVIMENTS"), "3");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"One of your budgets has reached its warning limit."});
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaOpPresupuestos");
    EXPECT_EQ(ActiveName(MainForm->PagerOpPresupuestos), "PaginaPresupuestosResumen");
    EXPECT_EQ(MainForm->FechaPresupuestos, platform::Today());
    EXPECT_EQ(MainForm->GridOpMenuPresupuestosResumen->Cell(3, 1), "100.00 / 100.00 EUR");
}
