// Writes a string grid to an .xlsx workbook through libxlsxwriter.
#include "platform/ui/GridExport.h"

#include <QBuffer>
#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <filesystem>
#include <locale.h>
#include <map>
#include <set>
#include <clocale>
#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include "platform/ui/StringGrid.h"

namespace platform {

int ShownColumns(const TAdvStringGrid& grid) {
    return std::min({grid.ColCount(), TAdvStringGrid::FirstHiddenColumn, grid.columnCount()});
}

std::vector<CellArea> MergedAreas(const TAdvStringGrid& grid) {
    std::vector<CellArea> areas;
    const int cols = ShownColumns(grid);
    std::set<std::pair<int, int>> covered;  // (row, col) inside an area already met
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            const int rs = grid.rowSpan(r, c), cs = grid.columnSpan(r, c);
            if ((rs <= 1 && cs <= 1) || covered.count({r, c})) continue;
            // Met row by row, an area's first cell is its top left one.
            const CellArea a{c, r, std::min(cs, cols - c), std::min(rs, grid.RowCount() - r)};
            areas.push_back(a);
            for (int rr = r; rr < r + a.rowSpan; ++rr)
                for (int cc = c; cc < c + a.colSpan; ++cc) covered.insert({rr, cc});
        }
    return areas;
}

namespace {

QImage PictureOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
    if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
    if (v.typeId() == QMetaType::QIcon) {
        const QIcon icon = v.value<QIcon>();
        const auto sizes = icon.availableSizes();
        return icon.pixmap(sizes.isEmpty() ? QSize(32, 32) : sizes.front()).toImage();
    }
    return {};
}

}  // namespace

std::vector<ReportPicture> ReportPictures(const TAdvStringGrid& grid, const ReportExtras& extras) {
    std::vector<ReportPicture> pictures = extras.pictures;
    const int top = static_cast<int>(extras.titleRows.size());
    const int cols = ShownColumns(grid);
    // Read from the grid's model as its views read it; only cells with a
    // picture are visited.
    const QAbstractItemModel* model = grid.model();
    const int rows = grid.rowCount();  // brings the model's rows up to the grid's
    for (const auto& [r, c] : grid.PictureCells()) {
        if (c >= cols || r >= rows) continue;
        QImage image = PictureOf(model->index(r, c).data(Qt::DecorationRole));
        if (!image.isNull()) pictures.push_back({c, top + r, std::move(image)});
    }
    if (!extras.pictureBelow.isNull()) pictures.push_back({0, top + grid.RowCount() + 1, extras.pictureBelow});
    return pictures;
}

namespace {

// The most characters a cell of a workbook holds.
constexpr size_t kMaxCellChars = 32767;

// The text as a cell holds it: line breaks as "\n" and no longer than a cell
// takes, cut between characters.
std::string CellText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r') {
            if (chars == kMaxCellChars) break;
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++chars;
            continue;
        }
        // A character counts at its first byte; its continuation bytes follow it.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            if (chars + 1 > kMaxCellChars) break;
            ++chars;
        }
        out += ch;
    }
    // Continuation bytes that lost their lead byte at the cut go too.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) {
        size_t start = out.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) --start;
        const unsigned char lead = static_cast<unsigned char>(out[start]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (out.size() - start >= need) break;
        out.resize(start);
    }
    return out;
}

// The picture as PNG data at 96 pixels an inch, so the sheet shows it at its
// size in pixels.
QByteArray Png(QImage image) {
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// The writer prints numbers and column widths with the C library, which
// would put the desktop's decimal comma into the sheet: while a workbook is
// being made, this thread writes numbers in the C locale.
class NumerosEnC {
public:
    NumerosEnC() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (c) previo_ = uselocale(c);
    }
    ~NumerosEnC() {
        if (previo_) uselocale(previo_);
    }
    NumerosEnC(const NumerosEnC&) = delete;
    NumerosEnC& operator=(const NumerosEnC&) = delete;

private:
    locale_t previo_ = static_cast<locale_t>(0);
};

