// What the debt and coupon summary grids do alike: emptied for a new fill
// with their titles, the message of an empty summary, the column widths, a
// row's category picture and colour, and the selection's text in the colour
// of its row.
#pragma once
#include <QColor>

class QObject;

namespace platform {
class TAdvStringGrid;
class TImageList;
}  // namespace platform

// The grid an event came from, or `porDefecto` when it came from elsewhere.
platform::TAdvStringGrid* GridResumenDe(QObject* sender, platform::TAdvStringGrid* porDefecto);
// Emptied so that no text, hidden cell, picture, colour or merge of the last
// fill stays: `columnas` columns, the row of `titulos` (language keys; ""
// leaves a title empty) and one row below it.
void VaciarResumen(platform::TAdvStringGrid* grid, int columnas, const char* const titulos[]);
// The summary of nothing: the text of language key `clave` over the title
// row and the row below it.
void ResumenVacio(platform::TAdvStringGrid* grid, int columnas, const char* clave);
void AnchosColumnas(platform::TAdvStringGrid* grid, int columnas, const int anchos[]);
// The picture of the category whose icon name stands in the hidden cell
// `colIcono`, put in column `col` of the row; none without pictures or for
// an unknown icon.
void PonerIconoCategoria(platform::TAdvStringGrid* grid, platform::TImageList* iconos, int colIcono, int col,
                         int fila);
// Every cell of the row in `color`.
void ColorFila(platform::TAdvStringGrid* grid, int fila, int columnas, const QColor& color);
// The selected row's text keeps the colour of its first cell: a coloured row
// stays readable when it is chosen.
void SeleccionConColorDeFila(platform::TAdvStringGrid* grid);
