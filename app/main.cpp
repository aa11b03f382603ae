// Program entry. Until the window shell lands, the program opens (and where
// needed creates and migrates) the database of its application folder and
// reports how that went.
#include <iostream>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "platform/os/Files.h"

int main() {
    EstablecerCarpetaAplicacion(platform::CurrentDirectory());
    TMainForm form;
    MainForm = &form;
    const bool abierta = form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1);
    if (abierta)
        std::cout << "Tallyro: database ready at " << form.LiteConnection1->Database() << "\n";
    else
        std::cout << "Tallyro: the database could not be opened; see Logs/Errors.log\n";
    std::cout << "The main window arrives with the application shell.\n";
    MainForm = nullptr;
    return 0;
}
