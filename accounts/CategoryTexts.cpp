// Fixed texts of the category administration page: list, editor and copy.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each entry gives the form, the control's object name, the property, the text key and the letter
// form. The object names must match those given in CrearPaginaCategorias, which aren't always the
// member names: "Label3" is LabelCatIcono, and "Label1" is LabelCatGrupo. The compiler doesn't
// check this match.
constexpr EntradaTexto kTextos[] = {
    {"MainForm", "Label128", P::Caption, "CATEGORIES_Admin_tipo_datos", F::Normal},
    {"MainForm", "RadioMenuCategoriasCategorias", P::Caption, "GENERAL_Categorias", F::Normal},
    {"MainForm", "RadioMenuCategoriasFormasDePago", P::Caption, "GENERAL_Formas_de_pago", F::Normal},
    {"MainForm", "GroupBoxCatIconosDisponibles", P::Caption, "CATEGORIAS_Iconos_disponibles", F::Enmarcado},
    {"MainForm", "LabelMenuCatTipo", P::Caption, "GENERAL_Tipo", F::Mayusculas},
    {"MainForm", "LabelMenuCatNombre", P::Caption, "GENERAL_Nombre", F::Mayusculas},
    {"MainForm", "Label3", P::Caption, "GENERAL_Icono", F::Mayusculas},
    {"MainForm", "CheckBoxCatAnadirTodasCategorias", P::Caption, "CATEGORIAS_Crear_para_todas_las_cuentas", F::Normal},
    {"MainForm", "CheckBoxAnadirFormadePagoDef", P::Caption, "CATEGORIAS_Forma_de_pago_por_defecto", F::Normal},
    {"MainForm", "Label1", P::Caption, "CATEGORIAS_Grupo", F::Mayusculas},
    {"MainForm", "Label2", P::Caption, "CATEGORIAS_Tipo_de_transaccion", F::Mayusculas},
    {"MainForm", "Label118", P::Caption, "CATEGORIES_Copiar_Copiar", F::Normal},
    {"MainForm", "ButtonOpCatAnadirEliminar", P::Hint, "GENERAL_Eliminar", F::Normal},
    // The operations ribbon.
    {"MainForm", "ButtonMenuAdminCategoriaGrupos", P::Caption, "GENERAL_Cats_y_formas_pago", F::Normal},
};

}  // namespace

// The span points into the static table without copying it, so it stays valid for the whole run,
// and its length follows the array when entries are added.
std::span<const EntradaTexto> TextosCategorias() { return kTextos; }
