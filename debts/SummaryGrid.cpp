// What the debt and coupon summary grids do alike.
#include "debts/SummaryGrid.h"

#include <QPalette>
#include <QTableWidgetItem>

#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

TAdvStringGrid* GridResumenDe(QObject* sender, TAdvStringGrid* porDefecto) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
    return grid ? grid : porDefecto;
}

// The order matters: merges are split while their rows still exist, and dropping the rows to zero
// before making two new ones keeps the last fill from showing through. The second row must exist
// before the first becomes fixed.
void VaciarResumen(TAdvStringGrid* grid, int columnas, const char* const titulos[]) {
    grid->SplitAllCells();
    grid->SetRowCount(0);
    grid->SetColCount(columnas);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    // `titulos` must hold at least `columnas` non-null entries, as each one is dereferenced; ""
    // skips the language lookup.
    for (int c = 0; c < columnas; ++c) grid->SetCell(c, 0, *titulos[c] ? Traducir(titulos[c]) : "");
}

void ResumenVacio(TAdvStringGrid* grid, int columnas, const char* clave) {
    grid->SetCell(0, 0, Traducir(clave));
    // Spans the two rows VaciarResumen leaves, so it must run after it; the next VaciarResumen
    // splits the merge again.
    grid->MergeCells(0, 0, columnas, 2);
}

void AnchosColumnas(TAdvStringGrid* grid, int columnas, const int anchos[]) {
    for (int c = 0; c < columnas; ++c) grid->SetColWidth(c, anchos[c]);
}

void PonerIconoCategoria(TAdvStringGrid* grid, TImageList* iconos, int colIcono, int col, int fila) {
    if (!iconos) return;
    const int icono = MainForm->IndiceIcono(grid->Cell(colIcono, fila));
    if (icono >= 0) grid->SetCellPicture(col, fila, iconos->Picture(icono));
}

void ColorFila(TAdvStringGrid* grid, int fila, int columnas, const QColor& color) {
    for (int c = 0; c < columnas; ++c) grid->SetCellFontColor(c, fila, color);
}

void SeleccionConColorDeFila(TAdvStringGrid* grid) {
    // The colour is read from the current row at the time of the call, so this has to run again
    // when the selection moves.
    if (!grid) return;
    grid->SetSelectedTextColor(grid->ItemTextColor(0, grid->Row()));
}
