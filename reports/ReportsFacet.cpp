// How the reports subsystem joins the main window: the statistics and search
// pages, their first values at start-up, the statistics page's handlers,
// their date pickers and texts, and the statistics computed whenever their
// ribbon page is shown.
#include "core/Language.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

// Registers the reports part of the window by filling one FacetaVentana with callbacks and passing
// it to UnirFaceta; the constructor itself touches no control. The callbacks capture this, so the
// object must outlive whoever calls them. crearPaginas has to run before the others, because they
// write through control pointers without checking them. From then on control arrives by events: a
// control's event is forwarded to the member function of the same purpose, and showing the
// statistics page computes its table through LiteQuery1, the query the search also runs on.
MainFormReports::MainFormReports() {
    FacetaVentana f;
    f.nombre = "reports";
    // The pages come before the binding: EnlazarEstadisticas assigns to members of the controls,
    // so they must exist by then.
    f.crearPaginas = [this] {
        CrearPaginasInformes();
        EnlazarEstadisticas();
        CrearBotonesInformes();
        ActionMenuOpBuscar->OnExecute = [this](QObject* s) { ActionMenuOpBuscarExecute(s); };
    };
    f.prepararInicio = [this] {
        AjustarImpresionGrids();
        CrearBotonesDeudas();
        // The search pager gets no height for tabs; its pages are changed from code with
        // SetActivePage, as at the end of a search.
        PagerBusqueda->SetTabHeight(0);
        PagerEstadisticasResultado->SetTabHeight(20);
        PagerEstadisticasResultado->SetActivePage(PaginaEstSinDatos);
        ImageEstadisticasGrafico->BeginUpdate();
        ImageEstadisticasGrafico->Clear();
        // Each entry has no text and takes the picture with its own index, so item 2 shows picture
        // 2. Clearing first keeps the list at four if this runs again.
        for (int i = 0; i < 4; ++i) ImageEstadisticasGrafico->AddItem("", i);
        ImageEstadisticasGrafico->EndUpdate();
        ImageEstadisticasGrafico->SetItemIndex(1);
        GridOpColores->SetColorPickerStyle(ColorPickerStyle::Spectrum);
        GridOpColores->SetColWidth(0, 30);
        GridOpColores->SetColWidth(1, 60);
        GridOpColores->SetCell(0, 0, "1");
        GridOpColores->SetRowCount(1);
    };
    f.inicioConDatos = [this] {
        for (TCheckBox* c : {CBEstGastos, CBEstIngresos, CBEstDiferencia, CBEstAgrGrupo, CBEstIncluirTrans})
            c->SetChecked(true);
        for (TCheckBox* c : {CBEstAgrFormaDePago, CBEstAgrCategoria, CBEstVacios, CBEstTotales, CBEstSaldos})
            c->SetChecked(false);
        // Hiding does not clear a box: CBEstAgrGrupo was checked above and stays checked while out
        // of sight.
        CBEstAgrGrupo->setVisible(false);
        CBEstAgruparNombre->setVisible(false);
        CBEstAgruparTipo->Clear();
        // The order fixes the indexes: 0 week, 1 month, 2 year, 3 total. Texts are translated at
        // this moment, in the language then loaded.
        for (const char* k : {"FECHA_Semana", "FECHA_Mes", "FECHA_Ano", "GENERAL_Total"})
            CBEstAgruparTipo->AddItem(Traducir(k));
        // Index 1 is the month, and it exists only once the list is filled.
        CBEstAgruparTipo->SetItemIndex(1);
    };
    f.aplicarFormatoFecha = [this](const std::string& formato) {
        for (TDateTimePicker* p : {DTEstFiltrIni, DTEstFiltrFin, DTPicketOpBuscarFechaIni, DTPicketOpBuscarFechaFin})
            p->SetDisplayFormat(formato);
    };
    f.paginaActivada = [this](TPage* pagina) {
        if (pagina == PaginaEstadisticas) CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    };
    // The function itself is stored, not its result.
    f.textos = TextosInformes;
    // The record is moved away here, so every callback must be set before this line.
    UnirFaceta(std::move(f));
}

// Binds the statistics controls to their handlers. Controls that share a handler, such as the
// three boxes that all call CBEstVaciosClick, can be told apart there only by the sender.
void MainFormReports::EnlazarEstadisticas() {
    ImageEstadisticasGrafico->OnChange = [this](QObject* s) { ImageEstadisticasGraficoChange(s); };
    CBEstAgruparTipo->OnChange = [this](QObject* s) { CBEstAgruparTipoChange(s); };
    for (TCheckBox* c : {CBEstAgrGrupo, CBEstAgruparNombre}) c->OnClick = [this](QObject* s) { CBEstAgrGrupoClick(s); };
    CBEstAgrFormaDePago->OnClick = [this](QObject* s) { CBEstAgrFormaDePagoClick(s); };
    CBEstAgrCategoria->OnClick = [this](QObject* s) { CBEstAgrCategoriaClick(s); };
    for (TCheckBox* c : {CBEstGastos, CBEstIngresos, CBEstIncluirTrans})
        c->OnClick = [this](QObject* s) { CBEstGastosClick(s); };
    CBEstDiferencia->OnClick = [this](QObject* s) { CBEstDiferenciaClick(s); };
    for (TCheckBox* c : {CBEstVacios, CBEstTotales, CBEstSaldos}) c->OnClick = [this](QObject* s) { CBEstVaciosClick(s); };
    for (TDateTimePicker* p : {DTEstFiltrIni, DTEstFiltrFin}) {
        // A day picked in the calendar is announced by its closing, a typed one by the key
        // release, so both events are needed to notice a change.
        p->OnCloseUp = [this](QObject* s) { DTEstFiltrIniCloseUp(s); };
        BindKeyUp(p, [this](QObject* s) { DTEstFiltrIniKeyUp(s); });
    }
    ButtonEstFiltroCat->OnClick = [this](QObject* s) { ButtonEstFiltroCatClick(s); };
    ButtonEstFiltroCuentas->OnClick = [this](QObject* s) { ButtonEstFiltroCuentasClick(s); };

    GridEstFormatoTabla->OnClickCell = [this](QObject* s, int, int) { GridEstFormatoTablaClick(s); };
    // The brush, font and colour are references: what the handler writes in them goes straight
    // back to the grid that asked.
    GridEstFormatoTabla->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridEstFormatoTablaGetCellColor(s, r, c, b, f, fc);
    };
    GridEstFormatoTabla->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridEstFormatoTablaGetAlignment(s, r, c, h, v);
    };
    GridEstadisticasResumenGrupos->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f,
                                                           QColor& fc) {
        GridEstadisticasResumenGruposGetCellColor(s, r, c, b, f, fc);
    };
    GridEstadisticasResumenGrupos->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h,
                                                           Qt::Alignment& v) {
        GridEstadisticasResumenGruposGetAlignment(s, r, c, h, v);
    };
}

// The menu entry presses the ribbon button instead of opening the search itself, so both ways in
// run the same code.
void MainFormReports::ActionMenuOpBuscarExecute(QObject*) { ButtonMenuBusqueda->Click(); }
