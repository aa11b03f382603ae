// The movement list on the real page: its balances, rows, order, fuel rows,
// empty list, looks and events, and the statements it runs.
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QEvent>
#include <functional>
#include <QPalette>
#include <QPixmap>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/MovementListGrid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StatementTrace.h"

using platform::EncodeDate;
using platform::TDateTime;
using V = std::vector<std::string>;

namespace {

const QColor kVerde(0, 0x80, 0);
const QColor kRojo(0xFF, 0, 0);

// One account "C1" in euros with two decimals, its categories (a vehicle
// among them) and payment methods, the initial balances of 2025 (500) and
// 2026 (1000), and a second account whose rows must never show.
struct ListPage {
    Shell shell;
    platform::TAdvStringGrid* grid = nullptr;

    ListPage() {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Exec(
            "INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_dia_mes_start) VALUES"
            "('C1','Home','€','dd/MM/yyyy',2,1),('C2','Other','$','MM/dd/yyyy',2,1);"
            "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,id_cuenta) VALUES"
            "('K_FOOD','Food','icono_carrito',0,0,'C1'),('K_SAL','Salary','icono_dinero',1,0,'C1'),"
            "('K_HOME','Rent','icono_llave',0,0,'C1'),('K_FUEL','Fuel','icono_gasolinera',0,1,'C1'),"
            "('K_OTHER','Other','icono_cafe',0,0,'C2');"
            "INSERT INTO FORMA_DE_PAGO(_id,fp_nombre,fp_icono,id_cuenta) VALUES"
            "('P_CARD','Card','icono_tarjeta_credito','C1'),('P_CASH','Cash','icono_dinero','C1'),"
            "('P_OTHER','Cash','icono_dinero','C2');"
            "INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES"
            "('S25',2025,500,'C1'),('S26',2026,1000,'C1');");
        shell.Start();
        grid = MainForm->GridMenuGastIngrResumen;
        EXPECT_TRUE(MainForm->CargarCuenta(MainForm->LiteQuery1, "C1"));
        MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOperaciones);
        MainForm->PagerMenu->SetActivePage(MainForm->PaginaAnadirGastoIngreso);
        MainForm->PagerMenuGastosIngresos->SetActivePage(MainForm->PaginaMenuGastIngrResumen);
    }

    // A movement of C1 unless another account is named; km "NULL" for none.
    void Mov(const std::string& id, const std::string& fecha, const std::string& nombre, const std::string& cantidad,
             int tipo, const std::string& categoria, const std::string& pago = "P_CARD",
             const std::string& creacion = "2026-01-01 08:00:00", const std::string& km = "NULL",
             const std::string& volumen = "NULL", const std::string& coste = "NULL", const std::string& cuenta = "C1") {
        shell.Exec(
            "INSERT INTO MOVIMENTS(_id,mov_fecha,mov_nombre,mov_cantidad,mov_tipo_mov,mov_categoria,"
            "mov_id_forma_pago,mov_fecha_creacion,mov_gasofa_mileage,mov_gasofa_volum,mov_gasofa_coste_litro,"
            "id_cuenta) VALUES('" +
            id + "','" + fecha + "','" + nombre + "'," + cantidad + "," + std::to_string(tipo) + ",'" + categoria +
            "','" + pago + "','" + creacion + "'," + km + "," + volumen + "," + coste + ",'" + cuenta + "')");
    }

    // March 2026 around the pinned today (7 March 2026), with rows just
    // outside it and in the other account.
    void Marzo() {
        Mov("J15", "2026-01-15", "Bonus", "200", 1, "K_SAL");
        Mov("F28", "2026-02-28", "Before", "50", 0, "K_FOOD");
        Mov("M01", "2026-03-01", "Rent", "700", 0, "K_HOME", "P_CARD");
        Mov("M05", "2026-03-05", "Groceries", "45.5", 0, "K_FOOD", "P_CASH");
        // Same day: the later-created one has the smaller id.
        Mov("M10a", "2026-03-10", "Bakery", "3.2", 0, "K_FOOD", "P_CASH", "2026-03-10 10:00:00");
        Mov("M10b", "2026-03-10", "Coffee", "2.5", 0, "K_FOOD", "P_CASH", "2026-03-10 09:00:00");
        Mov("M28", "2026-03-28", "Salary", "2500", 1, "K_SAL");
        Mov("A01", "2026-04-01", "After", "10", 0, "K_FOOD");
        Mov("X15", "2026-03-15", "Elsewhere", "99", 0, "K_OTHER", "P_OTHER", "2026-03-15 08:00:00", "NULL", "NULL",
            "NULL", "C2");
    }

