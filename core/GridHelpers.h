// Row operations on the texts of the pages' string grids.
#pragma once

#include "platform/ui/GridModel.h"

// Adds one row and opens an empty one at "fila": the rows from there down
// move one row lower, hidden columns included (columns 0 to 299). A row
// outside 0..RowCount leaves the grid as it was.
void InsertarFilaGrid(int fila, platform::GridModel* grid);
