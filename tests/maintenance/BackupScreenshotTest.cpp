// The backups and restore pages as a person sees them, to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include <filesystem>
#include <fstream>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileListBox.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

// The folder is made on demand and an older picture of the same name is overwritten. ASSERT_TRUE
// in a helper returns from the helper only, so after a failed save the calling test is marked
// failed but goes on to its next step.
void Save(const char* name) {
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/" + name;
    ASSERT_TRUE(MainForm->grab().save(path, "PNG")) << path.toStdString();
}

TEST(BackupScreenshot, BackupsAndRestorePages) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    const std::string carpeta = shell.app.Path("Backups");
    std::filesystem::create_directories(carpeta);
    // One byte each is enough: the pages are only pictured here, and no backup is opened or
    // restored.
    for (const char* n : {"Tallyro_Backup_y2026-m3-d5-h18-m30.bck", "Tallyro_Backup_y2026-m3-d6-h9-m2.bck",
                          "Tallyro_Backup_y2026-m3-d7-h9-m5.bck"})
        std::ofstream(carpeta + "/" + n) << "x";
    shell.Start();
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    Shell::Pump(20);
    Save("options-general.png");
    MainForm->ButtonOpBackups->Click();
    Shell::Pump(20);
    ASSERT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesBackups");
    Save("backups-page.png");
    MainForm->ButtonOpRestaurarBackup->Click();
    // Index 2 is the third and last file, so the picture shows a list with an entry selected. The
    // count of 3 is asserted before the save.
    MainForm->FileListBoxRestaurar->SetItemIndex(2);
    Shell::Pump(20);
    ASSERT_EQ(MainForm->FileListBoxRestaurar->Count(), 3);
    Save("restore-page.png");
}

}  // namespace