    void Periodo(TDateTime desde, TDateTime hasta) {
        MainForm->DTOpGastIngrResumenFechaIni->SetDate(desde);
        MainForm->DTOpGastIngrResumenFechaFin->SetDate(hasta);
    }
    // The list as the page's callers build it.
    void Listar(TDateTime desde, TDateTime hasta) {
        Periodo(desde, hasta);
        MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, grid, desde, hasta, MainForm->IdCuentaActual);
    }

    // Data rows as "id kind | date | name | amount".
    V Filas() const {
        V filas;
        for (int r = kFilasFijasMovimientos; r < grid->RowCount(); ++r)
            filas.push_back(grid->Cell(kColMovId, r) + " " + grid->Cell(kColMovClase, r) + " | " + grid->Cell(0, r) +
                            " | " + grid->Cell(2, r) + " | " + grid->Cell(3, r));
        return filas;
    }
    V Ids() const {
        V ids;
        for (int r = kFilasFijasMovimientos; r < grid->RowCount(); ++r) ids.push_back(grid->Cell(kColMovId, r));
        return ids;
    }
    int FilaDe(const std::string& id, const std::string& clase = kClaseDato) const {
        for (int r = kFilasFijasMovimientos; r < grid->RowCount(); ++r)
            if (grid->Cell(kColMovId, r) == id && grid->Cell(kColMovClase, r) == clase) return r;
        return -1;
    }
    // A balance as the list must show it: the balance routine's, formatted.
    static std::string Saldo(const std::string& modo, TDateTime fechaAno, TDateTime fecha) {
        return NumeroConMiles(MainForm->CalcularSaldoCuenta(MainForm->LiteQuery1, modo, fechaAno, fecha, "C1"), 2) +
               " €";
    }
    V Orden() const {
        return shell.Column(
            "SELECT id_cuenta||' '||op_dato1_str FROM OPCIONS WHERE op_tipus='GAST_INGR_ORDEN' "
            "ORDER BY id_cuenta");
    }
};

}  // namespace

TEST(MovementList, AMonthInBothOrdersWithItsBalances) {
    ListPage page;
    page.Marzo();
    page.shell.Exec(
        "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,id_cuenta) VALUES('O2','GAST_INGR_ORDEN',"
        "'FECHA_ASC','C2')");
    const TDateTime desde = EncodeDate(2026, 3, 1), hasta = EncodeDate(2026, 3, 31);
    page.Listar(desde, hasta);
    auto* grid = page.grid;

    // 1000 + 200 - 50 before the first day; then -700 -45.5 -3.2 -2.5 +2500.
    EXPECT_EQ(grid->Cell(0, 0), "Initial balance 01/03/2026");
    EXPECT_EQ(grid->Cell(3, 0), "1,150.00 €");
    EXPECT_EQ(grid->Cell(3, 0), ListPage::Saldo("INICIAL", desde, 0));
    EXPECT_EQ(grid->Cell(0, 1), "Final balance 31/03/2026");
    EXPECT_EQ(grid->Cell(3, 1), "2,898.80 €");
    EXPECT_EQ(grid->Cell(3, 1), ListPage::Saldo("FINAL", desde, hasta));
    V titulos;
    for (int c = 0; c < kColumnasMovimientos; ++c) titulos.push_back(grid->Cell(c, 2));
    EXPECT_EQ(titulos, (V{"Date", "Icon", "Name", "Amount", "Payment"}));
    EXPECT_EQ(grid->FixedRows(), 3);
    EXPECT_EQ(grid->columnSpan(0, 0), 3);
    EXPECT_EQ(grid->columnSpan(0, 3), 2);
    EXPECT_EQ(grid->columnSpan(1, 0), 3);
    EXPECT_EQ(grid->columnSpan(1, 3), 2);

    // No order stored: newest first; same-day rows newest-created first.
    const V descendente = {"M28 DATO | 28/03 | Salary | 2,500.00 €", "M10a DATO | 10/03 | Bakery | 3.20 €",
                           "M10b DATO | 10/03 | Coffee | 2.50 €", "M05 DATO | 05/03 | Groceries | 45.50 €",
                           "M01 DATO | 01/03 | Rent | 700.00 €"};
    EXPECT_EQ(page.Filas(), descendente);
    EXPECT_EQ(grid->RowCount(), 3 + 5);

    // Each press stores the other order, one row per account, and lists by it.
    MainForm->ButtonGastIngrOpCambiarOrden->click();
    EXPECT_EQ(page.Orden(), (V{"C1 FECHA_ASC", "C2 FECHA_ASC"}));
    EXPECT_EQ(page.Ids(), (V{"M01", "M05", "M10b", "M10a", "M28"}));
    EXPECT_EQ(grid->Cell(3, 1), "2,898.80 €");
    MainForm->ButtonGastIngrOpCambiarOrden->click();
    EXPECT_EQ(page.Orden(), (V{"C1 FECHA_DESC", "C2 FECHA_ASC"}));
    EXPECT_EQ(page.Filas(), descendente);
    MainForm->ButtonGastIngrOpCambiarOrden->click();
    EXPECT_EQ(page.Orden(), (V{"C1 FECHA_ASC", "C2 FECHA_ASC"}));
    EXPECT_EQ(page.Ids(), (V{"M01", "M05", "M10b", "M10a", "M28"}));
}

// The end balance is taken as the start one plus the period's net when
// both days share a year: every kind of period must still show what the
// balance routine answers, rows the list leaves out (an unknown category,
// a kind that is neither income nor expense) and moment texts included.
TEST(MovementList, TheBalancesAreTheBalanceRoutinesForEveryPeriod) {
    ListPage page;
    page.Marzo();
    page.Mov("D10", "2025-12-10", "Refund", "100", 1, "K_SAL");
    page.Mov("M20", "2026-03-20", "Gone", "30", 0, "K_GONE");
    page.Mov("M21", "2026-03-21", "Neither", "5", 2, "K_FOOD");
    page.Mov("M31", "2026-03-31 23:59:00", "Late", "11", 1, "K_SAL");
    const std::pair<TDateTime, TDateTime> periodos[] = {
        {EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)},    // a month
        {EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 10)},   // one day
        {EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 1)},     // the end the day before the start
        {EncodeDate(2026, 3, 20), EncodeDate(2026, 3, 5)},    // the end well before the start
        {EncodeDate(2025, 12, 20), EncodeDate(2026, 3, 31)},  // across the new year
        {EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)},   // the whole year
    };
    for (const auto& [desde, hasta] : periodos) {
        SCOPED_TRACE(FechaSQL("SIN_HORAS", desde) + " to " + FechaSQL("SIN_HORAS", hasta));
        page.Listar(desde, hasta);
        EXPECT_EQ(page.grid->Cell(3, 0), ListPage::Saldo("INICIAL", desde, 0));
        EXPECT_EQ(page.grid->Cell(3, 1), ListPage::Saldo("FINAL", desde, hasta));
    }
    // March: 1150 at its start, then -700 -45.5 -3.2 -2.5 +2500 -30 +11.
    page.Listar(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    EXPECT_EQ(page.grid->Cell(3, 1), "2,879.80 €");
}

