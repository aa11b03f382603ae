// The budgets, objectives and shopping-lists subsystem's part of the main
// window: the filter grids, the budget store, periods, spending and warning,
// and the budgets page; the objectives and the shopping lists join it from
// their own parts.
#pragma once
#include <QtCore/qnamespace.h>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MainFormCore.h"
#include "planning/MainFormObjectives.h"
#include "planning/MainFormShopping.h"
#include "platform/os/DateTime.h"

class QBrush;
class QColor;
class QFont;
class TMainForm;
namespace platform {
class TMonthCalendar;
}

// A budget as the summary and the warning read it (ConsultarPresupuestos),
// so each computation needs no statement of its own to read it again.
using FilaPresupuesto = std::array<std::string, 9>;
inline constexpr int kFilaPresId = 0;
inline constexpr int kFilaPresNombre = 1;
inline constexpr int kFilaPresTipo = 2;
inline constexpr int kFilaPresMaximo = 3;  // the column's text
inline constexpr int kFilaPresFiltroCat = 4;
inline constexpr int kFilaPresFiltroCuentas = 5;
inline constexpr int kFilaPresSeAcumula = 6;
inline constexpr int kFilaPresFechaIniAcumula = 7;
inline constexpr int kFilaPresPorcentaje = 8;  // pres_avisar_porcentaje

// Slots of RegistroPresupuesto (9 to 19 stay empty).
inline constexpr int kPresNombre = 0;
inline constexpr int kPresTipo = 1;
inline constexpr int kPresMaximo = 2;
inline constexpr int kPresAvisar = 3;
inline constexpr int kPresFiltroCat = 4;
inline constexpr int kPresFiltroCuentas = 5;
inline constexpr int kPresAvisarPorcentaje = 6;
inline constexpr int kPresSeAcumula = 7;
inline constexpr int kPresFechaIniAcumula = 8;

class MainFormPlanning : public MainFormObjectives, public MainFormShopping {
public:
    MainFormPlanning();
    platform::TPage* PaginaOpPresupuestos = nullptr;
    platform::TPager* PagerOpPresupuestos = nullptr;
    platform::TPage* PaginaPresupuestosResumen = nullptr;
    platform::TPage* PaginaOpPresupuestosAnadir = nullptr;
    platform::TDateTimePicker* DTOpPresFechaAcumStarts = nullptr;
    platform::TButton* ButtonPresupuestos = nullptr;

    void ActionMenuOpPresExecute(QObject* Sender);

