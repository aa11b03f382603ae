// Pictures of a new user's first start, for a person to look at: the three
// presentation pages, the tutorials page, and the movement list, statistics
// and budgets of the fresh demonstration account.
#include <gtest/gtest.h>

#include <QDir>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace {

void Save(const char* nombre) {
    // Gives the window time to handle its pending events before it is captured.
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QPixmap shot = MainForm->grab();
    EXPECT_EQ(shot.width(), 1030);
    // An ASSERT leaves only the function it is in, so a picture that cannot be saved marks the
    // test as failed while the following ones are still taken.
    ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/" + nombre, "PNG")) << nombre;
}

void Activate() {
    MainForm->activateWindow();
    Shell::Pump(20);
}

}  // namespace

TEST(FirstStartScreenshots, PresentationTutorialsAndTheDemonstrationAccount) {
    Shell shell;
    shell.Start();
    // Must come before the first picture, as Save checks for this width of 1030.
    MainForm->resize(1030, 740);
    Activate();
    MainForm->ButtonLenguajeAceptar->Click();
    Activate();
    Save("presentation-1.png");
    MainForm->ButtonPres1Next->Click();
    Save("presentation-2.png");
    MainForm->ButtonPres2Next->Click();
    Save("presentation-3.png");
    MainForm->ButtonPresentVerTutoriales->Click();
    Save("tutorials.png");

    // The tutorials page lies off the path to the accounts, so the presentation is walked again
    // from its first page to its end.
    MainForm->ButtonopcionesVerPresentacion->Click();
    MainForm->ButtonPres1Next->Click();
    MainForm->ButtonPres2Next->Click();
    MainForm->ButtonPres3Next->Click();
    // Column 25 holds the account's id. Stops here if row 1 is another account, since the
    // remaining pictures would show the wrong data.
    ASSERT_EQ(MainForm->GridCuentas->Cell(25, 1), IdCuentaDemostracion);
    MainForm->GridCuentas->SelectRow(1);
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    Activate();
    // Confirms that the account is really open before its movements, statistics and budgets are
    // captured.
    ASSERT_EQ(MainForm->IdCuentaActual, IdCuentaDemostracion);

    MainForm->ButtonAnadirGastosIngresos->Click();
    Save("demo-movements.png");
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    Save("demo-statistics.png");
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOperaciones);
    MainForm->ButtonPresupuestos->Click();
    Save("demo-budgets.png");
}
