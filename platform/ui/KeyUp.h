// The key-release event of any control (its OnKeyUp): the handler runs on
// every key the user releases while the control has the focus.
#pragma once
#include <functional>

class QObject;
class QWidget;

namespace platform {

// Binds `handler` to the control's key releases for the control's lifetime.
void BindKeyUp(QWidget* control, std::function<void(QObject*)> handler);

}  // namespace platform
