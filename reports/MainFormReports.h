// The reports subsystem's part of the main window: the statistics page (its
// options, table, chart and group summary), the search page and the chart
// colours. Bodies not yet written stay empty.
#pragma once
#include <QtCore/qnamespace.h>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/MainFormCore.h"
#include "platform/os/DateTime.h"
#include "reports/StatisticsTable.h"

class QBrush;
class QColor;
class QFont;
class QGroupBox;
struct FilaFijaEst;
struct LecturaEst;
namespace platform {
struct ReportExtras;
}

// What one statistics computation reads of the page, each box as it counts:
// the group box only with the category box, merging by name only while its
// box is checked and shown.
// Income and expenses by group id.
using SumasPorGrupo = std::unordered_map<std::string, std::pair<double, double>>;

struct OpcionesEst {
    int periodo = PeriodoMes;
    platform::TDateTime desde = 0, hasta = 0;
    bool gastos = true, ingresos = true, diferencia = true;
    bool totales = false, saldos = false, vacios = false, transferencias = true;
    bool categoria = false, grupo = false, formaPago = false, porNombre = false;
    std::string filtroCat, filtroCuentas;
};

class MainFormReports : public virtual MainFormCore {
public:
    MainFormReports();
    // The statistics tool bar.
    QGroupBox* GroupBoxEstMostrar = nullptr;
    QGroupBox* GroupBoxEstAgrupar = nullptr;
    QGroupBox* GroupBoxEstFiltros = nullptr;
    platform::TCheckBox* CBEstGastos = nullptr;
    platform::TCheckBox* CBEstIngresos = nullptr;
    platform::TCheckBox* CBEstDiferencia = nullptr;
    platform::TCheckBox* CBEstVacios = nullptr;
    platform::TCheckBox* CBEstTotales = nullptr;
    platform::TCheckBox* CBEstSaldos = nullptr;
    platform::TCheckBox* CBEstIncluirTrans = nullptr;
    platform::TCheckBox* CBEstAgrCategoria = nullptr;
    platform::TCheckBox* CBEstAgrGrupo = nullptr;
    platform::TCheckBox* CBEstAgrFormaDePago = nullptr;
    platform::TCheckBox* CBEstAgruparNombre = nullptr;
    platform::TComboBox* CBEstAgruparTipo = nullptr;
    // Range of the statistics.
    platform::TDateTimePicker* DTEstFiltrIni = nullptr;
    platform::TDateTimePicker* DTEstFiltrFin = nullptr;
    platform::TButton* ButtonEstFiltroCat = nullptr;
    platform::TLabel* LabelEstCaptionFiltrCat = nullptr;
    platform::TButton* ButtonEstFiltroCuentas = nullptr;
    platform::TLabel* LabelEstCaptionFiltrCuentas = nullptr;
    platform::TImagePicker* ImageEstadisticasGrafico = nullptr;
    platform::TImageList* ImageListTiposGrafico = nullptr;
    platform::TAdvStringGrid* GridOpColores = nullptr;
    // The results: no data, the table, the chart and the group summary.
    platform::TPager* PagerEstadisticasResultado = nullptr;
    platform::TPage* PaginaEstSinDatos = nullptr;
    platform::TLabel* LabelEstSinDatosInfo = nullptr;
    platform::TPage* PaginaFormatoTabla = nullptr;
    platform::TAdvStringGrid* GridEstFormatoTabla = nullptr;
    platform::TPage* PaginaGrafico = nullptr;
    platform::TChart* ChartEstadisticas = nullptr;
    platform::TPage* PaginaResumenGrupos = nullptr;
    platform::TAdvStringGrid* GridEstadisticasResumenGrupos = nullptr;
    // The search page inside the operations pager.
    platform::TPage* PaginaBusqueda = nullptr;
    platform::TPager* PagerBusqueda = nullptr;
    platform::TPage* PaginaBusquedaFiltros = nullptr;
    platform::TDateTimePicker* DTPicketOpBuscarFechaIni = nullptr;
    platform::TDateTimePicker* DTPicketOpBuscarFechaFin = nullptr;
    platform::TButton* ButtonMenuBusqueda = nullptr;
    platform::TPage* PaginaBusquedaResultados = nullptr;
    platform::TEdit* EditBuscarFiltrCantMinima = nullptr;
    platform::TEdit* EditBuscarFiltrCantMaxima = nullptr;
    platform::TEdit* EditBuscarFiltroNombreContiene = nullptr;
    platform::TEdit* EditBuscarFiltroNotasContiene = nullptr;
    platform::TComboBox* CBBuscarFiltroTipo = nullptr;
    platform::TComboBox* CBBuscarFiltroTieneFoto = nullptr;
    platform::TAdvStringGrid* GridBuscarFiltrCats = nullptr;
    platform::TButton* ButtonBuscarFiltroCategorias = nullptr;
    platform::TButton* ButtonBuscarRealizarBusqueda = nullptr;
    platform::TButton* ButtonOpBuscarPlantilla = nullptr;
    platform::TButton* ButtonOpBuscarLimpiar = nullptr;
    // Results: one row per movement (a fuel row under vehicle ones) and four
    // total rows; hidden cells as in the movement list.
    platform::TAdvStringGrid* GridOpBuscarResultadosGrid = nullptr;
    platform::TButton* ButtonOpBuscarResultadosVolver = nullptr;
    platform::TButton* ButtonBuscarResultadosImprimir = nullptr;
    platform::TButton* ButtonBuscarResultadosConvExcel = nullptr;

