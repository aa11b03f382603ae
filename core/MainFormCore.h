// What every page of the main window shares: the application folders, the
// database connections and queries, the account-independent state, and the
// core's store routines (database opening, options, upload queue, the
// data-changed mark). Each subsystem adds its part of the window in its own
// folder, inheriting this class virtually and joining the window's life
// through the hooks of a FacetaVentana; TMainForm joins the parts.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Records.h"
#include "core/WindowFacet.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "platform/db/LiteScript.h"
#include "platform/ui/Forward.h"
#include "platform/os/StringList.h"

// The window's components are made by the windowed program (app/); the core
// only holds pointers to them, so it builds without the widget library.

class MainFormCore {
public:
    MainFormCore();
    virtual ~MainFormCore();
    MainFormCore(const MainFormCore&) = delete;
    MainFormCore& operator=(const MainFormCore&) = delete;

    static constexpr int VersionPrograma = 66;

    // Folders: the application folder is the current directory at start.
    std::string DirAplicacion;
    std::string DirAdjuntos;
    std::string DirAdjuntosTemp;

    std::string IdDispositivo;
    std::string UsuarioWeb;
    std::string PasswordWeb;
    int IdVersion = VersionPrograma;
    // Local changes of an online account wait for synchronisation.
    bool SyncPendiente = false;

    // The main connection with its query and script, and the error log's own.
    platform::TLiteConnection* LiteConnection1;
    platform::TLiteQuery* LiteQuery1;
    platform::TLiteScript* LiteScript1;
    platform::TLiteConnection* LiteConnectionErrores;
    platform::TLiteQuery* LiteQueryErrores;

    // The caption of LabelVersionActual, written into every error-log entry.
    virtual std::string VersionTexto() const;

    // Database: open, create where new, migrate to VersionPrograma.
    bool AbrirBaseDatos(platform::TLiteScript* script, platform::TLiteQuery* query);
    // The last AbrirBaseDatos failed because the file, or its folder, cannot
    // be written.
    bool BaseNoEscribible = false;
    // The database file of the application folder.
    std::string RutaBaseDatos() const;

    // Options store.
    std::string GuardarOpcion(platform::TLiteQuery* query, const RegistroOpcion& registro, bool reemplazar);
    std::string LeerOpcion(platform::TLiteQuery* query, const std::string& tipo, const std::string& idCuenta,
                           const std::string& columna);
    void EliminarTipoOpcion(platform::TLiteQuery* query, const std::string& tipo, const std::string& idCuenta);

    // Upload queue and the data-changed mark.
    std::string AnotarASubir(platform::TLiteQuery* query, const std::string& tabla, const std::string& idFila,
                             const std::string& accion, const std::string& idCuenta);
    bool MarcarCopiaPendiente(platform::TLiteQuery* query, const std::string& idCuenta);
    // Called when SyncPendiente changes; the online subsystem may act on it.
    virtual void NotificarCambioSync() {}

    // The subsystems' parts of the window, in the order they joined; the
    // shell's own goes first.
    void UnirFaceta(FacetaVentana faceta, bool primera = false);
    const std::vector<FacetaVentana>& Facetas() const { return facetas_; }
    // Runs one hook of every facet that has it. A facet that fails is logged
    // under `etiqueta` and the next one still runs.
    void RecorrerFacetas(std::function<void()> FacetaVentana::*gancho, const std::string& etiqueta);
    // Every facet's table of fixed texts, in order.
    std::vector<std::span<const EntradaTexto>> TablasTextos() const;
    // Every facet's dialogs, in their creation order.
    std::vector<const DialogoFaceta*> DialogosEnOrden() const;

