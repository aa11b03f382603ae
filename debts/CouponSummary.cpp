// The coupon summary: the usable coupons of the account in use (or all of
// them), by maker, used ones in red; the way into the coupons tab and the
// grid's events.
#include <QColor>
#include <exception>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "debts/SummaryGrid.h"
#include "movements/StoreText.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// The pagers are switched from the outermost to the innermost, and the grid is then filled from
// the store, so entering the tab shows the current coupons and not those of the last visit.
void MainFormDebts::ButtonCuponesClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaOpCupones);
        PagerOpCupones->SetActivePage(PaginaOpCuponesResumen);
        CargarResumenCupones(LiteQuery1, GridOpMenuCuponesResumen, IdCuentaActual,
                             CheckBoxCuponesMostrarUtilizados->Checked());
    } catch (const std::exception& e) {
        GuardarError("77", e.what(), LiteQuery1, VersionTexto());
    }
}

// The box changes the statement itself, so a click reads the coupons again instead of hiding or
// showing rows already in the grid.
void MainFormDebts::CheckBoxCuponesMostrarUtilizadosClick(QObject*) {
    CargarResumenCupones(LiteQuery1, GridOpMenuCuponesResumen, IdCuentaActual,
                         CheckBoxCuponesMostrarUtilizados->Checked());
}

// Works in two passes: the first copies each query row into visible columns 1 to 5 and the hidden
// cells, the second sets height, icon and colour from those hidden cells once the query is closed.
// A failure is logged here and not passed on, so callers get no sign of it.
void MainFormDebts::CargarResumenCupones(TLiteQuery* query, TAdvStringGrid* grid, const std::string& idCuenta,
                                         bool mostrarUtilizados) {
    try {
        const int decimales = DecimalesDeuda(NumDecimales);
        // Rebuilt from nothing: no text, hidden id, picture, colour or merge
        // of the last fill stays.
        grid->BeginUpdate();
        // Ends the update in its destructor, so the early return for an empty list and an
        // exception both release the grid, as the normal end does.
        struct FinActualizacion {
            TAdvStringGrid* g;
            ~FinActualizacion() { g->EndUpdate(); }
        } fin{grid};
        const char* const titulos[kColumnasResumenCupones] = {"GENERAL_Icono",  "GENERAL_Fabricante",
                                                              "GENERAL_Cantidad", "GENERAL_Valor",
                                                              "GENERAL_Fecha_expiracion", "GENERAL_Info_adicional"};
        VaciarResumen(grid, kColumnasResumenCupones, titulos);

        LimpiarSQL(query);
        // A blank account id means the coupons of every account. The same flag builds the
        // statement and decides the binding, because :cuenta is in the text only when it is true.
        const bool porCuenta = !SinBlancos(idCuenta).empty();
        query->SQL.Add(SentenciaResumenCupones(porCuenta, mostrarUtilizados));
        if (porCuenta) query->ParamByName("cuenta").SetString(idCuenta);
        // :hoy exists only while used and expired coupons are hidden. The statement compares with
        // >=, so a coupon that expires today is still listed.
        if (!mostrarUtilizados) query->ParamByName("hoy").SetString(FechaSQL("SIN_HORA", Now()));
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the coupons could not be read");
        const std::string sinFecha = Traducir("FECHA_Sin_fecha");
        int r = 1;
        // Row 0 holds the titles, so coupons start at row 1. After the loop r is one more than the
        // number of coupons: three coupons leave r at 4, which is exactly the row count the grid
        // needs.
        for (; !query->Eof(); query->Next(), ++r) {
            if (r >= grid->RowCount()) grid->SetRowCount(r + 1);
            // The field numbers follow the column order in SentenciaResumenCupones, which is not
            // the grid's order: quantity is field 6 but column 2. A change to that SELECT list has
            // to be carried over here.
            grid->SetCell(kColCuponId, r, query->Fields(0).AsString());
            grid->SetCell(kColCuponIcono, r, query->Fields(1).AsString());
            grid->SetCell(kColCuponEstado, r, query->Fields(2).AsString());
            grid->SetCell(1, r, query->Fields(3).AsString());
            grid->SetCell(2, r, query->Fields(6).AsString());
            const std::string tipo = query->Fields(5).AsString();
            // The stored type is either "MONEDA" or the percent sign itself, so only "MONEDA" is
            // replaced, by the currency symbol; a percentage prints its type as it stands.
            grid->SetCell(3, r, NumeroConMiles(query->Fields(4).AsFloat(), decimales) + " " +
                                    (tipo == "MONEDA" ? SimboloDivisa : tipo));
            // A coupon without expiry shows that it has none.
            const auto dia = DiaExpiracion(query->Fields(7).AsString(), query->Fields(7).IsNull());
            // DiaExpiracion gives no day for NULL, for blank text and for text it cannot read, so
            // all three show the words for no date.
            grid->SetCell(4, r, dia ? FechaAMostrar(true, FormatoFecha, *dia) : sinFecha);
            grid->SetCell(5, r, query->Fields(8).AsString());
        }
        CerrarConsulta(query);

        // r still at 1 means that the loop never ran. The count that follows tells an account
        // without coupons from one whose coupons are all filtered out; with the box checked it is
        // skipped, and 0 picks the "none created" text.
        if (r == 1) {
            // Coupons that are all used or expired are hidden, not missing.
            const int todos = mostrarUtilizados ? 0
                              : ContarFilas(query, porCuenta ? "SELECT COUNT(*) FROM CUPONES WHERE id_cuenta=" +
                                                                   TextoSQL(idCuenta)
                                                             : std::string("SELECT COUNT(*) FROM CUPONES"));
            ResumenVacio(grid, kColumnasResumenCupones, todos != 0 ? "CUPONES_Ninguno_vigente" : "CUPONES_ninguno_creado");
            GridOpMenuCuponesResumenClick(MainForm);
            return;
        }
        // Cuts off rows beyond the last coupon, since the loop only ever adds rows.
        grid->SetRowCount(r);
        // The expiry column is wide enough for its title in every language.
        const int anchos[kColumnasResumenCupones] = {45, 250, 70, 120, 150, 250};
        AnchosColumnas(grid, kColumnasResumenCupones, anchos);
        for (int fila = 1; fila < r; ++fila) {
            grid->SetRowHeight(fila, 40);
            PonerIconoCategoria(grid, ImageListIconosPetit, kColCuponIcono, 0, fila);
            // Red depends on the used state alone: an expired coupon that was never used is listed
            // in black when the box is checked.
            const QColor color = grid->Cell(kColCuponEstado, fila) == "1" ? QColor(255, 0, 0) : QColor(0, 0, 0);
            ColorFila(grid, fila, kColumnasResumenCupones, color);
        }
        GridOpMenuCuponesResumenClick(MainForm);
    } catch (const std::exception& e) {
        GuardarError("85", e.what(), query, VersionTexto());
    }
}

