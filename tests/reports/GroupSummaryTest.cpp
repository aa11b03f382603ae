// The group summary: groups of the filtered accounts with sub-groups under
// their parents, each with the balance of every category under it, against
// direct sums down the tree; signs, colours, filters and broken trees.
#include <gtest/gtest.h>

#include <QColor>

#include "tests/reports/StatisticsFixture.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/StatementTrace.h"

namespace {

class GroupSummary : public StatisticsPage {
protected:
    platform::TAdvStringGrid* Summary() const { return MainForm->GridEstadisticasResumenGrupos; }
    // The groups' names as the summary lists them.
    V Names() const {
        V n;
        for (int r = 1; r < Summary()->RowCount(); ++r) n.push_back(Summary()->Cell(1, r));
        return n;
    }
    // Income minus expenses of every category under the group at any depth,
    // asked of the database down the tree.
    double Direct(const std::string& grupo, const Pedido& p) const {
        return std::stod(shell.Scalar(
            "WITH RECURSIVE bajo(id) AS (SELECT " + TextoSQL(grupo) +
            " UNION SELECT c._id FROM CATEGORIES c JOIN bajo ON c.cat_grupo_pertenece=bajo.id) "
            "SELECT printf('%.6f',IFNULL(SUM(CASE mov_tipo_mov WHEN 1 THEN mov_cantidad ELSE -mov_cantidad END),0)) "
            "FROM MOVIMENTS m WHERE m.mov_categoria IN bajo AND substr(m.mov_fecha,1,10) BETWEEN '" + p.desde +
            "' AND '" + p.hasta + "'" + InList("m.id_cuenta", p.cuentas) + InList("m.mov_categoria", p.categorias)));
    }
    // A group of account D: id, name, parent ("" at the top), level.
    void Group(const std::string& id, const std::string& nombre, const std::string& padre, int nivel) {
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,id_cuenta,cat_tipo,cat_grupo_pertenece,"
                   "cat_nivell_grup) VALUES(" + TextoSQL(id) + "," + TextoSQL(nombre) + ",'icono_casa','D',1," +
                   TextoSQL(padre.empty() ? "-" + id : padre) + "," + std::to_string(nivel) + ")");
    }
    void Category(const std::string& id, const std::string& grupo, int baja = 0) {
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,id_cuenta,cat_tipo,cat_grupo_pertenece,baja) "
                   "VALUES(" + TextoSQL(id) + "," + TextoSQL(id) + ",'icono_carrito','D',0," + TextoSQL(grupo) + "," +
                   std::to_string(baja) + ")");
    }
    void Movement(const std::string& categoria, int tipo, const std::string& cantidad) {
        static int n = 0;
        shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta) VALUES("
                   "'D" + std::to_string(++n) + "'," + cantidad + "," + TextoSQL(categoria) + "," + std::to_string(tipo) +
                   ",'2025-06-10','D')");
    }
    int Row(const std::string& id) const {
        for (int r = 1; r < Summary()->RowCount(); ++r)
            if (Summary()->Cell(25, r) == id) return r;
        return -1;
    }
    std::string Total(const std::string& id) const { return Summary()->Cell(2, Row(id)); }
    QColor Colour(const std::string& id) const { return Summary()->CellLook(2, Row(id)).fontColor; }
};

const QColor kGreen(0, 128, 0), kRed(255, 0, 0);

}  // namespace

TEST_F(GroupSummary, EveryGroupTotalsTheCategoriesUnderItAtEveryLevel) {
    struct Caso {
        Pedido p;
        V nombres;
    };
    Pedido dosCuentas;
    dosCuentas.cuentas = "A,B";
    Pedido soloUnaParte;
    soloUnaParte.desde = "2026-02-10";
    soloUnaParte.hasta = "2026-07-31";
    soloUnaParte.categorias = "C_ELEC,C_RENT,B_INT";
    const Caso casos[] = {
        {dosCuentas, {"Bank", "Earnings", "House", " - Utilities", " -  - Energy"}},
        {soloUnaParte, {"Earnings", "House", " - Utilities", " -  - Energy"}},
    };
    for (const auto& c : casos) {
        Compute(c.p);
        EXPECT_EQ(Names(), c.nombres);
        EXPECT_EQ(Summary()->Cell(1, 0), "Group");
        EXPECT_EQ(Summary()->Cell(2, 0), "Total");
        for (int r = 1; r < Summary()->RowCount(); ++r) {
            const std::string id = Summary()->Cell(25, r);
            SCOPED_TRACE(id);
            const double total = Direct(id, c.p);
            EXPECT_EQ(Summary()->Cell(2, r), NumeroConMiles(std::fabs(total), 2) + " EUR");
            EXPECT_EQ(Summary()->Cell(26, r), total > 0 ? "1" : "0");
            EXPECT_EQ(Summary()->Cell(29, r), id);
            EXPECT_EQ(Summary()->CellLook(1, r).fontColor, total > 0 ? kGreen : kRed);
            EXPECT_TRUE(Summary()->HasCellPicture(0, r));
            EXPECT_EQ(Summary()->RowHeight(r), 40);
        }
    }
}

