// Row operations on the texts of the pages' string grids. Written for any
// grid with Cell/SetCell/RowCount/SetRowCount/ColCount, so the core needs no
// widget: the windows pass their string grids, tools and tests a GridModel.
#pragma once
#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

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

// Where rows nested under their parents stand: rows given in the order they
// are added, each with its id and its parent's id, as FilaBajoPadre would
// place them one by one (a row opens right below its parent, above the
// parent's earlier children; a row whose parent is none, starts with "-" or
// was not added before it goes to the end), in one pass. Answers the
// positions of `padres` in their final order.
inline std::vector<size_t> OrdenAnidado(const std::vector<std::string>& ids, const std::vector<std::string>& padres) {
    const size_t n = ids.size();
    std::vector<std::vector<size_t>> hijos(n);
    std::vector<size_t> raices;
    std::unordered_map<std::string, size_t> vistos;
    vistos.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const std::string& padre = padres[i];
        const auto encontrado = padre.empty() || padre[0] == '-' ? vistos.end() : vistos.find(padre);
        if (encontrado != vistos.end()) hijos[encontrado->second].push_back(i);
        else raices.push_back(i);
        vistos.emplace(ids[i], i);  // the first row with an id is the one found
    }
    // Depth first; the children added last come first.
    std::vector<size_t> orden;
    orden.reserve(n);
    std::vector<size_t> pila(raices.rbegin(), raices.rend());
    while (!pila.empty()) {
        const size_t fila = pila.back();
        pila.pop_back();
        orden.push_back(fila);
        for (size_t h : hijos[fila]) pila.push_back(h);
    }
    return orden;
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
