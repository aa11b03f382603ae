// Prints a string grid page by page through Qt's printing: rows that do not
// fit go on the next page, columns that do not fit across on further pages.
#include "platform/ui/GridPrint.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <set>

#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

namespace platform {

namespace {

// The settings ride on the grid as a child object, so they live and die with it.
class SettingsHolder : public QObject {
public:
    explicit SettingsHolder(QObject* parent) : QObject(parent) { setObjectName("GridPrintSettings"); }
    GridPrintSettings settings;
};

SettingsHolder* HolderOf(const TAdvStringGrid& grid) {
    return grid.findChild<SettingsHolder*>("GridPrintSettings", Qt::FindDirectChildrenOnly);
}

// Fonts are given in pixels of the screen, which the painter's scale turns
// into the printer's; a size in points would be taken at the printer's own
// resolution and scaled twice.
QFont ReportFont(QFont f) {
    if (f.pixelSize() <= 0) f.setPixelSize(std::max(1, qRound(f.pointSizeF() * 96.0 / 72.0)));
    return f;
}

QString ShownText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// The report as rows of cells: the title rows, the grid's rows, and for a
// picture below the table an empty row and the picture's row. Sizes are in
// screen pixels.
class Report {
public:
    Report(const TAdvStringGrid& grid, const ReportExtras& extras, bool pictures)
        : grid_(grid), extras_(extras), top_(int(extras.titleRows.size())), cols_(ShownColumns(grid)) {
        usual_ = grid.verticalHeader()->defaultSectionSize();
        for (int c = 0; c < cols_; ++c) widths_.push_back(grid.isColumnHidden(c) ? 0 : grid.columnWidth(c));
        rows_ = top_ + grid.rowCount();  // the model's rows, brought up to the grid's
        if (pictures && !extras.pictureBelow.isNull()) {
            belowRow_ = rows_ + 1;
            rows_ += 2;
        }
        for (int t = 0; t < top_; ++t)
            for (const auto& [first, last] : extras.titleRows[size_t(t)].merges)
                if (first >= 0 && last > first && first < cols_)
                    AddArea({first, t, std::min(last, cols_ - 1) - first + 1, 1});
        for (const CellArea& a : MergedAreas(grid)) AddArea({a.col, top_ + a.row, a.colSpan, a.rowSpan});
        if (pictures)
            for (ReportPicture& p : ReportPictures(grid, extras))
                if (p.row != belowRow_ && !p.image.isNull()) pictures_[{p.row, p.col}].push_back(std::move(p.image));
    }

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int Top() const { return top_; }
    int Width(int c) const { return widths_[size_t(c)]; }
    int TableWidth() const {
        int w = 0;
        for (int x : widths_) w += x;
        return w;
    }
    // The rows repeated at the head of each page: the title rows and the fixed rows.
    int HeaderRows() const { return top_ + std::min(grid_.FixedRows(), grid_.RowCount()); }
    int BelowRow() const { return belowRow_; }
    const QImage& Below() const { return extras_.pictureBelow; }

    // The picture row is as high as the picture at `belowScale`.
    double Height(int r, double belowScale) const {
        if (r < top_) {
            const int h = extras_.titleRows[size_t(r)].height;
            return h > 0 ? h : usual_;
        }
        if (r < top_ + grid_.RowCount()) return grid_.isRowHidden(r - top_) ? 0 : grid_.rowHeight(r - top_);
        if (r == belowRow_) return extras_.pictureBelow.height() * belowScale;
        return usual_;
    }

    // The merged area that holds the cell, or nullptr.
    const CellArea* AreaAt(int r, int c) const {
        const auto it = owner_.find({r, c});
        return it == owner_.end() ? nullptr : &areas_[it->second];
    }

    struct Look {
        QString text;
        QBrush background;
        QFont font;
        QColor color;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool wrap = false;
    };
    Look CellLook(int r, int c) const {
        Look look;
        if (r < top_) {
            const auto& texts = extras_.titleRows[size_t(r)].texts;
            look.text = size_t(c) < texts.size() ? ShownText(texts[size_t(c)]) : QString();
            look.font = grid_.font();
            look.font.setBold(true);
            look.color = Qt::black;
            return look;
        }
        const int gr = r - top_;
        if (gr >= grid_.RowCount()) return look;
        const auto cell = grid_.CellLook(c, gr);
        look.text = ShownText(grid_.Cell(c, gr));
        look.background = cell.background;
        look.font = cell.font;
        look.color = cell.fontColor;
        if (const int a = grid_.model()->index(gr, c).data(Qt::TextAlignmentRole).toInt(); a != 0)
            look.alignment = Qt::Alignment(a);
        look.wrap = grid_.CellWordWrap(c, gr);
        return look;
    }
    const std::vector<QImage>* PicturesAt(int r, int c) const {
        const auto it = pictures_.find({r, c});
        return it == pictures_.end() ? nullptr : &it->second;
    }

private:
    void AddArea(const CellArea& a) {
        for (int r = a.row; r < a.row + a.rowSpan; ++r)
            for (int c = a.col; c < a.col + a.colSpan; ++c)
                if (owner_.count({r, c})) return;  // overlapping areas: the first stays
        areas_.push_back(a);
        for (int r = a.row; r < a.row + a.rowSpan; ++r)
            for (int c = a.col; c < a.col + a.colSpan; ++c) owner_[{r, c}] = areas_.size() - 1;
    }

