// Hands every key pressed on a picture picker to a key handler, navigation
// keys included, as the edit fields' own key event does; a handler that
// drops every key leaves the picker to the mouse. Tab and Back-tab still
// move the focus on.
#pragma once
#include "platform/ui/Controls.h"

void FiltrarTeclasSelector(QWidget* selector, platform::TKeyPressEvent manejador);
