// The coupon summary on the real page: the usable coupons by maker (today's
// expiry usable, yesterday's expired, none as none), all of them behind the
// box with the used ones in red, values in money or percent, the empty list,
// the grid's events; and the picture of the page.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "tests/debts/CouponsShell.h"

namespace {

using V = std::vector<std::string>;

// The coupons of one account in every state the summary tells apart.
void Coupons(const CouponsShell& p) {
    p.Coupon("B-NONE", "Bakery", 5, "10", "MONEDA", "NULL");
    p.Coupon("B-TODAY", "Bakery", 2, "1234.5", "MONEDA", "'2026-03-07'", 0, "CAT-2", "ACC", 0, "weekdays");
    p.Coupon("A-PCT", "Apples", 1, "15", "%", "'2027-01-15'");
    p.Coupon("C-YEST", "Clothes", 1, "3", "MONEDA", "'2026-03-06'");
    p.Coupon("D-USED", "Drinks", 4, "2.5", "MONEDA", "'2026-04-09'", 1);
    // A moment text of today and an empty expiry, as other devices may write them.
    p.Coupon("E-MOMENT", "Eggs", 1, "1", "MONEDA", "'2026-03-07 00:00:00'");
    p.Coupon("F-EMPTY", "Figs", 1, "1", "MONEDA", "''");
    // Another account's coupon and one whose category is gone are never listed.
    p.Coupon("X-OTHER", "Apples", 9, "9", "MONEDA", "NULL", 0, "CAT-1", "OTHER");
    p.Coupon("X-GONE", "Apples", 9, "9", "MONEDA", "NULL", 0, "CAT-GONE");
}

}  // namespace

TEST(CouponSummary, UsableCouponsByMakerAndAllOfThemBehindTheBox) {
    CouponsShell p;
    Coupons(p);
    CouponsShell::OpenCoupons();
    EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaOperaciones);
    EXPECT_EQ(MainForm->PagerMenu->ActivePage(), MainForm->PaginaOpCupones);
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaOpCuponesResumen);
    auto* g = CouponsShell::CouponGrid();
    EXPECT_EQ(g->ColCount(), 6);
    V titulos;
    for (int c = 0; c < 6; ++c) titulos.push_back(g->Cell(c, 0));
    EXPECT_EQ(titulos, (V{"Icon", "Shop or brand", "Amount", "Value", "Expiry date", "Additional information"}));
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g->columnWidth(c), (std::vector<int>{45, 250, 70, 120, 150, 250})[size_t(c)]);

    // Today's expiry is usable from the day's start; an open one always.
    EXPECT_EQ(CouponsShell::CouponRows(), (V{"Apples | 1 | 15.00 % | 01/15/2027 | ",
                                             "Bakery | 5 | 10.00 € | No expiry date | ",
                                             "Bakery | 2 | 1,234.50 € | 03/07 | weekdays",
                                             "Eggs | 1 | 1.00 € | 03/07 | ", "Figs | 1 | 1.00 € | No expiry date | "}));
    EXPECT_EQ(CouponsShell::CouponIds(), (V{"A-PCT", "B-NONE", "B-TODAY", "E-MOMENT", "F-EMPTY"}));
    for (int r = 1; r < g->RowCount(); ++r) {
        EXPECT_EQ(g->RowHeight(r), 40) << r;
        EXPECT_TRUE(g->HasCellPicture(0, r)) << r;
        EXPECT_EQ(g->Cell(0, r), "") << r;
        EXPECT_EQ(g->CellLook(1, r).fontColor, QColor(0, 0, 0)) << r;
    }
    EXPECT_EQ(g->Cell(kColCuponIcono, 3), "icono_casa");
    EXPECT_EQ(g->Cell(kColCuponEstado, 3), "0");

    // With the box: yesterday's and the used one too, the used one in red.
    MainForm->CheckBoxCuponesMostrarUtilizados->click();
    EXPECT_EQ(CouponsShell::CouponIds(), (V{"A-PCT", "B-NONE", "B-TODAY", "C-YEST", "D-USED", "E-MOMENT", "F-EMPTY"}));
    EXPECT_EQ(g->Cell(4, 4), "03/06");
    EXPECT_EQ(g->Cell(3, 5), "2.50 €");
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g->CellLook(c, 5).fontColor, QColor(255, 0, 0)) << c;
    EXPECT_EQ(g->CellLook(1, 4).fontColor, QColor(0, 0, 0));
    MainForm->CheckBoxCuponesMostrarUtilizados->click();
    EXPECT_EQ(g->RowCount(), 6);

    // No account: every account's coupons whose category exists.
    MainForm->CargarResumenCupones(MainForm->LiteQuery1, g, "", true);
    EXPECT_EQ(g->RowCount(), 9);
    EXPECT_EQ(g->Cell(kColCuponId, 1), "X-OTHER");  // Apples, the largest quantity first
    EXPECT_EQ(g->Cell(kColCuponId, 2), "A-PCT");
    EXPECT_EQ(p.Count("ERRORES"), 0);
}

TEST(CouponSummary, DatesFollowTheAccountsFormatAndNumbersTheLocale) {
    CouponsShell p("espanol", "dd/MM/yyyy");
    p.shell.app.UseLocale(platform::LocaleEsES());
    Coupons(p);
    CouponsShell::OpenCoupons();
    EXPECT_EQ(CouponsShell::CouponRows(), (V{"Apples | 1 | 15,00 % | 15/01/2027 | ",
                                             "Bakery | 5 | 10,00 € | Sin fecha de expiración | ",
                                             "Bakery | 2 | 1.234,50 € | 07/03 | weekdays",
                                             "Eggs | 1 | 1,00 € | 07/03 | ",
                                             "Figs | 1 | 1,00 € | Sin fecha de expiración | "}));
    EXPECT_EQ(CouponsShell::CouponGrid()->Cell(1, 0), "Comercio o marca");
}

