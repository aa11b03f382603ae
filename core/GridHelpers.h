// Row operations on the texts of the pages' string grids. Written for any
// grid with Cell/SetCell/RowCount/SetRowCount/ColCount, so the core needs no
// widget: the windows pass their string grids, tools and tests a GridModel.
#pragma once
#include <algorithm>
#include <exception>
#include <string>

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

// Where a row nested under its parent goes. The parent is the row among
// desde..hasta-1 (the rows filled so far) whose column colId holds `padre`;
// the grid is brought back to hasta rows, so that opening the row below the
// parent moves each filled row, and that row is answered. With no parent
// ("" or an id starting with "-") or none found: hasta, the grid untouched.
template <class Grid>
int FilaBajoPadre(Grid* grid, int desde, int hasta, int colId, const std::string& padre) {
    if (!grid || padre.empty() || padre[0] == '-') return hasta;
    for (int r = std::max(desde, 0); r < hasta; ++r) {
        if (grid->Cell(colId, r) != padre) continue;
        grid->SetRowCount(hasta);
        InsertarFilaGrid(r + 1, grid);
        return r + 1;
    }
    return hasta;
}

// The indent of a row at a tree level stored as text: the unit once per
// level, at most 100 times; a level that is no number indents nothing.
inline std::string Sangria(const std::string& nivel, const std::string& unidad) {
    int veces = 0;
    try {
        veces = nivel.empty() ? 0 : std::stoi(nivel);
    } catch (const std::exception&) {
        veces = 0;
    }
    std::string sangria;
    for (int i = 0; i < veces && i < 100; ++i) sangria += unidad;
    return sangria;
}
