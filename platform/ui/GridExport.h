// A string grid written to an .xlsx workbook: the texts of its shown columns
// as the grid shows them (or, where the caller says so, the number or day a
// text stands for, with a display format), its merged cells and cell
// pictures, with optional title rows above it and pictures of the caller's
// (a logo, a chart).
#pragma once
#include <QImage>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class TAdvStringGrid;

// A row of texts put above the grid's own rows.
struct ReportTitleRow {
    std::vector<std::string> texts;           // from the first column on
    std::vector<std::pair<int, int>> merges;  // {first, last} column joined into one cell
    int height = 0;                           // in pixels; 0 keeps the usual height
};

// A picture centred in a cell (in the whole area when the cell is merged);
// one larger than its area starts at the area's top left corner. Rows are
// counted as the report has them: the title rows first, then the grid's.
struct ReportPicture {
    int col = 0;
    int row = 0;
    QImage image;
};

// How a grid cell goes into the sheet: as its text, or as a number or a day
// that a spreadsheet can sum and sort, shown through `format` (a
// spreadsheet number format such as `#,##0.00 "€"` or `dd/mm/yyyy`).
struct ReportCellValue {
    enum Kind { Text, Number, Date };
    Kind kind = Text;
    double number = 0;  // a Date: the day as TDateTime counts it, whole days from 30 Dec 1899
    std::string format;
};

// What a report shows besides the grid.
struct ReportExtras {
    std::vector<ReportTitleRow> titleRows;
    std::vector<ReportPicture> pictures;
    // Put under the table: one empty row after the grid's last row, then the
    // picture in the first column.
    QImage pictureBelow;
    // Reads a grid cell (column, grid row, its text) as the sheet should
    // hold it (a merged area by its first cell); without it every cell is
    // its text.
    std::function<ReportCellValue(int col, int row, const std::string& text)> cellValue;
};

class GridExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the grid with the extras to the workbook at `path`, one sheet,
// replacing an existing file only once the new one is whole. Columns from
// TAdvStringGrid::FirstHiddenColumn up are never written. Throws
// GridExportError with the reason when the workbook cannot be written; an
// existing file is then left as it was.
void ExportGridToWorkbook(const TAdvStringGrid& grid, const std::string& path, const ReportExtras& extras = {});

// A merged area of the grid: its top left cell and its size in cells.
struct CellArea {
    int col = 0;
    int row = 0;
    int colSpan = 1;
    int rowSpan = 1;
};
// The grid's merged areas among its shown columns, by rows then columns.
std::vector<CellArea> MergedAreas(const TAdvStringGrid& grid);
// The columns the grid shows: ColCount, but never past FirstHiddenColumn.
int ShownColumns(const TAdvStringGrid& grid);

// The pictures of a report in the order a writer or a printer meets them:
// the extras' pictures, the grid's cell pictures (at their report rows) and
// the picture below the table.
std::vector<ReportPicture> ReportPictures(const TAdvStringGrid& grid, const ReportExtras& extras);

}  // namespace platform
