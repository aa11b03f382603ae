// The main window's construction: the shell's part of the window, then every
// subsystem's pages in the order their facets joined, then the creation
// handler.
#include "app/Principalform.h"

#include "app/Formespera.h"
#include "platform/ui/Controls.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() : platform::TForm("MainForm") {
    FacetaVentana shell;
    shell.nombre = "shell";
    shell.textos = TextosVentana;
    shell.dialogos = {DialogoDe(6, FormEspera)};
    UnirFaceta(std::move(shell), true);
    CrearVentanaPrincipal();
    // A page that cannot be built leaves the window unusable: no catch here.
    for (const FacetaVentana& faceta : Facetas())
        if (faceta.crearPaginas) faceta.crearPaginas();
    OnCreate = [this](platform::TForm* s) { FormCreate(s); };
    OnShow = [this](platform::TForm* s) { FormShow(s); };
    OnClose = [this](platform::TForm* s, platform::TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](platform::TForm* s) { FormDestroy(s); };
    DoCreate();
}

TMainForm::~TMainForm() {
    DoDestroy();
    if (MainForm == this) MainForm = nullptr;
}

std::string TMainForm::VersionTexto() const {
    return LabelVersionActual ? LabelVersionActual->Caption() : MainFormCore::VersionTexto();
}