TEST(CouponSummary, AnAccountWithoutCouponsShowsOneMessageAndEditDoesNothing) {
    CouponsShell p;
    CouponsShell::OpenCoupons();
    EXPECT_EQ(CouponsShell::CouponGrid()->Cell(0, 0), "No coupons yet.");
    p.Coupon("U1", "Bakery", 1, "1", "MONEDA", "NULL", 1);  // used: not in the default list
    CouponsShell::OpenCoupons();
    auto* g = CouponsShell::CouponGrid();
    EXPECT_EQ(g->RowCount(), 2);
    // There are coupons, all hidden: the message says so.
    EXPECT_EQ(g->Cell(0, 0), "No coupons left to use: used and expired ones are hidden.");
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(g->columnSpan(0, 0), 6);
    EXPECT_EQ(g->Cell(kColCuponId, 1), "");
    g->SelectRow(1);
    MainForm->ButtonCuponesEditar->Click();
    emit g->cellDoubleClicked(1, 1);
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaOpCuponesResumen);
    EXPECT_EQ(p.Shown(), V{});

    // A fill after the message leaves no merge behind.
    MainForm->CheckBoxCuponesMostrarUtilizados->click();
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 0), "Icon");
    EXPECT_EQ(g->rowSpan(0, 0), 1);
}

TEST(CouponSummary, AnIconOutsideTheCatalogueShowsTheUnknownPicture) {
    CouponsShell p;
    p.shell.Exec("INSERT INTO CATEGORIES(_id,id_cuenta,nombre_cat,icono_cat,cat_tipo,baja,tipo_categoria) VALUES"
                 "('CAT-X','ACC','Odd','icono_que_no_existe',0,0,0)");
    p.Coupon("K1", "Kiosk", 1, "1", "MONEDA", "NULL", 0, "CAT-X");
    CouponsShell::OpenCoupons();
    auto* g = CouponsShell::CouponGrid();
    ASSERT_EQ(g->RowCount(), 2);
    ASSERT_TRUE(g->HasCellPicture(0, 1));
    const QImage shown = g->item(1, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage();
    const QImage unknown = MainForm->ImageListIconosPetit->Picture(MainForm->PrimerIndiceIcono - 1).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), unknown.convertToFormat(QImage::Format_ARGB32));
}

TEST(CouponSummary, GridEvents) {
    CouponsShell p;
    Coupons(p);
    CouponsShell::OpenCoupons();
    MainForm->CheckBoxCuponesMostrarUtilizados->click();
    auto* g = CouponsShell::CouponGrid();
    Qt::Alignment h, v;
    for (int r : {0, 1}) {
        for (int c = 0; c < 6; ++c) {
            MainForm->GridOpMenuCuponesResumenGetAlignment(g, r, c, h, v);
            EXPECT_EQ(h, r > 0 && (c == 2 || c == 3) ? Qt::AlignRight : Qt::AlignHCenter) << r << "," << c;
            EXPECT_EQ(v, Qt::AlignVCenter);
        }
    }
    // Makers and information wrap past 25 characters; the expiry always may.
    bool w = false;
    g->SetCell(1, 1, std::string(26, 'x'));
    MainForm->GridOpMenuCuponesResumenGetWordWrap(g, 1, 1, w);
    EXPECT_TRUE(w);
    g->SetCell(5, 1, std::string(25, 'x'));
    MainForm->GridOpMenuCuponesResumenGetWordWrap(g, 5, 1, w);
    EXPECT_FALSE(w);
    MainForm->GridOpMenuCuponesResumenGetWordWrap(g, 4, 1, w);
    EXPECT_TRUE(w);
    MainForm->GridOpMenuCuponesResumenGetWordWrap(g, 3, 1, w);
    EXPECT_FALSE(w);

    // A click keeps the row's colour in the selection: red for the used one.
    for (int r : {5, 1}) {
        g->SelectRow(r);
        MainForm->GridOpMenuCuponesResumenClick(MainForm);
        EXPECT_EQ(g->palette().color(QPalette::HighlightedText), g->CellLook(0, r).fontColor) << r;
    }
    EXPECT_EQ(g->CellLook(0, 5).fontColor, QColor(255, 0, 0));

    // A double click edits the row's coupon.
    g->SelectRow(2);
    emit g->cellDoubleClicked(2, 1);
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaCuponesAnadir);
    EXPECT_EQ(MainForm->LabelMenuCuponesAnadirIdSel->Caption(), "B-NONE");
}

TEST(CouponSummary, Screenshot) {
    CouponsShell p;
    p.Coupon("B1", "Corner Bakery", 2, "10", "MONEDA", "'2026-03-20'", 0, "CAT-1", "ACC", 1, "10 off a purchase over 50");
    p.Coupon("B2", "Corner Bakery", 1, "5", "MONEDA", "NULL", 0, "CAT-1");
    p.Coupon("S1", "Shoes & Co.", 1, "15", "%", "'2027-01-31'", 0, "CAT-2", "ACC", 0, "Sale items excluded");
    p.Coupon("U1", "Cinema", 2, "3.5", "MONEDA", "'2026-03-01'", 1, "CAT-2", "ACC", 0, "used on Saturday");
    CouponsShell::OpenCoupons();
    MainForm->CheckBoxCuponesMostrarUtilizados->click();
    MainForm->resize(1100, 700);
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/coupons-summary.png";
    ASSERT_TRUE(MainForm->PaginaOpCupones->grab().save(path, "PNG")) << path.toStdString();
}
