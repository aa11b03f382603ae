// The report buttons of the summary grids on the real window: the statistics
// table, the movement list and the category lists written to Temp/temp.xlsx
// and read back (the title row by kind, the logo at A1, the head and the rows
// with the grid's own texts), opened by the shell; printouts to PDF with the
// title and page numbers; a cancelled printer setup prints nothing; a file
// that cannot be written shows the error box; the grid is rebuilt as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <set>

#include "core/Language.h"
#include "movements/MovementListGrid.h"
#include "platform/os/Clock.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridPrint.h"
#include "tests/reports/DesktopLocale.h"
#include "tests/reports/StatisticsFixture.h"
#include "tests/support/PlainNumber.h"
#include "tests/support/Printouts.h"
#include "tests/support/WorkbookReader.h"

namespace {

// The grid's texts by row, shown columns only.
std::vector<V> Texts(const platform::TAdvStringGrid* g) {
    std::vector<V> rows;
    for (int r = 0; r < g->RowCount(); ++r) {
        V row;
        for (int c = 0; c < platform::ShownColumns(*g); ++c) row.push_back(g->Cell(c, r));
        rows.push_back(row);
    }
    return rows;
}

class Reports : public StatisticsPage {
protected:
    std::string Workbook() const { return MainForm->DirAplicacion + "/Temp/temp.xlsx"; }

    // The sheet holds the grid's rows under `top` title rows, each cell with
    // the grid's text (a cell inside a merged area other than its first: none).
    void ExpectRowsOfGrid(const SheetReading& sheet, const platform::TAdvStringGrid* g, int top) {
        std::set<std::pair<int, int>> covered;
        for (const auto& a : platform::MergedAreas(*g))
            for (int r = a.row; r < a.row + a.rowSpan; ++r)
                for (int c = a.col; c < a.col + a.colSpan; ++c)
                    if (r != a.row || c != a.col) covered.insert({r, c});
        EXPECT_EQ(sheet.lastRow, top + g->RowCount() - 1);
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < platform::ShownColumns(*g); ++c) {
                if (covered.count({r, c})) continue;
                std::string text = g->Cell(c, r);
                for (auto& ch : text)
                    if (ch == '\r') ch = '\n';
                if (sheet.KindAt(top + r, c) == "n") {
                    ASSERT_EQ(Shown(sheet, top + r, c, text), text) << "row " << r << ", column " << c;
                    continue;
                }
                ASSERT_EQ(sheet.At(top + r, c), text) << "row " << r << ", column " << c;
            }
        // Nothing of the hidden columns.
        for (const auto& [at, text] : sheet.cells) EXPECT_LT(at.second, platform::ShownColumns(*g));
    }
    // A number cell as the grid would show it: a day with its year (or
    // without, as the grid leaves it out for this year), an amount with
    // thousands, two decimals and the currency when the grid shows one, the
    // words of a total or balance before it. An expense, negative in the
    // sheet, shows without its sign in the grid.
    static std::string Shown(const SheetReading& sheet, int row, int col, const std::string& grid) {
        std::string format = sheet.FormatAt(row, col);
        double value = Number(sheet, row, col);
        if (format == "dd/mm/yyyy") {
            const std::string full = FechaSQL("SIN_HORA", value);  // yyyy-mm-dd
            const std::string day = full.substr(8, 2) + "/" + full.substr(5, 2);
            if (grid.size() != 5) return day + "/" + full.substr(0, 4);
            EXPECT_EQ(std::stoi(full.substr(0, 4)), platform::DecodeDateTime(platform::Now()).year);
            return day;
        }
        std::string words;
        if (format.rfind("\"", 0) == 0) {
            // "words"#,##0.00 "EUR";"words"-#,##0.00 "EUR"
            const size_t end = format.find('"', 1);
            words = format.substr(1, end - 1);
            const std::string positive = format.substr(end + 1, format.find(';') - end - 1);
            EXPECT_EQ(format, "\"" + words + "\"" + positive + ";\"" + words + "\"-" + positive);
            format = positive;
        }
        EXPECT_EQ(format, "#,##0.00 \"EUR\"") << row << "," << col;
        if (words.empty() && value < 0 && grid.rfind("-", 0) != 0) value = -value;
        const std::string amount = words + NumeroConMiles(value, 2);
        return grid.find(" EUR") != std::string::npos ? amount + " EUR" : amount;
    }
    // A number cell's value, read as the sheet writes it whatever the locale.
    static double Number(const SheetReading& sheet, int row, int col) {
        bool ok = false;
        const double value = QString::fromStdString(sheet.At(row, col)).toDouble(&ok);
        EXPECT_TRUE(ok) << sheet.At(row, col);
        return value;
    }
    // How many cells of the sheet hold numbers shown with `format`.
    static int Numbers(const SheetReading& sheet, const std::string& format) {
        int n = 0;
        for (const auto& [at, kind] : sheet.kinds) n += kind == "n" && sheet.FormatAt(at.first, at.second) == format;
        return n;
    }
    // The logo in the first row, in cell A1 or, centred in a merged A1 that
    // is wider, anchored in the column its left edge falls in.
    static void ExpectLogoAtA1(const SheetReading& sheet, int col = 0) {
        ASSERT_FALSE(sheet.pictures.empty());
        const SheetPicture& logo = sheet.pictures.front();
        EXPECT_EQ(std::make_tuple(logo.row, logo.col, logo.height), std::make_tuple(0, col, 94));
        EXPECT_EQ(logo.rowOffset, 5);  // centred in its row of 104
        EXPECT_EQ(sheet.heights.at(0), 104);
    }
    static std::string LastColumn(const platform::TAdvStringGrid* g) {
        return std::string(1, char('A' + platform::ShownColumns(*g) - 1));
    }
};

}  // namespace

