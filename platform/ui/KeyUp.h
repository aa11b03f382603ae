// Key events of any control. The key-release event (its OnKeyUp): the
// handler runs on every key the user releases while the control has the
// focus. A key filter on a control that has no key-press event of its own
// (pickers): every key goes to the handler first, navigation keys included,
// and a key it sets to 0 does not reach the control; Tab and Back-tab still
// move the focus on.
#pragma once
#include <functional>

class QObject;
class QWidget;

namespace platform {

// Binds `handler` to the control's key releases for the control's lifetime.
void BindKeyUp(QWidget* control, std::function<void(QObject*)> handler);
void BindKeyPress(QWidget* control, std::function<void(QObject*, char32_t& key)> handler);

}  // namespace platform