TEST_F(GroupSummary, SubGroupsStandUnderTheirParentsAndTotalsKeepTheirSign) {
    // P and Q at the top, A and B under P; the expense and income cases.
    Group("P", "P", "", 0);
    Group("Q", "Q", "", 0);
    Group("A", "A", "P", 1);
    Group("B", "B", "P", 1);
    Group("S", "S", "A", 2);
    Group("E", "Empty", "", 0);
    Category("cat1", "S");
    Category("cat2", "B");
    Category("cat3", "B", 1);
    Category("cat4", "Q");
    Category("cat5", "Q");
    Category("cat55", "Q");
    Movement("cat1", 0, "120");
    Movement("cat1", 1, "80");
    Movement("cat2", 1, "200");
    Movement("cat3", 0, "120");
    Movement("cat4", 1, "0.3");
    Movement("cat5", 0, "0.1");
    Movement("cat5", 0, "0.2");
    Movement("cat55", 0, "7");
    Pedido p;
    p.cuentas = "D";
    Compute(p);
    EXPECT_EQ(Names(), (V{"Empty", "P", " - B", " - A", " -  - S", "Q"}));
    // A group whose only category sits two levels down.
    EXPECT_EQ(Total("A"), "40.00 EUR");
    EXPECT_EQ(Colour("A"), kRed);
    // A deleted category still counts: B earned 200 and spent 120.
    EXPECT_EQ(Total("B"), "80.00 EUR");
    EXPECT_EQ(Colour("B"), kGreen);
    EXPECT_EQ(Total("E"), "0.00 EUR");
    EXPECT_EQ(Colour("E"), kRed);
    EXPECT_EQ(Total("Q"), "7.00 EUR");

    // A filter of cat4 and cat5: a rounding residue of nothing shows 0; the
    // longer id cat55 is not taken for cat5.
    p.categorias = "cat4,cat5";
    Compute(p);
    EXPECT_EQ(Total("Q"), "0.00 EUR");
    EXPECT_EQ(Summary()->Cell(26, Row("Q")), "0");
}

TEST_F(GroupSummary, WithoutGroupsOnlyTheHeaderAndAnEmptyRow) {
    Pedido p;
    p.cuentas = "C";
    Compute(p);
    EXPECT_EQ(Summary()->RowCount(), 2);
    EXPECT_EQ(Summary()->Cell(1, 1), "");
    EXPECT_EQ(Summary()->Cell(25, 1), "");
}

TEST_F(GroupSummary, AGroupLoopIsWalkedOnce) {
    Group("X", "X", "Y", 0);
    Group("Y", "Y", "X", 1);
    Category("catx", "X");
    Movement("catx", 0, "5");
    Pedido p;
    p.cuentas = "D";
    Compute(p);
    EXPECT_EQ(Total("X"), "5.00 EUR");
    EXPECT_EQ(Total("Y"), "5.00 EUR");
}

TEST_F(GroupSummary, SumsThatMeetToTheCentAreZeroWithTheColourOfNothing) {
    // Income and expenses that are equal in money but not in binary sums.
    struct Caso {
        const char* que;
        V ingresos, gastos;
    };
    auto veces = [](int n, const std::string& cantidad) { return V(size_t(n), cantidad); };
    const Caso casos[] = {
        {"0.1 and 0.2 against 0.3", {"0.1", "0.2"}, {"0.3"}},
        {"24 payments of 32.16", {"771.84"}, veces(24, "32.16")},
        {"24 payments of 4.07", {"97.68"}, veces(24, "4.07")},
        {"36 payments of 2.32", {"83.52"}, veces(36, "2.32")},
    };
    Group("Z", "Z", "", 0);
    Category("catz", "Z");
    Pedido p;
    p.cuentas = "D";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        shell.Exec("DELETE FROM MOVIMENTS WHERE id_cuenta='D'");
        for (const auto& i : c.ingresos) Movement("catz", 1, i);
        for (const auto& g : c.gastos) Movement("catz", 0, g);
        Compute(p);
        EXPECT_EQ(Total("Z"), "0.00 EUR");
        EXPECT_EQ(Summary()->Cell(26, Row("Z")), "0");
        EXPECT_EQ(Colour("Z"), kRed);
    }
}

