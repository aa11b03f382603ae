/*
 * Wraps Qt widgets as form controls that take UTF-8 std::string texts and report the user's
 * actions through callback members. A constructor names its widget and ties Qt's signals to
 * callbacks, which are looked up when the signal fires, so they can be set or replaced after
 * construction. Keys typed in edits and combos pass through one shared filter before Qt handles
 * them, and text fields drop NUL characters as soon as they appear. The date picker hands its
 * typing, focus and calendar rules to an event filter it owns. The spinner and the image hold
 * their own state and redraw from it.
 */
#include "platform/ui/Controls.h"

#include <QChildEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QTextCursor>
#include <algorithm>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTimerEvent>

namespace platform {

// Both conversions go by length and not by a terminator, so a NUL inside a text survives them; the
// fields have to remove it themselves.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

namespace {

// Runs a key handler on a key event; true when the handler discarded the key.
bool Discarded(const TKeyPressEvent& handler, QObject* sender, QKeyEvent* event) {
    if (!handler) return false;
    // Editing shortcuts type nothing: select all, copy, paste and the rest
    // stay with the control whatever its key filter lets through.
    for (QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                        QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (event->matches(k)) return false;
    // Backspace, Enter and Escape get fixed codes whatever text the event carries. For other keys
    // toUcs4 joins surrogate pairs, so a character outside the basic plane reaches the handler as
    // one code.
    char32_t key = 0;
    if (event->key() == Qt::Key_Backspace)
        key = 8;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = 13;
    else if (event->key() == Qt::Key_Escape)
        key = 27;
    else if (!event->text().isEmpty())
        key = event->text().toUcs4().value(0);
    else
        return false;  // navigation keys are not key presses
    // The handler discards the key by setting it to 0. Any other value it leaves in `key` does not
    // reach the event, so the character first typed is the one entered.
    handler(sender, key);
    return key == 0;
}

}  // namespace

TLabel::TLabel(QWidget* parent, const std::string& name, const std::string& caption) : QLabel(Q(caption), parent) {
    setObjectName(Q(name));
}

TButton::TButton(QWidget* parent, const std::string& name, const std::string& caption)
    : QPushButton(Q(caption), parent) {
    setObjectName(Q(name));
    // Sender and captured object are the same button, so the connection ends with it.
    QObject::connect(this, &QPushButton::clicked, [this]() {
        if (OnClick) OnClick(this);
    });
}

void TButton::Click() {
    // Calls the handler directly, without Qt's clicked signal: it runs for a disabled button too,
    // and other slots tied to clicked do not.
    if (OnClick) OnClick(this);
}

namespace {

// A NUL cannot be typed, only pasted or set; no field keeps one, so every
// text the program reads from a field is one it can store and show whole.
void SinNulos(QLineEdit* edit) {
    // textChanged is used because it also reports texts set from code. The setText below fires it
    // again, and that inner run stops at the first test since no NUL is left.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& texto) {
        if (!texto.contains(QChar(0))) return;
        // Read before setText, which moves the cursor to the end.
        const int cursor = edit->cursorPosition();
        QString limpio = texto;
        limpio.remove(QChar(0));
        edit->setText(limpio);
        // The cleaned text may be shorter than the old position: three characters with a NUL in
        // the middle and the cursor at 3 become two, and the cursor goes to 2.
        edit->setCursorPosition(std::min<int>(cursor, limpio.size()));
    });
}

}  // namespace

TEdit::TEdit(QWidget* parent, const std::string& name) : QLineEdit(parent) {
    setObjectName(Q(name));
    SinNulos(this);
    // textEdited reports only the user's edits, so setting the text from code does not run
    // OnChange.
    QObject::connect(this, &QLineEdit::textEdited, [this]() {
        if (OnChange) OnChange(this);
    });
}

