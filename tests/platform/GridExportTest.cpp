// A grid written to a workbook and read back by a reader of the file's own
// parts: the shown texts as the grid shows them (and nothing of the hidden
// columns), merged cells, pictures at their cells, title rows, the picture
// under the table; a second export replaces the first; a failed one keeps
// the file it would have replaced; 70,000 rows go whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "platform/ui/GridExport.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/WorkbookReader.h"

using namespace platform;

namespace {

// Exports grids with ExportGridToWorkbook and judges the result through ReadWorkbook, so what
// counts is the saved file and not the grid in memory. Each test fills a grid, writes it into the
// fixture's temporary directory and compares cells, merges, formats or pictures with what was put
// in. SetCell takes the column first, while the readings are keyed by row first, and both count
// from zero. Square makes the pictures of one colour, whose differing sizes tell them apart in the
// sheet.
QImage Square(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The test framework builds a new fixture for each test, so each gets an empty directory, removed
// with its files at the end. Two tests can therefore both use temp.xlsx without meeting.
struct ExportTest : ::testing::Test {
    QTemporaryDir dir;
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
};

}  // namespace

TEST_F(ExportTest, ShownTextsMergesTitleRowsAndPicturesReachTheSheet) {
    TAdvStringGrid grid(nullptr, "GridPrueba", 3, 4);
    // This width is needed further down: the logo's expected offset is worked out from a first
    // column of 120.
    grid.SetColWidth(0, 120);
    const std::vector<std::vector<std::string>> rows = {
        {"Fecha", "Concepto", "Cantidad"},
        {"01/02", "Café d'Àngel – ñandú", "1.234,56 €"},
        {"02/02", "日本の本", "-7,00 €"},
    };
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCell(int(c), int(r), rows[r][c]);
    // Kept by the page, never shown: past ColCount and in the hidden columns.
    grid.SetCell(4, 1, "past the columns");
    grid.SetCell(25, 1, "ID-0001");
    grid.SetCell(26, 1, "DATO");
    // A message merged over the row; a text under the merge is not shown.
    grid.SetCell(0, 3, "Nothing more");
    grid.SetCell(1, 3, "covered");
    grid.MergeCells(0, 3, 3, 1);
    grid.SetCellPicture(0, 2, QPixmap::fromImage(Square(16, 16, Qt::red)));

    ReportExtras extras;
    // The title row goes above the table and moves it down by one, so grid row r lands in sheet
    // row r + 1. Its empty first text writes no cell, the carriage return is read back as a line
    // feed, and the pair {1, 2} comes out as the merge B1:C1.
    extras.titleRows.push_back({{"", "Gastos e ingresos\r01/02/2026 - 28/02/2026"}, {{1, 2}}, 104});
    extras.pictures.push_back({0, 0, Square(94, 94, Qt::blue)});
    extras.pictureBelow = Square(200, 100, Qt::green);
    ExportGridToWorkbook(grid, Path("temp.xlsx"), extras);

    const SheetReading sheet = ReadWorkbook(Path("temp.xlsx"));
    ASSERT_EQ(sheet.error, "");
    EXPECT_EQ(sheet.sheets, 1);
    const std::map<std::pair<int, int>, std::string> expected = {
        {{0, 1}, "Gastos e ingresos\n01/02/2026 - 28/02/2026"},
        {{1, 0}, "Fecha"}, {{1, 1}, "Concepto"}, {{1, 2}, "Cantidad"},
        {{2, 0}, "01/02"}, {{2, 1}, "Café d'Àngel – ñandú"}, {{2, 2}, "1.234,56 €"},
        {{3, 0}, "02/02"}, {{3, 1}, "日本の本"}, {{3, 2}, "-7,00 €"},
        {{4, 0}, "Nothing more"},
    };
    // The whole map is compared, so a hidden, covered or out-of-range text that slipped into the
    // sheet would fail here as an extra entry.
    EXPECT_EQ(sheet.cells, expected);
    // Merge names count rows from one: the message in grid row 3 is in sheet row 4 counted from
    // zero, hence A5:C5. The title's merge comes first.
    EXPECT_EQ(sheet.merges, (std::vector<std::string>{"B1:C1", "A5:C5"}));
    EXPECT_EQ(sheet.heights.at(0), 104);

    // Each picture at its cell: the logo centred in A1 (120 by 104), the
    // cell's picture in its row, the one below after an empty row.
    ASSERT_EQ(sheet.pictures.size(), 3u);
    const auto& logo = sheet.pictures[0];
    EXPECT_EQ(std::make_tuple(logo.row, logo.col, logo.width, logo.height), std::make_tuple(0, 0, 94, 94));
    // Centring leaves half of the spare room on each side: (120 - 94) / 2 = 13 across and (104 -
    // 94) / 2 = 5 down.
    EXPECT_EQ(std::make_tuple(logo.colOffset, logo.rowOffset), std::make_tuple(13, 5));
    EXPECT_EQ(std::make_tuple(logo.shownWidth, logo.shownHeight), std::make_tuple(94, 94));
    const auto& cellPicture = sheet.pictures[1];
    EXPECT_EQ(std::make_tuple(cellPicture.row, cellPicture.col, cellPicture.width), std::make_tuple(3, 0, 16));
    const auto& below = sheet.pictures[2];
    // The table's last row is sheet row 4, row 5 stays empty, and the picture starts in row 6.
    EXPECT_EQ(std::make_tuple(below.row, below.col, below.width, below.height), std::make_tuple(6, 0, 200, 100));
}

TEST_F(ExportTest, CellsTheCallerReadsAsNumbersOrDaysAreWrittenWithTheirFormats) {
    TAdvStringGrid grid(nullptr, "GridValores", 3, 3);
    grid.SetCell(0, 0, "Total 12.50");
    grid.MergeCells(0, 0, 3, 1);
    grid.SetCell(0, 1, "05/01");
    grid.SetCell(1, 1, "Bread");
    grid.SetCell(2, 1, "12.50 €");
    grid.SetCell(0, 2, "31/12/2025");
    grid.SetCell(2, 2, "-3.00 €");
    ReportExtras extras;
    // Records the calls as row, then column, although the callback receives them the other way
    // round. The order of the entries matters too: the grid must be asked row by row, from left to
    // right.
    std::vector<std::pair<int, int>> asked;
    extras.cellValue = [&](int col, int row, const std::string& text) {
        asked.push_back({row, col});
        // Days are given as spreadsheet day counts. 46027 is five more than the 46022 of
        // 31/12/2025, which makes it 5 January 2026: the callback supplies the year that the text
        // lacks.
        if (text == "05/01") return ReportCellValue{ReportCellValue::Date, 46027, "dd/mm/yyyy"};
        if (text == "31/12/2025") return ReportCellValue{ReportCellValue::Date, 46022, "dd/mm/yyyy"};
        if (text == "12.50 €") return ReportCellValue{ReportCellValue::Number, 12.5, "#,##0.00 \"€\""};
        if (text == "-3.00 €") return ReportCellValue{ReportCellValue::Number, -3, "#,##0.00 \"€\""};
        if (text == "Total 12.50") return ReportCellValue{ReportCellValue::Number, 12.5, "\"Total \"0.00"};
        // A default value means the text is neither number nor day, so "Bread" is written as a
        // string with the General format.
        return ReportCellValue{};
    };
    ExportGridToWorkbook(grid, Path("values.xlsx"), extras);
    // A merged area is asked by its first cell; the cells under it and empty ones never.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}}));

    const SheetReading sheet = ReadWorkbook(Path("values.xlsx"));
    ASSERT_EQ(sheet.error, "");
    struct Cell {
        int row, col;
        std::string text, kind, format;
    };
    // The text here is the stored value, not what a spreadsheet would display: "Total 12.50" is
    // kept as the number 12.5, and its word lives only in the format.
    for (const Cell& c : {Cell{0, 0, "12.5", "n", "\"Total \"0.00"}, Cell{1, 0, "46027", "n", "dd/mm/yyyy"},
                          Cell{1, 1, "Bread", "s", "General"}, Cell{1, 2, "12.5", "n", "#,##0.00 \"€\""},
                          Cell{2, 0, "46022", "n", "dd/mm/yyyy"}, Cell{2, 2, "-3", "n", "#,##0.00 \"€\""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sheet.At(c.row, c.col), c.text);
        EXPECT_EQ(sheet.KindAt(c.row, c.col), c.kind);
        EXPECT_EQ(sheet.FormatAt(c.row, c.col), c.format);
    }
    EXPECT_EQ(sheet.merges, (std::vector<std::string>{"A1:C1"}));
}

TEST_F(ExportTest, OnlyTheColumnsTheGridShowsAreWritten) {
    struct Case {
        int colCount;
        int col;
        bool written;
    };
    // A column is written when it is below both the grid's column count and 24, where the hidden
    // columns begin. With 30 columns, 23 is written and 24 is not; with 3 columns, 3 is already
    // outside.
    const Case cases[] = {
        {3, 2, true},  {3, 3, false},  {30, 23, true}, {30, 24, false},
        {30, 25, false}, {300, 299, false}, {24, 23, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colCount) + " columns, column " + std::to_string(c.col));
        TAdvStringGrid grid(nullptr, "GridColumnas", c.colCount, 2);
        grid.SetCell(0, 0, "first");
        grid.SetCell(c.col, 1, "the text");
        ExportGridToWorkbook(grid, Path("cols.xlsx"));
        const SheetReading sheet = ReadWorkbook(Path("cols.xlsx"));
        ASSERT_EQ(sheet.error, "");
        EXPECT_EQ(sheet.At(0, 0), "first");
        EXPECT_EQ(sheet.At(1, c.col), c.written ? "the text" : "");
        // The count also catches a hidden text written under some other column, which the look at
        // its own position would miss.
        EXPECT_EQ(sheet.cells.size(), c.written ? 2u : 1u);
    }
}

TEST_F(ExportTest, ASecondExportReplacesTheFirstAndAFailedOneKeepsIt) {
    const std::string path = Path("temp.xlsx");
    TAdvStringGrid grid(nullptr, "GridDos", 2, 4);
    for (int r = 0; r < 4; ++r) grid.SetCell(0, r, "first " + std::to_string(r));
    grid.MergeCells(0, 3, 2, 1);
    ExportGridToWorkbook(grid, path);
    ASSERT_EQ(ReadWorkbook(path).lastRow, 3);

    grid.SplitAllCells();
    // The second table is smaller than the first, so rows 2 and 3 or the old merge would show up
    // if anything of the first file survived. Row 1 keeps "first 1" because only other cells are
    // rewritten.
    grid.SetRowCount(2);
    grid.SetCell(0, 0, "second");
    grid.SetCell(1, 1, "two");
    ExportGridToWorkbook(grid, path);
    const SheetReading second = ReadWorkbook(path);
    ASSERT_EQ(second.error, "");
    const std::map<std::pair<int, int>, std::string> expected = {{{0, 0}, "second"}, {{1, 0}, "first 1"}, {{1, 1}, "two"}};
    EXPECT_EQ(second.cells, expected);
    EXPECT_TRUE(second.merges.empty());
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"temp.xlsx"});

    // A workbook that cannot be written: an error, the old file whole.
    const QByteArray before = [&] {
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A folder now holds the name, ending in this process's id, under which the export writes its
    // unfinished file, so that file cannot be opened. The test depends on that naming: if the
    // export used another name, it would succeed and nothing would be thrown.
    QDir(dir.path()).mkdir(QString("temp.xlsx.part%1").arg(::getpid()));
    // The new text makes the grid differ from the saved workbook, so a replaced file could not
    // pass for the old one.
    grid.SetCell(0, 0, "third");
    EXPECT_THROW(ExportGridToWorkbook(grid, path), GridExportError);
    QFile after(QString::fromStdString(path));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // A missing parent folder is an error as well; the export does not create it.
    EXPECT_THROW(ExportGridToWorkbook(grid, Path("missing/folder/temp.xlsx")), GridExportError);
}

