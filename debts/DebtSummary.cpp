// The debt summary: the debts of the account in use grouped by person, a
// subtotal after every person with more than one debt, and what is owed
// both ways with their difference; the page opener and the grid's events.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <exception>
#include <vector>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "debts/SummaryGrid.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// A debt as the summary statement reads it.
struct FilaResumen {
    std::string id, icono, prioridad, tipo, deutor, estado;
    // The full amount and the sum paid so far; what is left is worked out from them when the grid
    // is filled.
    double cantidad = 0, pagada = 0;
    std::string expiracion;  // shown day, "" when none
};

// The colour a row's hidden type cell stands for; invalid for none.
QColor ColorDeTipo(const std::string& tipo) {
    if (tipo == "1") return QColor(0, 128, 0);
    if (tipo == "0") return QColor(255, 0, 0);
    if (tipo == "5") return QColor(0, 0, 255);
    // Callers test isValid() and leave such a row in its normal colours, as happens to the heading
    // row of the totals, whose type cell stays empty.
    return QColor();
}

// Pictures of the small list: high, low and medium priority.
constexpr int kImagenPrioridadAlta = 0;
// These are positions in the picture list and not ranks: low comes before medium.
constexpr int kImagenPrioridadBaja = 1;
constexpr int kImagenPrioridadMedia = 2;

// Picks the picture by the whole number at the start of the text: "10" gives high, "5" medium and
// "1" low. A text without a number, or with one too large for an int, makes stoi throw and counts
// as 0, so it shows as low.
int ImagenPrioridad(const std::string& prioridad) {
    int valor = 0;
    try {
        valor = prioridad.empty() ? 0 : std::stoi(prioridad);
    } catch (const std::exception&) {
        valor = 0;
    }
    if (valor > 5) return kImagenPrioridadAlta;
    return valor == 5 ? kImagenPrioridadMedia : kImagenPrioridadBaja;
}

}  // namespace

// Opens the three nested pagers from the outside in, down to the summary, and then fills the grid,
// so each opening shows the store as it is now.
void MainFormDebts::ButtonAnadirDeudasClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaOpDeudas);
        PagerOpDeudas->SetActivePage(PaginaOpDeudasResumen);
        CargarResumenDeudas(LiteQuery1, GridOpMenuDeudasResumen, IdCuentaActual, CheckBoxOpDeudasMostrarFin->Checked());
    } catch (const std::exception& e) {
        GuardarError("77", e.what(), LiteQuery1, VersionTexto());
    }
}

