// Pagers: the ribbon pager and the inner tab pagers. Each page has a tab
// that may be hidden or disabled on its own; a hidden tab's page may still
// be the active page. The tab strip can be hidden (height 0). Making a page
// active, by the user or from code, fires OnChange.
#pragma once
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QTabBar;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace platform {

class TPager;

class TPage : public QWidget {
public:
    TPage(TPager* pager, const std::string& name, const std::string& caption);
    TPager* Pager() const { return pager_; }
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    bool TabEnabled() const { return tabEnabled_; }
    void SetTabEnabled(bool enabled);
    // The page's own vertical layout, for its builder.
    QVBoxLayout* Layout() const { return layout_; }
    // A ribbon page's band of buttons along its top, made on first use.
    QHBoxLayout* Toolbar();
    // Adds a control to the band, after the ones already there.
    void AddToToolbar(QWidget* control);

private:
    TPager* pager_;
    std::string caption_;
    bool tabVisible_ = true;
    bool tabEnabled_ = true;
    QVBoxLayout* layout_;
    QHBoxLayout* toolbar_ = nullptr;
};

class TPager : public QWidget {
public:
    TPager(QWidget* parent, const std::string& name);
    std::function<void(QObject*)> OnChange;

    TPage* AddPage(const std::string& name, const std::string& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TPage* Page(int i) const { return pages_.at(size_t(i)); }
    int IndexOf(const TPage* page) const;

    TPage* ActivePage() const { return active_; }
    void SetActivePage(TPage* page);
    // Height of the tab strip; 0 hides it.
    void SetTabHeight(int height);
    int TabHeight() const { return tabHeight_; }
    // The pages whose tabs are visible, in order (what the user can pick).
    std::vector<TPage*> VisibleTabs() const;
    QTabBar* TabBar() const { return bar_; }
    // Whether tab `index` of the strip is drawn as the selected one; none is
    // while the active page's own tab is hidden.
    bool TabDrawnSelected(int index) const;

    // Called by pages when their tab changes.
    void RefreshTabs();

private:
    std::vector<TPage*> pages_;
    std::vector<TPage*> shown_;  // pages in tab-bar order
    TPage* active_ = nullptr;
    int tabHeight_ = -1;
    QTabBar* bar_;
    QStackedWidget* stack_;
    bool refreshing_ = false;
};

// The names the component kinds carry.
using TAdvToolBarPager = TPager;
using TAdvToolBarPage = TPage;
using TAdvSmoothTabPager = TPager;
using TAdvSmoothTabPage = TPage;

}  // namespace platform
