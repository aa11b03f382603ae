// The savings objectives' part of the main window: the objective store with
// its filter link rows, the progress figures of the summary and the
// objectives page with its editor.
#pragma once
#include <QtCore/qnamespace.h>
#include <array>
#include <string>
#include <vector>

#include "core/MainFormCore.h"
#include "platform/os/DateTime.h"

class QBrush;
class QColor;
class QFont;
class TMainForm;

// Slots of RegistroObjetivo (8 to 19 stay empty).
inline constexpr int kObjNombre = 0;
inline constexpr int kObjCantidad = 1;  // as typed, decimal comma or point
inline constexpr int kObjFechaIni = 2;  // day texts
inline constexpr int kObjFechaFin = 3;
inline constexpr int kObjFiltroCat = 4;  // "" = every category
inline constexpr int kObjFiltroCuentas = 5;
inline constexpr int kObjAvisar = 6;
inline constexpr int kObjAvisarPorcentaje = 7;

// An objective as the summary reads it (ConsultarObjetivos), so its sums
// need no statement to read it again.
using FilaObjetivo = std::array<std::string, 7>;
inline constexpr int kFilaObjId = 0;
inline constexpr int kFilaObjNombre = 1;
inline constexpr int kFilaObjFechaIni = 2;
inline constexpr int kFilaObjFechaFin = 3;
inline constexpr int kFilaObjCantidad = 4;  // the column's text
inline constexpr int kFilaObjFiltroCat = 5;
inline constexpr int kFilaObjFiltroCuentas = 6;

// The figures of one objective: the whole days between its dates, and the
// saving it needs a month (none over 0 days).
struct CifrasObjetivo {
    int dias = 0;
    bool hayMensual = false;
    double mensual = 0;
};
CifrasObjetivo CalcularCifrasObjetivo(double objetivo, platform::TDateTime inicio, platform::TDateTime fin);

class MainFormObjectives : public virtual MainFormCore {
public:
    platform::TButton* ButtonOperacionesObjetivos = nullptr;
    platform::TPage* PaginaObjetivos = nullptr;
    platform::TPager* PagerObjetivos = nullptr;
    platform::TPage* PaginaObjetivosResumen = nullptr;
    platform::TPage* PaginaObjetivosAnadirEditar = nullptr;

    // Store.
    // Name, amount and both days given; the amount an unsigned decimal
    // (comma or point), the days real days, the flag and percentage plain.
    bool ValidarObjetivo(const RegistroObjetivo& datos);
    // Inserts (id "") or updates an OBJETIVOS row; answers its id, or ""
    // when nothing was written (a record that is not valid, a refused
    // statement, an objective gone meanwhile).
    std::string GuardarObjetivo(platform::TLiteQuery* query, const std::string& id, const RegistroObjetivo& datos,
                                const std::string& idCuenta);
    // Queues and deletes the link rows of one kind ("CUENTAS", else the
    // categories) of an objective, all or none; 1 done, 0 not.
    int EliminarFiltrosObjetivo(platform::TLiteQuery* query, const std::string& tipo, const std::string& idObjetivo,
                                const std::string& idCuenta);
    // One link row per non-empty id of the list, all or none; 1 done, 0 not.
    int GuardarFiltrosObjetivo(platform::TLiteQuery* query, const std::string& tipo, const std::string& idObjetivo,
                               const std::string& lista, const std::string& idCuenta);
    // Queues and deletes the objective row, both or neither; 1 deleted, 0 not.
    int EliminarObjetivo(platform::TLiteQuery* query, const std::string& idObjetivo, const std::string& idCuenta);