    // Window shell: the ribbon, the pagers every page shares, the status
    // bar, the timers and the application menu. Null until the window is
    // built.
    platform::TPager* PagerPrincipal = nullptr;
    platform::TPage* PaginaOpciones = nullptr;
    platform::TPage* PaginaCuentas = nullptr;
    platform::TPage* PaginaOperaciones = nullptr;
    platform::TPage* PaginaEstadisticas = nullptr;
    platform::TPage* PaginaInterno = nullptr;
    platform::TPage* PaginaActualizar = nullptr;
    platform::TPage* PaginaEscogerLenguaje = nullptr;
    platform::TPage* PaginaListaDeCompras = nullptr;
    platform::TPage* PaginaSeguridad = nullptr;
    // The operations page's inner pager and its account information page.
    platform::TPager* PagerMenu = nullptr;
    platform::TPage* PaginaInformacion = nullptr;
    // The options page's inner pager and its general page.
    platform::TPager* PagerOpciones = nullptr;
    platform::TPage* PaginaOpcionesOpGenerales = nullptr;
    platform::TComboBox* CBOpcionsLlenguatge = nullptr;
    // The first-start language page.
    platform::TComboBox* CBLlenguatgeEscollir = nullptr;
    platform::TButton* ButtonLenguajeAceptar = nullptr;
    platform::TButton* ButtonOpInfo = nullptr;
    platform::TButton* ButtonMenu = nullptr;
    platform::TAdvPreviewMenu* AdvPreviewMenu1 = nullptr;
    platform::TAction* ActionMenuOpCategories = nullptr;
    platform::TAction* ActionMenuOpGastIngr = nullptr;
    platform::TAction* ActionMenuOpDeudas = nullptr;
    platform::TAction* ActionMenuOpPres = nullptr;
    platform::TAction* ActionMenuOpCupones = nullptr;
    platform::TAction* ActionMenuOpBuscar = nullptr;
    platform::TAction* ActionSalir = nullptr;
    platform::TAction* ActionNuevaCuenta = nullptr;
    platform::TStatusBar* StatusBar = nullptr;
    platform::TLabel* LabelVersionActual = nullptr;
    platform::TStatusIndicator* StatusIndicatorVersion = nullptr;
    platform::TTimer* TimerIniciaServicio = nullptr;
    platform::TTimer* TimerCompruebaAct = nullptr;

    // Id lists parallel to the pickers of several pages; made anew by each
    // run of the start-up sequence.
    platform::TStringList* IdsGruposCategoria = nullptr;
    platform::TStringList* IdsCategoriasMov = nullptr;
    platform::TStringList* IdsCategoriasLista = nullptr;
    platform::TStringList* IdsFormasPagoMov = nullptr;
    platform::TStringList* IdsCategoriasDeudas = nullptr;
    platform::TStringList* IdsCategoriasCupones = nullptr;
    platform::TStringList* IdsCuentasDestino = nullptr;
    // The icon pictures in picture-number order (48 and 32 px), loaded from
    // the atlases compiled into the program when the window is made.
    platform::TImageList* ImageListIconos = nullptr;
    platform::TImageList* ImageListIconosPetit = nullptr;
    // The account in use: 30 slots, empty until an account is loaded; only
    // loading an account writes them, leaving it does not empty them.
    std::string CuentaActual[30];
    std::string& IdCuentaActual = CuentaActual[0];
    std::string& NombreCuentaActual = CuentaActual[1];
    std::string& SimboloDivisa = CuentaActual[2];
    std::string& FormatoFecha = CuentaActual[3];
    std::string& NumDecimales = CuentaActual[4];
    std::string& DiaInicioMes = CuentaActual[6];
    // Filters of the statistics, budget and search pages: a comma list of
    // ids, "" or "TODOS_QZV" for all. Loading an account resets them.
    std::string FiltroCatEstadisticas;
    std::string FiltroCuentasEstadisticas;
    std::string FiltroCatPresupuesto;
    std::string FiltroCuentasPresupuesto;
    std::string FiltroCatBusqueda;

    // Private state the start-up sequence gives its first values.
    int PrimerIndiceIcono = 0;
    bool LanzarActualizador = false;
    bool CargandoMovimiento = false;
    bool CargandoDeuda = false;
    std::string IconoCategoriaSel;
    double FechaPresupuestos = 0;

    // Languages
    // The texts of the loaded language: entry i of the keys belongs to entry
    // i of the texts, in file order. Created by the first load, emptied by
    // each load; null before the first.
    std::unique_ptr<platform::TStringList> ClavesIdioma;
    std::unique_ptr<platform::TStringList> TextosIdioma;
    // Loads the stored language (English without a query, or when its file
    // is missing) from dirAplicacion/data/Lang; answers the file name loaded.
    std::string CargarIdioma(platform::TLiteQuery* query, const std::string& dirAplicacion);
    // "CADENA": combo index to file name; any other mode: file name to index.
    std::string ConvertirCodigoIdioma(const std::string& modo, const std::string& valor);
    // Shows the loaded language (its combo index) in the options page; the
    // window with that page overrides it.
    virtual void SeleccionarIdiomaOpciones(int indice) {}

private:
    std::vector<FacetaVentana> facetas_;
};