    const TAdvStringGrid& grid_;
    const ReportExtras& extras_;
    int top_;
    int cols_;
    int rows_ = 0;
    int usual_ = 30;
    int belowRow_ = -1;
    std::vector<int> widths_;
    std::vector<CellArea> areas_;
    std::map<std::pair<int, int>, size_t> owner_;
    std::map<std::pair<int, int>, std::vector<QImage>> pictures_;
};

// Where everything goes: the scale from screen pixels to the printer's, the
// bands of columns that fit across and the rows of every page down.
struct Plan {
    double scale = 1;           // printer pixels per screen pixel
    double pageW = 0, pageH = 0;  // the printable page in screen pixels
    double footer = 0;          // room for the page number at the bottom
    double belowScale = 1;      // the picture below the table, shrunk to fit
    std::vector<std::pair<int, int>> bands;  // first and last column
    struct Page {
        bool header = false;  // the header rows head this page
        std::vector<int> rows;
    };
    std::vector<Page> pages;
    int Total() const { return int(pages.size() * bands.size()); }
};

Plan PlanPages(const Report& report, const GridPrintSettings& settings, QPrinter& printer, const QFont& font) {
    Plan plan;
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    plan.scale = printer.resolution() / 96.0;
    const int tableW = std::max(report.TableWidth(), 1);
    if (settings.fitToPageWidth && tableW * plan.scale > paint.width()) plan.scale = double(paint.width()) / tableW;
    plan.pageW = paint.width() / plan.scale;
    plan.pageH = paint.height() / plan.scale;
    plan.footer = settings.pageNumbers ? QFontMetricsF(ReportFont(font)).height() * 2 : 0;
    const double body = std::max(plan.pageH - plan.footer, 1.0);

    // Columns across: as many as fit, at least one a band.
    int first = -1;
    double used = 0;
    for (int c = 0; c < report.Cols(); ++c) {
        const int w = report.Width(c);
        if (first >= 0 && w > 0 && used + w > plan.pageW) {
            plan.bands.push_back({first, c - 1});
            first = -1;
            used = 0;
        }
        if (first < 0) first = c;
        used += w;
    }
    if (first >= 0) plan.bands.push_back({first, report.Cols() - 1});
    if (plan.bands.empty()) plan.bands.push_back({0, -1});

    const QImage& below = report.Below();
    if (report.BelowRow() >= 0 && !below.isNull())
        plan.belowScale = std::min({1.0, plan.pageW / below.width(), body / below.height()});

    double headerH = 0;
    for (int r = 0; r < report.HeaderRows(); ++r) headerH += report.Height(r, plan.belowScale);
    int r = 0;
    while (r < report.Rows()) {
        Plan::Page page;
        page.header = settings.repeatFixedRows && !plan.pages.empty() && r >= report.HeaderRows();
        double y = page.header ? headerH : 0;
        // A head taller than the page leaves no room: that page goes without it.
        if (page.header && y + report.Height(r, plan.belowScale) > body) {
            page.header = false;
            y = 0;
        }
        // Every page takes at least one row, so a row taller than a page is cut, not lost.
        while (r < report.Rows() && (page.rows.empty() || y + report.Height(r, plan.belowScale) <= body)) {
            y += report.Height(r, plan.belowScale);
            page.rows.push_back(r++);
        }
        plan.pages.push_back(std::move(page));
    }
    if (plan.pages.empty()) plan.pages.push_back({});
    return plan;
}

// Draws a picture in the rectangle: shrunk to fit, never grown; centred, or
// at the left when the cell has a text too. Answers where the text may start.
double DrawPictures(QPainter& p, const QRectF& rect, const std::vector<QImage>& pictures, bool hasText) {
    double x = rect.left() + 2;
    for (const QImage& image : pictures) {
        QSizeF size = image.size();
        const QSizeF room = rect.size() - QSizeF(2, 2);
        if (size.width() > room.width() || size.height() > room.height()) size.scale(room, Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), size);
        if (hasText || pictures.size() > 1) {
            target.moveTo(x, rect.center().y() - size.height() / 2);
            x = target.right() + 2;
        } else {
            target.moveCenter(rect.center());
        }
        p.drawImage(target, image);
    }
    return x;
}

void DrawCell(QPainter& p, const QRectF& rect, const Report::Look& look, const std::vector<QImage>* pictures) {
    if (look.background.style() != Qt::NoBrush) p.fillRect(rect, look.background);
    p.setPen(QPen(QColor(190, 190, 190), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
    QRectF textRect = rect.adjusted(3, 1, -3, -1);
    if (pictures) textRect.setLeft(std::max(textRect.left(), DrawPictures(p, rect, *pictures, !look.text.isEmpty()) + 1));
    if (look.text.isEmpty()) return;
    p.setFont(ReportFont(look.font));
    p.setPen(look.color.isValid() ? look.color : QColor(Qt::black));
    int flags = int(look.alignment);
    if (look.wrap) flags |= Qt::TextWordWrap;
    p.drawText(textRect, flags, look.text);
}

// One page of one band: the head when repeated, the page's rows, the number.
void DrawPage(QPainter& p, const Report& report, const Plan& plan, const Plan::Page& page,
              std::pair<int, int> band, int number, const GridPrintSettings& settings, const QFont& font) {
    std::vector<double> x;  // left edge of every column, the band's first at 0
    x.assign(size_t(report.Cols()) + 1, 0);
    for (int c = 0; c < report.Cols(); ++c) x[size_t(c) + 1] = x[size_t(c)] + report.Width(c);
    const double origin = band.first < report.Cols() && band.first >= 0 ? x[size_t(band.first)] : 0;
    const double bandRight = (band.second >= band.first ? x[size_t(band.second) + 1] : origin) - origin;
    const double body = plan.pageH - plan.footer;

    std::vector<int> rows;
    if (page.header)
        for (int r = 0; r < report.HeaderRows(); ++r) rows.push_back(r);
    rows.insert(rows.end(), page.rows.begin(), page.rows.end());

    p.save();
    p.setClipRect(QRectF(0, 0, bandRight + 1, body));
    std::set<const CellArea*> drawn;
    double y = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        const double h = report.Height(r, plan.belowScale);
        if (h <= 0) continue;
        if (r == report.BelowRow()) {
            if (band.first == plan.bands.front().first)
                p.drawImage(QRectF(0, y, report.Below().width() * plan.belowScale, h), report.Below());
            y += h;
            continue;
        }
        for (int c = band.first; c <= band.second; ++c) {
            if (report.Width(c) <= 0) continue;
            QRectF rect(x[size_t(c)] - origin, y, report.Width(c), h);
            int lookRow = r, lookCol = c;
            if (const CellArea* a = report.AreaAt(r, c)) {
                // An area is drawn whole where this page first meets it.
                if (!drawn.insert(a).second) continue;
                double areaH = 0;
                for (size_t j = i; j < rows.size() && rows[j] < a->row + a->rowSpan; ++j)
                    areaH += report.Height(rows[j], plan.belowScale);
                rect = QRectF(x[size_t(a->col)] - origin, y, x[size_t(a->col + a->colSpan)] - x[size_t(a->col)], areaH);
                lookRow = a->row;
                lookCol = a->col;
            }
            DrawCell(p, rect, report.CellLook(lookRow, lookCol), report.PicturesAt(lookRow, lookCol));
        }
        y += h;
    }
    p.restore();
    if (settings.pageNumbers) {
        p.setFont(ReportFont(font));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, body, plan.pageW, plan.footer), Qt::AlignHCenter | Qt::AlignVCenter,
                   QString("%1 / %2").arg(number).arg(plan.Total()));
    }
}

}  // namespace