    // Progress.
    // Leaves the query open on the account's objectives, latest end first.
    void ConsultarObjetivos(platform::TLiteQuery* query, const std::string& idCuenta, bool soloAvisar);
    static std::vector<FilaObjetivo> LeerFilasObjetivos(platform::TLiteQuery* query);
    // Leaves the query open on one row per movement type of the period's
    // movements that pass both filters: the sum and the type.
    void SumarMovimientosPeriodo(platform::TLiteQuery* query, const std::string& filtroCat, platform::TDateTime desde,
                                 platform::TDateTime hasta, const std::string& filtroCuentas, bool conTransferencias);
    void CargarObjetivos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& idCuenta);
    void MostrarAhorroMensualNecesario();
    void GridObjetivosResumenGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                          QColor& AFontColor);
    void GridObjetivosResumenGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                          Qt::Alignment& VAlign);
    // Hidden columns of the summary's rows: the id and the figures as plain
    // numbers (the monthly need "" when there is none).
    static constexpr int kColObjId = 25;
    static constexpr int kColObjObjetivo = 27;
    static constexpr int kColObjNeto = 28;
    static constexpr int kColObjNetoMes = 29;
    static constexpr int kColObjMensual = 30;

    // Summary page.
    platform::TLabel* LabelObjetivosTitulo = nullptr;
    platform::TAdvStringGrid* GridObjetivosResumen = nullptr;
    platform::TButton* BotonObjetivosAnadir = nullptr;
    platform::TButton* BotonObjetivosEditar = nullptr;

    // Editor of one objective.
    platform::TEdit* EditOpObjNombre = nullptr;
    platform::TEdit* EditOpObjCantidad = nullptr;
    platform::TLabel* LabelOpObjMoneda = nullptr;
    platform::TButton* BotonOpObjCalculadora = nullptr;
    platform::TDateTimePicker* DTOpObjAnadirFechaIni = nullptr;
    platform::TDateTimePicker* DTOpObjAnadirFechaFin = nullptr;
    platform::TButton* ButtonObjAnadirFiltroCats = nullptr;
    platform::TAdvStringGrid* GridObjFiltroCats = nullptr;
    platform::TButton* ButtonObjAnadirFiltroCue = nullptr;
    platform::TAdvStringGrid* GridObjFiltroCue = nullptr;
    // The id of the objective in the editor; "" for a new one.
    platform::TLabel* LabelOpObjAnadirIdSel = nullptr;
    platform::TLabel* LabelOpObjetivosAnadirInfo = nullptr;
    platform::TButton* ButtonOpObjAnadirBorrar = nullptr;
    platform::TButton* ButtonOpObjAnadirValidar = nullptr;
    platform::TButton* ButtonOpObjAnadirVolver = nullptr;
    // The editor's filters: a comma list of ids, "" for all.
    std::string FiltroCatObjetivos;
    std::string FiltroCuentasObjetivos;

    void ButtonOperacionesObjetivosClick(QObject* Sender);
    void BotonObjetivosAnadirClick(QObject* Sender);
    void BotonObjetivosEditarClick(QObject* Sender);
    void GridObjetivosResumenDblClick(QObject* Sender);
    void GridObjetivosResumenClick(QObject* Sender);
    void LimpiarEditorObjetivo();
    void ButtonOpObjAnadirVolverClick(QObject* Sender);
    void ButtonOpObjAnadirValidarClick(QObject* Sender);
    void ButtonOpObjAnadirBorrarClick(QObject* Sender);
    void ButtonObjAnadirFiltroCatsClick(QObject* Sender);
    void ButtonObjAnadirFiltroCueClick(QObject* Sender);
    void BotonOpObjCalculadoraClick(QObject* Sender);
    void EditOpObjCantidadKeyUp(QObject* Sender);
    void DTOpObjAnadirFechaIniCloseUp(QObject* Sender);
    void DTOpObjAnadirFechaIniKeyUp(QObject* Sender);
    void GridObjFiltroCatsGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                       QColor& AFontColor);

protected:
    // The page inside the operations pager and its ribbon button.
    void CrearPaginasObjetivos();
    void CrearPaginaResumenObjetivos(platform::TPage* pagina);
    void CrearPaginaEditorObjetivo(platform::TPage* pagina);

private:
    TMainForm* Ventana();
    // Incomes minus expenses of the rows SumarMovimientosPeriodo left open.
    static double NetoAhorrado(platform::TLiteQuery* query);
    // Shows the filter dialog for one of the editor's filters and keeps its answer.
    void EditarFiltroObjetivo(const std::string& modo, const std::string& tipo, std::string& filtro,
                              platform::TAdvStringGrid* grid);
};