// Besides answering clicks, this is called after each fill to bring the selection in line with the
// new row colours. The sender is ignored, so any object may be passed.
void MainFormDebts::GridOpMenuCuponesResumenClick(QObject*) { SeleccionConColorDeFila(GridOpMenuCuponesResumen); }

// Goes through the edit button, so a double click and the button share one path.
void MainFormDebts::GridOpMenuCuponesResumenDblClick(QObject*) { ButtonCuponesEditar->Click(); }

// Takes the row before the column, the reverse of the word wrap event below. Quantity and value
// are right-aligned in coupon rows; titles and the other columns are centred.
void MainFormDebts::GridOpMenuCuponesResumenGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                         Qt::Alignment& VAlign) {
    HAlign = ARow > 0 && (ACol == 2 || ACol == 3) ? Qt::AlignRight : Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

void MainFormDebts::GridOpMenuCuponesResumenGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap) {
    // The expiry column may hold the words for none, long in some languages.
    if (ARow > 0 && ACol == 4) {
        WordWrap = true;
        return;
    }
    // Only maker and additional information can wrap here, and only when their text counts as
    // long; the title row never wraps.
    WordWrap = ARow > 0 && (ACol == 1 || ACol == 5) &&
               TextoLargoResumen(GridResumenDe(Sender, GridOpMenuCuponesResumen)->Cell(ACol, ARow));
}
