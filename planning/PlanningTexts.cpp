// Fixed texts of the filter dialog and the budget, objective and shopping-list pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each row ties one property of one control to a language key: form name, control name, Caption or
// Hint, key, and how the text is shaped. A control with both texts needs two rows, as
// ButtonPresupuestos has. Names and keys are plain strings, so a renamed control or a mistyped key
// still compiles; rename here together with the form, for example Label102, which the item editor
// shows and hides by that same name. Several controls share a key such as GENERAL_Eliminar, so
// rewording that text changes all of them. Label48 is the one row shaped as Porcentaje; the rest
// are Normal.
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
    {"MainForm", "ButtonPresResumenConvertir", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
    {"MainForm", "ButtonPresResumenImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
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
    // The objectives page and its ribbon button.
    {"MainForm", "ButtonOperacionesObjetivos", P::Hint, "OBJETIVOS_Objetivo", F::Normal},
    {"MainForm", "LabelObjetivosTitulo", P::Caption, "OBJETIVOS_Objetivo", F::Normal},
    {"MainForm", "BotonObjetivosAnadir", P::Caption, "OBJETIVOS_Anadir_objetivo", F::Normal},
    {"MainForm", "BotonObjetivosEditar", P::Caption, "OBJETIVOS_Editar_objetivo", F::Normal},
    {"MainForm", "LabelObjetivoEditorTitulo", P::Caption, "OBJETIVOS_Un_objetivo", F::Normal},
    {"MainForm", "LabelOpObjNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "LabelOpObjCantidad", P::Caption, "OBJETIVOS_Cantidad_objetivos", F::Normal},
    {"MainForm", "BotonOpObjCalculadora", P::Hint, "MOVIMENTS_Trans_calculadora", F::Normal},
    {"MainForm", "LabelOpObjFechaIni", P::Caption, "FECHA_Fecha_inicial", F::Normal},
    {"MainForm", "LabelOpObjFechaFin", P::Caption, "FECHA_Fecha_final", F::Normal},
    {"MainForm", "GroupBoxObjFiltroCats", P::Caption, "GENERAL_Categorias", F::Normal},
    {"MainForm", "GroupBoxObjFiltroCue", P::Caption, "CUENTAS_Cuentas", F::Normal},
    {"MainForm", "ButtonObjAnadirFiltroCats", P::Caption, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ButtonObjAnadirFiltroCue", P::Caption, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ButtonOpObjAnadirBorrar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "ButtonOpObjAnadirValidar", P::Caption, "OBJETIVOS_Guardar", F::Normal},
    {"MainForm", "ButtonOpObjAnadirVolver", P::Caption, "OBJETIVOS_Volver", F::Normal},
    // The shopping lists.
    {"MainForm", "LabelListaComprasTitulo", P::Caption, "LISTA_COMPRAS_Mis_listas", F::Normal},
    {"MainForm", "ButtonListaComprasListaAnadir", P::Caption, "LISTA_COMPRAS_Nueva_lista", F::Normal},
    {"MainForm", "ButtonListaComprasListaEditar", P::Caption, "LISTA_COMPRAS_Editar_lista", F::Normal},
    {"MainForm", "ButtonListaComprasListaSeleccionar", P::Caption, "LISTA_COMPRAS_Abrir_lista", F::Normal},
    // The list editor.
    {"MainForm", "LabelListaCompraEditorTitulo", P::Caption, "LISTA_DE_COMPRAS_lista_de_compras", F::Normal},
    {"MainForm", "LabelListaCListaAnNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "LabelListaComprasIcono", P::Caption, "GENERAL_Icono", F::Normal},
    {"MainForm", "GroupBoxListaCIconos", P::Caption, "GENERAL_Icono", F::Normal},
    {"MainForm", "CBListaCListaAnEspecificarFecha", P::Caption, "LISTA_COMPRAS_lista_anadir_especificar_fecha", F::Normal},
    {"MainForm", "LabelListaComprasNotas", P::Caption, "GENERAL_Notas", F::Normal},
    {"MainForm", "ButtonListaCListaAnadirEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "ButtonListaCListaAnadirValidar", P::Caption, "LISTA_COMPRAS_Guardar_lista", F::Normal},
    {"MainForm", "ButtonListaCListaAnadirVolver", P::Caption, "LISTA_COMPRAS_Volver", F::Normal},
    // The items of a list.
    {"MainForm", "AdvGlowButton14", P::Caption, "LISTA_COMPRAS_Volver_a_listas", F::Normal},
    {"MainForm", "ButtonListaValoresAnadir", P::Caption, "LISTA_COMPRAS_VAL_Anadir", F::Normal},
    {"MainForm", "ButtonListaValoresEditar", P::Caption, "GENERAL_Editar", F::Normal},
    {"MainForm", "ButtonListaValoresEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "AdvGlowButton10", P::Hint, "LISTA_COMPRAS_VAL_Subir_arriba", F::Normal},
    {"MainForm", "AdvGlowButton11", P::Hint, "LISTA_COMPRAS_VAL_Subir", F::Normal},
    {"MainForm", "AdvGlowButton13", P::Hint, "LISTA_COMPRAS_VAL_Bajar", F::Normal},
    {"MainForm", "AdvGlowButton12", P::Hint, "LISTA_COMPRAS_VAL_Bajar_abajo", F::Normal},
    {"MainForm", "AdvGlowButton15", P::Caption, "LISTA_COMPRAS_VAL_Todos_hechos", F::Normal},
    {"MainForm", "AdvGlowButton16", P::Caption, "LISTA_COMPRAS_VAL_Ninguno_hecho", F::Normal},
    {"MainForm", "AdvGlowButton17", P::Caption, "LISTA_COMPRAS_VAL_Todos_anotados", F::Normal},
    {"MainForm", "AdvGlowButton18", P::Caption, "LISTA_COMPRAS_VAL_Ninguno_anotado", F::Normal},
    {"MainForm", "ButtonListaComprasImprimirItems", P::Hint, "GENERAL_Imprimir", F::Normal},
    {"MainForm", "ButtonListaComprasConvertirItems", P::Hint, "GENERAL_Hoja_de_calculo", F::Normal},
    // The item editor.
    {"MainForm", "LabelValorListaEditorTitulo", P::Caption, "LISTA_COMPRAS_VAL_Articulo", F::Normal},
    {"MainForm", "LabelListaValoresNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "ButtonListaValorAnadirHistorico", P::Hint, "HISTORIAL_Titulo", F::Normal},
    {"MainForm", "LabelListaValoresCategoria", P::Caption, "CATEGORIAS_categoria", F::Normal},
    {"MainForm", "LabelListaValoresCantidad", P::Caption, "LISTA_COMPRAS_VAL_Cantidad", F::Normal},
    {"MainForm", "LabelListaValoresUnidad", P::Caption, "LISTA_COMPRAS_VAL_Anadir_unidades", F::Normal},
    {"MainForm", "Label102", P::Caption, "GENERAL_Cantidad_hecha", F::Normal},
    {"MainForm", "LabelListaValoresPrecio", P::Caption, "GENERAL_Preu_unitat", F::Normal},
    {"MainForm", "LabelListaValoresDescuento", P::Caption, "GENERAL_Descuento", F::Normal},
    {"MainForm", "LabelListaValoresNotas", P::Caption, "GENERAL_Notas", F::Normal},
    {"MainForm", "CheckBoxListaValoresAnadirFinalizado", P::Caption, "GENERAL_Finalizado", F::Normal},
    {"MainForm", "CheckBoxListaValoresAnadirFinalizadoAnotado", P::Caption, "GENERAL_Transaccion_hecha", F::Normal},
    {"MainForm", "ButtonListaValoresAnadirEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "ButtonListaCValoresPlantillas", P::Caption, "PLANTILLA_plantillas", F::Normal},
    {"MainForm", "ButtonListaValoresAnadirValidar", P::Caption, "LISTA_COMPRAS_VAL_Guardar", F::Normal},
    {"MainForm", "ButtonListaValoresAnadirVolver", P::Caption, "LISTA_COMPRAS_Volver", F::Normal},
};

}  // namespace

// Hands out a view of the table, not a copy: the array has static storage, so the span stays valid
// for the whole run and the caller owns and frees nothing. The span takes its length from the
// array, whose size comes from its rows, so a row added above reaches the caller with no count to
// update. The array sits in the unnamed namespace, which makes this function the way in from other
// files, and its const elements keep callers from changing a row.
std::span<const EntradaTexto> TextosPlanificacion() { return kTextos; }