TEST_F(Reports, TheStatisticsTableToTheSpreadsheetWithItsTitleAndLogo) {
    shell.Exec("UPDATE CATEGORIES SET nombre_cat='Électricité d''été' WHERE _id='C_ELEC'");
    Pedido p;
    p.categoria = true;
    p.totales = true;
    Compute(p);
    const auto before = Texts(Table());
    const int fixed = Table()->FixedRows();
    MainForm->ButtonEstFormatoTablaExcel->Click();

    ASSERT_EQ(shell.app.dialogs.opened, V{Workbook()});
    const SheetReading sheet = ReadWorkbook(Workbook());
    ASSERT_EQ(sheet.error, "");
    std::string titulo = MainForm->TituloEstadisticas;
    for (auto& ch : titulo)
        if (ch == '\r') ch = '\n';
    ASSERT_FALSE(titulo.empty());
    EXPECT_EQ(sheet.At(0, 1), titulo);
    EXPECT_EQ(sheet.At(0, 0), "");
    EXPECT_EQ(sheet.merges.front(), "B1:" + LastColumn(Table()) + "1");
    ExpectLogoAtA1(sheet);
    ExpectRowsOfGrid(sheet, Table(), 1);
    // Every sum a number in the account's currency, to be added up there.
    for (int r = fixed; r < Table()->RowCount(); ++r) {
        EXPECT_EQ(sheet.KindAt(1 + r, AmountCol(Table())), "n") << r;
        EXPECT_EQ(sheet.FormatAt(1 + r, AmountCol(Table())), "#,##0.00 \"EUR\"") << r;
        EXPECT_NEAR(PlainNumber(sheet.At(1 + r, AmountCol(Table()))),
                    TextoADouble(Table()->Cell(ColEst::CantidadSimple, r)), 1e-9) << r;
    }
    bool name = false;
    for (const auto& [at, text] : sheet.cells) name = name || text.find("Électricité d'été") != std::string::npos;
    EXPECT_TRUE(name);
    // The table is rebuilt as it was.
    EXPECT_EQ(Texts(Table()), before);
    EXPECT_EQ(Table()->FixedRows(), fixed);
    QDir().mkpath(SCREENSHOT_DIR);
    QFile::remove(QString(SCREENSHOT_DIR) + "/export.xlsx");
    QFile::copy(QString::fromStdString(Workbook()), QString(SCREENSHOT_DIR) + "/export.xlsx");

    // A second export replaces the first.
    p.categoria = false;
    Compute(p);
    MainForm->ButtonEstFormatoTablaExcel->Click();
    const SheetReading second = ReadWorkbook(Workbook());
    ExpectRowsOfGrid(second, Table(), 1);
    EXPECT_EQ(shell.app.dialogs.opened.size(), 2u);
}

