// A string grid's fixed rows stay at the top while the other rows scroll:
// what they show, where the mouse on them lands, merged headings, the
// current row kept clear of them, and grids without them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "platform/ui/StringGrid.h"
#include "tests/support/Offscreen.h"

using namespace platform;

namespace {

constexpr int kFixed = 3;
constexpr int kData = 300;
constexpr int kCols = 4;

void Mouse(QWidget* target, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void Click(QWidget* target, QPoint at) {
    Mouse(target, QEvent::MouseButtonPress, at);
    Mouse(target, QEvent::MouseButtonRelease, at);
}

void DoubleClick(QWidget* target, QPoint at) {
    Click(target, at);
    Mouse(target, QEvent::MouseButtonDblClick, at);
    Mouse(target, QEvent::MouseButtonRelease, at);
}

// The paint events a widget gets. Waiting on them, not on time, reads the
// screen only once it shows a change, however loaded the machine is.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintCount() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    // Processes events until more than `seen` paints came (true), or a long
    // time passed without (false). The flush to the screen follows the paint
    // within the same pass.
    bool WaitForMore(int seen) {
        QElapsedTimer t;
        t.start();
        while (count_ <= seen && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return count_ > seen;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    QPointer<QWidget> widget_;
    int count_ = 0;
};

// Pictures compared pixel by pixel, whatever format each grab came in.
QImage Plain(const QPixmap& shot) { return shot.toImage().convertToFormat(QImage::Format_RGB32); }

void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// A list as the pages make them: two balance rows and the column titles
// fixed above 300 movements, a picture and a painted cell among the fixed
// rows. Run once per vertical scroll mode.
class FixedRows : public ::testing::TestWithParam<QAbstractItemView::ScrollMode> {
protected:
    void SetUp() override {
        grid = std::make_unique<TAdvStringGrid>(nullptr, "GridFixed", kCols, kFixed + kData);
        grid->setVerticalScrollMode(GetParam());
        grid->SetFixedRows(kFixed);
        grid->OnGetCellColor = [](QObject*, int row, int col, QBrush& background, QFont&, QColor& text) {
            if (row == 1 && col == 3) {
                background = QColor(255, 220, 220);
                text = Qt::darkRed;
            }
        };
        grid->OnGetAlignment = [](QObject*, int, int col, Qt::Alignment& h, Qt::Alignment&) {
            if (col == 3) h = Qt::AlignRight;
        };
        grid->SetCell(0, 0, "Opening balance 01/06/2025");
        grid->SetCell(3, 0, "1,250.00");
        grid->SetCell(0, 1, "Closing balance 30/06/2025");
        grid->SetCell(3, 1, "980.40");
        const char* titles[kCols] = {"Date", "Concept", "Category", "Amount"};
        for (int c = 0; c < kCols; ++c) grid->SetCell(c, 2, titles[c]);
        for (int r = kFixed; r < grid->RowCount(); ++r) {
            const int day = 1 + r % 28;
            grid->SetCell(0, r, (day < 10 ? "0" : "") + std::to_string(day) + "/06/2025");
            grid->SetCell(1, r, "Movement " + std::to_string(r));
            grid->SetCell(2, r, r % 2 ? "Food" : "Fuel");
            grid->SetCell(3, r, std::to_string(r) + ".00");
        }
        QPixmap picture(24, 24);
        picture.fill(Qt::darkCyan);
        grid->SetCellPicture(2, 0, picture);
        const int widths[kCols] = {190, 150, 100, 90};
        for (int c = 0; c < kCols; ++c) grid->SetColWidth(c, widths[c]);
        grid->resize(560, 360);
        grid->show();
        PumpEvents(0);
    }

    QTableView* Fixed() const { return grid->FixedRowsView(); }
    QModelIndex At(int row, int col = 0) const { return grid->model()->index(row, col); }
    int HeadingsHeight() const {
        int h = 0;
        for (int r = 0; r < kFixed; ++r) h += grid->RowHeight(r);
        return h;
    }
    void ScrollTo(int value) {
        grid->verticalScrollBar()->setValue(value);
        PumpEvents(0);
    }
    void ScrollToBottom() { ScrollTo(grid->verticalScrollBar()->maximum()); }
    // The top band of the viewport that the fixed rows take.
    QImage Band(const QPixmap& shot, QPoint origin) const {
        return Plain(shot.copy(QRect(origin, QSize(grid->viewport()->width(), HeadingsHeight()))));
    }
    // A data row is in sight when it lies wholly between the fixed rows and
    // the bottom of the viewport.
    void ExpectInSightBelowHeadings(int row) const {
        const QRect r = grid->visualRect(At(row));
        EXPECT_GE(r.top(), HeadingsHeight()) << "row " << row;
        EXPECT_LE(r.bottom(), grid->viewport()->height()) << "row " << row;
    }

    std::unique_ptr<TAdvStringGrid> grid;
};

TEST_P(FixedRows, StayAtTheTopLookingAsTheGridDrawsThemWhileTheRestScrolls) {
    // The grid's own drawing of its fixed rows, before any scroll.
    const QImage own = Band(grid->viewport()->grab(), QPoint(0, 0));
    ScrollToBottom();
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(Fixed()->isVisible());
    EXPECT_EQ(Fixed()->geometry(), QRect(grid->viewport()->geometry().topLeft(),
                                         QSize(grid->viewport()->width(), HeadingsHeight())));
    for (int r = 0; r < kFixed; ++r) {
        const QPoint p = Fixed()->visualRect(At(r, 1)).center();
        EXPECT_EQ(Fixed()->indexAt(p), At(r, 1));
        // Below them the grid has scrolled data rows.
        EXPECT_GE(grid->indexAt(p).row(), kFixed);
    }
    EXPECT_TRUE(Plain(Fixed()->grab()) == own) << "the fixed rows look other than the grid draws them";
    EXPECT_TRUE(Band(grid->grab(), grid->viewport()->pos()) == own) << "the grid's picture lacks its fixed rows";
    // The last row can be reached.
    ExpectInSightBelowHeadings(grid->RowCount() - 1);

    QDir().mkpath(SCREENSHOT_DIR);
    if (GetParam() == QAbstractItemView::ScrollPerPixel) {
        ScrollTo(grid->verticalScrollBar()->maximum() * 2 / 3);
        grid->SelectRow(grid->rowAt(HeadingsHeight() + 60));
        const QString path = QString(SCREENSHOT_DIR) + "/grid-fixed-rows.png";
        ASSERT_TRUE(grid->grab().save(path, "PNG")) << path.toStdString();
    }
}

TEST_P(FixedRows, ChangesToFixedRowsWhileScrolledReachTheScreen) {
    QColor answered(255, 220, 220);
    grid->OnGetCellColor = [&answered](QObject*, int row, int col, QBrush& background, QFont&, QColor&) {
        if (row == 1 && col == 3) background = answered;
    };
    const struct {
        const char* how;
        std::function<void(TAdvStringGrid&)> change;
    } cases[] = {
        {"texts written", [](TAdvStringGrid& g) {
             g.SetCell(1, 2, "Renamed");
             g.SetCell(3, 0, "7,777.77");
         }},
        {"a colour the page answers anew, then repaints the viewport", [&answered](TAdvStringGrid& g) {
             answered = QColor(40, 160, 40);
             g.viewport()->update();
         }},
        {"a merge", [](TAdvStringGrid& g) { g.MergeCells(0, 2, 2, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ScrollToBottom();
        // What the screen shows before the change, painted now.
        grid->repaint();
        const QPoint vp = grid->viewport()->pos();
        const auto onScreen = [&] {
            return Plain(grid->screen()->grabWindow(grid->winId(), vp.x(), vp.y(), grid->viewport()->width(),
                                                    HeadingsHeight()));
        };
        const QImage before = onScreen();
        PaintCount paints(Fixed()->viewport());
        c.change(*grid);
        // The fixed rows repaint by themselves; the screen is read once they have.
        ASSERT_TRUE(paints.WaitForMore(0)) << "the fixed rows never repainted";
        // What the screen shows is what the grid draws now, and it changed.
        EXPECT_TRUE(onScreen() == Band(grid->grab(), vp)) << "the screen shows stale fixed rows";
        EXPECT_FALSE(onScreen() == before) << "the change shows nowhere";
    }
}

TEST_P(FixedRows, AMouseOnAFixedCellReachesTheGridsHandlersWithItsCell) {
    grid->activateWindow();
    QApplication::setActiveWindow(grid.get());
    int clickedRow = -1, clickedCol = -1, doubleRow = -1, doubleCol = -1;
    grid->OnClickCell = [&](QObject* sender, int row, int col) {
        EXPECT_EQ(sender, grid.get());
        clickedRow = row;
        clickedCol = col;
    };
    QObject::connect(grid.get(), &QTableWidget::cellDoubleClicked, [&](int row, int col) {
        doubleRow = row;
        doubleCol = col;
    });
    const struct {
        int col, row;
    } cells[] = {{0, 0}, {3, 1}, {2, 2}, {1, 2}};
    for (const auto& cell : cells) {
        ScrollTo(grid->verticalScrollBar()->maximum() / 2);
        const int scrolled = grid->verticalScrollBar()->value();
        const QPoint p = Fixed()->visualRect(At(cell.row, cell.col)).center();
        Click(Fixed()->viewport(), p);
        EXPECT_EQ(clickedRow, cell.row);
        EXPECT_EQ(clickedCol, cell.col);
        DoubleClick(Fixed()->viewport(), p);
        EXPECT_EQ(doubleRow, cell.row);
        EXPECT_EQ(doubleCol, cell.col);
        // The rows the user scrolled to stay, and keys go to the grid and
        // move along the heading without scrolling either.
        EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(QApplication::focusWidget(), grid.get());
        Key(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(grid->currentIndex(), At(cell.row, std::min(cell.col + 1, kCols - 1)));
        EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
    }
}

TEST_P(FixedRows, MergedHeadingsShowAndAnswerAsOneCell) {
    const struct {
        int col, row, colSpan, rowSpan;
    } merged[] = {{0, 0, 3, 1}, {1, 1, 2, 2}};
    // Merged while the rows are fixed, or before they become fixed.
    for (const bool fixedFirst : {true, false}) {
        SCOPED_TRACE(fixedFirst ? "merged in fixed rows" : "merged, then made fixed");
        grid->SplitAllCells();
        grid->SetFixedRows(fixedFirst ? kFixed : 0);
        for (const auto& m : merged) grid->MergeCells(m.col, m.row, m.colSpan, m.rowSpan);
        grid->MergeCells(0, kFixed + 5, 2, 1);  // a data row's merge
        grid->SetFixedRows(kFixed);
        ScrollToBottom();
        int clickedRow = -1, clickedCol = -1;
        grid->OnClickCell = [&](QObject*, int row, int col) {
            clickedRow = row;
            clickedCol = col;
        };
        for (const auto& m : merged) {
            EXPECT_EQ(Fixed()->columnSpan(m.row, m.col), m.colSpan);
            EXPECT_EQ(Fixed()->rowSpan(m.row, m.col), m.rowSpan);
            const QRect own = grid->visualRect(At(m.row, m.col));
            const QRect shown = Fixed()->visualRect(At(m.row, m.col));
            EXPECT_EQ(shown.size(), own.size());
            // A click in the far corner of the area is a click on its first cell.
            const QRect last = Fixed()->visualRect(At(m.row + m.rowSpan - 1, m.col + m.colSpan - 1));
            EXPECT_EQ(last, shown);
            Click(Fixed()->viewport(), shown.bottomRight() - QPoint(3, 3));
            EXPECT_EQ(clickedRow, m.row);
            EXPECT_EQ(clickedCol, m.col);
        }
        // The cells next to the areas stay single.
        EXPECT_EQ(Fixed()->columnSpan(0, 3), 1);
        EXPECT_EQ(Fixed()->columnSpan(2, 0), 1);
    }
    grid->SplitAllCells();
    EXPECT_EQ(Fixed()->columnSpan(0, 0), 1);
    EXPECT_EQ(Fixed()->rowSpan(1, 1), 1);
}

TEST_P(FixedRows, TheCurrentRowNeverHidesUnderTheFixedRows) {
    // Scrolled half way, with `under` the data row the fixed rows cover and
    // `first` the first data row wholly below them.
    struct Start {
        int under, first;
    };
    const struct {
        const char* how;
        std::function<void(TAdvStringGrid&, const Start&)> move;
        std::function<bool(int row, const Start&)> expected;
    } cases[] = {
        {"SetRow", [](TAdvStringGrid& g, const Start& s) { g.SetRow(s.under); },
         [](int row, const Start& s) { return row == s.under; }},
        {"SelectRow", [](TAdvStringGrid& g, const Start& s) { g.SelectRow(s.under); },
         [](int row, const Start& s) { return row == s.under; }},
        {"Up key", [](TAdvStringGrid& g, const Start& s) {
             g.SetRow(s.first);
             Key(&g, Qt::Key_Up);
         },
         [](int row, const Start& s) { return row == s.first - 1; }},
        {"PageUp key", [](TAdvStringGrid& g, const Start& s) {
             g.SetRow(s.first);
             Key(&g, Qt::Key_PageUp);
         },
         [](int row, const Start& s) { return row >= kFixed && row < s.first - 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        grid->SetRow(kFixed);
        ScrollTo(grid->verticalScrollBar()->maximum() / 2);
        Start s{grid->rowAt(HeadingsHeight() - 2), 0};
        for (s.first = s.under; grid->visualRect(At(s.first)).top() < HeadingsHeight();) ++s.first;
        ASSERT_GE(s.under, kFixed);
        c.move(*grid, s);
        PumpEvents(0);
        EXPECT_TRUE(c.expected(grid->Row(), s)) << "current row " << grid->Row();
        ExpectInSightBelowHeadings(grid->Row());
    }
}

TEST_P(FixedRows, KeysThatReachTheFixedRowsShowTheTopOfTheList) {
    const struct {
        const char* how;
        int key;
        Qt::KeyboardModifiers modifiers;
        int from;
    } cases[] = {
        {"Ctrl+Home from deep down", Qt::Key_Home, Qt::ControlModifier, kData},
        {"Up from the first data row", Qt::Key_Up, Qt::NoModifier, kFixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        grid->SetRow(c.from);
        ScrollTo(grid->verticalScrollBar()->maximum() / 2);
        Key(grid.get(), c.key, c.modifiers);
        EXPECT_LT(grid->Row(), kFixed);
        EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->minimum());
        ExpectInSightBelowHeadings(kFixed);
    }
}

TEST_P(FixedRows, FollowTheGridsRowHeightsColumnWidthsAndSidewaysScroll) {
    grid->SetRowHeight(1, 57);
    grid->setRowHeight(2, 44);  // past the grid's own calls too
    grid->SetColWidth(1, 420);
    PumpEvents(0);
    EXPECT_EQ(Fixed()->rowHeight(1), 57);
    EXPECT_EQ(Fixed()->rowHeight(2), 44);
    EXPECT_EQ(Fixed()->height(), HeadingsHeight());
    EXPECT_EQ(Fixed()->columnWidth(1), 420);
    QScrollBar* sideways = grid->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    sideways->setValue(sideways->maximum());
    ScrollToBottom();
    for (int c = 0; c < kCols; ++c)
        EXPECT_EQ(Fixed()->columnViewportPosition(c), grid->columnViewportPosition(c)) << "column " << c;
    const QPoint p = Fixed()->visualRect(At(2, 3)).center();
    EXPECT_EQ(Fixed()->indexAt(p), At(2, 3));
}

INSTANTIATE_TEST_SUITE_P(ScrollModes, FixedRows,
                         ::testing::Values(QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel),
                         [](const auto& info) {
                             return std::string(info.param == QAbstractItemView::ScrollPerItem ? "PerRow"
                                                                                                : "PerPixel");
                         });

TEST(FixedRowsView, ShowsOnlyWhileTheGridHasFixedRows) {
    const struct {
        int fixed, rows;
        bool shown;
    } cases[] = {{0, 60, false}, {3, 60, true}, {3, 0, false}, {2, 2, true}, {1, 60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fixed << " fixed of " << c.rows);
        TAdvStringGrid grid(nullptr, "G", 3, c.rows);
        grid.SetFixedRows(c.fixed);
        grid.resize(300, 200);
        grid.show();
        PumpEvents(0);
        EXPECT_EQ(grid.FixedRowsView()->isVisible(), c.shown);
        if (c.rows <= c.fixed) continue;
        // Without fixed rows a row brought into sight goes to the very top.
        grid.SetRow(c.rows - 1);
        grid.SetRow(c.fixed);
        PumpEvents(0);
        EXPECT_EQ(grid.visualRect(grid.model()->index(c.fixed, 0)).top(),
                  c.shown ? grid.FixedRowsView()->height() : 0);
    }
}

}  // namespace
