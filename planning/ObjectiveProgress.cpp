// How far each savings objective of the account has got: the net saved
// between its dates against its target, and this month's net against the
// monthly saving it needs, computed afresh from the movements for the
// summary grid; and the monthly need of the objective in the editor.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QTableWidgetItem>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/StoreText.h"
#include "movements/MovementListGrid.h"
#include "planning/MainFormObjectives.h"
#include "planning/PlanningStore.h"
#include "platform/db/FloatText.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// The platform colours clGreen and clRed.
const QColor kVerde(0, 0x80, 0);
const QColor kRojo(0xFF, 0, 0);

// A stored filter: the all-key of the filter dialog is all, as "" is.
std::string FiltroGuardado(const std::string& filtro) { return filtro == "TODOS_QZV" ? "" : filtro; }

// A figure kept in a hidden column, read back as the colours need it.
std::string NumeroPlano(double valor) { return FloatToText(valor, CurrentLocale().decimalSeparator); }

// A stored day shown in the account's format, the year always shown; the
// text itself when it holds no day.
std::string DiaAMostrar(const std::string& texto, const std::string& formato) {
    TDateTime dia = 0;
    // The day is formatted only after it has been read successfully. Otherwise the stored text is
    // shown as it is, so a row never displays the zero day.
    return LeerDiaTexto(texto, dia) ? FechaAMostrar(false, formato, dia) : texto;
}

}  // namespace

// Works out the monthly saving as the target per day times a flat month of 30 days: 1200 over 90
// days is 400 a month. The summary and the editor's hint both use it, so they agree.
CifrasObjetivo CalcularCifrasObjetivo(double objetivo, TDateTime inicio, TDateTime fin) {
    CifrasObjetivo c;
    // Truncating drops the time of day, and the absolute value gives the same count if the two
    // dates are swapped. The count is a difference, not both ends included: 1 to 31 January is 30
    // days.
    c.dias = static_cast<int>(std::fabs(std::trunc(fin) - std::trunc(inicio)));
    // Both days the same: no month of saving can be worked out.
    if (c.dias == 0) return c;
    c.hayMensual = true;
    c.mensual = objetivo / c.dias * 30;
    return c;
}

// Null when the object is not a whole TMainForm, so callers must test it. The filter helpers used
// on this page live in that class.
TMainForm* MainFormObjectives::Ventana() { return dynamic_cast<TMainForm*>(this); }

void MainFormObjectives::ConsultarObjetivos(TLiteQuery* query, const std::string& idCuenta, bool soloAvisar) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT * FROM OBJETIVOS WHERE id_cuenta=" + TextoSQL(idCuenta));
        if (soloAvisar) query->SQL.Add(" AND obj_avisar=1");
        // The objectives that end last come first, and those ending on the same day are ordered by
        // name. The summary keeps this order.
        query->SQL.Add("ORDER BY obj_fecha_final DESC,obj_nombre");
        AbrirConsulta(query, 666, true);
    } catch (const std::exception& e) {
        GuardarError("144", e.what(), query, VersionTexto());
    }
}

// Reads from the current row to the end and copies the rows into memory, which leaves the query
// free for other statements. The dates stay text, so one that cannot be read affects its own row
// and not the whole list.
std::vector<FilaObjetivo> MainFormObjectives::LeerFilasObjetivos(TLiteQuery* query) {
    std::vector<FilaObjetivo> filas;
    for (; !query->Eof(); query->Next()) {
        FilaObjetivo f;
        f[kFilaObjId] = query->FieldByName("_id").AsString();
        f[kFilaObjNombre] = query->FieldByName("obj_nombre").AsString();
        f[kFilaObjFechaIni] = query->FieldByName("obj_fecha_inicial").AsString();
        f[kFilaObjFechaFin] = query->FieldByName("obj_fecha_final").AsString();
        f[kFilaObjCantidad] = query->FieldByName("obj_cant_objetivo").AsString();
        f[kFilaObjFiltroCat] = query->FieldByName("obj_categorias_texto").AsString();
        f[kFilaObjFiltroCuentas] = query->FieldByName("obj_cuentas_texto").AsString();
        filas.push_back(std::move(f));
    }
    return filas;
}

