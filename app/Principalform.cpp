// The main window's construction: the shell's part of the window, then every
// subsystem's pages, then the creation handler.
#include "app/Principalform.h"

#include "platform/ui/Controls.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() : platform::TForm("MainForm") {
    CrearVentanaPrincipal();
    CargarImagenesIconos(this);
    CrearPaginasCuentas();
    CrearPaginaCategorias();
    CrearPaginasMovimientos();
    CrearPaginasInformes();
    CrearPaginasDeudas();
    CrearPaginasPlanificacion();
    CrearPaginasOnline();
    CrearPaginasMantenimiento();
    // The shopping-list editor's group combo shares the key handler of the
    // category editor's.
    CBCatFiltroListaCompras->OnKeyPress = [this](QObject* s, char32_t& k) { CBCatFiltrosKeyPress(s, k); };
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