TEST(MovementList, RowsCarryTheirKindIconsAndColours) {
    ListPage page;
    page.Marzo();
    page.Listar(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    auto* grid = page.grid;
    const int salario = page.FilaDe("M28"), pan = page.FilaDe("M10a");
    ASSERT_GT(salario, 2);
    ASSERT_GT(pan, 2);
    struct Caso {
        int fila;
        const char* tipo;
        const char* iconoCategoria;
        const char* iconoPago;
        QColor color;
    };
    for (const Caso& c : {Caso{salario, "1", "icono_dinero", "icono_tarjeta_credito", kVerde},
                          Caso{pan, "0", "icono_carrito", "icono_dinero", kRojo}}) {
        SCOPED_TRACE(c.fila);
        EXPECT_EQ(grid->Cell(kColMovTipo, c.fila), c.tipo);
        EXPECT_EQ(grid->Cell(kColMovIconoCategoria, c.fila), c.iconoCategoria);
        EXPECT_EQ(grid->Cell(kColMovIconoPago, c.fila), c.iconoPago);
        EXPECT_TRUE(grid->HasCellPicture(1, c.fila));
        EXPECT_TRUE(grid->HasCellPicture(4, c.fila));
        EXPECT_FALSE(grid->HasCellPicture(2, c.fila));
        EXPECT_EQ(grid->RowHeight(c.fila), 40);
        for (int col = 0; col < kColumnasMovimientos; ++col) EXPECT_EQ(grid->CellLook(col, c.fila).fontColor, c.color);
        // The amount in bold on the right, everything else centred and plain.
        EXPECT_TRUE(grid->CellLook(3, c.fila).font.bold());
        EXPECT_FALSE(grid->CellLook(0, c.fila).font.bold());
        EXPECT_FALSE(grid->CellLook(2, c.fila).font.bold());
        EXPECT_EQ(grid->item(c.fila, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        EXPECT_EQ(grid->item(c.fila, 2)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    }
    EXPECT_TRUE(grid->CellLook(3, 0).font.bold());
    // The widths of the layout, widened only where a title would be cut.
    const std::vector<int> anchos = {85, 40, 250, 100, 36};
    QFont negrita = grid->font();
    negrita.setBold(true);
    for (int c = 0; c < kColumnasMovimientos; ++c) {
        const int titulo = QFontMetrics(negrita).horizontalAdvance(QString::fromStdString(grid->Cell(c, 2)));
        if (c < 4) {
            EXPECT_EQ(grid->columnWidth(c), anchos[size_t(c)]) << c;
        }
        EXPECT_GE(grid->columnWidth(c), std::max(anchos[size_t(c)], titulo + 8)) << c;
    }

    // The selected row keeps its colour: first the first data row, then a click.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), grid->CellLook(0, 3).fontColor);
    grid->SetRow(pan);
    emit grid->cellClicked(pan, 2);
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), kRojo);
    grid->SetRow(salario);
    emit grid->cellClicked(salario, 0);
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), kVerde);
}

TEST(MovementList, APeriodAcrossTheNewYear) {
    ListPage page;
    page.Mov("D10", "2025-12-10", "Refund", "100", 1, "K_SAL");
    page.Mov("D24", "2025-12-24", "Gifts", "80", 0, "K_FOOD");
    page.Mov("E05", "2026-01-05", "Sales", "40", 1, "K_SAL");
    page.Mov("E15", "2026-01-15", "Later", "7", 0, "K_FOOD");
    const TDateTime desde = EncodeDate(2025, 12, 20), hasta = EncodeDate(2026, 1, 10);
    page.Listar(desde, hasta);
    EXPECT_EQ(page.grid->Cell(0, 0), "Initial balance 20/12/2025");
    EXPECT_EQ(page.grid->Cell(0, 1), "Final balance 10/01/2026");
    // 2025's 500 + 100; the end in its own year: 2026's 1000 + 40.
    EXPECT_EQ(page.grid->Cell(3, 0), "600.00 €");
    EXPECT_EQ(page.grid->Cell(3, 0), ListPage::Saldo("INICIAL", desde, 0));
    EXPECT_EQ(page.grid->Cell(3, 1), "1,040.00 €");
    EXPECT_EQ(page.grid->Cell(3, 1), ListPage::Saldo("FINAL", desde, hasta));
    // Only this year's dates lose their year.
    EXPECT_EQ(page.Filas(), (V{"E05 DATO | 05/01 | Sales | 40.00 €", "D24 DATO | 24/12/2025 | Gifts | 80.00 €"}));
}

