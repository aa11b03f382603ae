// The reports subsystem's pages of the main window: the statistics page with
// its tool bar and result pager, the search page and the chart colour grid.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <QAbstractItemDelegate>

#include "app/Principalform.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

// The four chart kinds' pictures, in the picker's order: line, bar, pie, area.
QPixmap PictureOfChart(int kind) {
    // The size matches the 32 by 32 given to ImageListTiposGrafico below; the coordinates of each
    // shape assume it too, so a new size means changing all three.
    QPixmap pix(32, 32);
    // A new QPixmap starts with undefined contents, so it is cleared before painting; the
    // transparent ground lets the picker's own background show.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x80), 2));
    p.setBrush(QColor(0x60, 0x90, 0xC8));
    switch (kind) {
        // A polyline is drawn with the pen alone, so the blue brush set above does not fill it.
        case 0: p.drawPolyline(QPolygon({QPoint(2, 26), QPoint(11, 12), QPoint(20, 20), QPoint(30, 5)})); break;
        case 1:
            // Each bar's top and height add up to 30 (18+12, 8+22, 13+17), which puts the three on
            // one base line.
            p.drawRect(4, 18, 6, 12);
            p.drawRect(13, 8, 6, 22);
            p.drawRect(22, 13, 6, 17);
            break;
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // 270 * 16 = 4320 is three quarters of the circle, leaving the lower right quarter open.
        case 2: p.drawPie(QRect(3, 3, 26, 26), 0, 270 * 16); break;
        // Kind 3, the area chart, lands here, and so would any number outside 0 to 2.
        default:
            p.drawPolygon(QPolygon({QPoint(2, 30), QPoint(2, 22), QPoint(12, 10), QPoint(21, 18), QPoint(30, 6),
                                    QPoint(30, 30)}));
            break;
    }
    return pix;
}

// A filter's button with its caption beside it.
QHBoxLayout* FilaFiltro(QWidget* boton, QWidget* etiqueta) {
    // Made without a parent: it gets its owner when the caller passes it to addLayout.
    auto* fila = new QHBoxLayout;
    fila->addWidget(boton);
    // The stretch gives the caption all the width the button leaves.
    fila->addWidget(etiqueta, 1);
    return fila;
}

}  // namespace

