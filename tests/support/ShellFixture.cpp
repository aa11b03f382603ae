#include "tests/support/ShellFixture.h"

#include <filesystem>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "accounts/Forminputs.h"
#include "accounts/Formsaldosiniciales.h"
#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "movements/Formcalculadora.h"
#include "movements/Formhistorico.h"
#include "movements/Formplantillas.h"
#include "online/Formonline.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pager.h"

Shell::Shell() {
    // The program's own language files, as make run lays them out.
    for (const char* file : {"ingles.xml", "espanol.xml"})
        std::filesystem::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + file,
                                   app.Path(std::string("data/Lang/") + file));
    platform::Application->SetHaltHandler([this](int code) { haltCode = code; });
}

Shell::~Shell() {
    delete FormHistoricoValores;
    delete FormFiltroCatCuentas;
    delete FormEspera;
    delete FormPlantillas;
    delete FormSaldosIniciales;
    delete FormOnline;
    delete FormCalculadora;
    delete FormInputs;
    delete MainForm;
    FormHistoricoValores = nullptr;
    FormFiltroCatCuentas = nullptr;
    FormEspera = nullptr;
    FormPlantillas = nullptr;
    FormSaldosIniciales = nullptr;
    FormOnline = nullptr;
    FormCalculadora = nullptr;
    FormInputs = nullptr;
    MainForm = nullptr;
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
    FormInputs = new TFormInputs;
    FormCalculadora = new TFormCalculadora;
    FormOnline = new TFormOnline;
    FormSaldosIniciales = new TFormSaldosIniciales;
    FormPlantillas = new TFormPlantillas;
    FormEspera = new TFormEspera;
    FormFiltroCatCuentas = new TFormFiltroCatCuentas;
    FormHistoricoValores = new TFormHistoricoValores;
    MainForm->Show();
    Pump(0);
}

void Shell::Pump(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (ms > 0) QThread::msleep(5);
    } while (t.elapsed() < ms);
}

std::vector<std::string> VisibleTabs(const platform::TPager* pager) {
    std::vector<std::string> out;
    for (auto* p : pager->VisibleTabs()) out.push_back(p->objectName().toStdString());
    return out;
}

std::string ActiveName(const platform::TPager* pager) {
    return pager->ActivePage() ? pager->ActivePage()->objectName().toStdString() : "";
}