TEST_F(Reports, ASpreadsheetNoProgramOpensIsLeftWhereTheBoxSaysItIs) {
    Compute(Pedido{});
    shell.app.dialogs.shellOpens = false;
    MainForm->ButtonEstFormatoTablaExcel->Click();
    MainForm->ButtonEstCrearExcelConGrafico->Click();
    EXPECT_EQ(shell.app.dialogs.opened, (V{Workbook(), Workbook()}));
    ASSERT_EQ(shell.app.dialogs.shown.size(), 2u);
    for (const auto& box : shell.app.dialogs.shown) {
        EXPECT_EQ(box.text, Traducir("ERROR_Sin_programa_para_abrir") + ":\n" + Workbook());
        EXPECT_EQ(box.icon, platform::BoxIcon::Information);
    }
    EXPECT_EQ(ReadWorkbook(Workbook()).error, "");
}

TEST_F(Reports, TheMovementListWithBothDaysAndTheirYears) {
    shell.Exec(
        "INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_fecha,"
        "id_cuenta) VALUES('MX','Cafè d''Àngel',4.5,'C_FOOD',0,'FP_CASH','2026-03-04','A')");
    MainForm->DTOpGastIngrResumenFechaIni->SetDate(EncodeDate(2026, 3, 1));
    MainForm->DTOpGastIngrResumenFechaFin->SetDate(EncodeDate(2026, 3, 31));
    auto* lista = MainForm->GridMenuGastIngrResumen;
    MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, lista, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31),
                                       "A");
    const auto before = Texts(lista);
    EXPECT_TRUE(platform::PrintSettingsOf(*lista).repeatFixedRows);
    EXPECT_TRUE(platform::PrintSettingsOf(*MainForm->GridOpMenuPresupuestosResumen).fitToPageWidth);
    MainForm->ButtonGastIngrResumenConvExcel->Click();

    const SheetReading sheet = ReadWorkbook(Workbook());
    ASSERT_EQ(sheet.error, "");
    EXPECT_EQ(sheet.At(0, 2), "Expenses and income\n01/03/2026 - 31/03/2026");
    EXPECT_EQ(sheet.merges[0], "A1:B1");
    EXPECT_EQ(sheet.merges[1], "C1:" + LastColumn(lista) + "1");
    ExpectLogoAtA1(sheet);
    ExpectRowsOfGrid(sheet, lista, 1);
    // Days are dates with their year and amounts numbers in the currency.
    EXPECT_GT(Numbers(sheet, "dd/mm/yyyy"), 0);
    EXPECT_GT(Numbers(sheet, "#,##0.00 \"EUR\""), 0);
    bool name = false;
    for (const auto& [at, text] : sheet.cells) name = name || text == "Cafè d'Àngel";
    EXPECT_TRUE(name);
    EXPECT_EQ(Texts(lista), before);
}

