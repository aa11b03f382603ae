// The platform controls behave as the program's handlers expect: user
// actions fire handlers, changes from code do not (pagers excepted), key
// filters discard keys, timers keep their enable and interval rules, grids
// keep texts in columns that are never shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTimer>
#include <QKeyEvent>
#include <QTabBar>
#include <QWindow>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Timer.h"
#include "tests/support/Offscreen.h"
#include "tests/support/ScriptedDialogs.h"

using namespace platform;

namespace {

// Drives the controls with synthetic key events, Qt signals and direct calls, and counts in
// captured locals which handlers ran. Events go straight to the target widget through sendEvent,
// so their effect is there when the call returns and no window needs the focus. Timers and the
// application run need a turning event loop instead. The dialog service and the Application
// pointer are shared by the whole process, so a test that replaces one puts it back at its end.
void TypeKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void TypeText(QWidget* target, const std::string& text) {
    // Qt's key codes for letters are those of the capitals, so "a" is sent as Key_A while its text
    // stays "a". It works char by char and so suits ASCII text.
    for (char c : text) TypeKey(target, QChar(c).toUpper().unicode(), QString(QChar(c)));
}

}  // namespace

TEST(Timer, FiresOnlyWhileEnabledWithAnIntervalAboveZero) {
    QObject owner;
    // The constructor sets the interval but leaves the timer disabled, as the first check shows.
    TTimer t(&owner, "T", 20);
    int fired = 0;
    t.OnTimer = [&](QObject*) { ++fired; };
    PumpEvents(80);
    EXPECT_EQ(fired, 0) << "disabled";

    t.SetEnabled(true);
    // Waited for, not timed: a loaded machine may run the loop late.
    QElapsedTimer waited;
    waited.start();
    while (fired < 2 && waited.elapsed() < 30000) PumpEvents(5);
    // Two firings are asked for because a single one could also come from a one-shot timer.
    EXPECT_GE(fired, 2) << "it fires again every interval";

    t.SetEnabled(false);
    // Read after disabling and before events are pumped again, so a late firing cannot hide in the
    // count.
    const int seen = fired;
    PumpEvents(80);
    EXPECT_EQ(fired, seen);

    // A plain QTimer with interval 0 fires on every pass of the loop; here 0 means no firing, even
    // when enabled.
    t.SetInterval(0);
    t.SetEnabled(true);
    PumpEvents(60);
    EXPECT_EQ(fired, seen) << "an interval of 0 never fires";
    // Enabled but with nothing pending, which Remaining reports as -1.
    EXPECT_EQ(t.Remaining(), -1);
}

TEST(Timer, ChangingTheIntervalWhileEnabledStartsANewCountdown) {
    QObject owner;
    TTimer t(&owner, "T", 60000);
    t.SetEnabled(true);
    EXPECT_GT(t.Remaining(), 59000);
    t.SetInterval(180000);
    // What was left of the old countdown could be 60000 at most, so a value above 179000 shows a
    // restart with the full new interval. The margin of 1000 allows for a slow machine.
    EXPECT_GT(t.Remaining(), 179000);
    EXPECT_TRUE(t.Enabled());
}

TEST(Pager, ActivePageFromCodeFiresOnceAndAHiddenTabCanBeActive) {
    TPager pager(nullptr, "P");
    auto* a = pager.AddPage("A", "a");
    auto* b = pager.AddPage("B", "b");
    auto* c = pager.AddPage("C", "c");
    int changes = 0;
    // Assigned after the pages are added, so the count covers just the changes made below.
    pager.OnChange = [&](QObject*) { ++changes; };
    EXPECT_EQ(pager.ActivePage(), a);

    pager.SetActivePage(b);
    EXPECT_EQ(changes, 1);
    pager.SetActivePage(b);
    EXPECT_EQ(changes, 1) << "the same page again is no change";

    c->SetTabVisible(false);
    pager.SetActivePage(c);
    EXPECT_EQ(pager.ActivePage(), c);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(VisibleTabs(&pager), (std::vector<std::string>{"A", "B"}));
    // Hiding or disabling tabs is no page change.
    a->SetTabEnabled(false);
    // Now A is disabled and B and C are hidden, so no tab can be picked, and still C stays the
    // active page.
    b->SetTabVisible(false);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(pager.ActivePage(), c);
}

