/*
 * Keeps a tab strip and a stack of pages in step. The list of pages, the tabs shown and the active
 * page are held apart, so a page can be active while its tab is hidden. Page setters call
 * RefreshTabs, which rebuilds the strip; a user's pick goes from the strip through shown_ to
 * SetActivePage, which switches the stack and fires OnChange.
 */
#include "platform/ui/Pager.h"

#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QFrame>
#include <QTabBar>
#include <QVBoxLayout>

namespace platform {

namespace {

// A tab strip that can show no tab as selected, although Qt always keeps
// one current while there are tabs.
class PagerTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    bool noneSelected = false;
    // Opens the protected method to TPager, so TabDrawnSelected asks the same code that painting
    // uses.
    void StyleOption(QStyleOptionTab* option, int index) const { initStyleOption(option, index); }

protected:
    void initStyleOption(QStyleOptionTab* option, int index) const override {
        QTabBar::initStyleOption(option, index);
        if (noneSelected) option->state &= ~QStyle::State_Selected;
    }
};

}  // namespace

// Made without a parent; the stack takes ownership when AddPage adds the page to it.
TPage::TPage(TPager* pager, const std::string& name, const std::string& caption)
    : QWidget(nullptr), pager_(pager), caption_(caption), layout_(new QVBoxLayout(this)) {
    setObjectName(QString::fromStdString(name));
    layout_->setContentsMargins(6, 6, 6, 6);
}

QHBoxLayout* TPage::Toolbar() {
    if (!toolbar_) {
        auto* band = new QFrame(this);
        band->setObjectName(objectName() + "Cinta");
        band->setFrameShape(QFrame::StyledPanel);
        band->setFixedHeight(74);
        toolbar_ = new QHBoxLayout(band);
        toolbar_->setContentsMargins(4, 2, 4, 2);
        // The stretch must stay the last item: it pushes the controls to the left, and
        // AddToToolbar counts on it.
        toolbar_->addStretch(1);
        layout_->insertWidget(0, band);
    }
    return toolbar_;
}

void TPage::AddToToolbar(QWidget* control) {
    auto* bar = Toolbar();
    control->setMinimumHeight(60);
    // The slot just before the stretch: the first control goes in at 0, the second at 1, so they
    // keep the order of the calls.
    bar->insertWidget(bar->count() - 1, control);
}

void TPage::SetCaption(const std::string& caption) {
    caption_ = caption;
    pager_->RefreshTabs();
}

void TPage::SetTabVisible(bool visible) {
    if (tabVisible_ == visible) return;
    tabVisible_ = visible;
    pager_->RefreshTabs();
}

void TPage::SetTabEnabled(bool enabled) {
    if (tabEnabled_ == enabled) return;
    tabEnabled_ = enabled;
    pager_->RefreshTabs();
}

TPager::TPager(QWidget* parent, const std::string& name)
    : QWidget(parent), bar_(new PagerTabBar(this)), stack_(new QStackedWidget(this)) {
    setObjectName(QString::fromStdString(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(stack_, 1);
    bar_->setDrawBase(true);
    bar_->setExpanding(false);
    QObject::connect(bar_, &QTabBar::currentChanged, [this](int index) {
        // Removing and adding tabs emits this signal too; without the flag a rebuild would change
        // the active page halfway. The index is -1 once the strip is empty.
        if (refreshing_ || index < 0 || size_t(index) >= shown_.size()) return;
        SetActivePage(shown_[size_t(index)]);
    });
    // With no tab drawn selected, a click on the current tab is no change for
    // Qt but is the user's pick.
    QObject::connect(bar_, &QTabBar::tabBarClicked, [this](int index) {
        if (!static_cast<PagerTabBar*>(bar_)->noneSelected || index < 0 || size_t(index) >= shown_.size()) return;
        // A click on any other tab is left to currentChanged.
        if (index == bar_->currentIndex() && bar_->isTabEnabled(index)) SetActivePage(shown_[size_t(index)]);
    });
}

bool TPager::TabDrawnSelected(int index) const {
    if (index < 0 || index >= bar_->count()) return false;
    QStyleOptionTab option;
    static_cast<PagerTabBar*>(bar_)->StyleOption(&option, index);
    return option.state & QStyle::State_Selected;
}

TPage* TPager::AddPage(const std::string& name, const std::string& caption) {
    auto* page = new TPage(this, name, caption);
    pages_.push_back(page);
    stack_->addWidget(page);
    // The first page becomes active directly and not through SetActivePage, so this does not run
    // OnChange.
    if (!active_) {
        active_ = page;
        stack_->setCurrentWidget(page);
    }
    RefreshTabs();
    return page;
}

int TPager::IndexOf(const TPage* page) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == page) return int(i);
    return -1;
}

void TPager::SetActivePage(TPage* page) {
    // A page of another pager has no index here and is refused.
    if (!page || page == active_ || IndexOf(page) < 0) return;
    active_ = page;
    stack_->setCurrentWidget(page);
    RefreshTabs();
    if (OnChange) OnChange(this);
}

void TPager::SetTabHeight(int height) {
    tabHeight_ = height;
    bar_->setVisible(height != 0);
    // The strip's size hint is the lower limit: 20 asked with a hint of 28 gives 28, while
    // TabHeight still answers 20. A negative height shows the strip and leaves its size alone.
    if (height > 0) bar_->setFixedHeight(std::max(height, bar_->sizeHint().height()));
}

std::vector<TPage*> TPager::VisibleTabs() const {
    std::vector<TPage*> out;
    for (auto* p : pages_)
        if (p->TabVisible()) out.push_back(p);
    return out;
}

void TPager::RefreshTabs() {
    refreshing_ = true;
    // Replaced together with the tabs, so that tab i always stands for shown_[i], which the click
    // handlers rely on.
    shown_ = VisibleTabs();
    while (bar_->count() > 0) bar_->removeTab(0);
    int current = -1;
    for (size_t i = 0; i < shown_.size(); ++i) {
        bar_->addTab(QString::fromStdString(shown_[i]->Caption()));
        bar_->setTabEnabled(int(i), shown_[i]->TabEnabled());
        if (shown_[i] == active_) current = int(i);
    }
    // A hidden active page leaves no tab selected: the strip still has a
    // current tab, but it is not drawn as selected.
    static_cast<PagerTabBar*>(bar_)->noneSelected = current < 0 && !shown_.empty();
    // Still under refreshing_, as this can emit currentChanged as well.
    if (current >= 0) bar_->setCurrentIndex(current);
    bar_->update();
    refreshing_ = false;
}

}  // namespace platform
