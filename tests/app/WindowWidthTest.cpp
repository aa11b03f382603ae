// The main window keeps its width whatever the language and whatever page
// has been shown: longer texts are cut or wrapped inside it instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <sstream>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"


namespace {

constexpr int kAncho = 1030;

// The deepest widgets that ask for more width than the window has: what
// would widen it.
void Widest(QWidget* w, std::ostringstream& out) {
    bool hijo = false;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow() || c->isHidden()) continue;
        if (c->minimumSizeHint().width() > kAncho - 60 || c->minimumWidth() > kAncho - 60) {
            hijo = true;
            Widest(c, out);
        }
    }
    if (!hijo)
        out << w->metaObject()->className() << " " << w->objectName().toStdString() << " "
            << w->minimumSizeHint().width() << "\n";
}

std::string Culprits() {
    std::ostringstream out;
    Widest(MainForm, out);
    return out.str();
}

void ExpectWidth(const char* when) {
    EXPECT_EQ(MainForm->width(), kAncho) << when;
    EXPECT_LE(MainForm->minimumSizeHint().width(), kAncho) << when << "\n" << Culprits();
}

void Save(const char* name) {
    QDir().mkpath(SCREENSHOT_DIR);
    const QPixmap shot = MainForm->grab();
    EXPECT_EQ(shot.width(), kAncho) << name;
    ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/" + name, "PNG")) << name;
}

void OpenAccount(Shell& shell) {
    shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) VALUES"
               "('A1','Casa','€','dd/MM/yyyy',2)");
    shell.Start();
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    Shell::Pump(50);
}

}  // namespace

TEST(WindowWidth, SpanishTextsAndEveryPageLeaveTheWidthAsItIs) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    OpenAccount(shell);
    // Every page of a pager asks for its width, shown or not.
    ExpectWidth("after the start");

    // The statistics with the category grouping, and its colour grid whole.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    MainForm->CBEstAgrCategoria->click();
    Shell::Pump(50);
    ExpectWidth("grouped by category");
    platform::TAdvStringGrid* colores = MainForm->GridOpColores;
    int columnas = 0;
    for (int c = 0; c < colores->columnCount(); ++c) columnas += colores->columnWidth(c);
    EXPECT_LE(columnas, colores->viewport()->width());
    Save("statistics-espanol-category.png");
}

// Switching to Spanish and back in the options: the width never moves.
TEST(WindowWidth, ChangingTheLanguageLeavesTheWidthAsItIs) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("ingles");
    OpenAccount(shell);
    ExpectWidth("in English");
    for (const char* idioma : {"Español", "English"}) {
        const auto items = MainForm->CBOpcionsLlenguatge->Items();
        const int indice = int(std::find(items.begin(), items.end(), idioma) - items.begin());
        ASSERT_LT(indice, int(items.size())) << idioma;
        MainForm->CBOpcionsLlenguatge->SetItemIndex(indice);
        emit MainForm->CBOpcionsLlenguatge->activated(indice);
        Shell::Pump(50);
        ExpectWidth(idioma);
    }
}
