// The office styles reach the popup menus and the close mark: a dark style's
// menu is dark, and the close mark stands out on its button in every style.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <map>
#include <utility>

#include "platform/ui/Theme.h"
#include "tests/support/Offscreen.h"

using namespace platform;

namespace {

constexpr TOfficeStyle kStyles[] = {TOfficeStyle::Office2007Luna,     TOfficeStyle::Office2003Blue,
                                    TOfficeStyle::Office2010Black,    TOfficeStyle::Office2007Obsidian,
                                    TOfficeStyle::Office2003Olive,    TOfficeStyle::Office2013Gray,
                                    TOfficeStyle::Office2007Silver};

// Puts the application's colours back after the test.
struct KeptPalette {
    // The palette is copied here, so a test must declare this object before its first
    // ApplyOfficeStyle. The destructor then restores it even when an ASSERT leaves the test early.
    KeptPalette() : palette(QApplication::palette()) {}
    ~KeptPalette() {
        QApplication::setPalette(palette);
        // This must come second: setting a palette without a class name overrides those set
        // earlier for a class.
        QApplication::setPalette(MenuPalette(palette), "QMenu");
    }
    QPalette palette;
};

// The colour most of the opaque pixels of `image` have.
QColor MainInk(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Faint, antialiased edge pixels are left out. rgb() drops the alpha, so pixels
            // differing only in opacity count as one colour.
            if (c.alpha() > 200) ++counts[c.rgb()];
        }
    QRgb best = 0;
    int most = 0;
    // The map is ordered and the comparison strict, so on a tie the lowest colour value wins.
    for (const auto& [rgb, n] : counts)
        if (n > most) best = rgb, most = n;
    // With no opaque pixel the result is an invalid colour, which callers can tell from a real
    // black.
    return most ? QColor(best) : QColor();
}

}  // namespace

TEST(Theme, ADarkStylesMenuIsDarkAndALightOnesLight) {
    KeptPalette kept;
    for (const auto& [style, dark] : {std::pair{TOfficeStyle::Office2010Black, true},
                                      std::pair{TOfficeStyle::Office2007Obsidian, true},
                                      std::pair{TOfficeStyle::Office2007Luna, false}}) {
        ApplyOfficeStyle(style);
        QMenu menu;
        menu.addAction("Exit");
        menu.addMenu("Operations")->addAction("Budgets");
        // The menu is never shown, so it is given its natural size before being grabbed.
        menu.resize(menu.sizeHint());
        const QImage shot = menu.grab().toImage();
        // Inside the border, right of the texts.
        const QColor fondo = shot.pixelColor(shot.width() - 6, shot.height() / 2);
        const QColor ventana = OfficePalette(style).color(QPalette::Window);
        EXPECT_EQ(fondo.lightness() < 128, dark) << int(style) << " " << fondo.name().toStdString();
        // Being on the right side of 128 is not enough: with a window lightness of 60, the menu
        // must lie between 21 and 99.
        EXPECT_LT(std::abs(fondo.lightness() - ventana.lightness()), 40) << int(style);
        EXPECT_EQ(menu.palette().color(QPalette::Text), OfficePalette(style).color(QPalette::WindowText));
    }
}

TEST(Theme, TheDrawnMarksStandOutOnTheirButtonsInEveryStyle) {
    KeptPalette kept;
    const std::pair<const char*, void (*)(QAbstractButton*)> marcas[] = {{"close", &SetCloseMark},
                                                                         {"profile", &SetProfileMark}};
    for (const auto& [nombre, marcar] : marcas) {
        SCOPED_TRACE(nombre);
        QPushButton button;
        button.resize(40, 30);
        // The mark is set once, before any style in the loop, so its ink has to follow the later
        // style changes by itself.
        marcar(&button);
        for (TOfficeStyle style : kStyles) {
            ApplyOfficeStyle(style);
            PumpEvents(0);
            const QPalette p = OfficePalette(style);
            const QColor ink = MainInk(button.icon().pixmap(16, 16).toImage());
            // Stops here when the icon is empty, as the comparisons below would mean nothing.
            ASSERT_TRUE(ink.isValid()) << int(style);
            const QColor text = p.color(QPalette::ButtonText);
            // The three channel differences are summed: 2 off in each still passes, 3 in each does
            // not.
            EXPECT_LE(std::abs(ink.red() - text.red()) + std::abs(ink.green() - text.green()) +
                          std::abs(ink.blue() - text.blue()),
                      6)
                << int(style) << " " << ink.name().toStdString();
            // Matching the text colour does not prove contrast, so the ink must also differ from
            // the button's face by over 100 of 255 lightness steps.
            EXPECT_GT(std::abs(ink.lightness() - p.color(QPalette::Button).lightness()), 100) << int(style);
        }
    }
}