    // The title of the statistics table for its export and printout: the
    // title word, a carriage return and the range.
    std::string TituloEstadisticas;

    // The statistics: the computation and the chart. The computation writes
    // the table once with its sums and leaves out the rows no sum reached
    // unless empty rows are asked for (then every block holds every key).
    // The chart is drawn from the data rows, reading each row's plain sum in
    // ColEst::CantidadSimple.
    void CalcularEstadisticas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void DibujarGraficoEstadisticas(platform::TAdvStringGrid* grid, platform::TChart* chart, int primeraFila);
    // The chart-type key of a picture of ImageEstadisticasGrafico: "GRAPH_LINEAS",
    // "GRAPH_BARRAS", "GRAPH_QUESO", "GRAPH_AREA"; empty for any other.
    std::string NombreTipoGrafico(int indice);
    // The most points any series of the chart holds (0 without series).
    int MaxPuntosSeries(platform::TChart* chart);
    // Income minus expenses as a third series, when the options ask for it
    // and the chart holds exactly the two.
    void AnadirSerieDiferencia(platform::TChart* chart);
    // The account's chart colours (0x00BBGGRR); series i takes entry i.
    static constexpr int kMaxColoresGrafico = 500;
    std::array<int, kMaxColoresGrafico> ColoresGrafico{};
    // The options as the computation reads them, and the row below the header.
    OpcionesEst LeerOpcionesEstadisticas() const;
    static int PrimeraFilaEstadisticas(const OpcionesEst& o);

    // Options, ranges and filters.
    void ImageEstadisticasGraficoChange(QObject* Sender);
    void CBEstAgruparTipoChange(QObject* Sender);
    void CBEstAgrGrupoClick(QObject* Sender);
    void CBEstAgrFormaDePagoClick(QObject* Sender);
    void CBEstAgrCategoriaClick(QObject* Sender);
    void CBEstGastosClick(QObject* Sender);
    void CBEstDiferenciaClick(QObject* Sender);
    void CBEstVaciosClick(QObject* Sender);
    void DTEstFiltrIniCloseUp(QObject* Sender);
    void DTEstFiltrIniKeyUp(QObject* Sender);
    void ButtonEstFiltroCatClick(QObject* Sender);
    void ButtonEstFiltroCuentasClick(QObject* Sender);
    void VisibilidadOpcionesEstadisticas();
    void MostrarFiltrosEstadisticas();

