// A filler's mark on a string grid: the text it leaves after writing the
// grid tells a later fill that the grid still shows exactly that (any change
// of the grid's cells, looks, rows, merges or boxes clears it), so a page
// asked again with nothing changed keeps what it built.
#pragma once
#include <string>

namespace platform {

class TAdvStringGrid;

// "" when the grid was changed since the last mark, or never marked.
std::string GridContentTag(const TAdvStringGrid* grid);
void SetGridContentTag(TAdvStringGrid* grid, const std::string& tag);

}  // namespace platform