TEST(MovementList, MomentTextsOnTheLastDayAreInside) {
    ListPage page;
    page.Mov("L0", "2026-03-01 00:00:00", "First moment", "1", 0, "K_FOOD");
    page.Mov("L1", "2026-03-31 00:00:00", "Last midnight", "2", 0, "K_FOOD");
    page.Mov("L2", "2026-03-31 23:59:59", "Last second", "4", 0, "K_FOOD");
    page.Mov("L3", "2026-04-01 00:00:00", "Next month", "8", 0, "K_FOOD");
    page.Mov("L4", "2026-02-28 23:59:59", "Last month", "16", 0, "K_FOOD");
    const TDateTime desde = EncodeDate(2026, 3, 1), hasta = EncodeDate(2026, 3, 31);
    page.Listar(desde, hasta);
    EXPECT_EQ(page.Filas(), (V{"L2 DATO | 31/03 | Last second | 4.00 €", "L1 DATO | 31/03 | Last midnight | 2.00 €",
                               "L0 DATO | 01/03 | First moment | 1.00 €"}));
    EXPECT_EQ(page.grid->Cell(3, 0), "984.00 €");
    EXPECT_EQ(page.grid->Cell(3, 1), "977.00 €");
    EXPECT_EQ(page.grid->Cell(3, 1), ListPage::Saldo("FINAL", desde, hasta));
}

TEST(MovementList, FuelRowsUnderVehiclePurchases) {
    ListPage page;
    page.shell.Exec(
        "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,id_cuenta) VALUES('O1','GAST_INGR_ORDEN',"
        "'FECHA_ASC','C1')");
    page.Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-05-02 08:00:00", "1000", "40", "1.5");
    page.Mov("G2", "2026-05-12", "Fill up", "52.5", 0, "K_FUEL", "P_CASH", "2026-05-12 08:00:00", "1500", "35", "1.5");
    page.Mov("N1", "2026-05-15", "Groceries", "20", 0, "K_FOOD", "P_CARD", "2026-05-15 08:00:00", "5000", "9", "1");
    page.Mov("G3", "2026-05-20", "Fill up", "45", 0, "K_FUEL", "P_CARD", "2026-05-20 08:00:00", "2100", "30", "1.5");
    // No reading: no fuel row, whatever else is stored.
    page.Mov("G4", "2026-05-25", "Zero", "10", 0, "K_FUEL", "P_CARD", "2026-05-25 08:00:00", "0", "5", "2");
    page.Mov("G5", "2026-05-26", "None", "10", 0, "K_FUEL", "P_CARD", "2026-05-26 08:00:00", "NULL", "5", "2");
    page.Mov("G6", "2026-05-27", "Empty", "10", 0, "K_FUEL", "P_CARD", "2026-05-27 08:00:00", "''", "5", "2");
    page.Listar(EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31));
    auto* grid = page.grid;

    // One reading up to G1's day gives no figures; G2 and G3 count one and
    // two intervals (500 km on 40 l for 60 €; 1100 km on 75 l for 112.5 €).
    const std::string datos1 = "Mileage:1000\nVolume:40 l\nPrice per litre:1.5";
    EXPECT_EQ(page.Filas(),
              (V{"G1 DATO | 02/05 | Fill up | 60.00 €", "G1 DATOS_VEHICULO |  | " + datos1 + " | ",
                 "G2 DATO | 12/05 | Fill up | 52.50 €",
                 "G2 DATOS_VEHICULO |  | Mileage:1500\nVolume:35 l\nPrice per litre:1.5 | 8.0\n12.0€/100\n10 %",
                 "N1 DATO | 15/05 | Groceries | 20.00 €", "G3 DATO | 20/05 | Fill up | 45.00 €",
                 "G3 DATOS_VEHICULO |  | Mileage:2100\nVolume:30 l\nPrice per litre:1.5 | 6.8\n10.2€/100\n20 %",
                 "G4 DATO | 25/05 | Zero | 10.00 €", "G5 DATO | 26/05 | None | 10.00 €",
                 "G6 DATO | 27/05 | Empty | 10.00 €"}));

    for (const char* id : {"G1", "G2"}) {
        SCOPED_TRACE(id);
        const int dato = page.FilaDe(id), vehiculo = page.FilaDe(id, kClaseVehiculo);
        ASSERT_EQ(vehiculo, dato + 1);
        for (int c : {kColMovTipo, kColMovIconoPago, kColMovIconoCategoria, kColMovId})
            EXPECT_EQ(grid->Cell(c, vehiculo), grid->Cell(c, dato)) << c;
        EXPECT_EQ(grid->Cell(kColMovFecha, vehiculo), std::string(id) == "G1" ? "2026-05-02" : "2026-05-12");
        EXPECT_EQ(grid->Cell(kColMovCategoria, vehiculo), "K_FUEL");
        EXPECT_EQ(grid->Cell(kColMovVolumen, vehiculo), std::string(id) == "G1" ? "40" : "35");
        EXPECT_EQ(grid->Cell(kColMovCosteLitro, vehiculo), "1.5");
        EXPECT_EQ(grid->RowHeight(vehiculo), 70);
        EXPECT_EQ(grid->columnSpan(vehiculo, 0), 2);
        EXPECT_EQ(grid->columnSpan(vehiculo, 3), 2);
        EXPECT_FALSE(grid->HasCellPicture(1, vehiculo));
        // Fuel rows keep the grid's own colour; the day cell and the figures in bold, centred.
        EXPECT_EQ(grid->CellLook(2, vehiculo).fontColor, grid->palette().color(QPalette::Text));
        EXPECT_TRUE(grid->CellLook(0, vehiculo).font.bold());
        EXPECT_TRUE(grid->CellLook(3, vehiculo).font.bold());
        EXPECT_EQ(grid->item(vehiculo, 3)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    }
    EXPECT_EQ(grid->Cell(kColMovKilometros, page.FilaDe("G2", kClaseVehiculo)), "1500");

    // Double-clicking a fuel row opens its purchase.
    std::string abierto;
    MainForm->ButtonMenuGastIngrEditar->OnClick = [&](QObject*) { abierto = grid->Cell(kColMovId, grid->Row()); };
    const int fila = page.FilaDe("G2", kClaseVehiculo);
    grid->SetRow(fila);
    emit grid->cellDoubleClicked(fila, 2);
    EXPECT_EQ(abierto, "G2");
}