    // The group summary.
    void CargarResumenGrupos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    // The same from sums already read by the direct group of their category
    // (LecturaEst::porGrupo), the statistics computation's own.
    void CargarResumenGrupos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const SumasPorGrupo* sumas);
    void GridEstadisticasResumenGruposGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                                   Qt::Alignment& VAlign);
    void GridEstadisticasResumenGruposGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                                   QColor& AFontColor);

    // Cell behaviour of the statistics table and the shared word wrap.
    void GridEstFormatoTablaClick(QObject* Sender);
    void GridEstFormatoTablaGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                         QColor& AFontColor);
    void GridEstFormatoTablaGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                         Qt::Alignment& VAlign);
    void GridMenuCategoriesGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap);

    void ButtonMenuBusquedaClick(QObject* Sender);
    void CrearColoresGraficoPorDefecto(platform::TLiteQuery* query, const std::string& idCuenta);
    void CargarColoresGrafico(platform::TLiteQuery* query, platform::TAdvStringGrid* grid,
                              const std::string& idCuenta);
    void AplicarColoresGrafico(platform::TAdvStringGrid* grid);
    // The colour grid's place with its heading and save button.
    QGroupBox* GroupBoxOpColores = nullptr;
    platform::TButton* ButtonOpcionesColoresGuardarConfig = nullptr;
    void ButtonOpcionesColoresGuardarConfigClick(QObject* Sender);
    // After a colour is picked in `fila`: its swatch, and one empty numbered
    // row kept below the colours.
    void GridOpColoresColorSelect(int fila);
    // The statistics page's profile, logout and templates buttons.
    platform::TButton* ButtonEstEditarPerfil = nullptr;
    platform::TButton* ButtonEstLogout = nullptr;
    platform::TButton* ButtonEstadisticasPlantillas = nullptr;
    void ButtonEstadisticasPlantillasClick(QObject* Sender);
    // The page's options as a "WIN_ESTADISTICAS" template text, and a stored
    // template's text applied (false when it holds too few fields or stops
    // at a field that is not a number).
    std::string ComponerPlantillaEstadisticas();
    bool AplicarPlantillaEstadisticas(const std::string& datos);
    void LimpiarFiltrosBusqueda();
    void ButtonBuscarFiltroCategoriasClick(QObject* Sender);
    void ButtonBuscarRealizarBusquedaClick(QObject* Sender);
    void ButtonBuscarResultadosImprimirClick(QObject* Sender);
    void ButtonBuscarResultadosConvExcelClick(QObject* Sender);
    void ButtonOpBuscarResultadosVolverClick(QObject* Sender);
    void ButtonOpBuscarPlantillaClick(QObject* Sender);
    void ButtonOpBuscarLimpiarClick(QObject* Sender);
    void GridOpBuscarResultadosGridDblClick(QObject* Sender);
    void GridOpBuscarResultadosGridClick(QObject* Sender);
    void GridOpBuscarResultadosGridGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                                Qt::Alignment& VAlign);
    void GridOpBuscarResultadosGridGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                                QColor& AFontColor);
    void GridOpBuscarResultadosGridGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap);

    void GuardarIntervaloAuto(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& tipo,
                              platform::TDateTime desde, platform::TDateTime hasta);
    void ButtonEstEditarPerfilClick(QObject* Sender);
    void ButtonOpCatsImprimirGridClick(QObject* Sender);
    void ButtonOpCatsConvertirGridClick(QObject* Sender);

    void ActionMenuOpBuscarExecute(QObject* Sender);

    // Reports of the summary grids: a title row with the program's logo and
    // a heading by the report kind ("ESTADISTICAS", "GASTOS_INGRESOS",
    // "DEUDAS", "CUPONES", "PRESUPUESTOS", "LISTA_COMPRAS_ITEMS",
    // "RESUMEN_GRUPOS", "BUSQUEDAS", "CATEGORIES", "FORMAS_DE_PAGO") above
    // the grid, written to Temp/temp.xlsx and opened ("CONVERTIR") or
    // printed after the printer setup ("IMPRIMIR"). The grid itself is left
    // as it was; callers rebuild it all the same, so a report shows the data
    // of its moment.
    platform::TImage* ImageLogo = nullptr;
    void ConvertirOImprimirGrid(const std::string& modo, platform::TAdvStringGrid* grid, bool conTitulo,
                                const std::string& tipo);
    // The title rows and the logo of a report of the kind over the grid.
    platform::ReportExtras TituloInforme(platform::TAdvStringGrid* grid, const std::string& tipo);
    // Gives a workbook export the account's amounts as numbers and its days
    // as dates (the grid and the printout keep their texts).
    void CeldasConValor(platform::ReportExtras& extras, platform::TAdvStringGrid* grid, const std::string& tipo);
    // The report buttons of the statistics page and of the movement list
    // (the list's page places its two).
    platform::TButton* ButtonEstFormatoTablaExcel = nullptr;
    platform::TButton* ButtonEstadisticasTablaImprimir = nullptr;
    platform::TButton* ButtonEstResGruposExcel = nullptr;
    platform::TButton* ButtonEstResGruposImprimir = nullptr;
    platform::TButton* ButtonGastIngrResumenConvExcel = nullptr;
    platform::TButton* ButtonGastIngrResumenImprimir = nullptr;
    // The debt summary's two, put on its page once the pages are made.
    platform::TButton* ButtonDeudasResumeExcel = nullptr;
    platform::TButton* ButtonDeudasResumirImprimir = nullptr;
    void ButtonEstFormatoTablaExcelClick(QObject* Sender);
    void ButtonEstadisticasTablaImprimirClick(QObject* Sender);
    void ButtonEstResGruposExcelClick(QObject* Sender);
    void ButtonEstResGruposImprimirClick(QObject* Sender);
    void ButtonGastIngrResumenConvExcelClick(QObject* Sender);
    void ButtonGastIngrResumenImprimirClick(QObject* Sender);
    void ButtonDeudasResumeExcelClick(QObject* Sender);
    void ButtonDeudasResumirImprimirClick(QObject* Sender);
    // The statistics chart outside the window: printed on one page, saved
    // as a picture and opened, or put under the table in the spreadsheet.
    platform::TButton* ButtonEstadisticasImprimir = nullptr;
    platform::TButton* ButtonEstaditicasSaveImage = nullptr;
    platform::TButton* ButtonEstCrearExcelConGrafico = nullptr;
    void ButtonEstadisticasImprimirClick(QObject* Sender);
    void ButtonEstaditicasSaveImageClick(QObject* Sender);
    void ButtonEstCrearExcelConGraficoClick(QObject* Sender);

    // Point selection of a chart (the statistics chart, the quick month
    // chart): every series with a point at PointIndex gets its value label
    // there, on the chart that raised the event (Sender, a TChart).
    void ChartEstadisticasSelectSerieIndex(QObject* Sender, int Pane, int Serie, int PointIndex);