TEST_F(ExportTest, ATextLongerThanACellHoldsIsCutBetweenCharacters) {
    TAdvStringGrid grid(nullptr, "GridNotas", 2, 1);
    std::string notes;
    // Each "é" takes two bytes in UTF-8, so the text is 40,000 characters but 80,000 bytes. A cut
    // at byte 32,767, an odd number, would split a character in half.
    for (int i = 0; i < 40000; ++i) notes += "é";
    grid.SetCell(0, 0, notes);
    grid.SetCell(1, 0, "after");
    ExportGridToWorkbook(grid, Path("notes.xlsx"));
    const SheetReading sheet = ReadWorkbook(Path("notes.xlsx"));
    ASSERT_EQ(sheet.error, "");
    EXPECT_EQ(QString::fromStdString(sheet.At(0, 0)), QString(32767, QChar(0xE9)));
    // The neighbour shows that the cut text did not damage the cell written after it.
    EXPECT_EQ(sheet.At(0, 1), "after");
}

TEST_F(ExportTest, SeventyThousandRowsGoWhole) {
    constexpr int kRows = 70000, kCols = 6;
    TAdvStringGrid grid(nullptr, "GridLarga", kCols, kRows);
    // Brackets the 420,000 writes as one update of the grid; the matching EndUpdate comes before
    // the export reads it.
    grid.BeginUpdate();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) grid.SetCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    grid.EndUpdate();
    ExportGridToWorkbook(grid, Path("large.xlsx"));

    const SheetReading sheet = ReadWorkbook(Path("large.xlsx"));
    ASSERT_EQ(sheet.error, "");
    EXPECT_EQ(sheet.lastRow, kRows - 1);
    EXPECT_EQ(sheet.cells.size(), size_t(kRows) * kCols);
    // Rows 65535 and 65536 lie on either side of the largest 16-bit number, where a row index kept
    // too small would wrap round to 0.
    for (int r : {0, 1, 65535, 65536, kRows - 1}) EXPECT_EQ(sheet.At(r, 5), "r" + std::to_string(r) + "c5");
}
