// The reports subsystem's part of the main window: the statistics page, the
// search page and the chart colours. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "core/MainFormCore.h"
#include "platform/os/DateTime.h"

class MainFormReports : public virtual MainFormCore {
public:
    MainFormReports();
    platform::TCheckBox* CBEstGastos = nullptr;
    platform::TCheckBox* CBEstIngresos = nullptr;
    platform::TCheckBox* CBEstDiferencia = nullptr;
    platform::TCheckBox* CBEstAgrGrupo = nullptr;
    platform::TCheckBox* CBEstIncluirTrans = nullptr;
    platform::TCheckBox* CBEstAgrFormaDePago = nullptr;
    platform::TCheckBox* CBEstAgrCategoria = nullptr;
    platform::TComboBox* CBEstAgruparTipo = nullptr;
    // Range of the statistics.
    platform::TDateTimePicker* DTEstFiltrIni = nullptr;
    platform::TDateTimePicker* DTEstFiltrFin = nullptr;
    platform::TImagePicker* ImageEstadisticasGrafico = nullptr;
    platform::TImageList* ImageListTiposGrafico = nullptr;
    platform::TAdvStringGrid* GridOpColores = nullptr;
    platform::TPager* PagerEstadisticasResultado = nullptr;
    platform::TPage* PaginaEstSinDatos = nullptr;
    platform::TPage* PaginaEstTabla = nullptr;
    platform::TAdvStringGrid* GridEstFormatoTabla = nullptr;
    // The search page inside the operations pager.
    platform::TPage* PaginaBusqueda = nullptr;
    platform::TPager* PagerBusqueda = nullptr;
    platform::TPage* PaginaBusquedaFiltros = nullptr;
    platform::TDateTimePicker* DTPicketOpBuscarFechaIni = nullptr;
    platform::TDateTimePicker* DTPicketOpBuscarFechaFin = nullptr;
    platform::TButton* ButtonMenuBusqueda = nullptr;

    void CalcularEstadisticas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void ButtonMenuBusquedaClick(QObject* Sender);
    void CrearColoresGraficoPorDefecto(platform::TLiteQuery* query, const std::string& idCuenta);
    void CargarColoresGrafico(platform::TLiteQuery* query, platform::TAdvStringGrid* grid,
                              const std::string& idCuenta);
    void AplicarColoresGrafico(platform::TAdvStringGrid* grid);
    void MostrarFiltrosEstadisticas();
    void LimpiarFiltrosBusqueda();
    void GuardarIntervaloAuto(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& tipo,
                              platform::TDateTime desde, platform::TDateTime hasta);
    void ButtonEstEditarPerfilClick(QObject* Sender);
    void ButtonOpCatsImprimirGridClick(QObject* Sender);
    void ButtonOpCatsConvertirGridClick(QObject* Sender);
    void GridMenuCategoriesGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap);

    void ActionMenuOpBuscarExecute(QObject* Sender);

    // Point selection of a chart (the statistics chart, the quick month
    // chart): every series with a point at PointIndex gets its value label
    // there, on the chart that raised the event (Sender, a TChart).
    void ChartEstadisticasSelectSerieIndex(QObject* Sender, int Pane, int Serie, int PointIndex);

protected:
    void CrearPaginasInformes();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosInformes();
