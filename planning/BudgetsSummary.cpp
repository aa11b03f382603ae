// The budgets summary: every budget of the account in use with what it has
// spent in its period at the chosen date, its limit, a bar of the percentage
// spent and the row coloured by it; the month calendar that picks the date.
// Shown again with nothing changed, the summary keeps what it built.
#include <QColor>
#include <QPalette>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/MovementListGrid.h"
#include "planning/BudgetPeriods.h"
#include "planning/BudgetPictures.h"
#include "planning/MainFormPlanning.h"
#include "planning/PlanningStore.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/db/DataStamp.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridContentTag.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// The platform colours clGreen, clBlue and clRed.
const QColor kVerde(0, 0x80, 0);
const QColor kAzul(0, 0, 0xFF);
const QColor kRojo(0xFF, 0, 0);

constexpr int kAnchoNombre = 210;
constexpr int kAnchoBarra = 150;
constexpr int kAnchoImporte = 200;
constexpr int kAltoBarra = 24;

// The summary's question: the account, the date, what a period and a sum
// are made of, how amounts and colours show, and a stamp of the rows. ""
// when the stamp cannot be read: then nothing is kept.
std::string PreguntaResumen(TLiteQuery* query, TMainForm* v, TAdvStringGrid* grid, const std::string& idCuenta) {
    if (!v) return "";
    const bool transferencias = !v->CBEstIncluirTrans || v->CBEstIncluirTrans->Checked();
    return StampedQuestion(query->Connection,
                           {idCuenta, FechaSQL("IGUAL", v->FechaPresupuestos), std::to_string(v->DiaInicioMesActual()),
                            transferencias ? "1" : "0", v->NumDecimales, v->SimboloDivisa, Traducir("GENERAL_Tipo"),
                            grid->palette().color(QPalette::Text).name().toStdString()});
}

}  // namespace