GridPrintSettings PrintSettingsOf(const TAdvStringGrid& grid) {
    const SettingsHolder* holder = HolderOf(grid);
    return holder ? holder->settings : GridPrintSettings{};
}

void SetPrintSettings(TAdvStringGrid& grid, const GridPrintSettings& settings) {
    SettingsHolder* holder = HolderOf(grid);
    if (!holder) holder = new SettingsHolder(&grid);
    holder->settings = settings;
}

int PrintedPages(const TAdvStringGrid& grid, QPrinter& printer, const ReportExtras& extras) {
    const GridPrintSettings settings = PrintSettingsOf(grid);
    const Report report(grid, extras, settings.pictures);
    return PlanPages(report, settings, printer, grid.font()).Total();
}

void PrintGrid(const TAdvStringGrid& grid, QPrinter& printer, const ReportExtras& extras) {
    const GridPrintSettings settings = PrintSettingsOf(grid);
    const Report report(grid, extras, settings.pictures);
    const Plan plan = PlanPages(report, settings, printer, grid.font());
    QPainter painter;
    if (!painter.begin(&printer))
        throw GridPrintError("cannot print on " +
                             (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName())
                                 .toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(plan.scale, plan.scale);
    int number = 0;
    // Down the rows first, then across to the next band of columns.
    for (const auto& band : plan.bands)
        for (const Plan::Page& page : plan.pages) {
            if (number > 0 && !printer.newPage()) {
                painter.end();
                throw GridPrintError("the printer refused a new page");
            }
            DrawPage(painter, report, plan, page, band, ++number, settings, grid.font());
        }
    if (!painter.end()) throw GridPrintError("the printout could not be finished");
}

bool PrintGridAfterSetup(const TAdvStringGrid& grid, const ReportExtras& extras) {
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs().PrinterSetup(printer)) return false;
    PrintGrid(grid, printer, extras);
    return true;
}

}  // namespace platform
