/*
 * Writes and reads one text of a widget, with the kind choosing which text and the widget's class,
 * probed at run time, choosing where it lives. Both functions test the classes in the same order,
 * so a text is read back from the place it was written to. A widget without that kind of text
 * makes the write return false and the read return "".
 */
#include "platform/ui/TextProperty.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolBar>

#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"

namespace platform {

bool SetWidgetText(QWidget* w, TextKind kind, const std::string& text) {
    if (!w) return false;
    const QString t = Q(text);
    switch (kind) {
        case TextKind::Caption:
            // The first class that matches wins, so a class derived from QLabel takes setText even
            // if it has a caption of its own. Keep this order the same in WidgetText.
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
            else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
            else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
            else if (auto* p = dynamic_cast<TPage*>(w)) p->SetCaption(text);
            else if (auto* c = dynamic_cast<TCircularProgress*>(w)) c->SetCaption(text);
            else if (auto* i = dynamic_cast<TStatusIndicator*>(w)) i->SetCaption(text);
            else return false;
            return true;
        // Every widget has a tool tip, so this kind fails only on a null widget.
        case TextKind::Hint:
            w->setToolTip(t);
            return true;
        case TextKind::TabCaption:
            // A page's tab caption and its Caption are the same text: setting either replaces the
            // other.
            if (auto* p = dynamic_cast<TPage*>(w)) {
                p->SetCaption(text);
                return true;
            }
            return false;
        case TextKind::ToolbarCaption:
            // A group box keeps one title for this kind and for Caption.
            if (auto* tb = qobject_cast<QToolBar*>(w)) tb->setWindowTitle(t);
            else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
            else return false;
            return true;
        case TextKind::Placeholder:
            // Only an editable combo box has a line edit; with a fixed list lineEdit() is null and
            // the write returns false.
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setPlaceholderText(t);
            else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlaceholderText(t);
            else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->setPlaceholderText(t);
            else return false;
            return true;
    }
    return false;
}

std::string WidgetText(const QWidget* w, TextKind kind) {
    // "" also stands for a text that is merely empty, so callers can't tell the two apart here.
    if (!w) return "";
    switch (kind) {
        case TextKind::Caption:
            if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
            if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
            if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title().toStdString();
            if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().toStdString();
            if (auto* p = dynamic_cast<const TPage*>(w)) return p->Caption();
            if (auto* c = dynamic_cast<const TCircularProgress*>(w)) return c->Caption();
            if (auto* i = dynamic_cast<const TStatusIndicator*>(w)) return i->Caption();
            return "";
        case TextKind::Hint:
            return w->toolTip().toStdString();
        case TextKind::TabCaption:
            if (auto* p = dynamic_cast<const TPage*>(w)) return p->Caption();
            return "";
        case TextKind::ToolbarCaption:
            if (auto* tb = qobject_cast<const QToolBar*>(w)) return tb->windowTitle().toStdString();
            if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title().toStdString();
            return "";
        case TextKind::Placeholder:
            if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->placeholderText().toStdString();
            if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->placeholderText().toStdString();
            if (auto* c = qobject_cast<const QComboBox*>(w); c && c->lineEdit())
                return c->lineEdit()->placeholderText().toStdString();
            return "";
    }
    return "";
}

// Upper-casing goes through the default QLocale and can change the length: "ß" becomes "SS".
std::string UpperCase(const std::string& text) { return QLocale().toUpper(Q(text)).toStdString(); }

}  // namespace platform