// Runs once, after PaginaEstadisticas, PagerMenu and PaginaOperaciones exist, since controls are
// put on all three. A second call would build a second set of controls and point the members at
// it, leaving the first set on the page.
void MainFormReports::CrearPaginasInformes() {
    // The tool bar: what to show, how to group, which range and filters, and
    // the chart kind.
    auto* ajustes = new QWidget(PaginaEstadisticas);
    auto* barra = new QHBoxLayout(ajustes);
    barra->setContentsMargins(4, 4, 4, 4);

    GroupBoxEstMostrar = Named(new QGroupBox("Show", ajustes), "GroupBoxEstMostrar");
    auto* mostrar = new QGridLayout(GroupBoxEstMostrar);
    CBEstGastos = new TCheckBox(GroupBoxEstMostrar, "CBEstGastos", "Expenses");
    CBEstIngresos = new TCheckBox(GroupBoxEstMostrar, "CBEstIngresos", "Income");
    CBEstDiferencia = new TCheckBox(GroupBoxEstMostrar, "CBEstDiferencia", "Difference");
    CBEstVacios = new TCheckBox(GroupBoxEstMostrar, "CBEstVacios", "Empty periods");
    CBEstTotales = new TCheckBox(GroupBoxEstMostrar, "CBEstTotales", "Totals");
    CBEstSaldos = new TCheckBox(GroupBoxEstMostrar, "CBEstSaldos", "Balances");
    CBEstIncluirTrans = new TCheckBox(GroupBoxEstMostrar, "CBEstIncluirTrans", "Transfers");
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CBEstGastos, CBEstIngresos, CBEstDiferencia, CBEstVacios,
                                                      CBEstTotales, CBEstSaldos, CBEstIncluirTrans}) {
        // Fills downwards, four to a column: CBEstVacios (i = 3) goes to row 3, column 0,
        // CBEstTotales (i = 4) starts column 1 at row 0, and CBEstIncluirTrans (i = 6) ends at row
        // 2, column 1. The order of the list above is therefore the order on screen.
        mostrar->addWidget(w, i % 4, i / 4);
        ++i;
    }
    barra->addWidget(GroupBoxEstMostrar);

    GroupBoxEstAgrupar = Named(new QGroupBox("Group by", ajustes), "GroupBoxEstAgrupar");
    auto* agrupar = new QGridLayout(GroupBoxEstAgrupar);
    agrupar->setContentsMargins(6, 6, 6, 6);
    CBEstAgruparTipo = new TComboBox(GroupBoxEstAgrupar, "CBEstAgruparTipo");
    CBEstAgrCategoria = new TCheckBox(GroupBoxEstAgrupar, "CBEstAgrCategoria", "Category");
    CBEstAgrGrupo = new TCheckBox(GroupBoxEstAgrupar, "CBEstAgrGrupo", "Group");
    CBEstAgrFormaDePago = new TCheckBox(GroupBoxEstAgrupar, "CBEstAgrFormaDePago", "Payment method");
    CBEstAgruparNombre = new TCheckBox(GroupBoxEstAgrupar, "CBEstAgruparNombre", "Name");
    agrupar->addWidget(CBEstAgruparTipo, 0, 0, 1, 2);
    agrupar->addWidget(CBEstAgrCategoria, 1, 0);
    agrupar->addWidget(CBEstAgrGrupo, 1, 1);
    agrupar->addWidget(CBEstAgrFormaDePago, 2, 0);
    agrupar->addWidget(CBEstAgruparNombre, 2, 1);
    // Row 3 holds nothing; it takes the spare height so that the three rows above stay together at
    // the top.
    agrupar->setRowStretch(3, 1);
    barra->addWidget(GroupBoxEstAgrupar);

    GroupBoxEstFiltros = Named(new QGroupBox("Filters", ajustes), "GroupBoxEstFiltros");
    auto* filtros = new QVBoxLayout(GroupBoxEstFiltros);
    filtros->setContentsMargins(6, 6, 6, 6);
    DTEstFiltrIni = new TDateTimePicker(GroupBoxEstFiltros, "DTEstFiltrIni");
    DTEstFiltrFin = new TDateTimePicker(GroupBoxEstFiltros, "DTEstFiltrFin");
    auto* rango = new QHBoxLayout;
    rango->addWidget(DTEstFiltrIni);
    rango->addWidget(new QLabel("-", GroupBoxEstFiltros));
    rango->addWidget(DTEstFiltrFin);
    rango->addStretch(1);
    filtros->addLayout(rango);
    ButtonEstFiltroCat = new TButton(GroupBoxEstFiltros, "ButtonEstFiltroCat", "Categories");
    LabelEstCaptionFiltrCat = new TLabel(GroupBoxEstFiltros, "LabelEstCaptionFiltrCat");
    ButtonEstFiltroCuentas = new TButton(GroupBoxEstFiltros, "ButtonEstFiltroCuentas", "Accounts");
    LabelEstCaptionFiltrCuentas = new TLabel(GroupBoxEstFiltros, "LabelEstCaptionFiltrCuentas");
    // Long captions wrap: the tool bar keeps to the window's width.
    for (TLabel* l : {LabelEstCaptionFiltrCat, LabelEstCaptionFiltrCuentas}) l->setWordWrap(true);
    // The same minimum for both buttons lines up the two captions, as long as neither button's
    // text needs more than 90 pixels.
    ButtonEstFiltroCat->setMinimumWidth(90);
    ButtonEstFiltroCuentas->setMinimumWidth(90);
    filtros->addLayout(FilaFiltro(ButtonEstFiltroCat, LabelEstCaptionFiltrCat));
    filtros->addLayout(FilaFiltro(ButtonEstFiltroCuentas, LabelEstCaptionFiltrCuentas));
    // The only box of the tool bar with a stretch, so it takes the spare width and its wrapping
    // captions get the room.
    barra->addWidget(GroupBoxEstFiltros, 1);

    ImageListTiposGrafico = new TImageList(ajustes, "ImageListTiposGrafico", 32, 32);
    // The order of adding gives each picture its index, which is what NombreTipoGrafico receives.
    // Reordering the kinds here has to go with the same change there.
    for (int k = 0; k < 4; ++k) ImageListTiposGrafico->Add(PictureOfChart(k));
    ImageEstadisticasGrafico = new TImagePicker(ajustes, "ImageEstadisticasGrafico");
    ImageEstadisticasGrafico->Images = ImageListTiposGrafico;
    barra->addWidget(ImageEstadisticasGrafico, 0, Qt::AlignTop);
    // Added before the result pager and without a stretch: the tool bar keeps its own height and
    // the pager, added with 1, takes the rest.
    PaginaEstadisticas->Layout()->addWidget(ajustes);

    PagerEstadisticasResultado = new TPager(PaginaEstadisticas, "PagerEstadisticasResultado");
    PaginaEstadisticas->Layout()->addWidget(PagerEstadisticasResultado, 1);
    PaginaEstSinDatos = PagerEstadisticasResultado->AddPage("PaginaEstSinDatos", "No data");
    LabelEstSinDatosInfo = new TLabel(PaginaEstSinDatos, "LabelEstSinDatosInfo");
    LabelEstSinDatosInfo->setAlignment(Qt::AlignCenter);
    LabelEstSinDatosInfo->setWordWrap(true);
    PaginaEstSinDatos->Layout()->addWidget(LabelEstSinDatosInfo, 1);
    PaginaFormatoTabla = PagerEstadisticasResultado->AddPage("PaginaFormatoTabla", "Table");
    GridEstFormatoTabla = new TAdvStringGrid(PaginaFormatoTabla, "GridEstFormatoTabla", 7, 2);
    PaginaFormatoTabla->Layout()->addWidget(GridEstFormatoTabla, 1);
    PaginaGrafico = PagerEstadisticasResultado->AddPage("PaginaGrafico", "Chart");
    ChartEstadisticas = new TChart(PaginaGrafico, "ChartEstadisticas");
    PaginaGrafico->Layout()->addWidget(ChartEstadisticas, 1);
    // The chart itself is passed on as Sender because the handler labels the points of the chart
    // that raised the event; the pane is fixed at 0.
    ChartEstadisticas->OnSelectPoint = [this](TChart* chart, int serie, int punto) {
        ChartEstadisticasSelectSerieIndex(chart, 0, serie, punto);
    };
    PaginaResumenGrupos = PagerEstadisticasResultado->AddPage("PaginaResumenGrupos", "Group summary");
    // The same three columns and two rows that CargarResumenGrupos sets at every load. That method
    // also writes ids, icon names and the sign to cells 24 to 29, past the columns shown here.
    GridEstadisticasResumenGrupos = new TAdvStringGrid(PaginaResumenGrupos, "GridEstadisticasResumenGrupos", 3, 2);
    PaginaResumenGrupos->Layout()->addWidget(GridEstadisticasResumenGrupos, 1);

    // The account's chart colours beside the statistics options: numbered
    // rows, each a swatch edited with the colour picker.
    GroupBoxOpColores = Named(new QGroupBox("Chart colours", ajustes), "GroupBoxOpColores");
    auto* colores = new QVBoxLayout(GroupBoxOpColores);
    colores->setContentsMargins(4, 4, 4, 4);
    GridOpColores = new TAdvStringGrid(GroupBoxOpColores, "GridOpColores", 3, 1);
    // There is no heading row, so row 0 is already a colour.
    GridOpColores->SetFixedRows(0);
    // Column 1 is the swatch; column 2 holds the colour, picked there.
    GridOpColores->SetColorPickerColumn(2);
    // No row is highlighted: a highlight would hide the swatch of the row picked.
    GridOpColores->setSelectionMode(QAbstractItemView::NoSelection);
    // Changing the selection mode does not drop what is already selected, hence the separate
    // clearing. The grid still has a current cell.
    GridOpColores->clearSelection();
    // Its three columns whole beside the row scroll bar, whatever the boxes
    // beside it ask for: the filters give way instead.
    const QFontMetrics medidas(GridOpColores->font());
    // The number and the swatch keep the widths the start-up gives them.
    const int anchos[] = {30, 60, medidas.horizontalAdvance("#DDDDDD") + 8};
    for (int c = 0; c < 3; ++c) GridOpColores->SetColWidth(c, anchos[c]);
    // With the bar off, a column that did not fit could not be scrolled to; the minimum width set
    // below is what keeps all three in view.
    GridOpColores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Asks isHidden and not isVisible: a header in a window not shown yet is never visible, and
    // its width would be left out of the sum.
    const int cabecera = GridOpColores->verticalHeader()->isHidden() ? 0 : GridOpColores->verticalHeader()->sizeHint().width();
    // Columns, row header, vertical scroll bar and both frame edges. The bar's width is reserved
    // even while there are few rows. With columns of 30, 60 and 68, no header, a bar of 16 and a
    // frame of 1, that makes 30 + 60 + 68 + 0 + 16 + 2 = 176.
    GridOpColores->setMinimumWidth(anchos[0] + anchos[1] + anchos[2] + cabecera +
                                   GridOpColores->verticalScrollBar()->sizeHint().width() +
                                   2 * GridOpColores->frameWidth());
    // Keeps a long list of colours from making the whole tool bar taller; further rows are
    // scrolled.
    GridOpColores->setMaximumHeight(110);
    colores->addWidget(GridOpColores, 1);
    ButtonOpcionesColoresGuardarConfig =
        new TButton(GroupBoxOpColores, "ButtonOpcionesColoresGuardarConfig", "Save colours");
    colores->addWidget(ButtonOpcionesColoresGuardarConfig);
    ButtonOpcionesColoresGuardarConfig->OnClick = [this](QObject* s) { ButtonOpcionesColoresGuardarConfigClick(s); };
    // A picked colour is in the cell once its editor closes.
    QObject::connect(GridOpColores->itemDelegate(), &QAbstractItemDelegate::closeEditor, GridOpColores,
                     [this] { GridOpColoresColorSelect(GridOpColores->Row()); });
    // Takes the picker's place and pushes it one to the right: with the three boxes at 0 to 2 and
    // the picker at 3, the colours go to 3 and the picker to 4. The picker must already be in the
    // layout, as indexOf would otherwise give -1 and the box would go to the end.
    barra->insertWidget(barra->indexOf(ImageEstadisticasGrafico), GroupBoxOpColores);

    // The account's profile, logging out and the templates.
    ButtonEstEditarPerfil = new TButton(PaginaEstadisticas, "ButtonEstEditarPerfil", "Profile");
    ButtonEstLogout = new TButton(PaginaEstadisticas, "ButtonEstLogout", "Log out");
    ButtonEstadisticasPlantillas = new TButton(PaginaEstadisticas, "ButtonEstadisticasPlantillas", "Templates");
    // This list, not the order of creation, sets the order in which the buttons are added:
    // templates come first.
    for (TButton* b : {ButtonEstadisticasPlantillas, ButtonEstEditarPerfil, ButtonEstLogout})
        PaginaEstadisticas->AddToToolbar(b);
    ButtonEstEditarPerfil->OnClick = [this](QObject* s) { ButtonEstEditarPerfilClick(s); };
    ButtonEstLogout->OnClick = [](QObject* s) {
        // Logging out goes through the global MainForm, not through this object, and a click does
        // nothing while MainForm is null.
        if (MainForm) MainForm->ButtonMenuLogoutClick(s);
    };
    ButtonEstadisticasPlantillas->OnClick = [this](QObject* s) { ButtonEstadisticasPlantillasClick(s); };

    PaginaBusqueda = PagerMenu->AddPage("PaginaBusqueda", "Search");
    PagerBusqueda = new TPager(PaginaBusqueda, "PagerBusqueda");
    PaginaBusqueda->Layout()->addWidget(PagerBusqueda, 1);
    PaginaBusquedaFiltros = PagerBusqueda->AddPage("PaginaBusquedaFiltros", "Filters");
    PaginaBusquedaResultados = PagerBusqueda->AddPage("PaginaBusquedaResultados", "Results");
    // Comes after the search pager and its two pages are made, so that their controls have pages
    // to go on.
    CrearPaginasBusqueda();

    // The search is opened from the operations page, so its button sits in that page's tool bar
    // and not on the search page.
    ButtonMenuBusqueda = new TButton(PaginaOperaciones, "ButtonMenuBusqueda", "Search");
    PaginaOperaciones->AddToToolbar(ButtonMenuBusqueda);
    ButtonMenuBusqueda->OnClick = [this](QObject* s) { ButtonMenuBusquedaClick(s); };
}
