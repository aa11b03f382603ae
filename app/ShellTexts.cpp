// Fixed texts of the shell: ribbon tabs, the update indicator and the
// application menu. The ribbon's own caption is composed by the language
// routine, since it carries the version and the product's web address.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    {"MainForm", "PaginaOpciones", P::TabCaption, "GENERAL_Opciones", F::Mayusculas},
    {"MainForm", "PaginaCuentas", P::TabCaption, "CUENTAS_Cuentas", F::Mayusculas},
    {"MainForm", "PaginaOperaciones", P::TabCaption, "GENERAL_Administracion", F::Mayusculas},
    {"MainForm", "PaginaEstadisticas", P::TabCaption, "GENERAL_Estadisticas", F::Mayusculas},
    {"MainForm", "PaginaActualizar", P::TabCaption, "GENERAL_Actualizar", F::Mayusculas},
    {"MainForm", "PaginaEscogerLenguaje", P::TabCaption, "OPCIONES_Idioma", F::Mayusculas},
    {"MainForm", "PaginaListaDeCompras", P::TabCaption, "LISTA_DE_COMPRAS_lista_de_compras", F::Mayusculas},
    // The master-password tab keeps the letter case of its text.
    {"MainForm", "PaginaSeguridad", P::TabCaption, "OPCIONES_SEGURIDAD_Master_password", F::Normal},
    {"MainForm", "LabelOpcionsLlenguatge", P::Caption, "OPCIONES_Idioma", F::Normal},
    {"MainForm", "StatusIndicatorVersion", P::Caption, "GENERAL_Nueva_version_disp", F::Normal},
    {"MainForm", "0", P::MenuItem, "GENERAL_Nuevo", F::Normal},
    {"MainForm", "1", P::MenuItem, "GENERAL_Operaciones", F::Normal},
    {"MainForm", "2", P::MenuItem, "GENERAL_Salir", F::Normal},
    {"MainForm", "0.0", P::MenuSubItem, "CUENTAS_Anadir_cuenta", F::Normal},
    {"MainForm", "1.0", P::MenuSubItem, "GENERAL_Cats_y_formas_pago", F::Normal},
    {"MainForm", "1.1", P::MenuSubItem, "GENERAL_Gast_ingresos", F::Normal},
    {"MainForm", "1.2", P::MenuSubItem, "GENERAL_Deudas", F::Normal},
    {"MainForm", "1.3", P::MenuSubItem, "GENERAL_Presupuestos", F::Normal},
    {"MainForm", "1.4", P::MenuSubItem, "CUPONES_Cupones", F::Normal},
    {"MainForm", "1.5", P::MenuSubItem, "HINT_Buscar", F::Normal},
    // The operations ribbon's information button.
    {"MainForm", "ButtonOpInfo", P::Caption, "GENERAL_Informacion", F::Normal},
    {"MainForm", "ButtonOpInfo", P::Hint, "HINT_Opciones_y_avisos", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosVentana() { return kTextos; }
