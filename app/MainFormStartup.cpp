// The main window's creation, its start-up sequence (which may run again
// after a language choice or a restore) and its close, which ends the
// process.
#include "accounts/Forminputs.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Guid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Timer.h"

using namespace platform;

namespace {

void NuevaLista(TStringList*& lista) {
    delete lista;
    lista = new TStringList;
}

}  // namespace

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
    try {
        CargarIdioma(nullptr, DirAplicacion);
        DTMenuIngrGastFecha->SetDate(Today());
        DTPickerDeudasAnadirFechaExpiracion->SetDate(Today());
        PrimerIndiceIcono = 13;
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
        IdDispositivo = "WINDOWS-" + IdMaquina();
        CBLlenguatgeEscollir->SetItems(CBOpcionsLlenguatge->Items());
        CBLlenguatgeEscollir->SetItemIndex(0);
        PagerMenu->SetTabHeight(0);
        PagerMenu->SetActivePage(PaginaInformacion);
        PagerListaDeCompras->SetActivePage(PaginaListaDeComprasResumen);
        for (int i = 0; i < PagerMenu->PageCount(); ++i) PagerMenu->Page(i)->SetTabVisible(false);
        StatusBar->SetPanelText(2, "");
        for (TPager* p : {PagerCuentas, PagerMenuGastosIngresos, PagerOpCategories, PagerOpDeudas, PagerOpCupones,
                          PagerOpPresupuestos, PagerObjetivos, PagerBusqueda, PagerOpciones, PagerPresentacion})
            p->SetTabHeight(0);
        PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales);
        FormInputs->PagerPrincipal->SetTabHeight(0);
        FormFiltroCatCuentas->PagerPrincipal->SetTabHeight(0);
        PagerListaDeCompras->SetTabHeight(0);
        PagerImportar->SetTabHeight(0);
        FechaPresupuestos = Today();
        PagerEstadisticasResultado->SetTabHeight(20);
        PagerEstadisticasResultado->SetActivePage(PaginaEstSinDatos);
        ImageEstadisticasGrafico->BeginUpdate();
        ImageEstadisticasGrafico->Clear();
        for (int i = 0; i < 4; ++i) ImageEstadisticasGrafico->AddItem("", i);
        ImageEstadisticasGrafico->EndUpdate();
        ImageEstadisticasGrafico->SetItemIndex(1);
        GridOpColores->SetColorPickerStyle(ColorPickerStyle::Spectrum);
        GridOpColores->SetColWidth(0, 30);
        GridOpColores->SetColWidth(1, 60);
        GridOpColores->SetCell(0, 0, "1");
        GridOpColores->SetRowCount(1);
        ButtonMenu->setFixedSize(52, 50);

        if (!AbrirBaseDatos(LiteScript1, LiteQuery1)) {
            Dialogs().ShowMessage(
                "It was a problem trying to connect to database, please try it again or download Tallyro from " +
                    AjusteInstalacion("product.website"),
                "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }

        PagerPrincipal->SetActivePage(PaginaCuentas);
        PagerCuentas->SetActivePage(PaginaCuentasMostrar);
        PaginaCuentasMostrar->SetTabVisible(false);
        PaginaCuentasAnadir->SetTabVisible(false);
        CargarIdioma(LiteQuery1, DirAplicacion);
        LlenarCombosCuenta();
        LlenarGridIconos(GridIconosGlobal, "TODOS", "-1", false);
        IconoCategoriaSel = "-1";
        LlenarGridIconos(GridIconos, "TODOS", IconoCategoriaSel, true);
        LlenarComboGruposIconos(CBCatFiltros);
        LlenarComboGruposIconos(CBCatFiltroListaCompras);
        CBCatFiltros->SetItemIndex(0);
        CBCatFiltroListaCompras->SetItemIndex(0);
        AplicarTextosIdioma();
        for (TCheckBox* c : {CBEstGastos, CBEstIngresos, CBEstDiferencia, CBEstAgrGrupo, CBEstIncluirTrans})
            c->SetChecked(true);
        CBEstAgrFormaDePago->SetChecked(false);
        CBEstAgrCategoria->SetChecked(false);
        CBEstAgruparTipo->Clear();
        for (const char* k : {"FECHA_Semana", "FECHA_Mes", "FECHA_Ano", "GENERAL_Total"})
            CBEstAgruparTipo->AddItem(Traducir(k));
        CBEstAgruparTipo->SetItemIndex(1);
        LabelOpcionesActInfo->SetCaption(Traducir("GENERAL_No_comprobado"));
        ButtonActComprobar->SetCaption(Traducir("GENERAL_Comprobar"));
        ButtonActComprobar->Tag = 0;
        StatusBar->SetPanelText(1, Traducir("GENERAL_Bienvenido"));
        ComprobarIdiomaInicial(LiteQuery1);
        MostrarCuentas(LiteQuery1, GridCuentas);
        const std::string maestra = LeerOpcion(LiteQuery1, "MASTER_PASSWORD", "", "op_dato1_str");
        if (!maestra.empty()) {
            for (int i = 0; i < PagerPrincipal->PageCount(); ++i) {
                PagerPrincipal->Page(i)->SetTabVisible(false);
                PagerPrincipal->Page(i)->SetTabEnabled(false);
            }
            PaginaSeguridad->SetTabVisible(true);
            PaginaSeguridad->SetTabEnabled(true);
            PagerPrincipal->SetActivePage(PaginaSeguridad);
            ButtonMenu->setEnabled(false);
            StatusIndicatorVersion->hide();
            EditSeguridadMasterPassword->clear();
            EditSeguridadMasterPassword->setFocus();
        } else {
            PaginaSeguridad->SetTabVisible(false);
            PaginaSeguridad->SetTabEnabled(false);
        }
    } catch (const std::exception& e) {
        GuardarError("1", e.what(), LiteQueryErrores, VersionTexto());
    }
    TimerCompruebaAct->SetEnabled(true);
    AplicarTema(LiteQuery1);
    CargarComboTemas(LiteQuery1);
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
    if (Application) Application->Halt(0);
    std::exit(0);
}
