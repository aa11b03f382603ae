// The standard controls with the behaviour the program's handlers expect: a
// user's action fires the handler; a change made by code (an index, a check,
// a text) fires nothing; Click() from code runs the click handler.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/DateTime.h"

namespace platform {

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject*)>;
// A key typed into a control; setting it to 0 discards the key.
using TKeyPressEvent = std::function<void(TObject*, char32_t& key)>;

QString Q(const std::string& s);
std::string S(const QString& s);

// Gives a widget its component name; the name is its objectName.
template <class W>
W* Named(W* w, const std::string& name) {
    w->setObjectName(Q(name));
    return w;
}

class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent, const std::string& name = "", const std::string& caption = "");
    void SetCaption(const std::string& caption) { setText(Q(caption)); }
    std::string Caption() const { return S(text()); }
};

class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent, const std::string& name = "", const std::string& caption = "");
    TNotifyEvent OnClick;
    int Tag = 0;
    // Runs the click handler as a user's click would.
    void Click();
    void SetCaption(const std::string& caption) { setText(Q(caption)); }
    std::string Caption() const { return S(text()); }
};

class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent, const std::string& name = "");
    TNotifyEvent OnChange;  // the user edited the text
    TKeyPressEvent OnKeyPress;
    std::string Text() const { return S(text()); }
    void SetText(const std::string& t) { setText(Q(t)); }
    // Shows every typed character as `c` (0: shows the text itself).
    void SetPasswordChar(char32_t c);
    char32_t PasswordChar() const { return passwordChar_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    char32_t passwordChar_ = 0;
};

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent, const std::string& name = "");
    std::string Text() const { return S(toPlainText()); }
    void SetText(const std::string& t) { setPlainText(Q(t)); }
};

class TComboBox : public QComboBox {
public:
    // Pick-only unless `editable`: then a text may stand in the box, and the
    // key handler decides which keys reach it.
    explicit TComboBox(QWidget* parent, const std::string& name = "", bool editable = false);
    TNotifyEvent OnChange;  // the user picked an item
    TNotifyEvent OnSelect;
    TKeyPressEvent OnKeyPress;

    void AddItem(const std::string& text) { addItem(Q(text)); }
    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    std::string Text() const { return S(currentText()); }
    void SetText(const std::string& text);
    int Count() const { return count(); }
    void Clear() { clear(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget* parent, const std::string& name = "", const std::string& caption = "");
    TNotifyEvent OnClick;  // the user toggled it
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c);
};

class TRadioButton : public QRadioButton {
public:
    explicit TRadioButton(QWidget* parent, const std::string& name = "", const std::string& caption = "");
    TNotifyEvent OnClick;
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c);
};

class TDateTimePicker : public QDateEdit {
public:
    explicit TDateTimePicker(QWidget* parent, const std::string& name = "");
    TNotifyEvent OnChange;  // the user chose another day
    TNotifyEvent OnCloseUp;  // the user chose a day in the drop-down calendar
    TDateTime Date() const;
    void SetDate(TDateTime value);
    // How the day is shown: d dd M MM yy yyyy and the separators between them.
    void SetDisplayFormat(const std::string& format);
    std::string DisplayFormat() const { return S(displayFormat()); }
};

class TProgressBar : public QProgressBar {
public:
    explicit TProgressBar(QWidget* parent, const std::string& name = "");
    int Max() const { return maximum(); }
    void SetMax(int m) { setMaximum(m); }
    int Position() const { return value(); }
    void SetPosition(int p) { setValue(p); }
};

// A turning progress circle; it turns only while enabled.
class TCircularProgress : public QWidget {
public:
    explicit TCircularProgress(QWidget* parent, const std::string& name = "");
    // The circle draws no text: its caption is its accessible name and tool tip.
    void SetCaption(const std::string& caption) {
        setAccessibleName(QString::fromStdString(caption));
        setToolTip(accessibleName());
    }
    std::string Caption() const { return accessibleName().toStdString(); }
    bool Turning() const { return isEnabled() && timerId_ != 0; }
    int Step() const { return step_; }

protected:
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Update();
    int timerId_ = 0;
    int step_ = 0;
};

// A framed box with a caption around a group of controls.
class TGroupBox : public QGroupBox {
public:
    explicit TGroupBox(QWidget* parent, const std::string& name = "", const std::string& caption = "");
};

// A picture box: the picture scaled to fit with its proportions kept and
// centred. A click by the user runs OnClick.
class TImage : public QLabel {
public:
    explicit TImage(QWidget* parent, const std::string& name = "");
    TNotifyEvent OnClick;
    // False (and the box emptied) when the file is not a picture that can be read.
    bool LoadFromFile(const std::string& path);
    void SetPicture(const QPixmap& picture);
    void Clear();
    bool HasPicture() const { return !picture_.isNull(); }
    const QPixmap& Picture() const { return picture_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();
    QPixmap picture_;
};

class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent, const std::string& name = "");
};

// A status bar of text panels, numbered from 0.
class TStatusBar : public QStatusBar {
public:
    TStatusBar(QWidget* parent, const std::string& name, const std::vector<int>& widths);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    std::string PanelText(int i) const;
    void SetPanelText(int i, const std::string& text);
    // The date format a panel shows dates in; kept for whoever writes dates
    // into it ("" when none was set or the panel does not exist).
    std::string PanelDateFormat(int i) const;
    void SetPanelDateFormat(int i, const std::string& format);

private:
    std::vector<QLabel*> panels_;
    std::vector<std::string> dateFormats_;
};

}  // namespace platform
