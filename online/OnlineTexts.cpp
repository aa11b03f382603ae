// Fixed texts of the online pages and the online-user window.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each entry gives the window, the control, the property to set, the text key and the letter form.
// A control that needs both caption and hint has two entries. Some keys serve several controls:
// ONLINE_Resetear_password labels both ButtonPedirCodigoPedir and ButtonResetPassReset, so
// rewording that text changes both. Keys are identifiers, not shown text, so their spelling has to
// stay equal to the one in the translations, as in ONLINE_He_olvivado_la_contrasena.
constexpr EntradaTexto kTextos[] = {
    // The operations ribbon: the button shows its hint's word as caption.
    {"MainForm", "ButtonOperacionesSincronizar", P::Caption, "ONLINE_Sincronizar", F::Normal},
    {"MainForm", "ButtonOperacionesSincronizar", P::Hint, "ONLINE_Sincronizar", F::Normal},
    {"MainForm", "ButtonOpcionesSincronizar", P::Caption, "GENERAL_Sincronizar", F::Mayusculas},
    {"MainForm", "AdvGlowButton6", P::Caption, "ONLINE_Sincronizar", F::Normal},
    {"MainForm", "AdvGlowButton6", P::Hint, "ONLINE_Sincronizar", F::Normal},
    // The online-user window.
    {"FormOnline", "ButtonMenuNuevoUsuario", P::Caption, "ONLINE_Nuevo_usuario", F::Normal},
    {"FormOnline", "ButtonMenuUserExistente", P::Caption, "ONLINE_Usuario_existente", F::Normal},
    {"FormOnline", "LabelLoginEmail", P::Caption, "ONLINE_Email", F::Normal},
    {"FormOnline", "LabelLoginPassword", P::Caption, "ONLINE_Password", F::Normal},
    {"FormOnline", "LabelOlvidadoPassword", P::Caption, "ONLINE_He_olvivado_la_contrasena", F::Normal},
    {"FormOnline", "Label1", P::Caption, "ONLINE_Cuentas_online_disp", F::Normal},
    {"FormOnline", "ButtonCuentaDispSeleccionar", P::Caption, "ONLINE_Sincronizar_cuenta_sel", F::Normal},
    {"FormOnline", "ButtonCuentaOnlineDispCrear", P::Caption, "ONLINE_Crear_nuevo_usuario", F::Normal},
    {"FormOnline", "ButtonEliminarCuentaOnline", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"FormOnline", "Label2", P::Caption, "ONLINE_Introduce_el_email_que_quieras_resetear_pass", F::Normal},
    {"FormOnline", "Label3", P::Caption, "ONLINE_Email", F::Normal},
    {"FormOnline", "ButtonPedirCodigoPedir", P::Caption, "ONLINE_Resetear_password", F::Normal},
    {"FormOnline", "Label4", P::Caption, "ONLINE_Enviado_correo_con_codigo", F::Normal},
    {"FormOnline", "Label5", P::Caption, "ONLINE_Confirmation_code", F::Normal},
    {"FormOnline", "Label6", P::Caption, "ONLINE_Nuevo_password", F::Normal},
    {"FormOnline", "ButtonResetPassReset", P::Caption, "ONLINE_Resetear_password", F::Normal},
};

}  // namespace

// Returns a view of the table, not a copy. It stays valid for the whole run because the array is
// static, and its length follows the array when entries are added. MainFormOnline hands over this
// function itself, not its result.
std::span<const EntradaTexto> TextosOnline() { return kTextos; }
