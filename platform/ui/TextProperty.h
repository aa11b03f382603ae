// Writing and reading the shown text of any widget by the kind of text:
// its caption (whatever the widget calls its main text), its tool tip, its
// tab caption, its tool bar title or its placeholder. Lets a table of texts
// address controls by name without knowing their classes. Also the
// locale-aware upper-casing every caption in capitals goes through.
#pragma once
#include <string>

class QWidget;

namespace platform {

enum class TextKind { Caption, Hint, TabCaption, ToolbarCaption, Placeholder };

// False when the widget has no text of that kind; nothing is written then.
bool SetWidgetText(QWidget* widget, TextKind kind, const std::string& text);
// The text of that kind; "" when the widget has none.
std::string WidgetText(const QWidget* widget, TextKind kind);

// The text in capital letters by the rules of the system locale.
std::string UpperCase(const std::string& text);

}  // namespace platform
