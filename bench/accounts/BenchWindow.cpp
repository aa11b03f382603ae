/*
 * Builds the program's global forms over one benchmark folder and keeps them until another folder
 * is asked for or they are taken down. The folder's address is the key: asking again for the same
 * object reuses the forms with whatever state earlier benchmarks left in them. Construction starts
 * with MainForm and teardown runs in reverse, so the dialogs never outlive it.
 */
#include "bench/accounts/BenchWindow.h"

#include <filesystem>

#include <QCoreApplication>

#include "accounts/Forminputs.h"
#include "accounts/Formsaldosiniciales.h"
#include "app/Formespera.h"
#include "app/Principalform.h"
#include "bench/core/BenchFolder.h"
#include "movements/Formcalculadora.h"
#include "movements/Formhistorico.h"
#include "movements/Formplantillas.h"
#include "online/Formonline.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Application.h"

namespace fs = std::filesystem;

namespace {

// Null while no window exists. Folders are compared by address, so one must outlive its window.
const BenchFolder* actual = nullptr;

template <class F>
void Borrar(F*& form) {
    // Clearing the global lets callers test it, and a second delete does nothing.
    delete form;
    form = nullptr;
}

}  // namespace

void VentanaSobre(const BenchFolder& carpeta) {
    carpeta.MakeCurrent();
    // The folder is made current even when its window is reused, because preparing another sample
    // may have changed the current one.
    if (actual == &carpeta) return;
    CerrarVentana();
    // The program's own language files, as make run lays them out.
    fs::create_directories(fs::path(carpeta.Dir()) / "data" / "Lang");
    for (const char* fichero : {"ingles.xml", "espanol.xml"})
        fs::copy_file(fs::path(TALLYRO_SOURCE_DIR) / "resources" / "lang" / fichero,
                      fs::path(carpeta.Dir()) / "data" / "Lang" / fichero, fs::copy_options::overwrite_existing);
    // A halt asked by the window ends nothing here.
    platform::Application->SetHaltHandler([](int) {});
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
    ProcesarEventos();
    actual = &carpeta;
}

void CerrarVentana() {
    if (!actual) return;
    Borrar(FormHistoricoValores);
    Borrar(FormFiltroCatCuentas);
    Borrar(FormEspera);
    Borrar(FormPlantillas);
    Borrar(FormSaldosIniciales);
    Borrar(FormOnline);
    Borrar(FormCalculadora);
    Borrar(FormInputs);
    Borrar(MainForm);
    // The handler stays until the last form is gone, so a halt asked during teardown is absorbed
    // too.
    platform::Application->SetHaltHandler(nullptr);
    ProcesarEventos();
    actual = nullptr;
}

void ProcesarEventos() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
