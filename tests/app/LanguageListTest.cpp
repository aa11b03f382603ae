// The language list as a person sees it: every name, in every script of the
// table, has a font on this machine to be drawn with (no empty boxes), and a
// picture of the open list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <set>

#include "app/Principalform.h"
#include "core/LanguageTable.h"
#include "platform/ui/Controls.h"
#include "tests/support/ShellFixture.h"

TEST(LanguageList, EveryCharacterOfEveryLanguageNameHasAFontToBeDrawnWith) {
    std::set<char32_t> pending;
    for (const IdiomaDisponible& idioma : TablaIdiomas)
        for (char32_t c : QString::fromUtf8(idioma.elemento).toUcs4())
            if (c > 0x7F && !QChar::isSpace(c)) pending.insert(c);
    ASSERT_FALSE(pending.empty());
    for (const QString& family : QFontDatabase::families()) {
        const QFontMetrics metrics{QFont(family)};
        for (auto it = pending.begin(); it != pending.end();) it = metrics.inFontUcs4(*it) ? pending.erase(it) : std::next(it);
        if (pending.empty()) break;
    }
    std::string missing;
    for (char32_t c : pending) missing += " U+" + QString::number(uint(c), 16).toUpper().toStdString();
    EXPECT_TRUE(pending.empty()) << "no installed font draws:" << missing;
}

TEST(LanguageList, Screenshot) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    QComboBox* combo = MainForm->CBOpcionsLlenguatge;
    // All 42 at once in the picture; the program shows 25 and scrolls.
    combo->setMaxVisibleItems(TablaIdiomas.size());
    combo->showPopup();
    Shell::Pump(50);
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // The list from its top and scrolled to its end, side by side.
    const int ancho = std::min(popup->width(), 280);
    const QPixmap arriba = popup->grab(QRect(0, 0, ancho, popup->height()));
    combo->view()->scrollToBottom();
    Shell::Pump(20);
    const QPixmap abajo = popup->grab(QRect(0, 0, ancho, popup->height()));
    QPixmap junto(ancho * 2 + 8, popup->height());
    junto.fill(Qt::darkGray);
    {
        QPainter pintor(&junto);
        pintor.drawPixmap(0, 0, arriba);
        pintor.drawPixmap(ancho + 8, 0, abajo);
    }
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/language-list.png";
    ASSERT_TRUE(junto.save(path, "PNG")) << path.toStdString();
    combo->hidePopup();
}