TEST_F(Reports, TheMovementListHoldsEveryAmountExactlyAndSignedAndItsBalancesAddUp) {
    // One decimal shown, two stored: 250.75 shows as 250.8.
    shell.Exec("UPDATE COMPTES SET compt_cant_decimales=1,moneda='$' WHERE _id='A'");
    OpenAccount("Home");
    shell.Exec(
        "INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_fecha,"
        "id_cuenta) VALUES('MX1','Sofa',250.75,'C_RENT',0,'FP_CASH','2026-03-04','A'),"
        "('MX2','Refund',100.25,'C_SAL',1,'FP_BANK','2026-03-09','A'),"
        "('MX3','Stamp',0.05,'C_GIFT',0,'FP_CASH','2026-03-10','A')");
    MainForm->DTOpGastIngrResumenFechaIni->SetDate(EncodeDate(2026, 3, 1));
    MainForm->DTOpGastIngrResumenFechaFin->SetDate(EncodeDate(2026, 3, 31));
    auto* lista = MainForm->GridMenuGastIngrResumen;
    MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, lista, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31),
                                       "A");
    ASSERT_GT(lista->RowCount(), kFilasFijasMovimientos + 3);
    const std::string format = "#,##0.0 \"$\"";
    // The same workbook whatever the desktop's locale.
    for (const char* escritorio : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(escritorio);
        {
            DesktopLocale locale(escritorio);
            ASSERT_TRUE(locale.Set()) << "no " << escritorio << " locale on this machine";
            MainForm->ButtonGastIngrResumenConvExcel->Click();
        }
        const SheetReading sheet = ReadWorkbook(Workbook());
        ASSERT_EQ(sheet.error, "");
        // Every movement its stored amount, an expense below zero.
        double movimientos = 0;
        int vistos = 0;
        for (int r = kFilasFijasMovimientos; r < lista->RowCount(); ++r) {
            if (lista->Cell(kColMovClase, r) != kClaseDato) continue;
            const std::string id = lista->Cell(kColMovId, r);
            SCOPED_TRACE(id);
            ASSERT_EQ(sheet.KindAt(1 + r, 3), "n");
            EXPECT_EQ(sheet.FormatAt(1 + r, 3), format);
            const double guardada = QString::fromStdString(shell.Scalar(
                "SELECT printf('%.6f',mov_cantidad) FROM MOVIMENTS WHERE _id=" + TextoSQL(id))).toDouble();
            const bool gasto = shell.Scalar("SELECT mov_tipo_mov FROM MOVIMENTS WHERE _id=" + TextoSQL(id)) == "0";
            const double valor = Number(sheet, 1 + r, 3);
            EXPECT_NEAR(valor, gasto ? -guardada : guardada, 1e-9);
            movimientos += valor;
            ++vistos;
        }
        EXPECT_EQ(vistos, std::stoi(shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE id_cuenta='A' AND "
                                                 "substr(mov_fecha,1,10) BETWEEN '2026-03-01' AND '2026-03-31'")));
        for (const auto& [id, valor] : {std::pair{"Sofa", -250.75}, {"Refund", 100.25}, {"Stamp", -0.05}}) {
            bool visto = false;
            for (int r = kFilasFijasMovimientos; r < lista->RowCount(); ++r)
                if (lista->Cell(2, r) == id) {
                    visto = true;
                    EXPECT_DOUBLE_EQ(Number(sheet, 1 + r, 3), valor) << id;
                }
            EXPECT_TRUE(visto) << id;
        }
        // The balances are numbers that the movements carry from one to the
        // other, each shown as the list shows it.
        for (int r : {0, 1}) {
            ASSERT_EQ(sheet.KindAt(1 + r, 3), "n") << r;
            EXPECT_EQ(sheet.FormatAt(1 + r, 3), format);
            EXPECT_EQ(NumeroConMiles(Number(sheet, 1 + r, 3), 1) + " $", lista->Cell(3, r));
        }
        EXPECT_NEAR(Number(sheet, 1, 3) + movimientos, Number(sheet, 2, 3), 1e-6);
        for (const char* merge : {"D2:E2", "D3:E3"})
            EXPECT_NE(std::find(sheet.merges.begin(), sheet.merges.end(), merge), sheet.merges.end()) << merge;
    }
}

