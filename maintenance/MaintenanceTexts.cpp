// Fixed texts of the options, security and maintenance pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    // The general options.
    {"MainForm", "LabelOpcionesTema", P::Caption, "OPCIONES_Tema", F::Normal},
    {"MainForm", "ButtonopcionesSeguridad", P::Caption, "CUENTAS_Seguridad", F::Normal},
    // The start-up writes the update display's own texts afterwards.
    {"MainForm", "ButtonActComprobar", P::Caption, "GENERAL_Comprobar", F::Mayusculas},
    // The security page of the options.
    {"MainForm", "CBOpSeguridadMasterPassword", P::Caption, "OPCIONES_SEGURIDAD_Master_password", F::Normal},
    {"MainForm", "ButtonOpcionesSegMasterPasswordCambiar", P::Caption, "GENERAL_Cambiar", F::Normal},
    // The lock page.
    {"MainForm", "Label132", P::Caption, "OPCIONES_SEGURIDAD_Master_password", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosMantenimiento() { return kTextos; }