// Leaves its result open in the query: the sum in field 0 and the movement type in field 1, one
// row for each type. NetoAhorrado must read it before the query is used again.
void MainFormObjectives::SumarMovimientosPeriodo(TLiteQuery* query, const std::string& filtroCat, TDateTime desde,
                                                 TDateTime hasta, const std::string& filtroCuentas,
                                                 bool conTransferencias) {
    try {
        TMainForm* ventana = Ventana();
        // Thrown inside this method's own try, so it ends in the log with the query closed and
        // does not reach the caller.
        if (!ventana) throw std::logic_error("the objective sums need the whole window");
        // From here an empty text or "-1" means no filter. With neither filter,
        // CondicionTodasLasCuentas is added; with categories only, no account condition is; with
        // accounts, FiltroSQL restricts id_cuenta.
        const std::string categorias = FiltroGuardado(filtroCat);
        const std::string cuentas = FiltroGuardado(filtroCuentas);
        LimpiarSQL(query);
        query->SQL.Add("SELECT SUM(mov_cantidad),mov_tipo_mov FROM MOVIMENTS WHERE mov_fecha>='" +
                       FechaSQL("INICIAL", desde) + "' AND " + HastaDiaSQL("mov_fecha", hasta));
        if (!conTransferencias) query->SQL.Add(" AND mov_categoria NOT LIKE '" + PrefijoTransferencia + "%'");
        query->SQL.Add(ventana->FiltroSQL(categorias, "mov_categoria"));
        // Without any filter the accounts are walked on their index, so the
        // sum never reads every movement.
        if (cuentas.empty() || cuentas == "-1")
            query->SQL.Add(categorias.empty() || categorias == "-1" ? CondicionTodasLasCuentas("id_cuenta") : "");
        else
            query->SQL.Add(ventana->FiltroSQL(cuentas, "id_cuenta"));
        // The sums are kept apart by type because the sign is applied afterwards, in NetoAhorrado.
        query->SQL.Add("GROUP BY mov_tipo_mov");
        // AbrirConsulta can report a failure by its return value. Turning that into an exception
        // sends both kinds of failure through the same logging and closing.
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the movements cannot be summed");
    } catch (const std::exception& e) {
        GuardarError("286", e.what(), query, VersionTexto());
        // No rows of an earlier statement may pass for these sums.
        CerrarConsulta(query);
    }
}

// Adds up the rows left by SumarMovimientosPeriodo, type "0" as money out and the others as money
// in: 1000 in and 300 of type "0" give 700. It moves the query to its end, so it can be called
// once for each sum.
double MainFormObjectives::NetoAhorrado(TLiteQuery* query) {
    double neto = 0;
    // The query is closed after a failed sum; the test of Active then makes the net 0.
    for (; query->Active() && !query->Eof(); query->Next()) {
        // SQL gives a null SUM for a group whose amounts are all null. It adds nothing.
        if (query->Fields(0).IsNull()) continue;
        const double suma = query->Fields(0).AsFloat();
        neto += query->Fields(1).AsString() == "0" ? -suma : suma;
    }
    return neto;
}