TEST(MovementList, AnEmptyPeriodShowsOnlyTheMessage) {
    ListPage page;
    page.Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-05-02 08:00:00", "1000", "40", "1.5");
    page.Mov("G2", "2026-05-12", "Fill up", "52.5", 0, "K_FUEL", "P_CARD", "2026-05-12 08:00:00", "1500", "35", "1.5");
    page.Listar(EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31));
    ASSERT_EQ(page.grid->RowCount(), 3 + 4);
    // Rebuilt from nothing: no merge, picture or colour of the last list stays.
    page.Listar(EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 30));
    auto* grid = page.grid;
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(0, 0), Traducir("ERROR_Movs_sin_datos"));
    EXPECT_NE(grid->Cell(0, 0), "???");
    EXPECT_EQ(grid->rowSpan(0, 0), 3);
    EXPECT_EQ(grid->columnSpan(0, 0), 5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < kColumnasMovimientos; ++c) EXPECT_FALSE(grid->HasCellPicture(c, r)) << r << "," << c;
    // A list again afterwards is whole.
    page.Listar(EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31));
    EXPECT_EQ(grid->RowCount(), 3 + 4);
    EXPECT_EQ(grid->rowSpan(0, 0), 1);
    EXPECT_EQ(grid->columnSpan(0, 0), 3);
}

namespace {

// Interrupts the list statement once it has stepped over some of its rows,
// so its answer breaks off partway; other statements run untouched.
struct CortarLista {
    sqlite3* db;
    int pasos = 0;
    explicit CortarLista(sqlite3* d) : db(d) { sqlite3_progress_handler(db, 50, &Cortar, this); }
    ~CortarLista() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    static int Cortar(void* yo) {
        auto* c = static_cast<CortarLista*>(yo);
        for (sqlite3_stmt* st = sqlite3_next_stmt(c->db, nullptr); st; st = sqlite3_next_stmt(c->db, st))
            if (sqlite3_stmt_busy(st) && std::string(sqlite3_sql(st)).find("FORMA_DE_PAGO fp") != std::string::npos)
                return ++c->pasos > 40;
        return 0;
    }
};

}  // namespace

// A list whose statement fails after some rows came shows the message of an
// empty list, not the rows read so far as if they were the whole period.
TEST(MovementList, AListWhoseStatementBreaksOffShowsNoPartOfIt) {
    ListPage page;
    page.shell.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<299) "
        "INSERT INTO MOVIMENTS(_id,mov_fecha,mov_nombre,mov_cantidad,mov_tipo_mov,mov_categoria,mov_id_forma_pago,"
        "mov_fecha_creacion,id_cuenta) SELECT 'L'||printf('%03d',i),date('2026-03-01','+'||(i%31)||' days'),"
        "'Food '||i,i+1,0,'K_FOOD','P_CARD','2026-01-01 08:00:00','C1' FROM n");
    const TDateTime desde = EncodeDate(2026, 3, 1), hasta = EncodeDate(2026, 3, 31);
    page.Listar(desde, hasta);
    ASSERT_EQ(page.Ids().size(), 300u);
    int pasos = 0;
    {
        CortarLista corte(MainForm->LiteConnection1->Handle());
        // Another question, so the list is built anew.
        page.Listar(desde + 1, hasta);
        pasos = corte.pasos;
    }
    ASSERT_GT(pasos, 40) << "the list statement was not broken off";
    EXPECT_EQ(page.grid->RowCount(), kFilasFijasMovimientos);
    EXPECT_EQ(page.grid->Cell(0, 0), Traducir("ERROR_Movs_sin_datos"));
    EXPECT_TRUE(page.Ids().empty());
    // Asked again without the fault, the list is whole.
    page.Listar(desde, hasta);
    EXPECT_EQ(page.Ids().size(), 300u);
}

// Everything a row shows or keeps, row by row.
V Estado(platform::TAdvStringGrid* grid) {
    V estado;
    for (int r = 0; r < grid->RowCount(); ++r) {
        std::string fila = std::to_string(grid->RowHeight(r)) + ":";
        for (int c = 0; c < kColumnasMovimientos; ++c) {
            const auto look = grid->CellLook(c, r);
            fila += " [" + grid->Cell(c, r) + "|" + (grid->HasCellPicture(c, r) ? "pic" : "") + "|" +
                    look.fontColor.name().toStdString() + (look.font.bold() ? "|b" : "") + "|" +
                    std::to_string(grid->rowSpan(r, c)) + "x" + std::to_string(grid->columnSpan(r, c)) + "|" +
                    std::to_string(grid->item(r, c) ? int(grid->item(r, c)->textAlignment()) : -1) + "]";
        }
        for (int c = kColMovTipo; c <= kColMovCategoria; ++c) fila += " " + grid->Cell(c, r);
        estado.push_back(fila);
    }
    return estado;
}

