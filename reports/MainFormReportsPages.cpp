// The reports subsystem's pages of the main window: the statistics page with
// its settings and result pager, the search page and the chart colour grid.
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

// The four chart kinds' pictures: bars, lines, area, pie.
QPixmap PictureOfChart(int kind) {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x80), 2));
    p.setBrush(QColor(0x60, 0x90, 0xC8));
    switch (kind) {
        case 0:
            p.drawRect(4, 18, 6, 12);
            p.drawRect(13, 8, 6, 22);
            p.drawRect(22, 13, 6, 17);
            break;
        case 1: p.drawPolyline(QPolygon({QPoint(2, 26), QPoint(11, 12), QPoint(20, 20), QPoint(30, 5)})); break;
        case 2: p.drawPolygon(QPolygon({QPoint(2, 30), QPoint(2, 22), QPoint(12, 10), QPoint(21, 18), QPoint(30, 6),
                                        QPoint(30, 30)}));
            break;
        default: p.drawPie(QRect(3, 3, 26, 26), 0, 270 * 16); break;
    }
    return pix;
}

}  // namespace

void MainFormReports::CrearPaginasInformes() {
    auto* ajustes = new QWidget(PaginaEstadisticas);
    auto* g = new QGridLayout(ajustes);
    CBEstGastos = new TCheckBox(ajustes, "CBEstGastos", "Expenses");
    CBEstIngresos = new TCheckBox(ajustes, "CBEstIngresos", "Income");
    CBEstDiferencia = new TCheckBox(ajustes, "CBEstDiferencia", "Difference");
    CBEstAgrGrupo = new TCheckBox(ajustes, "CBEstAgrGrupo", "By group");
    CBEstIncluirTrans = new TCheckBox(ajustes, "CBEstIncluirTrans", "Include transfers");
    CBEstAgrFormaDePago = new TCheckBox(ajustes, "CBEstAgrFormaDePago", "By payment method");
    CBEstAgrCategoria = new TCheckBox(ajustes, "CBEstAgrCategoria", "By category");
    CBEstAgruparTipo = new TComboBox(ajustes, "CBEstAgruparTipo");
    ImageListTiposGrafico = new TImageList(ajustes, "ImageListTiposGrafico", 32, 32);
    for (int i = 0; i < 4; ++i) ImageListTiposGrafico->Add(PictureOfChart(i));
    ImageEstadisticasGrafico = new TImagePicker(ajustes, "ImageEstadisticasGrafico");
    ImageEstadisticasGrafico->Images = ImageListTiposGrafico;
    int col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CBEstGastos, CBEstIngresos, CBEstDiferencia, CBEstIncluirTrans})
        g->addWidget(w, 0, col++);
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CBEstAgrGrupo, CBEstAgrCategoria, CBEstAgrFormaDePago})
        g->addWidget(w, 1, col++);
    g->addWidget(CBEstAgruparTipo, 0, 4);
    g->addWidget(ImageEstadisticasGrafico, 1, 4);
    DTEstFiltrIni = new TDateTimePicker(ajustes, "DTEstFiltrIni");
    DTEstFiltrFin = new TDateTimePicker(ajustes, "DTEstFiltrFin");
    g->addWidget(DTEstFiltrIni, 0, 5);
    g->addWidget(DTEstFiltrFin, 1, 5);
    PaginaEstadisticas->Layout()->addWidget(ajustes);

    PagerEstadisticasResultado = new TPager(PaginaEstadisticas, "PagerEstadisticasResultado");
    PaginaEstadisticas->Layout()->addWidget(PagerEstadisticasResultado, 1);
    PaginaEstSinDatos = PagerEstadisticasResultado->AddPage("PaginaEstSinDatos", "No data");
    PaginaEstTabla = PagerEstadisticasResultado->AddPage("PaginaEstTabla", "Table");
    GridEstFormatoTabla = new TAdvStringGrid(PaginaEstTabla, "GridEstFormatoTabla", 5, 2);
    PaginaEstTabla->Layout()->addWidget(GridEstFormatoTabla, 1);

    GridOpColores = new TAdvStringGrid(PaginaInformacion, "GridOpColores", 3, 1);
    GridOpColores->SetFixedRows(0);
    // Column 2 holds each chart colour; it is chosen with the colour picker.
    GridOpColores->SetColorPickerColumn(2);
    PaginaInformacion->Layout()->addWidget(GridOpColores, 1);

    PaginaBusqueda = PagerMenu->AddPage("PaginaBusqueda", "Search");
    PagerBusqueda = new TPager(PaginaBusqueda, "PagerBusqueda");
    PaginaBusqueda->Layout()->addWidget(PagerBusqueda, 1);
    PaginaBusquedaFiltros = PagerBusqueda->AddPage("PaginaBusquedaFiltros", "Filters");
    DTPicketOpBuscarFechaIni = new TDateTimePicker(PaginaBusquedaFiltros, "DTPicketOpBuscarFechaIni");
    DTPicketOpBuscarFechaFin = new TDateTimePicker(PaginaBusquedaFiltros, "DTPicketOpBuscarFechaFin");
    PaginaBusquedaFiltros->Layout()->addWidget(DTPicketOpBuscarFechaIni);
    PaginaBusquedaFiltros->Layout()->addWidget(DTPicketOpBuscarFechaFin);
    PaginaBusquedaFiltros->Layout()->addStretch(1);
    PagerBusqueda->AddPage("PaginaBusquedaResultados", "Results");

    ButtonMenuBusqueda = new TButton(PaginaOperaciones, "ButtonMenuBusqueda", "Search");
    PaginaOperaciones->AddToToolbar(ButtonMenuBusqueda);
    ButtonMenuBusqueda->OnClick = [this](QObject* s) { ButtonMenuBusquedaClick(s); };
}