void MainFormObjectives::CargarObjetivos(TLiteQuery* query, TAdvStringGrid* grid, const std::string& idCuenta) {
    // Goes into the log entry to tell where a failure happened: 1 while preparing the grid and
    // reading the objectives, 2 while working out the rows.
    int parte = 1;
    try {
        // Undoes the merge that an earlier load without objectives left over the heading and first
        // row. It must come before the grid is given its new size.
        grid->SplitAllCells();
        grid->SetRowCount(0);
        grid->SetColCount(4);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        grid->SetCell(0, 0, Traducir("GENERAL_Nombre"));
        grid->SetCell(1, 0, Traducir("OBJETIVOS_Cantidad_objetivos"));
        grid->SetCell(2, 0, Traducir("OBJETIVOS_Este_mes"));
        grid->SetCell(3, 0, Traducir("GENERAL_TOTAL"));
        const int anchos[] = {175, 150, 200, 200};
        for (int c = 0; c < 4; ++c) grid->SetColWidth(c, anchos[c]);
        grid->SetRowHeight(0, 30);

        ConsultarObjetivos(query, idCuenta, false);
        // Every objective first: the sums run on the same query.
        const std::vector<FilaObjetivo> objetivos = LeerFilasObjetivos(query);
        // Without objectives the message takes the whole grid, four columns by two rows, heading
        // included. No id is written, so the edit button finds nothing to open.
        if (objetivos.empty()) {
            grid->SetCell(0, 0, Traducir("OBJETIVOS_No_hay_nada"));
            grid->MergeCells(0, 0, 4, 2);
            CerrarConsulta(query);
            return;
        }
        parte = 2;
        const int decimales = DecimalesCuenta(NumDecimales);
        auto importe = [&](double v) { return NumeroConMiles(v, decimales); };
        // This calendar month, whatever the objective's days.
        const DateParts hoy = DecodeDateTime(Today());
        const TDateTime inicioMes = EncodeDate(hoy.year, hoy.month, 1);
        // The year is needed for leap years: February 2024 runs from the 1st to the 29th.
        const TDateTime finMes = EncodeDate(hoy.year, hoy.month, DaysInMonth(hoy.year, hoy.month));
        const int lineas = QFontMetrics(grid->font()).lineSpacing();

        // Holds back redrawing while the rows are filled. The matching EndUpdate is after the
        // loop, and the catch block has one for a failure inside it.
        grid->BeginUpdate();
        grid->SetRowCount(1 + static_cast<int>(objetivos.size()));
        for (size_t i = 0; i < objetivos.size(); ++i) {
            const FilaObjetivo& o = objetivos[i];
            const int fila = 1 + static_cast<int>(i);
            grid->SetCell(kColObjId, fila, o[kFilaObjId]);
            grid->SetCell(0, fila,
                          o[kFilaObjNombre] + "\n" + DiaAMostrar(o[kFilaObjFechaIni], FormatoFecha) + "\n" +
                              DiaAMostrar(o[kFilaObjFechaFin], FormatoFecha));
            // An objective without an amount counts as a target of 0.
            const double objetivo = o[kFilaObjCantidad].empty() ? 0 : TextoADouble(o[kFilaObjCantidad]);
            grid->SetCell(1, fila, importe(objetivo) + " " + SimboloDivisa);

            TDateTime inicio = 0, fin = 0;
            // Both days must be readable. If either is not, the total stays 0 and the monthly need
            // shows "-", while the sum of this month is still made, since it does not depend on
            // them.
            const bool dias = LeerDiaTexto(o[kFilaObjFechaIni], inicio) && LeerDiaTexto(o[kFilaObjFechaFin], fin);
            const CifrasObjetivo cifras = dias ? CalcularCifrasObjetivo(objetivo, inicio, fin) : CifrasObjetivo{};
            // The hidden figures the colours compare are money at the
            // account's decimals: twenty savings of 4.23 reach 84.60, not
            // the binary 84.60000000000005 beyond it.
            auto plano = [&](double v) { return NumeroPlano(RedondearImporte(v, decimales)); };
            // Visible cells join two figures with separators and the currency, which cannot be
            // compared. The plain figures go to columns of their own for
            // GridObjetivosResumenGetCellColor.
            grid->SetCell(kColObjObjetivo, fila, plano(objetivo));

            double neto = 0;
            if (dias) {
                SumarMovimientosPeriodo(query, o[kFilaObjFiltroCat], inicio, fin, o[kFilaObjFiltroCuentas], true);
                neto = NetoAhorrado(query);
            }
            grid->SetCell(3, fila, importe(neto) + " / " + importe(objetivo) + " " + SimboloDivisa);

            // The same query is used again; the rows of the period sum have already been added up
            // into neto.
            SumarMovimientosPeriodo(query, o[kFilaObjFiltroCat], inicioMes, finMes, o[kFilaObjFiltroCuentas], true);
            const double netoMes = NetoAhorrado(query);
            grid->SetCell(2, fila,
                          importe(netoMes) + " / " + (cifras.hayMensual ? importe(cifras.mensual) : "-") + " " +
                              SimboloDivisa);
            grid->SetCell(kColObjNeto, fila, plano(neto));
            grid->SetCell(kColObjNetoMes, fila, plano(netoMes));
            // Empty, not 0, marks that there is no monthly need, as when both days are the same.
            // The colour handler tests for it before comparing.
            grid->SetCell(kColObjMensual, fila, cifras.hayMensual ? plano(cifras.mensual) : "");
        }
        grid->EndUpdate();
        // Each row as high as its name (wrapped at the column's width) and both days need.
        const QFontMetrics medidas(grid->font());
        // The heading keeps its own height. With a line spacing of 16, a row is at least 3 * 16 +
        // 14 = 62 high, and a name that wraps to a second line makes it higher. The width must be
        // set before this, as it decides the wrapping.
        for (int fila = 1; fila < grid->RowCount(); ++fila) {
            const QRect texto = medidas.boundingRect(QRect(0, 0, grid->columnWidth(0) - 8, 10000),
                                                     Qt::AlignHCenter | Qt::TextWordWrap,
                                                     QString::fromStdString(grid->Cell(0, fila)));
            grid->SetRowHeight(fila, std::max(texto.height(), 3 * lineas) + 14);
        }
        CerrarConsulta(query);
        // Called directly so that the selected text colour matches the rows just loaded, without
        // waiting for a click.
        GridObjetivosResumenClick(grid);
    } catch (const std::exception& e) {
        // A failure between BeginUpdate and EndUpdate would otherwise leave the grid not
        // redrawing.
        grid->EndUpdate();
        GuardarError("273", std::string(e.what()) + " parte=" + std::to_string(parte), LiteQueryErrores,
                     VersionTexto());
        CerrarConsulta(query);
    }
}