class Workbook {
public:
    explicit Workbook(const std::string& path) {
        book_ = workbook_new(path.c_str());
        if (!book_) throw GridExportError("cannot create " + path);
        sheet_ = workbook_add_worksheet(book_, nullptr);
        wrap_ = workbook_add_format(book_);
        format_set_text_wrap(wrap_);
        format_set_align(wrap_, LXW_ALIGN_VERTICAL_CENTER);
    }
    // A workbook given up halfway is freed without being written.
    ~Workbook() {
        if (book_) lxw_workbook_free(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void Write(int row, int col, const std::string& raw) {
        const std::string text = CellText(raw);
        if (text.empty()) return;
        Check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col), text.c_str(), FormatFor(text)),
              "cell");
    }
    // A number or a day with its display format; a day is the spreadsheet's
    // day number, which counts from the same 30 December 1899.
    void WriteValue(int row, int col, const ReportCellValue& value) {
        Check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(col), value.number, NumberFormat(value.format)),
              value.kind == ReportCellValue::Date ? "day" : "number");
    }
    void Merge(int row, int col, int lastRow, int lastCol, const std::string& raw) {
        const std::string text = CellText(raw);
        Check(worksheet_merge_range(sheet_, lxw_row_t(row), lxw_col_t(col), lxw_row_t(lastRow), lxw_col_t(lastCol),
                                    text.c_str(), FormatFor(text)),
              "merged cells");
    }
    // Merged cells holding a number: the range is made with the number's
    // format, then its first cell is given the number.
    void MergeValue(int row, int col, int lastRow, int lastCol, const ReportCellValue& value) {
        Check(worksheet_merge_range(sheet_, lxw_row_t(row), lxw_col_t(col), lxw_row_t(lastRow), lxw_col_t(lastCol),
                                    "", NumberFormat(value.format)),
              "merged cells");
        WriteValue(row, col, value);
    }
    // Height 0 hides the row, as the grid does.
    void RowHeight(int row, int pixels) {
        lxw_row_col_options hidden{};
        hidden.hidden = LXW_TRUE;
        Check(worksheet_set_row_pixels_opt(sheet_, lxw_row_t(row), uint32_t(std::max(pixels, 0)), nullptr,
                                           pixels > 0 ? nullptr : &hidden),
              "row height");
    }
    void ColumnWidth(int col, int pixels) {
        Check(worksheet_set_column_pixels(sheet_, lxw_col_t(col), lxw_col_t(col), uint32_t(std::max(pixels, 0)),
                                          nullptr),
              "column width");
    }
    void Picture(int row, int col, const QImage& image, int xOffset, int yOffset) {
        // The same picture is encoded once; the data stays until the book is written.
        QByteArray& png = pngs_[image.cacheKey()];
        if (png.isEmpty()) png = Png(image);
        lxw_image_options o{};
        o.x_offset = xOffset;
        o.y_offset = yOffset;
        o.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        Check(worksheet_insert_image_buffer_opt(sheet_, lxw_row_t(row), lxw_col_t(col),
                                                reinterpret_cast<const unsigned char*>(png.constData()),
                                                size_t(png.size()), &o),
              "picture");
    }
    void Close(const std::string& path) {
        const lxw_error e = workbook_close(book_);
        book_ = nullptr;
        if (e != LXW_NO_ERROR) throw GridExportError("cannot write " + path + ": " + lxw_strerror(e));
    }

private:
    static void Check(lxw_error e, const char* what) {
        if (e != LXW_NO_ERROR) throw GridExportError(std::string(what) + ": " + lxw_strerror(e));
    }
    lxw_format* FormatFor(const std::string& text) const {
        return text.find('\n') != std::string::npos ? wrap_ : nullptr;
    }
    // One format per display format met, as the sheet's styles hold them.
    lxw_format* NumberFormat(const std::string& code) {
        if (code.empty()) return nullptr;
        lxw_format*& f = numberFormats_[code];
        if (!f) {
            f = workbook_add_format(book_);
            format_set_num_format(f, code.c_str());
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        return f;
    }

    NumerosEnC numeros_;  // before the book, so it outlives the book's writing
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* wrap_ = nullptr;
    std::map<qint64, QByteArray> pngs_;
    std::map<std::string, lxw_format*> numberFormats_;
};

// The size of a report's row or column when nothing sets it, in pixels.
constexpr int kUsualRow = 20;
constexpr int kUsualCol = 64;

