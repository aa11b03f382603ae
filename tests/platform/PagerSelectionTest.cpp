// The pager's tab strip while the active page's own tab is hidden: no tab is
// drawn as selected, and the first tab can still be picked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "platform/ui/Pager.h"

using platform::TPager;

namespace {

std::vector<bool> DrawnSelected(const TPager& pager) {
    std::vector<bool> out;
    for (int i = 0; i < pager.TabBar()->count(); ++i) out.push_back(pager.TabDrawnSelected(i));
    return out;
}

void ClickTab(QTabBar* bar, int index) {
    const QPointF at = bar->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

}  // namespace

TEST(PagerSelection, AHiddenActivePageLeavesNoTabDrawnSelected) {
    TPager pager(nullptr, "P");
    auto* a = pager.AddPage("A", "a");
    auto* b = pager.AddPage("B", "b");
    auto* c = pager.AddPage("C", "c");
    pager.resize(400, 200);
    pager.show();
    EXPECT_EQ(DrawnSelected(pager), (std::vector<bool>{true, false, false}));

    c->SetTabVisible(false);
    pager.SetActivePage(c);
    EXPECT_EQ(DrawnSelected(pager), (std::vector<bool>{false, false}));

    // Picking the first tab, the one Qt keeps current, is a change.
    int changes = 0;
    pager.OnChange = [&](QObject*) { ++changes; };
    ClickTab(pager.TabBar(), 0);
    EXPECT_EQ(pager.ActivePage(), a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(DrawnSelected(pager), (std::vector<bool>{true, false}));

    // Showing the active page's tab again draws it selected.
    pager.SetActivePage(c);
    c->SetTabVisible(true);
    EXPECT_EQ(DrawnSelected(pager), (std::vector<bool>{false, false, true}));
    pager.SetActivePage(b);
    EXPECT_EQ(DrawnSelected(pager), (std::vector<bool>{false, true, false}));
}