TEST(MovementList, ARebuildOverAnotherListKeepsNothingOfIt) {
    struct Caso {
        TDateTime desde, hasta;
    };
    const Caso marzo{EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)};
    const Caso mayo{EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31)};
    const Caso junio{EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 30)};
    // Each list as a fresh grid shows it, then over the other one.
    for (const auto& [primero, segundo] :
         {std::pair{marzo, mayo}, std::pair{mayo, marzo}, std::pair{junio, mayo}, std::pair{mayo, junio}}) {
        ListPage page;
        page.Marzo();
        page.Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-05-02 08:00:00", "1000", "40",
                 "1.5");
        page.Mov("G2", "2026-05-12", "Fill up", "52.5", 1, "K_FUEL", "P_CASH", "2026-05-12 08:00:00", "1500", "35",
                 "1.5");
        page.Mov("N1", "2026-05-15", "Groceries", "20", 0, "K_FOOD");
        page.Listar(primero.desde, primero.hasta);
        const V nuevo = Estado(page.grid);
        page.Listar(segundo.desde, segundo.hasta);
        ASSERT_NE(Estado(page.grid), nuevo);
        page.Listar(primero.desde, primero.hasta);
        EXPECT_EQ(Estado(page.grid), nuevo);
    }
}

TEST(MovementList, LongNamesWrapFromTwentySixCharacters) {
    ListPage page;
    struct Caso {
        const char* id;
        const char* nombre;
        bool envuelto;
    };
    const Caso casos[] = {
        {"W25", "ABCDEFGHIJKLMNOPQRSTUVWXY", false},
        {"W26", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {"WA25", "Cafetería Ñandú en Málaga", false},  // 25 characters in 29 bytes
        {"WA26", "Cafetería Ñandú en Málaga!", true},
    };
    for (const Caso& c : casos) page.Mov(c.id, "2026-03-03", c.nombre, "1", 0, "K_FOOD");
    page.Listar(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    auto* grid = page.grid;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        const int fila = page.FilaDe(c.id);
        ASSERT_GT(fila, 2);
        EXPECT_EQ(grid->Cell(2, fila), c.nombre);
        EXPECT_EQ(grid->CellWordWrap(2, fila), c.envuelto);
    }
    // Only the name column wraps: a long text elsewhere does not.
    const int fila = page.FilaDe("W26");
    grid->SetCell(0, fila, "A date column text far longer than twenty-five");
    EXPECT_FALSE(grid->CellWordWrap(0, fila));
    EXPECT_FALSE(grid->CellWordWrap(3, fila));
}

TEST(MovementList, ThePickersRebuildTheListAndRememberTheirRange) {
    ListPage page;
    page.Marzo();
    page.Mov("G1", "2026-05-02", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-05-02 08:00:00", "1000", "40", "1.5");
    page.shell.Exec(
        "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato2_str,id_cuenta) VALUES('R1',"
        "'INTERVALO_AUTO_GASTR_INGR','2026-03-01','2026-03-31','C1')");
    auto rango = [&] {
        return page.shell.Column(
            "SELECT op_dato1_str||' '||op_dato2_str FROM OPCIONS WHERE "
            "op_tipus='INTERVALO_AUTO_GASTR_INGR' AND id_cuenta='C1'");
    };

    // A day chosen in the drop-down calendar of either picker.
    page.Periodo(EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31));
    QCalendarWidget* calendario = MainForm->DTOpGastIngrResumenFechaFin->calendarWidget();
    Shell::Pump(0);  // the calendar, made on asking, is tied to the picker once whole
    emit calendario->clicked(QDate(2026, 5, 31));
    EXPECT_EQ(page.Ids(), (V{"G1", "G1"}));
    EXPECT_EQ(rango(), V{"2026-05-01 2026-05-31"});

    // Any key released in either picker.
    page.Periodo(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(MainForm->DTOpGastIngrResumenFechaIni, &soltar);
    EXPECT_EQ(page.Ids(), (V{"M10a", "M10b", "M05", "M01"}));
    EXPECT_EQ(rango(), V{"2026-03-01 2026-03-10"});
}

TEST(MovementList, EveryStatementSeeksAnIndex) {
    ListPage page;
    page.Marzo();
    page.Mov("G1", "2026-03-02", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-03-02 08:00:00", "1000", "40", "1.5");
    page.Mov("G2", "2026-03-12", "Fill up", "52.5", 0, "K_FUEL", "P_CARD", "2026-03-12 08:00:00", "1500", "35", "1.5");
    StatementTrace traza(MainForm->LiteConnection1);
    page.Listar(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    ASSERT_EQ(page.grid->RowCount(), 3 + 7 + 2);

    // The whole list once, after its first screenful when the grid shows
    // fewer rows than it holds.
    const V listas = traza.Containing("FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp");
    V lista;
    for (const std::string& sql : listas)
        if (sql.find(" LIMIT ") == std::string::npos) lista.push_back(sql);
    ASSERT_EQ(lista.size(), 1u);
    // The last day's bound is the next day, bound as a value.
    const auto listaConValores = std::find_if(traza.expanded.begin(), traza.expanded.end(), [](const std::string& s) {
        return s.find("FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp") != std::string::npos &&
               s.find(" LIMIT ") == std::string::npos;
    });
    ASSERT_NE(listaConValores, traza.expanded.end());
    EXPECT_NE(listaConValores->find("m.mov_fecha<'2026-04-01'"), std::string::npos) << *listaConValores;
    EXPECT_NE(listaConValores->find("m.mov_fecha>='2026-03-01'"), std::string::npos) << *listaConValores;
    // One fuel statement per writing for the vehicle's two fuel rows, and
    // none per other row.
    const size_t fuel = traza.Containing("m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_cantidad").size();
    EXPECT_GE(fuel, 1u);
    EXPECT_LE(fuel, listas.size());
    // Lists, fuel, and the balances' two sums: the year up to the first
    // day, then the period (the end balance adds it to the start one).
    EXPECT_EQ(traza.Containing("MOVIMENTS").size(), listas.size() + fuel + 2u);

    for (const std::string& sql : traza.statements) {
        if (sql.find("MOVIMENTS") == std::string::npos) continue;
        SCOPED_TRACE(sql);
        const V plan = QueryPlan(page.shell.app.DatabasePath(), sql);
        bool busca = false;
        for (const std::string& linea : plan) {
            EXPECT_EQ(linea.rfind("SCAN m", 0), std::string::npos) << linea;
            EXPECT_EQ(linea.rfind("SCAN MOVIMENTS", 0), std::string::npos) << linea;
            EXPECT_EQ(linea.find("TEMP B-TREE"), std::string::npos) << linea;
            busca = busca || linea.find("USING INDEX IDX_MOVIMENTS") != std::string::npos ||
                    linea.find("USING COVERING INDEX IDX_MOVIMENTS") != std::string::npos;
        }
        EXPECT_TRUE(busca);
    }
    const V plan = QueryPlan(page.shell.app.DatabasePath(), lista[0]);
    EXPECT_EQ(std::count(plan.begin(), plan.end(),
                         "SEARCH m USING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND "
                         "mov_fecha<?)"),
              1);
}

// Notes the list's first drawing with data rows: its first row and whether
// the list's handler was still running.
class PrimerDibujo : public QObject {
public:
    explicit PrimerDibujo(platform::TAdvStringGrid* grid) : grid_(grid) { grid_->viewport()->installEventFilter(this); }
    ~PrimerDibujo() override { grid_->viewport()->removeEventFilter(this); }
    bool dentro = false;   // set by the test around the handler
    bool visto = false, durante = false;
    std::string primeraFila;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !visto && grid_->RowCount() > kFilasFijasMovimientos) {
            visto = true;
            durante = dentro;
            primeraFila = grid_->Cell(kColMovId, kFilasFijasMovimientos);
        }
        return false;
    }

private:
    platform::TAdvStringGrid* grid_;
};

TEST(MovementList, ALongListShowsItsFirstRowsFirstAndEndsWhole) {
    ListPage page;
    // 400 days of food, one a day, newest on 2026-03-07; and one fuel purchase.
    page.shell.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<399) "
        "INSERT INTO MOVIMENTS(_id,mov_fecha,mov_nombre,mov_cantidad,mov_tipo_mov,mov_categoria,mov_id_forma_pago,"
        "mov_fecha_creacion,id_cuenta) SELECT 'L'||printf('%03d',i),date('2026-03-07','-'||i||' days'),'Food '||i,"
        "i+1,0,'K_FOOD','P_CARD','2026-01-01 08:00:00','C1' FROM n");
    page.Mov("G1", "2026-03-06", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-03-06 09:00:00", "1000", "40", "1.5");
    ASSERT_TRUE(page.grid->isVisible());
    const V todas = page.shell.Column(
        "SELECT _id FROM MOVIMENTS WHERE id_cuenta='C1' AND mov_fecha>='2025-06-01' "
        "ORDER BY mov_fecha DESC,mov_fecha_creacion DESC");
    const std::string ultima = page.shell.Scalar(
        "SELECT mov_nombre FROM MOVIMENTS WHERE id_cuenta='C1' AND mov_fecha>='2025-06-01' ORDER BY mov_fecha LIMIT 1");
    const TDateTime desde = EncodeDate(2025, 6, 1), hasta = EncodeDate(2026, 3, 31);
    struct Caso {
        const char* que;
        TDateTime desde;  // the list shown before
    };
    // On a fresh grid, and over a longer list whose rows must not stay.
    for (const Caso& c : {Caso{"fresh", 0}, Caso{"over a longer list", EncodeDate(2020, 1, 1)}}) {
        SCOPED_TRACE(c.que);
        if (c.desde != 0) page.Listar(c.desde, hasta);
        page.Periodo(desde, hasta);
        StatementTrace traza(MainForm->LiteConnection1);
        PrimerDibujo dibujo(page.grid);
        dibujo.dentro = true;
        MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, page.grid, desde, hasta, "C1");
        dibujo.dentro = false;
        // The newest rows were on screen before the whole period was read.
        EXPECT_TRUE(dibujo.visto && dibujo.durante);
        EXPECT_EQ(dibujo.primeraFila, todas.front());
        const V listas = traza.Containing("FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp");
        ASSERT_EQ(listas.size(), 2u);
        EXPECT_NE(listas[0].find(" LIMIT "), std::string::npos);
        EXPECT_EQ(listas[1].find(" LIMIT "), std::string::npos);
        // The first screenful's statement reads its rows in order off the
        // account's date index, as the whole list's does.
        for (const std::string& sql : listas) {
            const V plan = QueryPlan(page.shell.app.DatabasePath(), sql);
            EXPECT_EQ(std::count(plan.begin(), plan.end(),
                                 "SEARCH m USING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND "
                                 "mov_fecha<?)"),
                      1) << PlanText(plan);
            for (const std::string& linea : plan) EXPECT_EQ(linea.find("TEMP B-TREE"), std::string::npos) << linea;
        }
        // Whole: every movement once, the fuel row under its purchase, and
        // nothing of the list before.
        V ids = page.Ids();
        ASSERT_EQ(ids.size(), todas.size() + 1);
        EXPECT_EQ(page.grid->Cell(kColMovClase, page.FilaDe("G1") + 1), kClaseVehiculo);
        ids.erase(ids.begin() + (page.FilaDe("G1") + 1 - kFilasFijasMovimientos));
        EXPECT_EQ(ids, todas);
        EXPECT_EQ(page.grid->Cell(2, page.grid->RowCount() - 1), ultima);
        EXPECT_EQ(page.grid->Cell(3, 1), ListPage::Saldo("FINAL", desde, hasta));
    }
}

