// The main window's creation, its start-up sequence (which may run again
// after a language choice or a restore) and its close, which ends the
// process. Each facet takes part in the start-up at three points: before the
// database opens, once the texts are applied, and at the end.
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Guid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

using namespace platform;

namespace {

void NuevaLista(TStringList*& lista) {
    delete lista;
    lista = new TStringList;
}

// Without its database the window offers nothing but leaving: the pages
// stay in sight but take no input, and the menu holds only Exit.
void SoloSalir(TMainForm* ventana) {
    ventana->PagerPrincipal->setEnabled(false);
    auto& items = ventana->AdvPreviewMenu1->MenuItems;
    for (auto& item : items) item.Visible = item.Action == ventana->ActionSalir;
}

}  // namespace

std::string TMainForm::TextoFalloBaseDatos() const {
    if (BaseNoEscribible)
        return "The database file " + RutaBaseDatos() +
               " cannot be written. Check that you may write to it and to its folder, then start Tallyro again.";
    std::string texto = "It was a problem trying to connect to database, please try it again";
    const std::string web = AjusteInstalacion("product.website");
    if (!web.empty()) texto += " or download Tallyro from " + web;
    return texto;
}

void TMainForm::FormCreate(TForm*) {
    try {
        DirAplicacion = CarpetaAplicacion().empty() ? CurrentDirectory() : CarpetaAplicacion();
        DirAdjuntos = PathJoin(DirAplicacion, "data/Attach");
        DirAdjuntosTemp = PathJoin(DirAplicacion, "data/Attach/temp");
        resize(1030, 740);
        SyncPendiente = false;
        // The office style of the form styler is the palette of the
        // application; the stored theme replaces it at the end of FormShow.
        TimerIniciaServicio->SetInterval(6000);
    } catch (const std::exception& e) {
        GuardarError("2", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void TMainForm::FormShow(TForm*) {
    bool abierta = false;
    try {
        CargarIdioma(nullptr, DirAplicacion);
        IdVersion = VersionPrograma;
        LanzarActualizador = false;
        CargandoMovimiento = false;
        CargandoDeuda = false;
        UsuarioWeb = AjusteInstalacion("webservice.user");
        PasswordWeb = AjusteInstalacion("webservice.password");
        PaginaInterno->SetTabVisible(false);
        PaginaInterno->SetTabEnabled(false);
        for (auto* lista : {&IdsGruposCategoria, &IdsCategoriasMov, &IdsCategoriasLista, &IdsFormasPagoMov,
                            &IdsCategoriasDeudas, &IdsCategoriasCupones, &IdsCuentasDestino})
            NuevaLista(*lista);
        for (int i = 0; i < PagerPrincipal->PageCount(); ++i) PagerPrincipal->Page(i)->SetTabVisible(false);
        PaginaOpciones->SetTabVisible(true);
        PaginaCuentas->SetTabVisible(true);
        PagerPrincipal->SetActivePage(PaginaOpciones);
        CBLlenguatgeEscollir->SetItems(CBOpcionsLlenguatge->Items());
        CBLlenguatgeEscollir->SetItemIndex(0);
        PagerMenu->SetTabHeight(0);
        PagerMenu->SetActivePage(PaginaInformacion);
        for (int i = 0; i < PagerMenu->PageCount(); ++i) PagerMenu->Page(i)->SetTabVisible(false);
        StatusBar->SetPanelText(2, "");
        PagerOpciones->SetTabHeight(0);
        PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales);
        ButtonMenu->setFixedSize(52, 50);
        RecorrerFacetas(&FacetaVentana::prepararInicio, "1");

        if (!AbrirBaseDatos(LiteScript1, LiteQuery1)) {
            Dialogs().ShowMessage(TextoFalloBaseDatos(), "", BoxIcon::Error, BoxButtons::Ok);
            SoloSalir(this);
            return;
        }
        abierta = true;
        // The installation's own id, kept beside the database and not in it.
        // A folder already linked online may keep the id it sent before.
        IdDispositivo = IdDispositivoInstalacion(
            DirAplicacion, ContarFilas(LiteQuery1, "SELECT COUNT(_id) FROM COMPTES WHERE compt_tipo_compte=1") > 0);

        PagerPrincipal->SetActivePage(PaginaCuentas);
        CargarIdioma(LiteQuery1, DirAplicacion);
        AplicarTextosIdioma();
        RecorrerFacetas(&FacetaVentana::inicioConDatos, "1");
        StatusBar->SetPanelText(1, Traducir("GENERAL_Bienvenido"));
        ComprobarIdiomaInicial(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("1", e.what(), LiteQueryErrores, VersionTexto());
    }
    // The accounts list, the master-password lock, the update check and the
    // theme follow whatever failed above, once the database is open.
    if (abierta) RecorrerFacetas(&FacetaVentana::inicioMostrado, "1");
}

void TMainForm::FormClose(TForm*, TCloseAction&) {
    try {
        PreguntarSincronizarAlSalir();
        for (auto* lista : {&IdsGruposCategoria, &IdsCategoriasMov, &IdsCategoriasLista, &IdsFormasPagoMov,
                            &IdsCategoriasDeudas, &IdsCategoriasCupones, &IdsCuentasDestino}) {
            delete *lista;
            *lista = nullptr;
        }
    } catch (const std::exception&) {
        // Leaving goes on whatever failed.
    }
    // A job that is still running finishes before the process ends.
    EsperarTrabajadoresActivos();
    // The run ends through the message loop once this handler has returned:
    // the window is destroyed after it, never during it.
    if (Application) Application->Halt(0);
}
