// A date typed into a picker is the date typed, whatever part was selected
// and in each of the accounts' date formats, also when the window is
// disabled and enabled again between keys (a page recomputing on each key);
// the drop-down calendar, made on first opening, still picks a day.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "platform/os/DateTime.h"
#include "platform/ui/Controls.h"
#include "platform/ui/KeyUp.h"
#include "tests/support/Offscreen.h"

using namespace platform;

namespace {

struct TypedDate {
    const char* format;
    const char* typed;
    int year, month, day;
};

const TypedDate kTyped[] = {
    {"dd/MM/yyyy", "30/11/2025", 2025, 11, 30},
    {"dd/MM/yyyy", "01/02/2027", 2027, 2, 1},
    {"yyyy/MM/dd", "2027/01/01", 2027, 1, 1},
    {"yyyy/MM/dd", "2024/02/29", 2024, 2, 29},
    {"MM/dd/yyyy", "11/30/2025", 2025, 11, 30},
    {"MM/dd/yyyy", "03/05/2024", 2024, 3, 5},
};

// A window holding one picker on 17 November 2026, with the focus.
struct PickerWindow {
    QWidget window;
    TDateTimePicker* picker;
    explicit PickerWindow(const char* format) {
        picker = new TDateTimePicker(&window, "picker");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        picker->SetDisplayFormat(format);
        picker->SetDate(EncodeDate(2026, 11, 17));
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
        PumpEvents(0);
    }
    std::string Day() const { return picker->date().toString("yyyy-MM-dd").toStdString(); }
};

std::string Expected(const TypedDate& c) {
    return QDate(c.year, c.month, c.day).toString("yyyy-MM-dd").toStdString();
}

}  // namespace

TEST(DatePicker, AWholeDateTypedOverASelectAllIsTheDateTyped) {
    for (const TypedDate& c : kTyped) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        PickerWindow w(c.format);
        QTest::keyClick(w.picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.picker, c.typed);
        QTest::keyClick(w.picker, Qt::Key_Return);
        EXPECT_EQ(w.Day(), Expected(c));
    }
}

TEST(DatePicker, TheYearCanBeTypedWhileTheWindowIsDisabledAndEnabledOnEveryKey) {
    for (const TypedDate& c : kTyped) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        PickerWindow w(c.format);
        int recomputed = 0;
        // As a page that recomputes on each key: the window is disabled
        // meanwhile, then the focus goes back to the picker.
        BindKeyUp(w.picker, [&](QObject*) {
            ++recomputed;
            w.window.setEnabled(false);
            PumpEvents(0);
            w.window.setEnabled(true);
            w.picker->setFocus();
        });
        QTest::keyClick(w.picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.picker, c.typed);
        EXPECT_EQ(w.Day(), Expected(c));
        EXPECT_GE(recomputed, 10);
        // Leaving the picker keeps the date and reports the change once.
        int changes = 0;
        w.picker->OnChange = [&](QObject*) { ++changes; };
        w.picker->clearFocus();
        EXPECT_EQ(w.Day(), Expected(c));
        EXPECT_EQ(changes, 1);
    }
}

TEST(DatePicker, TheDropDownCalendarOpensOnAClickAndPicksADay) {
    PickerWindow w("dd/MM/yyyy");
    int closeUps = 0;
    w.picker->OnCloseUp = [&](QObject* s) {
        EXPECT_EQ(s, w.picker);
        ++closeUps;
    };
    // Nothing of the calendar is made before the user opens it.
    EXPECT_EQ(w.picker->findChild<QCalendarWidget*>(), nullptr);
    // The arrow at the right end opens the calendar.
    QTest::mouseClick(w.picker, Qt::LeftButton, {}, QPoint(w.picker->width() - 5, w.picker->height() / 2));
    QCalendarWidget* calendar = w.picker->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    for (int i = 0; i < 100 && !calendar->isVisible(); ++i) PumpEvents(20);
    ASSERT_TRUE(calendar->isVisible());
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QModelIndex dia;
    for (int r = 0; r < view->model()->rowCount() && !dia.isValid(); ++r)
        for (int col = 0; col < view->model()->columnCount(); ++col) {
            const QModelIndex i = view->model()->index(r, col);
            if (i.data().toString() == "5" && r > 0 && r < 3) dia = i;
        }
    ASSERT_TRUE(dia.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(dia).center());
    EXPECT_EQ(w.Day(), "2026-11-05");
    EXPECT_EQ(closeUps, 1);
}