void MainFormObjectives::GridObjetivosResumenGetCellColor(QObject* Sender, int ARow, int ACol, QBrush&, QFont& AFont,
                                                          QColor& AFontColor) {
    try {
        auto* grid = dynamic_cast<TAdvStringGrid*>(Sender);
        // Only the two progress columns below the heading are touched: this month in 2 and the
        // whole period in 3. Other cells keep the font and colour they came with.
        if (!grid || ARow < 1 || (ACol != 2 && ACol != 3)) return;
        AFont.setBold(true);
        if (grid->Cell(0, ARow).empty() || grid->Cell(kColObjId, ARow).empty()) return;
        // Reaching a figure exactly is not beyond it: red.
        auto mayor = [&](int a, int b) {
            // Both figures were rounded to the account's decimals when stored, so a net of 84.60
            // against a target of 84.60 compares as equal and stays red; 84.61 turns green.
            return TextoADouble(grid->Cell(a, ARow)) > TextoADouble(grid->Cell(b, ARow));
        };
        if (ACol == 2) {
            // No monthly need: nothing to compare with.
            if (grid->Cell(kColObjMensual, ARow).empty()) return;
            AFontColor = mayor(kColObjNetoMes, kColObjMensual) ? kVerde : kRojo;
        } else {
            AFontColor = mayor(kColObjNeto, kColObjObjetivo) ? kVerde : kRojo;
        }
    } catch (const std::exception& e) {
        GuardarError("285", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormObjectives::GridObjetivosResumenGetAlignment(QObject*, int, int, Qt::Alignment& HAlign,
                                                          Qt::Alignment& VAlign) {
    HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

void MainFormObjectives::GridObjetivosResumenClick(QObject*) {
    TAdvStringGrid* grid = GridObjetivosResumen;
    const int fila = grid->Row();
    // Selecting a row keeps the text colour its first column has. With the heading or no row
    // current, the palette's text colour is used.
    grid->SetSelectedTextColor(fila >= 1 ? grid->CellLook(0, fila).fontColor : grid->palette().color(QPalette::Text));
}

void MainFormObjectives::MostrarAhorroMensualNecesario() {
    try {
        // Runs while the amount is being typed, so unfinished text is a normal case: it is checked
        // first and blanks the hint, and is not treated as an error.
        const std::string texto = SinBlancos(EditOpObjCantidad->Text());
        // Nothing to show for an amount that is none.
        if (texto.empty() || !EsImporteTecleado(texto)) {
            LabelOpObjetivosAnadirInfo->SetCaption("");
            return;
        }
        // The days are taken straight from the two date controls. For example, 600 from 1 April to
        // 31 May is 60 days, so the hint shows 300; with both on the same day it shows "-".
        const CifrasObjetivo cifras = CalcularCifrasObjetivo(ImporteTecleado(texto), DTOpObjAnadirFechaIni->Date(),
                                                             DTOpObjAnadirFechaFin->Date());
        const std::string mensual =
            cifras.hayMensual ? NumeroConMiles(cifras.mensual, DecimalesCuenta(NumDecimales)) + " " + SimboloDivisa
                              : "-";
        LabelOpObjetivosAnadirInfo->SetCaption(Traducir("Objetivos_admin_ahorro_mensual_necesario") + ": " + mensual);
    } catch (const std::exception& e) {
        GuardarError("284", e.what(), LiteQueryErrores, VersionTexto());
    }
}
