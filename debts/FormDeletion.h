// Deleting the row shown in the debt or coupon form: asked first; then the
// backup falls due and the form goes back to its summary, or the general
// error is shown.
#pragma once
#include <functional>
#include <string>

class MainFormCore;

namespace platform {
class TButton;
class TLabel;
}  // namespace platform

// Nothing for a form without a row (`idSel` blank) or without a yes to the
// question of language key `pregunta`. `eliminar` deletes the row of that
// id through the window's query, all or nothing, and answers false when
// nothing was deleted; `volver` is the form's way back.
void EliminarFilaDelFormulario(MainFormCore& ventana, platform::TLabel* idSel, const char* pregunta,
                               const std::function<bool(const std::string& id)>& eliminar, platform::TButton* volver);