namespace {

// The application's style, but for the character a masked edit shows.
class EstiloMascara : public QProxyStyle {
public:
    explicit EstiloMascara(char32_t c) : caracter_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return int(caracter_);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    char32_t caracter_;
};

}  // namespace

void TEdit::SetPasswordChar(char32_t c) {
    passwordChar_ = c;
    setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
    // The masking style may stay set here: its character is asked for only while the echo mode
    // hides the text.
    if (!c) return;
    auto* estilo = new EstiloMascara(c);
    // setStyle does not take ownership, so the edit is made the style's parent and frees it.
    estilo->setParent(this);
    setStyle(estilo);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // A discarded key never reaches QLineEdit, so the text does not change and no edit signal
    // follows.
    if (Discarded(OnKeyPress, this, event)) return;
    QLineEdit::keyPressEvent(event);
}

TMemo::TMemo(QWidget* parent, const std::string& name) : QPlainTextEdit(parent) {
    setObjectName(Q(name));
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this]() {
        const QString texto = toPlainText();
        if (!texto.contains(QChar(0))) return;
        QString limpio = texto;
        limpio.remove(QChar(0));
        // setPlainText fires textChanged again, and the second run returns at once. It also drops
        // the undo history and puts the cursor at the start, hence the move to the end.
        setPlainText(limpio);
        moveCursor(QTextCursor::End);
    });
}

TComboBox::TComboBox(QWidget* parent, const std::string& name, bool editable) : QComboBox(parent) {
    setObjectName(Q(name));
    setEditable(editable);
    if (editable) {
        // The line edit exists only in an editable combo and receives the typed keys itself, so
        // they are caught by a filter. Making the combo editable later would create a line edit
        // without this filter or the NUL removal.
        lineEdit()->installEventFilter(this);
        SinNulos(lineEdit());
    }
    // activated comes from the user's choice, even of the item already picked, and not from
    // setCurrentIndex. OnSelect runs before OnChange.
    QObject::connect(this, qOverload<int>(&QComboBox::activated), [this](int) {
        if (OnSelect) OnSelect(this);
        if (OnChange) OnChange(this);
    });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    // Emptying the list drops the pick. Qt then picks the first item added unless a placeholder is
    // set, so a caller wanting none picked calls SetItemIndex(-1) afterwards.
    clear();
    for (const auto& i : items) addItem(Q(i));
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(S(itemText(i)));
    return out;
}

void TComboBox::SetItemIndex(int index) {
    // An index outside the list clears the pick: with 3 items, 3 and -5 both become -1.
    setCurrentIndex(index >= -1 && index < count() ? index : -1);
}

void TComboBox::SetText(const std::string& text) {
    // The match is exact and case-sensitive, and the first of equal items wins. In a combo that is
    // not editable, an unknown text changes nothing and the old pick stays.
    const int i = findText(Q(text));
    if (i >= 0) {
        setCurrentIndex(i);
    } else if (isEditable()) {
        // A text outside the list leaves no item picked behind it.
        setCurrentIndex(-1);
        // Must follow setCurrentIndex(-1), which empties the edit text.
        setEditText(Q(text));
    }
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    if (Discarded(OnKeyPress, this, event)) return;
    QComboBox::keyPressEvent(event);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the key before the line edit sees it; false lets it type as usual.
    if (isEditable() && watched == lineEdit() && event->type() == QEvent::KeyPress)
        return Discarded(OnKeyPress, this, static_cast<QKeyEvent*>(event));
    return QComboBox::eventFilter(watched, event);
}

TCheckBox::TCheckBox(QWidget* parent, const std::string& name, const std::string& caption)
    : QCheckBox(Q(caption), parent) {
    setObjectName(Q(name));
    // clicked, unlike toggled, does not fire for SetChecked, so code can set the box without
    // running OnClick.
    QObject::connect(this, &QCheckBox::clicked, [this]() {
        if (OnClick) OnClick(this);
    });
}

void TCheckBox::SetChecked(bool c) { setChecked(c); }