TEST_F(Reports, TheStatisticsTotalsAndBalancesAreNumbersUnderTheirWords) {
    Pedido p;
    p.totales = true;
    p.saldos = true;
    Compute(p);
    ASSERT_EQ(Table()->FixedRows(), 6);  // three totals, two balances, the head
    MainForm->ButtonEstFormatoTablaExcel->Click();
    const SheetReading sheet = ReadWorkbook(Workbook());
    ASSERT_EQ(sheet.error, "");
    double valores[5];
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(Table()->Cell(0, r));
        ASSERT_EQ(sheet.KindAt(1 + r, 0), "n");
        EXPECT_EQ(Shown(sheet, 1 + r, 0, Table()->Cell(0, r)), Table()->Cell(0, r));
        valores[r] = Number(sheet, 1 + r, 0);
    }
    // Income less expenses is the difference; the balances are the account's.
    EXPECT_NEAR(valores[0] - valores[1], valores[2], 1e-9);
    EXPECT_NEAR(valores[3], MainForm->CalcularSaldoCuenta(MainForm->LiteQuery1, "INICIAL", Dia(p.desde), Dia(p.desde),
                                                          "A"),
                1e-9);
    EXPECT_NEAR(valores[4], MainForm->CalcularSaldoCuenta(MainForm->LiteQuery1, "FINAL", Dia(p.desde), Dia(p.hasta),
                                                          "A"),
                1e-9);
}

TEST_F(Reports, TheCategoryListsWithTheListsNameAndTheAccount) {
    struct Case {
        bool categorias;
        std::string heading;
    };
    for (const Case& c : {Case{true, "Categories"}, Case{false, "Payment methods"}}) {
        SCOPED_TRACE(c.heading);
        (c.categorias ? MainForm->RadioMenuCategoriasCategorias : MainForm->RadioMenuCategoriasFormasDePago)
            ->setChecked(true);
        auto* g = MainForm->GridMenuCategories;
        MainForm->LlenarGridCategorias(MainForm->LiteQuery1, g, c.categorias ? "CATEGORIES" : "FORMAS_DE_PAGO");
        const auto before = Texts(g);
        MainForm->ButtonOpCatsConvertirGrid->Click();
        const SheetReading sheet = ReadWorkbook(Workbook());
        ASSERT_EQ(sheet.error, "");
        const std::string last = LastColumn(g);
        EXPECT_EQ(sheet.At(1, 0), c.heading);
        EXPECT_EQ(sheet.At(2, 0), "Account:Home");
        EXPECT_EQ(sheet.merges, (V{"A1:" + last + "1", "A2:" + last + "2", "A3:" + last + "3"}));
        // Centred over the whole row: past the icon column.
        ExpectLogoAtA1(sheet, 1);
        ExpectRowsOfGrid(sheet, g, 3);
        EXPECT_EQ(Texts(g), before);
        EXPECT_EQ(g->FixedRows(), 1);
    }
}

TEST_F(Reports, PrintedWithTitleAndPageNumbersOrCancelled) {
    Pedido p;
    p.categoria = true;
    p.periodo = PeriodoSemana;
    Compute(p);
    const auto before = Texts(Table());
    ASSERT_GT(Table()->RowCount(), 60);  // more than a page
    const std::string pdf = MainForm->DirAplicacion + "/tabla.pdf";
    shell.app.dialogs.printTo = {pdf, std::nullopt};
    MainForm->ButtonEstadisticasTablaImprimir->Click();
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 2);
    const std::string first = PdfText(pdf, 1), last = PdfText(pdf, pages);
    const std::string titulo = MainForm->TituloEstadisticas.substr(0, MainForm->TituloEstadisticas.find('\r'));
    // The title and the head repeat on every page; each page has its number.
    EXPECT_NE(first.find(titulo), std::string::npos) << first;
    EXPECT_NE(last.find(titulo), std::string::npos) << last;
    EXPECT_NE(first.find("1/" + std::to_string(pages)), std::string::npos);
    EXPECT_NE(last.find(std::to_string(pages) + "/" + std::to_string(pages)), std::string::npos);
    EXPECT_NE(last.find(Table()->Cell(1, Table()->RowCount() - 1)), std::string::npos);
    EXPECT_EQ(Texts(Table()), before);
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_FALSE(PdfPage(pdf, 1, 70, std::string(SCREENSHOT_DIR) + "/print-statistics.png").isNull());

    // Cancelled: nothing printed, the table rebuilt all the same.
    QFile::remove(QString::fromStdString(pdf));
    MainForm->ButtonEstadisticasTablaImprimir->Click();
    EXPECT_EQ(shell.app.dialogs.printerSetups, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_EQ(Texts(Table()), before);
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
}