void WriteReport(Workbook& book, const TAdvStringGrid& grid, const ReportExtras& extras) {
    const int cols = ShownColumns(grid);
    const int top = static_cast<int>(extras.titleRows.size());
    constexpr int kMaxRows = 1048576;
    const int rows = top + grid.RowCount() + (extras.pictureBelow.isNull() ? 0 : 2);
    if (rows > kMaxRows) throw GridExportError("the table has more rows than a sheet holds");

    // Sizes in pixels, as the grid has them, for placing the pictures.
    std::vector<int> colWidth(static_cast<size_t>(cols));
    std::vector<int> rowHeight(size_t(rows), kUsualRow);
    for (int c = 0; c < cols; ++c) {
        colWidth[size_t(c)] = grid.columnWidth(c);
        book.ColumnWidth(c, grid.columnWidth(c));
    }

    // Areas of the report merged into one cell: the title rows' and the grid's.
    std::map<std::pair<int, int>, CellArea> areas;  // report (row, col) -> area
    for (int t = 0; t < top; ++t) {
        const auto& title = extras.titleRows[size_t(t)];
        if (title.height > 0) {
            rowHeight[size_t(t)] = title.height;
            book.RowHeight(t, title.height);
        }
        std::set<int> inMerge;
        for (const auto& [first, last] : title.merges) {
            if (first < 0 || last <= first) continue;
            book.Merge(t, first, t, last, size_t(first) < title.texts.size() ? title.texts[size_t(first)] : "");
            areas[{t, first}] = {first, t, last - first + 1, 1};
            for (int c = first; c <= last; ++c) inMerge.insert(c);
        }
        for (size_t c = 0; c < title.texts.size(); ++c)
            if (!inMerge.count(int(c))) book.Write(t, int(c), title.texts[c]);
    }
    // Cells inside a merged area other than its first show nothing.
    std::set<std::pair<int, int>> covered;
    for (const CellArea& a : MergedAreas(grid)) {
        const std::string text = grid.Cell(a.col, a.row);
        const ReportCellValue value =
            extras.cellValue && !text.empty() ? extras.cellValue(a.col, a.row, text) : ReportCellValue{};
        if (value.kind == ReportCellValue::Text)
            book.Merge(top + a.row, a.col, top + a.row + a.rowSpan - 1, a.col + a.colSpan - 1, text);
        else
            book.MergeValue(top + a.row, a.col, top + a.row + a.rowSpan - 1, a.col + a.colSpan - 1, value);
        areas[{top + a.row, a.col}] = {a.col, top + a.row, a.colSpan, a.rowSpan};
        for (int r = a.row; r < a.row + a.rowSpan; ++r)
            for (int c = a.col; c < a.col + a.colSpan; ++c) covered.insert({r, c});
    }

    for (int r = 0; r < grid.RowCount(); ++r) {
        const int h = grid.isRowHidden(r) ? 0 : grid.rowHeight(r);
        rowHeight[size_t(top + r)] = h;
        if (h != kUsualRow) book.RowHeight(top + r, h);
        for (int c = 0; c < cols; ++c) {
            if (!covered.empty() && covered.count({r, c})) continue;
            const std::string text = grid.Cell(c, r);
            const ReportCellValue value =
                extras.cellValue && !text.empty() ? extras.cellValue(c, r, text) : ReportCellValue{};
            if (value.kind == ReportCellValue::Text) book.Write(top + r, c, text);
            else book.WriteValue(top + r, c, value);
        }
    }

    // A picture is centred in its cell, or in the merged area the cell starts.
    for (const ReportPicture& p : ReportPictures(grid, extras)) {
        if (p.image.isNull() || p.row < 0 || p.col < 0 || p.row >= rows) continue;
        CellArea a{p.col, p.row, 1, 1};
        if (const auto it = areas.find({p.row, p.col}); it != areas.end()) a = it->second;
        int w = 0, h = 0;
        for (int c = a.col; c < a.col + a.colSpan; ++c) w += c < cols ? colWidth[size_t(c)] : kUsualCol;
        for (int r = a.row; r < a.row + a.rowSpan; ++r) h += rowHeight[size_t(r)];
        book.Picture(p.row, p.col, p.image, std::max(0, (w - p.image.width()) / 2),
                     std::max(0, (h - p.image.height()) / 2));
    }
}

}  // namespace

void ExportGridToWorkbook(const TAdvStringGrid& grid, const std::string& path, const ReportExtras& extras) {
    namespace fs = std::filesystem;
    // Written beside the file first, so a failure leaves the old file whole.
    const std::string part = path + ".part" + std::to_string(::getpid());
    try {
        Workbook book(part);
        WriteReport(book, grid, extras);
        book.Close(path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw;
    }
    std::error_code e;
    fs::rename(part, path, e);
    if (e) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw GridExportError("cannot write " + path + ": " + e.message());
    }
}

}  // namespace platform
