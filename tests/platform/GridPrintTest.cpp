// A grid printed to a PDF file through the scripted printer setup and read
// back with pdftotext and pdftoppm: the title and the head on every page when
// repeated, every row once and in order, page numbers at the bottom, wide
// grids across pages or shrunk to the width, pictures only when asked, the
// cells' colours as the grid draws them; cancelling prints nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <regex>

#include "platform/ui/GridPrint.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/Printouts.h"
#include "tests/support/ScriptedDialogs.h"

using namespace platform;

namespace {

// A new QImage holds undefined pixels until it is filled. RGB32 has no transparency, so the colour
// can be looked for as it stands on the printed page.
QImage Square(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The number is padded to three digits and followed by the same ending, so no row's text is part
// of another's and a count of one means one printed row. The dash and the accented letter also
// test that text beyond ASCII survives the PDF.
std::string RowText(int r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Fila %03d", r);
    return std::string(buf) + " – Café";
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The scripted dialogs stand in for the real ones during each test. The destructor's body runs
// before the members are destroyed, so the pointer is withdrawn while the object still exists.
// Files go into a temporary folder that is removed with the fixture.
struct PrintTest : ::testing::Test {
    PrintTest() { SetDialogs(&dialogs); }
    ~PrintTest() override { SetDialogs(nullptr); }
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    // A list of `rows` data rows under a head row.
    void Fill(TAdvStringGrid& grid, int rows) {
        // One row more than asked for, as row 0 is the head. Filling again with a larger count
        // rewrites the earlier rows with the same texts, so the paging loop below can call this
        // repeatedly.
        grid.SetRowCount(rows + 1);
        grid.SetCell(0, 0, "Fecha");
        grid.SetCell(1, 0, "Concepto");
        grid.SetCell(2, 0, "Cantidad");
        for (int r = 1; r <= rows; ++r) {
            grid.SetCell(0, r, "01/02/2026");
            grid.SetCell(1, r, RowText(r));
            grid.SetCell(2, r, std::to_string(r) + ",00 €");
        }
    }
    // The title text stands in the second column of one title row, with a blue square beside it.
    // The colour test looks for exactly this blue, so the two must be changed together.
    ReportExtras Title() const {
        ReportExtras extras;
        extras.titleRows.push_back({{"", "Informe de prueba"}, {{1, 2}}, 104});
        extras.pictures.push_back({0, 0, Square(94, 94, QColor(20, 60, 200))});
        return extras;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(PrintTest, EachGridKeepsItsOwnSettings) {
    TAdvStringGrid a(nullptr, "GridA"), b(nullptr, "GridB");
    const GridPrintSettings none = PrintSettingsOf(a);
    EXPECT_FALSE(none.repeatFixedRows || none.pageNumbers || none.fitToPageWidth || none.pictures);
    // The second call must replace the whole set, not add to it: page numbers go from on to off
    // and fitting from off to on. Grid b, which was given nothing, must still have the defaults.
    SetPrintSettings(a, {true, true, false, true});
    SetPrintSettings(a, {true, false, true, true});
    const GridPrintSettings s = PrintSettingsOf(a);
    EXPECT_TRUE(s.repeatFixedRows && !s.pageNumbers && s.fitToPageWidth && s.pictures);
    EXPECT_FALSE(PrintSettingsOf(b).repeatFixedRows || PrintSettingsOf(b).pictures);
}

TEST_F(PrintTest, TwoPagesCarryTheTitleTheRowsAndTheirNumbers) {
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "head repeated" : "head once");
        TAdvStringGrid grid(nullptr, "GridLista", 3, 1);
        for (int c = 0; c < 3; ++c) grid.SetColWidth(c, 160);
        SetPrintSettings(grid, {repeat, true, false, true});
        const ReportExtras extras = Title();
        // As many rows as make a second page about a quarter full.
        QPrinter probe(QPrinter::HighResolution);
        // The PDF format needs no installed printer. The probe has no output name because it
        // serves only to count pages.
        probe.setOutputFormat(QPrinter::PdfFormat);
        int rows = 10;
        // Adds a row at a time until the count reaches two pages, so the test holds whatever page
        // size and fonts the machine has. If 40 rows were the first to spill over, 48 would be
        // printed.
        for (Fill(grid, rows); PrintedPages(grid, probe, extras) < 2; Fill(grid, ++rows)) {
        }
        Fill(grid, rows += 8);
        // Eight further rows must still fit on page two; otherwise the page numbers and the split
        // expected below would be wrong.
        ASSERT_EQ(PrintedPages(grid, probe, extras), 2);

        const std::string pdf = Path(repeat ? "repeat.pdf" : "once.pdf");
        // One scripted answer for one setup dialog: print to this file.
        dialogs.printTo = {pdf};
        ASSERT_TRUE(PrintGridAfterSetup(grid, extras));
        ASSERT_EQ(PdfPages(pdf), 2);
        const std::string one = PdfText(pdf, 1), two = PdfText(pdf, 2);
        EXPECT_NE(one.find("Informe de prueba"), std::string::npos);
        EXPECT_NE(one.find("Concepto"), std::string::npos);
        // pdftotext may close the gaps around the stroke.
        EXPECT_TRUE(std::regex_search(one, std::regex("\\b1 ?/ ?2\\b"))) << one;
        EXPECT_TRUE(std::regex_search(two, std::regex("\\b2 ?/ ?2\\b"))) << two;
        // The title and the head follow the same setting: both return on page two when it is on,
        // and neither does when it is off.
        EXPECT_EQ(Count(two, "Informe de prueba"), repeat ? 1u : 0u);
        EXPECT_EQ(Count(two, "Concepto"), repeat ? 1u : 0u);
        // Every row once, the first ones on the first page, in order.
        const std::string all = one + two;
        // Each row has to start after the one before it in the text of both pages. Starting from 0
        // also demands that something, here the title and the head, comes before the first row.
        size_t last = 0;
        for (int r = 1; r <= rows; ++r) {
            SCOPED_TRACE(RowText(r));
            EXPECT_EQ(Count(all, RowText(r)), 1u);
            const size_t at = all.find(RowText(r));
            EXPECT_GT(at, last);
            last = at;
        }
        EXPECT_NE(one.find(RowText(1)), std::string::npos);
        EXPECT_NE(two.find(RowText(rows)), std::string::npos);
    }
}

TEST_F(PrintTest, CancellingTheSetupPrintsNothing) {
    TAdvStringGrid grid(nullptr, "GridLista", 3, 1);
    Fill(grid, 5);
    // The first setup is answered with a cancel. The second finds the script used up, and both
    // still count as dialogs opened.
    dialogs.printTo = {std::nullopt};
    EXPECT_FALSE(PrintGridAfterSetup(grid));
    EXPECT_FALSE(PrintGridAfterSetup(grid));  // nothing scripted: cancelled too
    EXPECT_EQ(dialogs.printerSetups, 2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintTest, AWideGridRunsAcrossPagesOrShrinksToTheWidth) {
    TAdvStringGrid grid(nullptr, "GridAncha", 8, 4);
    for (int c = 0; c < 8; ++c) {
        // Eight columns of 260 make 2,080 in all, wide enough to need several pages unless the
        // grid is shrunk.
        grid.SetColWidth(c, 260);
        for (int r = 0; r < 4; ++r) grid.SetCell(c, r, "C" + std::to_string(c) + "R" + std::to_string(r));
    }
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "fitted" : "across");
        SetPrintSettings(grid, {false, true, fit, false});
        // A printer prepared here goes straight to PrintGrid, so no setup dialog takes part.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string pdf = Path(fit ? "fit.pdf" : "across.pdf");
        printer.setOutputFileName(QString::fromStdString(pdf));
        PrintGrid(grid, printer);
        const int pages = PdfPages(pdf);
        // Fitted, the grid must come out on a single page. Unfitted, the test asks for at least
        // three and leaves the exact number to the page size.
        if (fit) EXPECT_EQ(pages, 1);
        else EXPECT_GE(pages, 3);
        // Text of the whole document. The 32 cell texts all have the same length and differ, so a
        // count of one shows that no cell was lost or repeated where the columns break across
        // pages.
        const std::string text = PdfText(pdf);
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_EQ(Count(text, "C" + std::to_string(c) + "R" + std::to_string(r)), 1u);
    }
}

TEST_F(PrintTest, PicturesAndCellColoursAsTheGridDrawsThem) {
    TAdvStringGrid grid(nullptr, "GridColores", 3, 1);
    for (int c = 0; c < 3; ++c) grid.SetColWidth(c, 200);
    Fill(grid, 6);
    grid.SetCellPicture(2, 3, QPixmap::fromImage(Square(40, 40, QColor(220, 30, 30))));
    // The colour event paints a row by what a hidden column holds.
    grid.SetCell(25, 2, "MARCADA");
    // This event passes the row first and the column second. The handler reads the hidden column
    // while the page is drawn and changes nothing but the background, so row 2 turns yellow across
    // its printed columns.
    grid.OnGetCellColor = [&](QObject*, int row, int, QBrush& background, QFont&, QColor&) {
        if (grid.Cell(25, row) == "MARCADA") background = QColor(250, 230, 40);
    };
    for (const bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "with pictures" : "without pictures");
        SetPrintSettings(grid, {true, true, true, pictures});
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string pdf = Path(pictures ? "pictures.pdf" : "plain.pdf");
        printer.setOutputFileName(QString::fromStdString(pdf));
        PrintGrid(grid, printer, Title());
        const std::string png = pictures ? std::string(SCREENSHOT_DIR) + "/print-page.png" : "";
        if (pictures) QDir().mkpath(SCREENSHOT_DIR);
        const QImage page = PdfPage(pdf, 1, 60, png);
        ASSERT_FALSE(page.isNull());
        // The blue is the title's picture and the red the one in a cell. Both must show in the
        // first round and be gone in the second, so the one setting has to cover both.
        EXPECT_EQ(ShareOfColour(page, QColor(20, 60, 200)) > 0.001, pictures);
        EXPECT_EQ(ShareOfColour(page, QColor(220, 30, 30)) > 0.0003, pictures);
        // Yellow is wanted in both rounds, since cell colours don't depend on the pictures
        // setting.
        EXPECT_GT(ShareOfColour(page, QColor(250, 230, 40)), 0.002);
    }
}