TRadioButton::TRadioButton(QWidget* parent, const std::string& name, const std::string& caption)
    : QRadioButton(Q(caption), parent) {
    setObjectName(Q(name));
    // Only the button the user clicks reports; the one in its group that loses its mark does not
    // run OnClick.
    QObject::connect(this, &QRadioButton::clicked, [this]() {
        if (OnClick) OnClick(this);
    });
}

void TRadioButton::SetChecked(bool c) { setChecked(c); }

namespace {

// What a date picker adds to the edit it is made of: a date typed whole is
// the date typed, a recomputing page may disable the window between keys,
// and the drop-down calendar is made only when the user first opens it.
class PickerTyping : public QObject {
public:
    // Being a child of the picker, the filter is freed with it. The picker must already have its
    // line edit when this runs, as it is looked up only once.
    explicit PickerTyping(TDateTimePicker* picker) : QObject(picker), picker_(picker) {
        edit_ = picker->findChild<QLineEdit*>();
        picker->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != picker_) {
            // The calendar's popup is about to show: tied before any click.
            if (event->type() == QEvent::Show) ConnectCalendar();
            return false;
        }
        switch (event->type()) {
        case QEvent::ChildAdded: {
            // The event arrives while the child is still being constructed, so nothing beyond
            // isWidgetType is asked of it here.
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) {
                child->installEventFilter(this);
                // Asked for from code, the calendar is tied once it is whole.
                QMetaObject::invokeMethod(this, [this] { ConnectCalendar(); }, Qt::QueuedConnection);
            }
            return false;
        }
        case QEvent::KeyPress:
            return KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            lastDigit_ = false;
            return false;
        case QEvent::FocusOut:
            if (!picker_->isEnabled() && static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason &&
                edit_) {
                // Disabled while the user types (a page recomputing on each
                // key): a half-typed year stays as it is for the next key.
                held_ = true;
                // Returning true below keeps the focus loss from the date edit, which would
                // interpret the half-typed text and report editingFinished, and so run OnChange.
                cursor_ = edit_->cursorPosition();
                start_ = edit_->selectionStart();
                length_ = edit_->selectionLength();
                return true;
            }
            held_ = false;
            return false;
        case QEvent::FocusIn:
            if (held_ && static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason) {
                held_ = false;
                // The selection comes back as it was, or the cursor alone.
                if (start_ >= 0 && length_ > 0) {
                    // The selection is rebuilt from the end opposite the cursor, so the cursor
                    // lands where it was. With start 3, length 2 and cursor 3, `other` is 5 and
                    // setSelection(5, -2) leaves the cursor at 3.
                    const int other = cursor_ == start_ ? start_ + length_ : start_;
                    edit_->setSelection(other, cursor_ - other);
                } else {
                    edit_->setCursorPosition(cursor_);
                }
                return true;
            }
            held_ = false;
            lastDigit_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    bool KeyPress(QKeyEvent* event) {
        const QString typed = event->text();
        const bool digit = !typed.isEmpty() && typed.at(0).isDigit();
        const bool separator = !typed.isEmpty() && !digit && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // A part filled by its last digit moves on by itself: the separator
        // the user types next belongs to that move, not to another one.
        if (separator && lastDigit_ && picker_->currentSection() != sectionAtDigit_) {
            // With "12" typed as the day, the edit is already on the month and the "/" is
            // swallowed. After a single "1" the section is unchanged, so the "/" goes through and
            // moves on.
            lastDigit_ = false;
            return true;
        }
        // A digit typed over a selection of several parts (select all)
        // starts at the part where the selection starts; the edit would
        // otherwise refuse it, one digit being no whole date.
        if (digit && edit_ && edit_->hasSelectedText() &&
            edit_->selectedText() != picker_->sectionText(picker_->currentSection())) {
            const QString text = edit_->text();
            const int start = edit_->selectionStart();
            int part = 0;
            // A part begins where a digit follows a non-digit. In "12/05/2024" a selection
            // starting at 3 passes one such place and gives part 1; one starting at 0 gives part
            // 0.
            for (int i = 0; i < start && i + 1 < text.size(); ++i)
                if (!text.at(i).isDigit() && text.at(i + 1).isDigit()) ++part;
            if (part < picker_->sectionCount()) picker_->setSelectedSection(picker_->sectionAt(part));
        }
        lastDigit_ = digit;
        // Read before the edit handles the key, so a digit that fills its part leaves the old
        // section here while currentSection moves on.
        sectionAtDigit_ = picker_->currentSection();
        return false;
    }