TEST_F(Reports, AFileThatCannotBeWrittenShowsTheErrorBox) {
    Pedido p;
    Compute(p);
    // Where the new workbook would be written stands a folder.
    QDir().mkpath(QString::fromStdString(Workbook() + ".part" + std::to_string(::getpid())));
    MainForm->ButtonEstResGruposExcel->Click();
    ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(shell.app.dialogs.shown[0].text.rfind("Error: ", 0), 0u) << shell.app.dialogs.shown[0].text;
    EXPECT_EQ(shell.app.dialogs.shown[0].icon, platform::BoxIcon::Error);
    EXPECT_TRUE(shell.app.dialogs.opened.empty());
    EXPECT_EQ(Errors("170"), 0);
}

TEST_F(Reports, TheDebtSummaryWithItsHeading) {
    shell.Exec(
        "INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,de_cantidad) VALUES"
        "('D1','A','C_FOOD',0,'2026-02-01','Joan d''Òdena',120),('D2','A','C_RENT',1,'2026-02-03','Bank',80)");
    auto* g = MainForm->GridOpMenuDeudasResumen;
    MainForm->CargarResumenDeudas(MainForm->LiteQuery1, g, "A", false);
    const auto before = Texts(g);
    ASSERT_NE(MainForm->ButtonDeudasResumeExcel, nullptr);
    // On the summary's own row of buttons.
    EXPECT_EQ(MainForm->ButtonDeudasResumeExcel->parentWidget(), MainForm->ButtonOpDeudasAnadir->parentWidget());
    MainForm->ButtonDeudasResumeExcel->Click();
    const SheetReading sheet = ReadWorkbook(Workbook());
    ASSERT_EQ(sheet.error, "");
    EXPECT_EQ(sheet.At(0, 2), "Debts");
    EXPECT_EQ(sheet.merges[0], "A1:B1");
    ExpectLogoAtA1(sheet);
    ExpectRowsOfGrid(sheet, g, 1);
    bool name = false;
    for (const auto& [at, text] : sheet.cells) name = name || text.find("Joan d'Òdena") != std::string::npos;
    EXPECT_TRUE(name);
    EXPECT_EQ(Texts(g), before);
}

TEST_F(Reports, TheCouponSummaryWrittenThenRebuilt) {
    shell.Exec("INSERT INTO CUPONES(_id,id_cuenta,cup_fabricante,cup_fecha_expiracion,cup_tipo_valor,cup_valor,"
               "cup_avisar,cup_categoria) VALUES('K1','A','Cafè d''Àngel',NULL,'MONEDA',5,0,'C_FOOD')");
    auto* g = MainForm->GridOpMenuCuponesResumen;
    MainForm->CargarResumenCupones(MainForm->LiteQuery1, g, "A", false);
    const auto before = Texts(g);
    ASSERT_NE(MainForm->ButtonCuponesResumeConvExcel, nullptr);
    MainForm->ButtonCuponesResumeConvExcel->Click();
    const SheetReading sheet = ReadWorkbook(Workbook());
    ASSERT_EQ(sheet.error, "");
    ExpectLogoAtA1(sheet, 1);  // centred over the title's merged cells
    ExpectRowsOfGrid(sheet, g, 1);
    bool name = false;
    for (const auto& [at, text] : sheet.cells) name = name || text.find("Cafè d'Àngel") != std::string::npos;
    EXPECT_TRUE(name);
    EXPECT_EQ(Texts(g), before);
}

