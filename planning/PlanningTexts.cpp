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
    // The budgets summary.
    {"MainForm", "LabelPresupuestosTitulo", P::Caption, "GENERAL_Presupuestos", F::Normal},
    {"MainForm", "ButtonPresupuestosAnadir", P::Caption, "PRESUPUESTOS_Anadir_pres", F::Normal},
    {"MainForm", "ButtonPresupuestosEditar", P::Caption, "PRESUPUESTOS_Editar_pres", F::Normal},
    // The budget editor.
    {"MainForm", "LabelPresupuestoEditorTitulo", P::Caption, "PRESUPUESTOS_Presupuesto", F::Normal},
    {"MainForm", "LabelOpPresupuestoNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "LabelOpPresupuestoTipoPres", P::Caption, "PRESUPUESTOS_Tipo_pres", F::Normal},
    {"MainForm", "LabelOpPresupuestoCantidad", P::Caption, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "ButtonPresCalculadora", P::Hint, "MOVIMENTS_Trans_calculadora", F::Normal},
    {"MainForm", "CBOpPresupuestoAdvertir", P::Caption, "PRESUPUESTOS_Advertir_al_limite", F::Normal},
    {"MainForm", "Label48", P::Caption, "PRESUPUESTOS_Limite", F::Porcentaje},
    {"MainForm", "CBOpPresupuestoAcumula", P::Caption, "PRESUPUESTOS_Es_acumulativo", F::Normal},
    {"MainForm", "Label92", P::Caption, "PRESUPUESTOS_Acum_fecha_comienza", F::Normal},
    {"MainForm", "GroupBoxPresFiltroCategorias", P::Caption, "GENERAL_Categorias", F::Normal},
    {"MainForm", "GroupBoxPresFiltroCuentas", P::Caption, "CUENTAS_Cuentas", F::Normal},
    {"MainForm", "ButtonOpPresFiltroCategorias", P::Caption, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ButtonOpPresFiltroCuentas", P::Caption, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ButtonOpPresupuestosValidar", P::Caption, "PRESUPUESTOS_Guardar", F::Normal},
    {"MainForm", "ButtonOpPresupuestosEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "ButtonOpPresupuestoAtras", P::Caption, "PRESUPUESTOS_Volver", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosPlanificacion() { return kTextos; }