TEST(Pager, PickingATabIsAChangeAndTheStripCanBeHidden) {
    TPager pager(nullptr, "P");
    pager.AddPage("A", "a");
    auto* b = pager.AddPage("B", "b");
    int changes = 0;
    pager.OnChange = [&](QObject*) { ++changes; };
    pager.TabBar()->setCurrentIndex(1);  // what a user's click does
    EXPECT_EQ(pager.ActivePage(), b);
    EXPECT_EQ(changes, 1);
    pager.SetTabHeight(0);
    // isHidden is asked because the pager was never shown, and isVisible would be false whatever
    // the height.
    EXPECT_TRUE(pager.TabBar()->isHidden());
}

TEST(ComboBox, ChangesFromCodeFireNothingAndPicksByTheUserDo) {
    TComboBox combo(nullptr, "C");
    combo.SetItems({"Alpha", "Beta", "Gamma"});
    int changes = 0;
    combo.OnChange = [&](QObject*) { ++changes; };
    combo.SetItemIndex(2);
    combo.SetText("Beta");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(combo.Text(), "Beta");
    // Qt emits activated for the user's picks, not for changes from code, so emitting it by hand
    // plays the part of a pick without moving the index.
    emit combo.activated(0);
    EXPECT_EQ(changes, 1);
    // An index past the three items clears the pick; it neither keeps the old one nor clamps to
    // the last.
    combo.SetItemIndex(7);
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST(ComboBox, AnEditableComboShowsATextOutsideItsListWithNoItemPicked) {
    TComboBox combo(nullptr, "E", true);
    combo.SetItems({"Alpha", "Beta"});
    combo.SetItemIndex(1);
    combo.SetText("Omega");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "Omega");
    // A text that matches an item picks that item again, so text and index agree.
    combo.SetText("Alpha");
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.Text(), "Alpha");
    combo.SetText("");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    // A fixed list keeps its pick: it cannot show a text of its own.
    TComboBox fixed(nullptr, "F");
    fixed.SetItems({"Alpha", "Beta"});
    fixed.SetItemIndex(1);
    fixed.SetText("Omega");
    EXPECT_EQ(fixed.ItemIndex(), 1);
}

TEST(ComboBox, AKeyFilterThatDiscardsKeysKeepsThePick) {
    TComboBox combo(nullptr, "C");
    combo.SetItems({"Alpha", "Beta"});
    combo.SetItemIndex(0);
    TypeKey(&combo, Qt::Key_B, "b");
    EXPECT_EQ(combo.ItemIndex(), 1) << "without a filter typing picks by the first letter";

    combo.SetItemIndex(0);
    // The handler gets the key by reference, and setting it to 0 discards it before the control
    // sees it.
    combo.OnKeyPress = [](QObject*, char32_t& key) { key = 0; };
    TypeKey(&combo, Qt::Key_B, "b");
    EXPECT_EQ(combo.ItemIndex(), 0);

    TComboBox editable(nullptr, "E", true);
    editable.SetItems({"English"});
    editable.OnKeyPress = [](QObject*, char32_t& key) { key = 0; };
    // In an editable combo the inner line edit receives the typing, so the filter set on the combo
    // has to work there too. "English" is already shown because filling the list picks its first
    // item.
    TypeText(editable.lineEdit(), "xyz");
    EXPECT_EQ(editable.Text(), "English");
}

TEST(Edit, KeyFilterLetsOnlyTheKeysItKeepsThrough) {
    TEdit edit(nullptr, "E");
    edit.OnKeyPress = [](QObject*, char32_t& key) {
        if (!((key >= U'0' && key <= U'9') || key == 8 || key == U',' || key == U'.')) key = 0;
    };
    int changes = 0;
    edit.OnChange = [&](QObject*) { ++changes; };
    TypeText(&edit, "1a2,5x");
    EXPECT_EQ(edit.Text(), "12,5");
    // Of the six keys "a" and "x" are discarded, and each of the four that remain is one change.
    EXPECT_EQ(changes, 4);
    edit.SetText("99");
    EXPECT_EQ(changes, 4) << "a text set by code is no user change";

    // Editing shortcuts pass the filter: select all, then a digit replaces all.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    // This key's text is the character 1, which the filter above would turn to 0, so the selection
    // shows that the shortcut did not depend on it.
    QApplication::sendEvent(&edit, &selectAll);
    EXPECT_EQ(edit.selectedText().toStdString(), "99");
    TypeText(&edit, "7");
    EXPECT_EQ(edit.Text(), "7");
}