TEST(MovementList, AMonthIsReadInOneStatement) {
    ListPage page;
    page.Mov("M1", "2026-03-06", "Lunch", "12", 0, "K_FOOD", "P_CARD", "2026-03-06 09:00:00");
    ASSERT_TRUE(page.grid->isVisible());
    const TDateTime desde = EncodeDate(2026, 3, 1), hasta = EncodeDate(2026, 3, 31);
    page.Periodo(desde, hasta);
    StatementTrace traza(MainForm->LiteConnection1);
    MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, page.grid, desde, hasta, "C1");
    const V listas = traza.Containing("FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp");
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0].find(" LIMIT "), std::string::npos);
    EXPECT_EQ(page.Ids(), V{"M1"});
}

TEST(MovementList, AListAskedAgainUnchangedIsKeptAndAnyChangeOfItsRowsBuildsItAnew) {
    const TDateTime desde = EncodeDate(2026, 3, 1), hasta = EncodeDate(2026, 3, 31);
    struct Caso {
        const char* que;
        std::function<void(ListPage&)> cambio;
        std::string id;     // the row that must show (or go)
        bool esta;
    };
    const Caso casos[] = {
        {"a movement saved", [](ListPage&) {
             RegistroMovimiento m{};
             m[0] = "K_FOOD";
             m[1] = "12";
             m[2] = "2026-03-20";
             m[3] = "0";
             m[4] = "Saved";
             m[6] = m[8] = m[12] = m[13] = m[14] = "0";
             m[11] = "P_CARD";
             m[19] = "NEW1";
             ASSERT_EQ(MainForm->GuardarMovimiento("", MainForm->LiteQuery1, m, "C1"), "NEW1");
         }, "NEW1", true},
        {"a movement deleted",
         [](ListPage&) { ASSERT_TRUE(MainForm->EliminarMovimiento(MainForm->LiteQuery1, "M05", "C1")); }, "M05", false},
        {"rows written by the program's connection, as an import does", [](ListPage&) {
             MainForm->LiteQuery1->SQL.Clear();
             MainForm->LiteQuery1->SQL.Add("UPDATE MOVIMENTS SET mov_nombre='Imported' WHERE _id='M01'");
             MainForm->LiteQuery1->ExecSQL();
         }, "M01", true},
        {"rows committed by another connection, as the synchronisation's worker does",
         [](ListPage& page) { page.Mov("SYNC1", "2026-03-21", "Synced", "5", 0, "K_FOOD"); }, "SYNC1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ListPage page;
        page.Marzo();
        page.Listar(desde, hasta);
        const V antes = Estado(page.grid);
        {
            // Unchanged: no statement reads the list again, and it stays as built.
            StatementTrace traza(MainForm->LiteConnection1);
            page.Listar(desde, hasta);
            EXPECT_TRUE(traza.Containing("FORMA_DE_PAGO").empty());
            EXPECT_EQ(Estado(page.grid), antes);
        }
        c.cambio(page);
        page.Listar(desde, hasta);
        EXPECT_EQ(page.FilaDe(c.id) >= 0, c.esta);
        if (c.id == "M01") EXPECT_EQ(page.grid->Cell(2, page.FilaDe("M01")), "Imported");
        // A grid changed by anyone else is built anew too.
        page.grid->SetCell(2, kFilasFijasMovimientos, "scribbled");
        page.Listar(desde, hasta);
        EXPECT_NE(page.grid->Cell(2, kFilasFijasMovimientos), "scribbled");
    }
}

TEST(MovementList, Screenshot) {
    ListPage page;
    page.Marzo();
    page.Mov("G1", "2026-03-02", "Fill up", "60", 0, "K_FUEL", "P_CARD", "2026-03-02 08:00:00", "41250", "40.2",
             "1.493");
    page.Mov("G2", "2026-03-14", "Fill up at the motorway station", "52.5", 0, "K_FUEL", "P_CASH",
             "2026-03-14 08:00:00", "41790", "35.1", "1.496");
    page.Mov("G3", "2026-03-26", "Fill up", "47.8", 0, "K_FUEL", "P_CARD", "2026-03-26 08:00:00", "42330", "31.9",
             "1.498");
    page.Mov("S1", "2026-03-08", "Supermarket, weekly shopping for the family", "86.35", 0, "K_FOOD");
    page.Mov("S2", "2026-03-18", "Bonus", "150", 1, "K_SAL", "P_CASH");
    page.Mov("S3", "2026-03-21", "Electricity", "64.2", 0, "K_HOME");
    page.Listar(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    ASSERT_GE(page.grid->RowCount(), 3 + 11 + 3);
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QString ruta = QString(SCREENSHOT_DIR) + "/movement-list.png";
    ASSERT_TRUE(MainForm->grab().save(ruta, "PNG")) << ruta.toStdString();
}