TEST_F(Reports, TheBudgetsSummaryPrintedThenRebuilt) {
    shell.Exec("INSERT INTO PRESUPUESTOS(_id,id_cuenta,pres_nombre,pres_tipo,pres_maximo) "
               "VALUES('P1','A','Groceries',1,400)");
    auto* g = MainForm->GridOpMenuPresupuestosResumen;
    MainForm->CargarResumenPresupuestos(MainForm->LiteQuery1, g, "A");
    const auto before = Texts(g);
    const std::string pdf = MainForm->DirAplicacion + "/budgets.pdf";
    shell.app.dialogs.printTo = {pdf};
    ASSERT_NE(MainForm->ButtonPresResumenImprimir, nullptr);
    MainForm->ButtonPresResumenImprimir->Click();
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Groceries"), std::string::npos) << text;
    EXPECT_EQ(Texts(g), before);
}

TEST_F(Reports, TheChartSavedPrintedAndUnderTheTable) {
    Pedido p;
    p.categoria = true;
    Compute(p);
    auto& dialogs = shell.app.dialogs;

    // Saved where the user chooses, then opened; a cancelled chooser writes nothing.
    const std::string picture = MainForm->DirAplicacion + "/chart.jpg";
    dialogs.savedFiles = {picture, std::nullopt};
    MainForm->ButtonEstaditicasSaveImage->Click();
    MainForm->ButtonEstaditicasSaveImage->Click();
    ASSERT_EQ(dialogs.saveOffers.size(), 2u);
    EXPECT_EQ(dialogs.saveOffers[0].proposed, "Tallyro_Statistics");
    EXPECT_EQ(dialogs.saveOffers[0].filter, "Photo (*.jpg)");
    EXPECT_EQ(dialogs.saveOffers[0].defaultSuffix, "jpg");
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(1000, 535));
    EXPECT_EQ(dialogs.opened, V{picture});

    // Printed on one page; cancelled, not at all.
    const std::string pdf = MainForm->DirAplicacion + "/chart.pdf";
    dialogs.printTo = {pdf, std::nullopt};
    MainForm->ButtonEstadisticasImprimir->Click();
    EXPECT_EQ(PdfPages(pdf), 1);
    QFile::remove(QString::fromStdString(pdf));
    MainForm->ButtonEstadisticasImprimir->Click();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));

    // The spreadsheet: title, table, an empty row, the chart; the last
    // picture is replaced by a fresh one.
    const QString grafico = QString::fromStdString(MainForm->DirAplicacion + "/Temp/grafico.jpg");
    QDir().mkpath(QFileInfo(grafico).path());
    QFile viejo(grafico);
    viejo.open(QIODevice::WriteOnly);
    viejo.write("old");
    viejo.close();
    const auto before = Texts(Table());
    MainForm->ButtonEstCrearExcelConGrafico->Click();
    EXPECT_EQ(QImage(grafico).size(), QSize(1000, 535));
    const SheetReading sheet = ReadWorkbook(Workbook());
    ASSERT_EQ(sheet.error, "");
    ExpectLogoAtA1(sheet);
    ExpectRowsOfGrid(sheet, Table(), 1);
    ASSERT_EQ(sheet.pictures.size() >= 2, true);
    const SheetPicture& chart = sheet.pictures.back();
    EXPECT_EQ(std::make_tuple(chart.row, chart.col, chart.width, chart.height),
              std::make_tuple(1 + Table()->RowCount() + 1, 0, 1000, 535));
    EXPECT_EQ(Texts(Table()), before);
    EXPECT_EQ(dialogs.opened.back(), Workbook());
    EXPECT_EQ(Errors("218") + Errors("219") + Errors("220"), 0);
}