TEST(Edit, NoFieldKeepsANulWhereverItComesFrom) {
    // The length is given because a constructor from the bare literal would stop at the NUL and
    // leave "Caf".
    const std::string withNul("Caf\0e", 5);
    TEdit edit(nullptr, "E");
    edit.SetText(withNul);
    EXPECT_EQ(edit.Text(), "Cafe");
    // A paste is the user's way to bring one.
    QApplication::clipboard()->setText(QString::fromUtf8(withNul.data(), 5));
    // Emptied first, so that the text compared comes from the paste alone.
    edit.clear();
    edit.paste();
    EXPECT_EQ(edit.Text(), "Cafe");
    TMemo memo(nullptr, "M");
    memo.SetText("line\n" + withNul);
    EXPECT_EQ(memo.Text(), "line\nCafe");
    TComboBox combo(nullptr, "C", true);
    combo.SetText(withNul);
    EXPECT_EQ(combo.Text(), "Cafe");
}

TEST(CheckBox, CheckingFromCodeFiresNothingAndAUserClickDoes) {
    TCheckBox box(nullptr, "B", "b");
    int clicks = 0;
    box.OnClick = [&](QObject*) { ++clicks; };
    box.SetChecked(true);
    EXPECT_EQ(clicks, 0);
    box.click();
    EXPECT_EQ(clicks, 1);
    // The click toggles the box, which code had checked, back to unchecked.
    EXPECT_FALSE(box.Checked());
}

TEST(Button, ClickFromCodeRunsTheHandlerWithTheButtonAsSender) {
    TButton button(nullptr, "B", "b");
    button.Tag = 3;
    QObject* sender = nullptr;
    button.OnClick = [&](QObject* s) { sender = s; };
    button.Click();
    EXPECT_EQ(sender, &button);
    EXPECT_EQ(button.objectName(), "B");
}

TEST(StringGrid, KeepsTextsPastTheVisibleColumnsAndNeverShowsColumn24Up) {
    TAdvStringGrid grid(nullptr, "G", 30, 3);
    EXPECT_EQ(grid.ColCount(), 30);
    // The grid remembers 30 columns, but the Qt table under it gets no more than those that may be
    // shown.
    EXPECT_EQ(grid.columnCount(), TAdvStringGrid::FirstHiddenColumn);
    grid.SetCell(25, 1, "row-id");
    // Columns up to 299 take a text even beyond the 30 of this grid. Column 300 and row 7 lie
    // outside, where writes are dropped and reads give an empty string.
    grid.SetCell(299, 2, "last");
    grid.SetCell(300, 2, "outside");
    grid.SetCell(1, 7, "outside");
    EXPECT_EQ(grid.Cell(25, 1), "row-id");
    EXPECT_EQ(grid.Cell(299, 2), "last");
    EXPECT_EQ(grid.Cell(300, 2), "");
    EXPECT_EQ(grid.Cell(1, 7), "");

    TAdvStringGrid narrow(nullptr, "N", 3, 2);
    // Column 25 holds a text although the grid has three columns, and the visible table does not
    // grow for it.
    narrow.SetCell(25, 1, "kept");
    narrow.SetCell(1, 1, "shown");
    EXPECT_EQ(narrow.columnCount(), 3);
    EXPECT_EQ(narrow.Cell(25, 1), "kept");
    ASSERT_NE(narrow.item(1, 1), nullptr);
    EXPECT_EQ(narrow.item(1, 1)->text(), "shown");
    narrow.SetRowCount(1);
    // Texts in hidden columns go with their row.
    EXPECT_EQ(narrow.Cell(25, 1), "");
}

