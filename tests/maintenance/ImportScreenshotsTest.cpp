// Renders the import page and its results to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "app/Principalform.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

// Drives the import page through its own controls on a five-line CSV and saves a picture of the
// window before and after the import. Save pumps pending events first so the grab shows the
// current state, and checks the window width so that pictures stay comparable. Its ASSERT leaves
// only Save, not the calling test.
void Save(const char* name) {
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QPixmap shot = MainForm->grab();
    EXPECT_EQ(shot.width(), 1030);
    ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/" + name, "PNG"));
}

}  // namespace

TEST(ImportScreens, SettingsAndResults) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    shell.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A','Cash')");
    const std::string path = shell.app.Path("bank-export.csv");
    // The lines cover a positive and a negative amount, an account the test does not insert
    // (Savings) and a quoted name with a comma inside.
    platform::WriteFileBytes(path,
                             "Account,Date,Amount,Name\n"
                             "Cash,2026/03/01,-12.50,Lunch\n"
                             "Cash,2026/03/02,1500,Salary\n"
                             "Savings,2026/03/02,-20,Transfer\n"
                             "Cash,2026/03/03,-3.20,\"Coffee, croissant\"\n");
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    MainForm->ButtonOpRestaurarImportar->Click();
    MainForm->CBOpcionesImportar->SetItemIndex(0);
    MainForm->CBOpcionesImportarChange(MainForm->CBOpcionesImportar);
    MainForm->CBImportarFormatoFecha->SetItemIndex(0);
    MainForm->EditImportarSelFicheroUbicacion->SetText(path);
    // Row 2 skips the header. Columns count from 1, so 2, 3 and 4 are Date, Amount and Name.
    MainForm->EditImportarCSVFilaEmpieza->SetText("2");
    MainForm->EditImportarCSVColumnaFecha->SetText("2");
    MainForm->EditImportarCSVColumnaCantidad->SetText("3");
    MainForm->EditImportarCSVColumnaNombre->SetText("4");
    MainForm->CBImportarNoRepetir->setChecked(true);
    Save("import-page.png");
    MainForm->ButtonImportarEmpieza->Click();
    // Checked before the second picture, so a wrong page is not saved as the results.
    ASSERT_EQ(ActiveName(MainForm->PagerImportar), "PaginaImportacionResultados");
    Save("import-results.png");
}
