#include "core/GridHelpers.h"

#include <algorithm>

namespace {
// Beyond the widest grid of the program, so hidden columns move too.
constexpr int kColumnasMovidas = 300;
}  // namespace

void InsertarFilaGrid(int fila, platform::GridModel* grid) {
    if (!grid || fila < 0 || fila > grid->RowCount()) return;
    const int ultima = grid->RowCount() - 1;
    const int columnas = std::min(grid->ColCount(), kColumnasMovidas);
    grid->SetRowCount(grid->RowCount() + 1);
    for (int r = ultima; r >= fila; --r)
        for (int c = 0; c < columnas; ++c) grid->SetCell(c, r + 1, grid->Cell(c, r));
    for (int c = 0; c < columnas; ++c) grid->SetCell(c, fila, "");
}