TEST(ImagePicker, EntriesKeepTheirPictureNumbers) {
    TImageList images(nullptr, "I", 16, 16);
    QPixmap px(16, 16);
    px.fill(Qt::red);
    images.Add(px);
    images.Add(px);
    TImagePicker picker(nullptr, "P");
    picker.Images = &images;
    picker.BeginUpdate();
    picker.AddItem("a", 1);
    picker.AddItem("b", 0);
    // The list has pictures 0 and 1, yet 9 is kept as given: numbers are not checked against the
    // list. The -1 below is for an entry that does not exist.
    picker.AddItem("c", 9);
    picker.EndUpdate();
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_EQ(picker.ImageIndex(0), 1);
    EXPECT_EQ(picker.ImageIndex(2), 9);
    EXPECT_EQ(picker.ImageIndex(5), -1);
    EXPECT_TRUE(picker.updatesEnabled());
}

TEST(Dialogs, ModalShowingAndInputBoxesGoThroughTheScriptedService) {
    ScriptedDialogs scripted;
    SetDialogs(&scripted);
    TForm form("FormPrueba");
    // One answer is queued, so the first ShowModal uses it up and the second has to run the
    // window.
    scripted.modalResults = {mrOk};
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());

    // Without a scripted answer the window itself runs; it closes itself.
    form.OnShow = [&](TForm* f) { f->ModalResult = mrCancel; };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    // The service records both showings, the one it answered and the one it left to the window.
    EXPECT_EQ(scripted.modalForms, (std::vector<std::string>{"FormPrueba", "FormPrueba"}));

    // The missing value plays a cancelled box: InputQuery returns false and leaves the caller's
    // string as it was.
    scripted.typed = {std::string("secret"), std::nullopt};
    std::string value = "before";
    EXPECT_TRUE(Dialogs().InputQuery("t", "Password", value));
    EXPECT_EQ(value, "secret");
    EXPECT_FALSE(Dialogs().InputQuery("t", "Again", value));
    EXPECT_EQ(value, "secret");
    EXPECT_EQ(scripted.prompts, (std::vector<std::string>{"Password", "Again"}));
    // The scripted service is a local of this test, so it must be taken out of use before it is
    // destroyed.
    SetDialogs(nullptr);
}