// Rebuilds the grid in stages: read every debt, count the rows, write debts and subtotals, add the
// totals, then dress each row from its hidden cells. Grouping only compares neighbours, so it
// relies on the statement sorting by person; without that order one person would get several
// groups. Query and grid come from the caller, and both are overwritten.
void MainFormDebts::CargarResumenDeudas(TLiteQuery* query, TAdvStringGrid* grid, const std::string& idCuenta,
                                        bool mostrarTerminadas) {
    try {
        const int decimales = DecimalesDeuda(NumDecimales);
        auto f = [&](double valor) { return NumeroConMiles(valor, decimales); };
        auto importe = [&](double valor) { return f(valor) + " " + SimboloDivisa; };

        // Rebuilt from nothing: no text, hidden id, picture, colour or merge
        // of the last fill stays.
        const char* const titulos[kColumnasResumenDeudas] = {"", "GENERAL_Icono", "GENERAL_Deutor", "GENERAL_Importe",
                                                             "GENERAL_Fecha_expiracion"};
        VaciarResumen(grid, kColumnasResumenDeudas, titulos);
        // The expiry column is wide enough for its title in every language.
        const int anchos[kColumnasResumenDeudas] = {65, 65, 240, 250, 150};
        AnchosColumnas(grid, kColumnasResumenDeudas, anchos);

        LimpiarSQL(query);
        query->SQL.Add(SentenciaResumenDeudas(idCuenta, mostrarTerminadas));
        // By now the grid has been emptied, so after a failed read it stays empty instead of
        // showing the debts of the last fill.
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the debts could not be read");
        // Expiry days more than a hundred years back are no days anyone set.
        const TDateTime limite = Now() - 36500;
        // All debts are held in memory because the grid needs its row count first and each debt is
        // compared with the one after it.
        std::vector<FilaResumen> deudas;
        for (; !query->Eof(); query->Next()) {
            FilaResumen d;
            // The field numbers follow the column order of SentenciaResumenDeudas; a column added
            // or moved there has to be matched here.
            d.id = query->Fields(0).AsString();
            d.icono = query->Fields(1).AsString();
            d.prioridad = query->Fields(2).AsString();
            d.tipo = query->Fields(3).AsString();
            d.deutor = query->Fields(4).AsString();
            d.cantidad = query->Fields(5).AsFloat();
            // An expiry that names no day shows as none, as an empty one does.
            if (!query->Fields(6).IsNull() && !query->Fields(6).AsString().empty()) {
                // This inner handler keeps one unreadable day from ending the whole fill in the
                // outer one.
                try {
                    const TDateTime dia = query->Fields(6).AsDateTime();
                    if (dia > limite) d.expiracion = FechaAMostrar(true, FormatoFecha, dia);
                } catch (const std::exception&) {
                    d.expiracion.clear();
                }
            }
            d.estado = query->Fields(7).AsString();
            d.pagada = query->Fields(8).AsFloat();
            deudas.push_back(std::move(d));
        }
        CerrarConsulta(query);

        // Without debts there is a message and no totals block; the selection is still refreshed,
        // since the rows under it have changed.
        if (deudas.empty()) {
            ResumenVacio(grid, kColumnasResumenDeudas, "DEUDAS_Ninguna_que_mostrar");
            GridOpMenuDeudasResumenClick(grid);
            return;
        }

        // The rows: one per debt, a subtotal after each person of several.
        int filas = 1;
        // The count starts at 1 for the title row. Two debts of Ana and one of Luis give 1 + 2 + 1
        // subtotal + 1 = 5. The test for "same person" has to stay equal to the one in the filling
        // loop, or the rows written would not match the rows made.
        for (size_t i = 0; i < deudas.size(); ++i) {
            ++filas;
            size_t j = i;
            while (j + 1 < deudas.size() && deudas[j + 1].deutor == deudas[i].deutor) ++j;
            if (j > i) {
                filas += static_cast<int>(j - i) + 1;
                i = j;
            }
        }
        // Four more rows for the totals: their heading, both sums and the difference. The example
        // above ends with 9 rows.
        grid->SetRowCount(filas + 4);

        // r is the row being written, n the debts of the current person so far and g that person's
        // balance; M gathers what is owed to the user and Y what the user owes.
        int r = 1, n = 0;
        double g = 0, M = 0, Y = 0;
        for (size_t i = 0; i < deudas.size(); ++i) {
            const FilaResumen& d = deudas[i];
            grid->SetCell(kColDeudaClase, r, "DATO");
            grid->SetCell(kColDeudaId, r, d.id);
            grid->SetCell(kColDeudaIcono, r, d.icono);
            grid->SetCell(kColDeudaPrioridad, r, d.prioridad);
            grid->SetCell(kColDeudaTipo, r, d.tipo);
            grid->SetCell(kColDeudaEstado, r, d.estado);
            grid->SetCell(2, r, d.deutor);
            // Sums use what is left and not the full amount. If Ana owes 100 with 30 paid, and the
            // user owes her 50, then g is 70 - 50 = 20, M is 70 and Y is 50. A debt paid beyond
            // its amount has a negative rest and lowers its sum.
            const double resto = d.cantidad - d.pagada;
            if (d.tipo == "1") {
                M += resto;
                g += resto;
            } else {
                // Whatever type is not "1" lands here and counts as owed by the user.
                Y += resto;
                g -= resto;
            }
            // A part-paid debt shows what is left, then what was paid of what.
            grid->SetCell(3, r,
                          UnidadesImporte(d.pagada, decimales) != 0 ? f(resto) + "\n(" + f(d.pagada) + " / " + f(d.cantidad) + ") " + SimboloDivisa
                                        : importe(d.cantidad));
            grid->SetCell(4, r, d.expiracion);
            ++n;
            // The same person goes on: n and g are kept, and only the row advances.
            if (i + 1 < deudas.size() && deudas[i + 1].deutor == d.deutor) {
                ++r;
                continue;
            }
            // A person with a single debt gets no subtotal, as it would repeat the row above.
            if (n > 1) {
                ++r;
                grid->SetCell(kColDeudaClase, r, "SUBTOTAL");
                // In a subtotal row the person's column shows how many debts were added up, not
                // the name.
                grid->SetCell(2, r, std::to_string(n));
                grid->SetCell(3, r, importe(g));
                // The balance is compared at the account's decimals; one that comes out even is
                // marked "0" and so shows in red.
                grid->SetCell(kColDeudaTipo, r, CompararImportes(g, 0, decimales) > 0 ? "1" : "0");
            }
            n = 0;
            g = 0;
            ++r;
        }

        // Counted back from the end: with 9 rows the heading is row 5 and the sums are rows 6 to
        // 8, right after the last debt or subtotal.
        const int R = grid->RowCount();
        grid->SetCell(2, R - 4, Traducir("ESTADISTICAS_Totales"));
        grid->MergeCells(2, R - 4, 2, 1);
        const struct {
            const char* clave;
            double valor;
            const char* tipo;
        } totales[] = {{"DEUDAS_Me_deben", M, "1"}, {"DEUDAS_Yo_debo", Y, "0"}, {"GENERAL_Diferencia", M - Y, "5"}};
        // These rows get no class cell, so they are neither debts nor subtotals and get no border
        // lines. The difference is M - Y: below zero the user owes more than is owed, yet it stays
        // blue either way.
        for (int t = 0; t < 3; ++t) {
            grid->SetCell(2, R - 3 + t, Traducir(totales[t].clave));
            grid->SetCell(3, R - 3 + t, importe(totales[t].valor));
            grid->SetCell(kColDeudaTipo, R - 3 + t, totales[t].tipo);
        }

        // This pass reads the grid and not the vector, because subtotals and totals have no debt
        // behind them. A row without an icon name keeps its default height and gets neither the
        // category nor the priority picture.
        for (int fila = 1; fila < R; ++fila) {
            if (grid->Cell(kColDeudaClase, fila) == "SUBTOTAL") {
                grid->SetRowHeight(fila, 30);
            } else if (!grid->Cell(kColDeudaIcono, fila).empty()) {
                grid->SetRowHeight(fila, 40);
                PonerIconoCategoria(grid, ImageListIconosPetit, kColDeudaIcono, 1, fila);
                if (ImageListIconosPetit)
                    grid->SetCellPicture(0, fila,
                                         ImageListIconosPetit->Picture(ImagenPrioridad(grid->Cell(kColDeudaPrioridad, fila))));
            }
            const QColor color = ColorDeTipo(grid->Cell(kColDeudaTipo, fila));
            if (color.isValid()) ColorFila(grid, fila, kColumnasResumenDeudas, color);
        }
        // Called by hand because a refill is no click: the selection has to take the colour of the
        // row that now lies under it.
        GridOpMenuDeudasResumenClick(grid);
    } catch (const std::exception& e) {
        // The error ends here, and rows written before it stay in the grid.
        GuardarError("85", e.what(), query, VersionTexto());
    }
}

