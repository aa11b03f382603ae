// A string grid printed on paper (or to a PDF file): its shown columns with
// the cells' looks as the grid draws them, each grid with its own print
// settings, and the title rows and pictures of a report.
#pragma once
#include <stdexcept>

#include "platform/ui/GridExport.h"

class QPrinter;

namespace platform {

class TAdvStringGrid;

// How a grid prints. A grid prints with the screen's column widths and row
// heights; columns that do not fit across the page go on further pages.
struct GridPrintSettings {
    // The title rows and the grid's fixed rows head every page.
    bool repeatFixedRows = false;
    // "n / m" at the bottom centre of every page.
    bool pageNumbers = false;
    // A table wider than the page is shrunk to the page's width.
    bool fitToPageWidth = false;
    // Cell pictures and the report's pictures are printed.
    bool pictures = false;
};

// Each grid keeps its own settings; a grid never given any prints with the
// defaults above.
GridPrintSettings PrintSettingsOf(const TAdvStringGrid& grid);
void SetPrintSettings(TAdvStringGrid& grid, const GridPrintSettings& settings);

class GridPrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prints the grid with its settings and the extras on `printer`, set up
// already. Throws GridPrintError when the printer cannot be used.
void PrintGrid(const TAdvStringGrid& grid, QPrinter& printer, const ReportExtras& extras = {});

// Asks for the printer through the dialog service's printer setup and
// prints the grid there when the user confirms; false, with nothing
// printed, when the user cancelled. Throws GridPrintError as PrintGrid.
bool PrintGridAfterSetup(const TAdvStringGrid& grid, const ReportExtras& extras = {});

// The pages the grid would take on `printer` with its settings.
int PrintedPages(const TAdvStringGrid& grid, QPrinter& printer, const ReportExtras& extras = {});

}  // namespace platform
