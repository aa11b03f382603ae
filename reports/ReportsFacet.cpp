// How the reports subsystem joins the main window: the statistics and search
// pages, their first values at start-up, their date pickers and texts, and
// the statistics computed whenever their ribbon page is shown.
#include "core/Language.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

MainFormReports::MainFormReports() {
    FacetaVentana f;
    f.nombre = "reports";
    f.crearPaginas = [this] {
        CrearPaginasInformes();
        ActionMenuOpBuscar->OnExecute = [this](QObject* s) { ActionMenuOpBuscarExecute(s); };
    };
    f.prepararInicio = [this] {
        PagerBusqueda->SetTabHeight(0);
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
    };
    f.inicioConDatos = [this] {
        for (TCheckBox* c : {CBEstGastos, CBEstIngresos, CBEstDiferencia, CBEstAgrGrupo, CBEstIncluirTrans})
            c->SetChecked(true);
        CBEstAgrFormaDePago->SetChecked(false);
        CBEstAgrCategoria->SetChecked(false);
        CBEstAgruparTipo->Clear();
        for (const char* k : {"FECHA_Semana", "FECHA_Mes", "FECHA_Ano", "GENERAL_Total"})
            CBEstAgruparTipo->AddItem(Traducir(k));
        CBEstAgruparTipo->SetItemIndex(1);
    };
    f.aplicarFormatoFecha = [this](const std::string& formato) {
        for (TDateTimePicker* p : {DTEstFiltrIni, DTEstFiltrFin, DTPicketOpBuscarFechaIni, DTPicketOpBuscarFechaFin})
            p->SetDisplayFormat(formato);
    };
    f.paginaActivada = [this](TPage* pagina) {
        if (pagina == PaginaEstadisticas) CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    };
    f.textos = TextosInformes;
    UnirFaceta(std::move(f));
}

void MainFormReports::ActionMenuOpBuscarExecute(QObject*) { ButtonMenuBusqueda->Click(); }
