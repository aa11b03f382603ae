// Fixed texts of the filter dialog and the budget, objective and shopping-list pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    {"FormFiltroCatCuentas", "RadioMostTodos", P::Caption, "FILTRO_CAT_CUENTAS_Mostrar_todos", F::Normal},
    {"FormFiltroCatCuentas", "RadioFiltrSeleccionados", P::Caption, "FILTRO_CAT_CUENTAS_Filtrar_sels", F::Normal},
    {"FormFiltroCatCuentas", "ButtonSelTodos", P::Caption, "FILTRO_CAT_CUENTAS_Marcar_todos", F::Normal},
    {"FormFiltroCatCuentas", "ButtonUnSelTodos", P::Caption, "FILTRO_CAT_CUENTAS_Desmarcar_todos", F::Normal},
    {"FormFiltroCatCuentas", "ButtonPlantillas", P::Hint, "PLANTILLA_plantillas", F::Normal},
    // The operations ribbon: the button shows its hint's word as caption.
    {"MainForm", "ButtonPresupuestos", P::Caption, "GENERAL_Presupuestos", F::Normal},
    {"MainForm", "ButtonPresupuestos", P::Hint, "GENERAL_Presupuestos", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosPlanificacion() { return kTextos; }