void MainFormPlanning::ButtonPresupuestosClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaOpPresupuestos);
        PagerOpPresupuestos->SetActivePage(PaginaPresupuestosResumen);
        CargarResumenPresupuestos(LiteQuery1, GridOpMenuPresupuestosResumen, IdCuentaActual);
    } catch (const std::exception& e) {
        GuardarError("131", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormPlanning::CargarResumenPresupuestos(TLiteQuery* query, TAdvStringGrid* grid,
                                                 const std::string& idCuenta) {
    int parte = 0;
    try {
        MostrarFechaPresupuestos();
        // The same summary on the same rows, with the grid untouched since,
        // is kept: no budget is read or summed again.
        const std::string pregunta = PreguntaResumen(query, VentanaPrincipal(), grid, idCuenta);
        if (!pregunta.empty() && GridContentTag(grid) == pregunta) {
            GridOpMenuPresupuestosResumenClick(grid);
            return;
        }
        grid->SplitAllCells();
        grid->SetRowCount(0);
        grid->SetColCount(4);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        grid->SetCell(0, 0, Traducir("GENERAL_Tipo"));
        grid->SetCell(1, 0, Traducir("GENERAL_Nombre"));
        grid->SetCell(2, 0, "%");
        grid->SetCell(3, 0, Traducir("GENERAL_Cantidad"));
        // Narrower than 250 each, so the four columns fit beside the calendar.
        grid->SetColWidth(0, 50);
        grid->SetColWidth(1, kAnchoNombre);
        grid->SetColWidth(2, kAnchoBarra + 20);
        grid->SetColWidth(3, kAnchoImporte);
        grid->SetRowHeight(0, 30);

        ConsultarPresupuestos(query, idCuenta, false);
        parte = 1;
        // Every budget first: the sums run on the same query.
        const std::vector<FilaPresupuesto> presupuestos = LeerFilasPresupuestos(query);
        if (presupuestos.empty()) {
            grid->SetCell(0, 0, Traducir("PRESUPUESTOS_no_hay"));
            grid->MergeCells(0, 0, 4, 2);
            CerrarConsulta(query);
            return;
        }
        parte = 2;
        grid->SetRowCount(1 + static_cast<int>(presupuestos.size()));
        for (size_t i = 0; i < presupuestos.size(); ++i) {
            const FilaPresupuesto& p = presupuestos[i];
            const int fila = 1 + static_cast<int>(i);
            grid->SetCell(kColPresId, fila, p[kFilaPresId]);
            grid->SetCell(kColPresTipo, fila, p[kFilaPresTipo]);
            grid->SetCell(kColPresMaximo, fila, p[kFilaPresMaximo]);
            grid->SetCell(kColPresSeAcumula, fila, p[kFilaPresSeAcumula]);
            grid->SetCell(1, fila, p[kFilaPresNombre]);
        }

        const int decimales = DecimalesCuenta(NumDecimales);
        for (size_t i = 0; i < presupuestos.size(); ++i) {
            const FilaPresupuesto& p = presupuestos[i];
            const int fila = 1 + static_cast<int>(i);
            grid->SetRowHeight(fila, 42);
            const std::string& tipo = p[kFilaPresTipo];
            if (tipo.size() == 1 && tipo[0] >= '0' && tipo[0] <= '5')
                grid->SetCellPicture(0, fila, ImageListIconosPresupuestos->Picture(tipo[0] - '0'));
            parte = 3;
            const double gastado = GastoPresupuesto(query, p, FechaPresupuestos);
            parte = 4;
            const std::string maximo = grid->Cell(kColPresMaximo, fila);
            double limite = maximo.empty() ? 0 : TextoADouble(maximo);
            if (grid->Cell(kColPresSeAcumula, fila) == "1") limite = LimitePresupuesto(query, p, FechaPresupuestos);
            parte = 5;
            grid->SetCell(3, fila,
                          NumeroConMiles(gastado, decimales) + " / " + NumeroConMiles(limite, decimales) + " " +
                              SimboloDivisa);
            // A limit of 0 has no percentage: the bar shows "-" and the row
            // keeps the grid's own colour.
            QColor color = grid->palette().color(QPalette::Text);
            std::string progreso;
            if (UnidadesImporte(limite, decimales) != 0) {
                const double porcentaje = PorcentajeImportes(gastado, limite, decimales);
                progreso = std::to_string(static_cast<long long>(std::trunc(std::clamp(porcentaje, -1e9, 1e9))));
                color = porcentaje < 50 ? kVerde : porcentaje < 75 ? kAzul : kRojo;
            }
            grid->SetCell(kColPresProgreso, fila, progreso);
            grid->SetCellPicture(2, fila, BarraProgresoPresupuesto(progreso, color, kAnchoBarra, kAltoBarra));
            for (int c = 0; c < 4; ++c) grid->SetCellFontColor(c, fila, color);
        }
        CerrarConsulta(query);
        GridOpMenuPresupuestosResumenClick(grid);
        // Marked last: every write above clears the mark.
        SetGridContentTag(grid, pregunta);
    } catch (const std::exception& e) {
        GuardarError("133", "PARTE=" + std::to_string(parte) + " " + e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(query);
    }
}

void MainFormPlanning::MostrarFechaPresupuestos() {
    try {
        const QString semana = QString::fromStdString(Traducir("FECHA_Semana")).toLower();
        LabelOpPresFechaVisual->SetCaption(FormatDateTime("MMMM", FechaPresupuestos) + " - " + semana.toStdString() +
                                           " " + std::to_string(SemanaISO(FechaPresupuestos)));
        MonthCalendarPresupuestos->SetDate(FechaPresupuestos);
    } catch (const std::exception& e) {
        GuardarError("145", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormPlanning::MonthCalendarPresupuestosClick(QObject*) {
    FechaPresupuestos = MonthCalendarPresupuestos->Date();
    MostrarFechaPresupuestos();
    CargarResumenPresupuestos(LiteQuery1, GridOpMenuPresupuestosResumen, IdCuentaActual);
}

void MainFormPlanning::GridOpMenuPresupuestosResumenClick(QObject*) {
    TAdvStringGrid* grid = GridOpMenuPresupuestosResumen;
    const int fila = grid->Row();
    grid->SetSelectedTextColor(grid->ItemTextColor(0, fila >= 1 ? fila : -1));
}

void MainFormPlanning::GridOpMenuPresupuestosResumenDblClick(QObject*) { ButtonPresupuestosEditar->Click(); }

void MainFormPlanning::GridOpMenuPresupuestosResumenGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                                 Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    if (ARow == 0 || ACol == 0 || ACol == 3) HAlign = Qt::AlignHCenter;
}