// Works on the grid that GridResumenDe finds for the sender and not on this page's grid by name;
// the wrap and border handlers do the same.
void MainFormDebts::GridOpMenuDeudasResumenClick(QObject* Sender) {
    SeleccionConColorDeFila(GridResumenDe(Sender, GridOpMenuDeudasResumen));
}

// Goes through the Edit button, so that a double click and a press run the same code.
void MainFormDebts::GridOpMenuDeudasResumenDblClick(QObject*) { ButtonOpDeudasEditar->Click(); }

void MainFormDebts::GridOpMenuDeudasResumenGetCellColor(QObject*, int ARow, int ACol, QBrush&, QFont& AFont,
                                                        QColor&) {
    if (ARow > 0 && ACol == 3) AFont.setBold(true);
}

void MainFormDebts::GridOpMenuDeudasResumenGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                        Qt::Alignment& VAlign) {
    // Amounts are set right so that their digits line up; the title row is centred throughout.
    HAlign = ARow > 0 && ACol == 3 ? Qt::AlignRight : Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

void MainFormDebts::GridOpMenuDeudasResumenGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap) {
    // The column comes before the row here, the reverse of the other grid events. Only the
    // person's column wraps by this rule.
    WordWrap = ACol == 2 && TextoLargoResumen(GridResumenDe(Sender, GridOpMenuDeudasResumen)->Cell(ACol, ARow));
}

void MainFormDebts::GridOpMenuDeudasResumenGetCellBorder(QObject* Sender, int ARow, int, QPen& APen,
                                                         Qt::Edges& Borders) {
    // Cleared first, so that the early return means "no lines" whatever the caller passed in. The
    // row test comes before the cell is read and keeps the title row out.
    Borders = {};
    if (ARow < 1 || GridResumenDe(Sender, GridOpMenuDeudasResumen)->Cell(kColDeudaClase, ARow) != "SUBTOTAL") return;
    APen = QPen(Qt::black, 2);
    Borders = Qt::TopEdge | Qt::BottomEdge;
}

void MainFormDebts::CheckBoxOpDeudasMostrarFinClick(QObject*) {
    // The box changes which debts are read, so the totals change with it: finished debts count in
    // them only while they are shown.
    CargarResumenDeudas(LiteQuery1, GridOpMenuDeudasResumen, IdCuentaActual, CheckBoxOpDeudasMostrarFin->Checked());
}