    void ConnectCalendar() {
        // Never made here: only a calendar the edit has made is tied.
        if (connected_ || !picker_->findChild<QCalendarWidget*>()) return;
        // calendarWidget() creates a calendar when there is none, which is why the search above
        // comes first.
        QCalendarWidget* calendar = picker_->calendarWidget();
        if (!calendar) return;
        // The popup's Show and the queued calls both lead here; the flag keeps one click from
        // running OnCloseUp twice.
        connected_ = true;
        // The popup's calendar has taken the day when it reports the click.
        QObject::connect(calendar, &QCalendarWidget::clicked, picker_, [p = picker_]() {
            if (p->OnCloseUp) p->OnCloseUp(p);
        });
    }

    TDateTimePicker* picker_;
    QLineEdit* edit_ = nullptr;
    bool connected_ = false;
    bool lastDigit_ = false;
    QDateTimeEdit::Section sectionAtDigit_ = QDateTimeEdit::NoSection;
    bool held_ = false;
    int cursor_ = 0, start_ = -1, length_ = 0;
};

}  // namespace

TDateTimePicker::TDateTimePicker(QWidget* parent, const std::string& name) : QDateEdit(parent) {
    setObjectName(Q(name));
    setCalendarPopup(true);
    // Fires on Enter or when focus is lost, even with the date unchanged, and not for SetDate.
    QObject::connect(this, &QDateEdit::editingFinished, [this]() {
        if (OnChange) OnChange(this);
    });
    new PickerTyping(this);
}

TDateTime TDateTimePicker::Date() const {
    const QDate d = date();
    return EncodeDate(d.year(), d.month(), d.day());
}

void TDateTimePicker::SetDate(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    // The time of day is dropped. Qt ignores an invalid date, so the picker then keeps the one it
    // had.
    setDate(QDate(p.year, p.month, p.day));
}

void TDateTimePicker::SetDisplayFormat(const std::string& format) { setDisplayFormat(Q(format)); }

TProgressBar::TProgressBar(QWidget* parent, const std::string& name) : QProgressBar(parent) {
    setObjectName(Q(name));
    setTextVisible(false);
}

TCircularProgress::TCircularProgress(QWidget* parent, const std::string& name) : QWidget(parent) {
    setObjectName(Q(name));
    setMinimumSize(60, 60);
    Update();
}

void TCircularProgress::Update() {
    // A timerId_ of 0 means no timer runs, so repeated calls start only one. Twelve steps of 100
    // ms make a turn in 1.2 seconds; disabling stops the wheel where it stands.
    if (isEnabled() && timerId_ == 0) timerId_ = startTimer(100);
    if (!isEnabled() && timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
}

void TCircularProgress::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt also sends this change when a parent is enabled or disabled, so the wheel follows its
    // window.
    if (event->type() == QEvent::EnabledChange) Update();
}

void TCircularProgress::timerEvent(QTimerEvent*) {
    step_ = (step_ + 1) % 12;
    update();
}

void TCircularProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 8 pixels leave 4 on each side, enough for the 3 that the 6-wide pen draws outside the
    // arc.
    const int side = std::min(width(), height()) - 8;
    const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    for (int i = 0; i < 12; ++i) {
        // How many steps ago the lead was on segment i; the added 12 keeps it from going negative.
        // At step 0, segment 11 gives 1 and is drawn yellow behind the red segment 0.
        const int age = (step_ - i + 12) % 12;
        QColor c = age == 0 ? QColor(0xD0, 0x20, 0x20) : age == 1 ? QColor(0xE8, 0xC0, 0x20) : QColor(0xC8, 0xCC, 0xD4);
        p.setPen(QPen(c, 6, Qt::SolidLine, Qt::FlatCap));
        // Qt counts sixteenths of a degree, counterclockwise from three o'clock. Segment 0 starts
        // at 90, the top, and segment 3 at 0; the negative span runs clockwise and leaves a 6
        // degree gap before the next.
        p.drawArc(r, (90 - i * 30) * 16, -24 * 16);
    }
}

TPanel::TPanel(QWidget* parent, const std::string& name) : QFrame(parent) { setObjectName(Q(name)); }

TStatusBar::TStatusBar(QWidget* parent, const std::string& name, const std::vector<int>& widths) : QStatusBar(parent) {
    setObjectName(Q(name));
    setSizeGripEnabled(false);
    for (size_t i = 0; i < widths.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(Q(name + ".Panel" + std::to_string(i)));
        // A width of 0 or less sets no minimum. The last panel takes the spare room through its
        // stretch factor.
        if (widths[i] > 0) l->setMinimumWidth(widths[i]);
        if (i + 1 == widths.size())
            addWidget(l, 1);
        else
            addWidget(l);
        panels_.push_back(l);
    }
}

std::string TStatusBar::PanelText(int i) const {
    return i >= 0 && i < PanelCount() ? S(panels_[size_t(i)]->text()) : "";
}

void TStatusBar::SetPanelText(int i, const std::string& text) {
    if (i >= 0 && i < PanelCount()) panels_[size_t(i)]->setText(Q(text));
}

std::string TStatusBar::PanelDateFormat(int i) const {
    return i >= 0 && i < static_cast<int>(dateFormats_.size()) ? dateFormats_[size_t(i)] : "";
}

void TStatusBar::SetPanelDateFormat(int i, const std::string& format) {
    if (i < 0 || i >= PanelCount()) return;
    // The list stays empty until a first format is set, then grows to one entry per panel;
    // PanelDateFormat checks this list's own size for that reason.
    if (dateFormats_.size() < panels_.size()) dateFormats_.resize(panels_.size());
    dateFormats_[size_t(i)] = format;
}

TGroupBox::TGroupBox(QWidget* parent, const std::string& name, const std::string& caption)
    : QGroupBox(Q(caption), parent) {
    setObjectName(Q(name));
}

TImage::TImage(QWidget* parent, const std::string& name) : QLabel(parent) {
    setObjectName(Q(name));
    setAlignment(Qt::AlignCenter);
    // A label otherwise asks for at least its pixmap's size, so the image could grow with its
    // window but not shrink again.
    setMinimumSize(1, 1);
}

bool TImage::LoadFromFile(const std::string& path) {
    QPixmap picture;
    if (!picture.load(Q(path))) {
        // A failed load leaves no earlier picture on show.
        Clear();
        return false;
    }
    SetPicture(picture);
    return true;
}

void TImage::SetPicture(const QPixmap& picture) {
    // The full-size picture is kept and each fit scales from it, so repeated resizing does not
    // wear it down.
    picture_ = picture;
    Fit();
}

void TImage::Clear() {
    picture_ = QPixmap();
    QLabel::clear();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The click counts on release inside the image; dragging off before letting go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick(this);
}

void TImage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void TImage::Fit() {
    if (picture_.isNull()) {
        QLabel::clear();
        return;
    }
    // The whole picture is shown undistorted: 400 by 200 in a 100 by 100 area becomes 100 by 50,
    // centred by the label's alignment.
    setPixmap(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace platform
