#include "platform/ui/Controls.h"

#include <QEvent>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTimerEvent>

namespace platform {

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
    QObject::connect(this, &QPushButton::clicked, [this]() {
        if (OnClick) OnClick(this);
    });
}

void TButton::Click() {
    if (OnClick) OnClick(this);
}

TEdit::TEdit(QWidget* parent, const std::string& name) : QLineEdit(parent) {
    setObjectName(Q(name));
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
    if (!c) return;
    auto* estilo = new EstiloMascara(c);
    estilo->setParent(this);
    setStyle(estilo);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (Discarded(OnKeyPress, this, event)) return;
    QLineEdit::keyPressEvent(event);
}

TMemo::TMemo(QWidget* parent, const std::string& name) : QPlainTextEdit(parent) { setObjectName(Q(name)); }

TComboBox::TComboBox(QWidget* parent, const std::string& name, bool editable) : QComboBox(parent) {
    setObjectName(Q(name));
    setEditable(editable);
    if (editable) lineEdit()->installEventFilter(this);
    QObject::connect(this, qOverload<int>(&QComboBox::activated), [this](int) {
        if (OnSelect) OnSelect(this);
        if (OnChange) OnChange(this);
    });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    clear();
    for (const auto& i : items) addItem(Q(i));
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(S(itemText(i)));
    return out;
}

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index >= -1 && index < count() ? index : -1);
}

void TComboBox::SetText(const std::string& text) {
    const int i = findText(Q(text));
    if (i >= 0) {
        setCurrentIndex(i);
    } else if (isEditable()) {
        // A text outside the list leaves no item picked behind it.
        setCurrentIndex(-1);
        setEditText(Q(text));
    }
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    if (Discarded(OnKeyPress, this, event)) return;
    QComboBox::keyPressEvent(event);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (isEditable() && watched == lineEdit() && event->type() == QEvent::KeyPress)
        return Discarded(OnKeyPress, this, static_cast<QKeyEvent*>(event));
    return QComboBox::eventFilter(watched, event);
}

TCheckBox::TCheckBox(QWidget* parent, const std::string& name, const std::string& caption)
    : QCheckBox(Q(caption), parent) {
    setObjectName(Q(name));
    QObject::connect(this, &QCheckBox::clicked, [this]() {
        if (OnClick) OnClick(this);
    });
}

void TCheckBox::SetChecked(bool c) { setChecked(c); }

TRadioButton::TRadioButton(QWidget* parent, const std::string& name, const std::string& caption)
    : QRadioButton(Q(caption), parent) {
    setObjectName(Q(name));
    QObject::connect(this, &QRadioButton::clicked, [this]() {
        if (OnClick) OnClick(this);
    });
}

void TRadioButton::SetChecked(bool c) { setChecked(c); }

TDateTimePicker::TDateTimePicker(QWidget* parent, const std::string& name) : QDateEdit(parent) {
    setObjectName(Q(name));
    setCalendarPopup(true);
    QObject::connect(this, &QDateEdit::editingFinished, [this]() {
        if (OnChange) OnChange(this);
    });
}

QCalendarWidget* TDateTimePicker::calendarWidget() {
    ConnectCalendar();
    return QDateEdit::calendarWidget();
}

void TDateTimePicker::ConnectCalendar() {
    if (calendarConnected_) return;
    QCalendarWidget* calendar = QDateEdit::calendarWidget();
    if (!calendar) return;
    calendarConnected_ = true;
    // The popup's calendar has taken the day when it reports the click.
    QObject::connect(calendar, &QCalendarWidget::clicked, this, [this]() {
        if (OnCloseUp) OnCloseUp(this);
    });
}

void TDateTimePicker::mousePressEvent(QMouseEvent* event) {
    ConnectCalendar();
    QDateEdit::mousePressEvent(event);
}

void TDateTimePicker::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_F4 ||
                       ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                        (event->modifiers() & Qt::AltModifier));
    if (opens) ConnectCalendar();
    // A key typed over a selection of several parts (select all) starts at
    // the part where the selection starts; the edit would otherwise refuse
    // the key, since one digit cannot stand for the whole date.
    QLineEdit* edit = lineEdit();
    const QString typed = event->text();
    const bool digit = !typed.isEmpty() && typed.at(0).isDigit();
    const bool separator = !typed.isEmpty() && !digit && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A part filled by its last digit moves on by itself: the separator the
    // user types next belongs to that move, not to another one.
    if (separator && advanced_) {
        advanced_ = false;
        event->accept();
        return;
    }
    advanced_ = false;
    if (digit && edit->hasSelectedText() &&
        edit->selectedText() != sectionText(currentSection())) {
        const QString text = edit->text();
        const int start = edit->selectionStart();
        int part = 0;
        for (int i = 0; i < start && i < text.size(); ++i)
            if (!text.at(i).isDigit() && (i + 1 >= text.size() || text.at(i + 1).isDigit())) ++part;
        if (part < sectionCount()) setSelectedSection(sectionAt(part));
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    advanced_ = digit && currentSection() != before;
}

void TDateTimePicker::focusOutEvent(QFocusEvent* event) {
    if (!isEnabled() && event->reason() == Qt::OtherFocusReason) {
        // Disabled while the user types (a page recomputing on each key):
        // a half-typed year stays as it is for the next key.
        typingHeld_ = true;
        heldCursor_ = lineEdit()->cursorPosition();
        heldStart_ = lineEdit()->selectionStart();
        heldLength_ = lineEdit()->selectionLength();
        QWidget::focusOutEvent(event);
        return;
    }
    typingHeld_ = false;
    QDateEdit::focusOutEvent(event);
}

void TDateTimePicker::focusInEvent(QFocusEvent* event) {
    if (typingHeld_ && event->reason() == Qt::OtherFocusReason) {
        typingHeld_ = false;
        QWidget::focusInEvent(event);
        // The selection comes back as it was (from its far end to the
        // cursor), or the cursor alone.
        if (heldStart_ >= 0 && heldLength_ > 0) {
            const int other = heldCursor_ == heldStart_ ? heldStart_ + heldLength_ : heldStart_;
            lineEdit()->setSelection(other, heldCursor_ - other);
        } else {
            lineEdit()->setCursorPosition(heldCursor_);
        }
        return;
    }
    typingHeld_ = false;
    QDateEdit::focusInEvent(event);
}

TDateTime TDateTimePicker::Date() const {
    const QDate d = date();
    return EncodeDate(d.year(), d.month(), d.day());
}

void TDateTimePicker::SetDate(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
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
    if (isEnabled() && timerId_ == 0) timerId_ = startTimer(100);
    if (!isEnabled() && timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
}

void TCircularProgress::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) Update();
}

void TCircularProgress::timerEvent(QTimerEvent*) {
    step_ = (step_ + 1) % 12;
    update();
}

void TCircularProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) - 8;
    const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    for (int i = 0; i < 12; ++i) {
        const int age = (step_ - i + 12) % 12;
        QColor c = age == 0 ? QColor(0xD0, 0x20, 0x20) : age == 1 ? QColor(0xE8, 0xC0, 0x20) : QColor(0xC8, 0xCC, 0xD4);
        p.setPen(QPen(c, 6, Qt::SolidLine, Qt::FlatCap));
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
    setMinimumSize(1, 1);
}

bool TImage::LoadFromFile(const std::string& path) {
    QPixmap picture;
    if (!picture.load(Q(path))) {
        Clear();
        return false;
    }
    SetPicture(picture);
    return true;
}

void TImage::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    Fit();
}

void TImage::Clear() {
    picture_ = QPixmap();
    QLabel::clear();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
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
    setPixmap(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace platform