TEST(Form, ClosingFromItsOwnShowingLeavesNoWindowOnScreen) {
    ScriptedDialogs scripted;
    SetDialogs(&scripted);
    TForm form("FormPrueba");
    int closes = 0;
    form.OnClose = [&](TForm*, TCloseAction&) { ++closes; };
    form.OnShow = [](TForm* f) { f->Close(); };
    form.Show();
    EXPECT_FALSE(form.isVisible());
    ASSERT_NE(form.windowHandle(), nullptr);
    // The native window is checked apart from the widget, since closing in the middle of showing
    // could leave the two in disagreement.
    EXPECT_FALSE(form.windowHandle()->isVisible());
    // Modally it answers at once, as a cancel, and hides alike.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.windowHandle()->isVisible());
    // One close for Show and one for ShowModal; neither path runs the handler twice.
    EXPECT_EQ(closes, 2);
    // A result set before closing is the answer.
    form.OnShow = [](TForm* f) {
        // The result has to be set before Close, which otherwise answers mrCancel as above.
        f->ModalResult = mrOk;
        f->Close();
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Shown again with nothing closing it, it stays.
    form.OnShow = nullptr;
    form.Show();
    EXPECT_TRUE(form.isVisible());
    form.Close();
    EXPECT_FALSE(form.isVisible());
    SetDialogs(nullptr);
}

TEST(StringGrid, CellLooksMergedAreasRowHeightsAndWordWrap) {
    TAdvStringGrid grid(nullptr, "G", 4, 4);
    grid.SetCellColor(1, 1, QColor(Qt::yellow));
    grid.SetCellFontColor(1, 1, QColor(Qt::red));
    QFont bold = grid.font();
    bold.setBold(true);
    grid.SetCellFont(2, 1, bold);
    EXPECT_EQ(grid.item(1, 1)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(grid.item(1, 1)->foreground().color(), QColor(Qt::red));
    // The grid's own methods take the column first and Qt's item takes the row first, so cell (2,
    // 1) is item(1, 2).
    EXPECT_TRUE(grid.item(1, 2)->font().bold());
    // Texts written later keep the looks.
    grid.SetCell(1, 1, "text");
    EXPECT_EQ(grid.item(1, 1)->background().color(), QColor(Qt::yellow));

    QPixmap pic(40, 40);
    pic.fill(Qt::blue);
    grid.SetCellPicture(0, 2, pic);
    EXPECT_TRUE(grid.HasCellPicture(0, 2));
    // The row grows to hold the 40 pixel picture and at least 4 pixels more.
    EXPECT_GE(grid.RowHeight(2), 44);
    grid.RemoveCellPicture(0, 2);
    EXPECT_FALSE(grid.HasCellPicture(0, 2));

    grid.MergeCells(0, 0, 9, 1);  // clamped to the visible columns
    EXPECT_EQ(grid.columnSpan(0, 0), 4);
    grid.SplitAllCells();
    EXPECT_EQ(grid.columnSpan(0, 0), 1);

    grid.SetRowHeight(3, 55);
    EXPECT_EQ(grid.RowHeight(3), 55);

    // The handler decides cell by cell: column 1 wraps below row 0, so (1, 0) fails on the row and
    // (0, 2) on the column.
    grid.OnGetWordWrap = [](QObject*, int col, int row, bool& wrap) { wrap = col == 1 && row > 0; };
    EXPECT_TRUE(grid.CellWordWrap(1, 2));
    EXPECT_FALSE(grid.CellWordWrap(1, 0));
    EXPECT_FALSE(grid.CellWordWrap(0, 2));
}

TEST(StringGrid, AGridWithDataRowsAlwaysHasACurrentRowTheFirstOneUntilAnotherIsChosen) {
    QWidget parent;
    TAdvStringGrid grid(&parent, "G", 3, 1);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.Row(), -1);  // only the heading
    // Filled a row at a time, as the lists are.
    for (int n = 2; n <= 5; ++n) grid.SetRowCount(n);
    // Row 1 becomes current when the count reaches 2, and the rows added after it do not move it.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{1}));
    grid.SelectRow(3);
    grid.SetRowCount(6);
    EXPECT_EQ(grid.Row(), 3);  // a chosen row stays while it exists
    grid.SetRowCount(2);
    EXPECT_EQ(grid.Row(), 1);  // and the first data row takes over when it goes
    grid.SetRowCount(1);
    // With one row left there was just the heading and no current row; new data rows bring the
    // choice back to the first.
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Row(), 1);
    // Without fixed rows the first row is a data row.
    TAdvStringGrid icons(&parent, "I", 2, 0);
    icons.SetFixedRows(0);
    icons.SetRowCount(3);
    EXPECT_EQ(icons.Row(), 0);
}

TEST(Application, HaltEndsTheRunThroughTheLoopOnceTheHandlerThatAskedHasReturned) {
    // Kept so that the pointer can be put back once the application made below is gone.
    platform::TApplication* general = platform::Application;
    int argc = 0;
    {
        platform::TApplication app(argc, nullptr);
        auto* form = new platform::TForm("Main");
        bool destroyed = false, handlerFinished = false, destroyedDuringHandler = false;
        QObject::connect(form, &QObject::destroyed, [&] { destroyed = true; });
        form->OnClose = [&](platform::TForm*, platform::TCloseAction&) {
            // Halt returns to its caller, so the lines after it still run; it asks for the end and
            // does not carry it out.
            app.Halt(3);
            // Records whether the form died while its own handler was on the stack, where deleting
            // it would leave the handler running on a destroyed object.
            destroyedDuringHandler = destroyed;
            handlerFinished = true;
        };
        app.AddForm(form);
        // Queued, so the close happens once Run has its loop turning and not before it.
        QTimer::singleShot(0, form, [form] { form->Close(); });
        EXPECT_EQ(app.Run(), 3);
        EXPECT_TRUE(handlerFinished);
        EXPECT_FALSE(destroyedDuringHandler);
        // Run leaves its forms alive; FreeForms is what destroys them, here while the captured
        // flags still exist.
        EXPECT_FALSE(destroyed);
        app.FreeForms();
        EXPECT_TRUE(destroyed);
    }
    platform::Application = general;
}