// The statistics answer the summary too: in every grouping and with every
// kind left out of the table, each group's total is the one summed down the
// tree, the same as the summary's own statement gives, and no second sum of
// the range is asked. A movement whose payment method row is gone and a
// transfer filed under a group count in the summary though the table leaves
// them out.
TEST_F(GroupSummary, TheStatisticsOwnAnswerGivesEveryGroupsTotal) {
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta,"
               "mov_id_forma_pago) VALUES('NOFP',33.5,'C_WATER',0,'2025-05-05','A','GONE'),"
               "('TRG',12.25,'" + PrefijoTransferencia + "A',1,'2025-05-06','A','FP_CASH')");
    shell.Exec("UPDATE CATEGORIES SET cat_grupo_pertenece='G_EARN' WHERE _id='" + PrefijoTransferencia + "A'");
    auto pedido = [](auto cambio) {
        Pedido p;
        p.cuentas = "A,B";
        cambio(p);
        return p;
    };
    const std::pair<const char*, Pedido> casos[] = {
        {"plain months", pedido([](Pedido&) {})},
        {"by category", pedido([](Pedido& p) { p.categoria = true; })},
        {"by group", pedido([](Pedido& p) { p.categoria = p.grupo = true; })},
        {"by category name", pedido([](Pedido& p) { p.categoria = p.nombre = true; })},
        {"by group name", pedido([](Pedido& p) { p.categoria = p.grupo = p.nombre = true; })},
        {"by payment method, weeks", pedido([](Pedido& p) { p.formaPago = true; p.periodo = PeriodoSemana; })},
        {"expenses only", pedido([](Pedido& p) { p.categoria = true; p.ingresos = false; })},
        {"income only, whole range", pedido([](Pedido& p) { p.gastos = false; p.periodo = PeriodoTotal; })},
        {"no transfers, by group", pedido([](Pedido& p) { p.categoria = p.grupo = true; p.transferencias = false; })},
        {"part of the year, a category filter", pedido([](Pedido& p) {
             p.desde = "2025-03-01";
             p.hasta = "2025-08-31";
             p.categorias = "C_WATER,C_SAL,B_INT," + PrefijoTransferencia + "A";
         })},
    };
    for (const auto& [que, p] : casos) {
        SCOPED_TRACE(que);
        StatementTrace traza(MainForm->LiteConnection1);
        Compute(p);
        EXPECT_EQ(traza.Containing("MOVIMENTS").size(), 1u) << "one sum of the range for the table and the summary";
        ASSERT_GT(Summary()->RowCount(), 3);
        V desdeEstadisticas;
        bool algunoNoCero = false;
        for (int r = 1; r < Summary()->RowCount(); ++r) {
            const std::string id = Summary()->Cell(25, r);
            SCOPED_TRACE(id);
            const double total = Direct(id, p);
            algunoNoCero = algunoNoCero || std::fabs(total) > 0.005;
            EXPECT_EQ(Summary()->Cell(2, r), NumeroConMiles(std::fabs(total), 2) + " EUR");
            EXPECT_EQ(Summary()->Cell(26, r), total > 0 ? "1" : "0");
            desdeEstadisticas.push_back(Summary()->Cell(2, r) + Summary()->Cell(26, r));
        }
        EXPECT_TRUE(algunoNoCero);
        // Asked alone (the export and print buttons), the summary reads its
        // own sums, on the accounts' date index: the same.
        StatementTrace sola(MainForm->LiteConnection1);
        MainForm->CargarResumenGrupos(MainForm->LiteQuery1, Summary());
        const V propia = sola.Containing("MOVIMENTS");
        ASSERT_EQ(propia.size(), 1u);
        const auto plan = PlanOf(MainForm->LiteConnection1->Handle(), propia.front());
        EXPECT_TRUE(PlanHas(plan, "SEARCH m USING INDEX IDX_MOVIMENTS_")) << PlanText(plan);
        EXPECT_FALSE(PlanScans(plan, "m")) << PlanText(plan);
        V propio;
        for (int r = 1; r < Summary()->RowCount(); ++r) propio.push_back(Summary()->Cell(2, r) + Summary()->Cell(26, r));
        EXPECT_EQ(propio, desdeEstadisticas);
    }
}