protected:
    void CrearPaginasInformes();
    // The search's filter and results pages.
    void CrearPaginasBusqueda();
    // The total and balance rows the options ask for; sets TituloEstadisticas.
    // The totals are those of the grouped statement's answer `lectura`.
    std::vector<FilaFijaEst> FilasFijasEstadisticas(platform::TLiteQuery* query, const OpcionesEst& o,
                                                    const LecturaEst& lectura);
    // Runs the grouped statement and reads it; false when it does not open.
    bool LeerEstadisticas(platform::TLiteQuery* query, const OpcionesEst& o, LecturaEst& lectura);
    // The category and account conditions of the options on the movements.
    std::string FiltrosEstadisticas(const std::string& filtroCat, const std::string& filtroCuentas);
    // Binds the statistics page's handlers.
    void EnlazarEstadisticas();
    // The logo and the statistics page's report buttons, bound.
    void CrearBotonesInformes();
    // The print settings each summary grid keeps.
    void AjustarImpresionGrids();
    // The debt summary's report buttons, above its grid.
    void CrearBotonesDeudas();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosInformes();

// The word-wrap rule of the summary grids: a cell of one of the grid's text
// columns wraps when its text is longer than 25 characters.
bool TextoLargoEnColumna(const platform::TAdvStringGrid* grid, int col, int row, std::initializer_list<int> columnas);
