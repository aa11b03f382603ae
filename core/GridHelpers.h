// Row operations on the texts of the pages' string grids. Written for any
// grid with Cell/SetCell/RowCount/SetRowCount/ColCount, so the core needs no
// widget: the windows pass their string grids, tools and tests a GridModel.
#pragma once
#include <algorithm>

#include "platform/ui/GridModel.h"

// Columns 0 to 299 lie beyond every grid of the program, so hidden columns move too.
inline constexpr int ColumnasMovidasGrid = 300;

// Adds one row and opens an empty one at "fila": the rows from there down
// move one row lower, hidden columns included. A row outside 0..RowCount
// leaves the grid as it was.
template <class Grid>
void InsertarFilaGrid(int fila, Grid* grid) {
    if (!grid || fila < 0 || fila > grid->RowCount()) return;
    int columnas = ColumnasMovidasGrid;
    // A grid that keeps texts only inside its columns moves those.
    if constexpr (!requires { Grid::MaxColumns; }) columnas = std::min(grid->ColCount(), ColumnasMovidasGrid);
    const int ultima = grid->RowCount() - 1;
    grid->SetRowCount(grid->RowCount() + 1);
    for (int r = ultima; r >= fila; --r)
        for (int c = 0; c < columnas; ++c) grid->SetCell(c, r + 1, grid->Cell(c, r));
    for (int c = 0; c < columnas; ++c) grid->SetCell(c, fila, "");
}
