/*
 * Builds the main window and its dialogs over a temporary application folder and takes them down
 * again. CreateSchema comes before StoreLanguage, whose insert needs the OPCIONS table, and Start
 * then makes the window. MainForm is a global shared with the program.
 */
#include "tests/support/ShellFixture.h"

#include <filesystem>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pager.h"
#include "tests/support/Offscreen.h"

Shell::Shell() {
    // The program's own language files, as make run lays them out.
    for (const char* file : {"ingles.xml", "espanol.xml"})
        std::filesystem::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + file,
                                   app.Path(std::string("data/Lang/") + file));
    platform::Application->SetHaltHandler([this](int code) { haltCode = code; });
}

Shell::~Shell() {
    // Without Start there is nothing to release. Dialogs go in reverse order of creation, while
    // the MainForm that lists them still exists.
    if (MainForm) {
        const auto dialogos = MainForm->DialogosEnOrden();
        for (auto it = dialogos.rbegin(); it != dialogos.rend(); ++it) (*it)->liberar();
    }
    delete MainForm;
    MainForm = nullptr;
    // The handler captures this, so it is detached before the object goes.
    platform::Application->SetHaltHandler(nullptr);
    Pump(0);
}

void Shell::CreateSchema() {
    MainFormCore core;
    core.DirAplicacion = app.Dir();
    ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
}

void Shell::StoreLanguage(const std::string& language) {
    Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','" + language + "')");
}

void Shell::Start() {
    MainForm = new TMainForm;
    for (const DialogoFaceta* dialogo : MainForm->DialogosEnOrden()) dialogo->crear();
    MainForm->Show();
    Pump(0);
}

void Shell::Pump(int ms) { PumpEvents(ms); }