    // Filter texts shown in the small grids of the budget, objective and
    // search pages. tipo "CATEGORIAS" or "CUENTAS"; "" and "TODOS_QZV" show
    // the grid's all-display.
    void MostrarFiltroEnGrid(platform::TLiteQuery* query, const std::string& tipo, const std::string& filtro,
                             platform::TAdvStringGrid* grid);
    void GridPresFiltroCuentasGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                           Qt::Alignment& VAlign);
    void GridPresFiltroCategoriesGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                              Qt::Alignment& VAlign);
    void GridPresFiltroCategoriesGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                              QColor& AFontColor);

    // Budget store.
    // The editor's record is complete and its numbers are plain: a name, a
    // kind 0 to 5, an unsigned decimal amount (decimal comma or point), flags
    // "0" or "1", a whole percentage (or none) and, when carried over, a day.
    bool ValidarDatosPresupuesto(const RegistroPresupuesto& datos);
    // Inserts (id "") or updates a PRESUPUESTOS row; answers its id, or ""
    // when nothing was written (a record that is not valid, a refused
    // statement, a budget gone meanwhile, an error logged "139"). Empty
    // percentage and flags are stored as 100, 0 and 0.
    std::string GuardarPresupuesto(platform::TLiteQuery* query, const std::string& id, const RegistroPresupuesto& datos,
                                   const std::string& idCuenta);
    // Deletes a budget's relation rows of one kind ("CUENTAS", else the
    // categories), each with its queued deletion, all or none; 1 done, 0 not.
    int EliminarFiltrosPresupuesto(platform::TLiteQuery* query, const std::string& tipo,
                                   const std::string& idPresupuesto, const std::string& idCuenta);
    // One relation row per non-empty item of the list, all or none; 1 done, 0 not.
    int GuardarFiltrosPresupuesto(platform::TLiteQuery* query, const std::string& tipo,
                                  const std::string& idPresupuesto, const std::string& lista,
                                  const std::string& idCuenta);
    // Queues and deletes the budget row, both or neither; 1 deleted, 0 not.
    int EliminarPresupuesto(platform::TLiteQuery* query, const std::string& idPresupuesto,
                            const std::string& idCuenta);
    // The budget's category rows hold the category or "-1" (all).
    bool CategoriaEnFiltroPresupuesto(platform::TLiteQuery* query, const std::string& idPresupuesto,
                                      const std::string& idCategoria);
    // Leaves the query open on the account's budgets (every column), those
    // that warn only when asked, by kind and name.
    void ConsultarPresupuestos(platform::TLiteQuery* query, const std::string& idCuenta, bool soloAvisar);
    // The budgets the query of ConsultarPresupuestos holds, read to the end.
    static std::vector<FilaPresupuesto> LeerFilasPresupuestos(platform::TLiteQuery* query);

    // Budget periods and spending.
    // Leaves the query open on one row per movement type of the period's
    // movements that pass both filters: the sum (mov_cantidad) and the type.
    void SumarMovimientos(platform::TLiteQuery* query, platform::TDateTime desde, platform::TDateTime hasta,
                          const std::string& filtroCat, const std::string& filtroCuentas);
    // Expenses minus incomes of the budget's period that holds fecha; 0 for
    // a budget that does not exist.
    double CalcularGastoPresupuesto(platform::TLiteQuery* query, const std::string& idPresupuesto,
                                    platform::TDateTime fecha);
    // The limit of the period that holds fecha with the unspent amounts of
    // the past periods carried over; the plain limit when nothing carries
    // over, 0 for a budget that does not exist. Closes the query.
    double CalcularPresupuestoAcumulado(platform::TLiteQuery* query, const std::string& idPresupuesto,
                                        platform::TDateTime fecha);
    // The same two for a budget already read.
    double GastoPresupuesto(platform::TLiteQuery* query, const FilaPresupuesto& presupuesto,
                            platform::TDateTime fecha);
    double LimitePresupuesto(platform::TLiteQuery* query, const FilaPresupuesto& presupuesto,
                             platform::TDateTime fecha);
    // The account in use's month start day (1 to 31).
    int DiaInicioMesActual() const;

    // Budget warning after a save: true when the increase of the movement
    // editor's amount takes a warned budget covering the category from below
    // its warning percentage to it or beyond.
    bool ComprobarAvisoPresupuesto(platform::TLiteQuery* query, const std::string& idCategoria,
                                   const std::string& idCuenta);

    // Budgets page.
    // Summary: the budgets of the account with their spending at FechaPresupuestos.
    platform::TLabel* LabelOpPresFechaVisual = nullptr;
    platform::TMonthCalendar* MonthCalendarPresupuestos = nullptr;
    platform::TButton* ButtonPresupuestosAnadir = nullptr;
    platform::TButton* ButtonPresupuestosEditar = nullptr;
    // The summary to the spreadsheet file or the printer, then rebuilt.
    platform::TButton* ButtonPresResumenConvertir = nullptr;
    platform::TButton* ButtonPresResumenImprimir = nullptr;
    void ButtonPresResumenConvertirClick(QObject* Sender);
    void ButtonPresResumenImprimirClick(QObject* Sender);
    platform::TAdvStringGrid* GridOpMenuPresupuestosResumen = nullptr;
    // The pictures of the six kinds of period, by pres_tipo.
    platform::TImageList* ImageListIconosPresupuestos = nullptr;
    // Hidden columns of the summary's budget rows.
    static constexpr int kColPresId = 25;
    static constexpr int kColPresTipo = 26;
    static constexpr int kColPresMaximo = 27;
    static constexpr int kColPresSeAcumula = 28;
    // The progress bar's value: the whole percentage spent, "" when the
    // limit is 0 and no percentage exists.
    static constexpr int kColPresProgreso = 29;

    // Editor of one budget.
    platform::TEdit* EditOpPresupuestoNombre = nullptr;
    platform::TComboBox* CBOpPresupuestoTipoPres = nullptr;
    platform::TEdit* EditOpPresupuestoCantidad = nullptr;
    platform::TLabel* LabelOpPresupuestoMoneda = nullptr;
    platform::TButton* ButtonPresCalculadora = nullptr;
    platform::TCheckBox* CBOpPresupuestoAdvertir = nullptr;
    platform::TEdit* EditOpPresupuestosLimite = nullptr;
    platform::TLabel* Label48 = nullptr;
    platform::TCheckBox* CBOpPresupuestoAcumula = nullptr;
    platform::TLabel* Label92 = nullptr;
    platform::TAdvStringGrid* GridPresFiltroCategories = nullptr;
    platform::TButton* ButtonOpPresFiltroCategorias = nullptr;
    platform::TAdvStringGrid* GridPresFiltroCuentas = nullptr;
    platform::TButton* ButtonOpPresFiltroCuentas = nullptr;
    platform::TButton* ButtonOpPresupuestosValidar = nullptr;
    platform::TButton* ButtonOpPresupuestosEliminar = nullptr;
    platform::TButton* ButtonOpPresupuestoAtras = nullptr;
    // The id of the budget in the editor; "" for a new one.
    platform::TLabel* LabelMenuPresupuestosAnadirIdSel = nullptr;

    void ButtonPresupuestosClick(QObject* Sender);
    void CargarResumenPresupuestos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid,
                                   const std::string& idCuenta);
    void MostrarFechaPresupuestos();
    void MonthCalendarPresupuestosClick(QObject* Sender);
    void ButtonPresupuestosAnadirClick(QObject* Sender);
    void PrepararFormPresupuesto();
    void ButtonPresupuestosEditarClick(QObject* Sender);
    void ButtonOpPresupuestosValidarClick(QObject* Sender);
    void ButtonOpPresupuestosEliminarClick(QObject* Sender);
    void ButtonOpPresFiltroCategoriasClick(QObject* Sender);
    void ButtonOpPresFiltroCuentasClick(QObject* Sender);
    void ButtonPresCalculadoraClick(QObject* Sender);
    void ButtonOpPresupuestoAtrasClick(QObject* Sender);
    void CBOpPresupuestoAdvertirClick(QObject* Sender);
    void CBOpPresupuestoAcumulaClick(QObject* Sender);
    void CBOpPresupuestoTipoPresKeyPress(QObject* Sender, char32_t& Key);
    void GridOpMenuPresupuestosResumenClick(QObject* Sender);
    void GridOpMenuPresupuestosResumenDblClick(QObject* Sender);
    void GridOpMenuPresupuestosResumenGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                                   Qt::Alignment& VAlign);

protected:
    void CrearPaginasPlanificacion();
    // The form design of the budgets summary and editor.
    void CrearPaginaResumenPresupuestos(platform::TPage* pagina);
    void CrearPaginaEditorPresupuesto(platform::TPage* pagina);

private:
    // The whole window, for the members other subsystems declare.
    TMainForm* VentanaPrincipal();
    // Expenses minus incomes of the rows SumarMovimientos left open.
    static double NetoMovimientos(platform::TLiteQuery* query);
    // Expenses minus incomes of a period under a budget's filters. On the
    // window's own query a net already asked is kept while no row of the
    // file has changed since (by this connection or any other): a repeat
    // visit of the budgets page asks the file nothing it already knows.
    double NetoPeriodo(platform::TLiteQuery* query, platform::TDateTime desde, platform::TDateTime hasta,
                       const std::string& filtroCat, const std::string& filtroCuentas);
    std::unordered_map<std::string, double> netosGuardados_;
    std::string selloNetos_;
    // Shows the filter dialog for one of the editor's filters and stores its answer.
    void EditarFiltroPresupuesto(const std::string& modo, const std::string& tipo, std::string& filtro,
                                 platform::TAdvStringGrid* grid);
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosPlanificacion();
