// Fixed texts of the debt and coupon pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Ties controls of the debt and coupon pages to the language keys of their texts. A row names the
// form, the control, the property to set, the key and the form of the text, and TextosDeudas hands
// the whole table to the window through the facet's textos member. Controls are named by strings
// the compiler cannot check, so renaming a control means changing its rows here as well. A control
// needs one row per property, which is why the two ribbon buttons appear twice. Keys are shared:
// GENERAL_Cantidad serves the debt amount, the payment amount and the coupon count's placeholder,
// so rewording it changes all three.
constexpr EntradaTexto kTextos[] = {
    // The operations ribbon: its buttons show their hint's word as caption.
    {"MainForm", "ButtonAnadirDeudas", P::Caption, "GENERAL_Deudas", F::Normal},
    {"MainForm", "ButtonAnadirDeudas", P::Hint, "GENERAL_Deudas", F::Normal},
    {"MainForm", "ButtonCupones", P::Caption, "CUPONES_Cupones", F::Normal},
    {"MainForm", "ButtonCupones", P::Hint, "CUPONES_Cupones", F::Normal},
    // The information page: the warnings' title.
    {"MainForm", "LabelInfoAvisos", P::Caption, "OPCIONES_Alertas", F::Normal},
    // The debt summary.
    {"MainForm", "ButtonOpDeudasAnadir", P::Caption, "DEUDAS_Anadir_deuda", F::Normal},
    {"MainForm", "ButtonOpDeudasEditar", P::Caption, "DEUDAS_Editar_deuda", F::Normal},
    {"MainForm", "CheckBoxOpDeudasMostrarFin", P::Caption, "DEUDAS_Mostrar_finalizados", F::Normal},
    // The debt form.
    {"MainForm", "LabelDeudasTitulo", P::Caption, "DEUDAS_Deuda", F::Normal},
    {"MainForm", "LabelDeudasTipo", P::Caption, "GENERAL_Tipo", F::Normal},
    {"MainForm", "LabelDeudasPersona", P::Caption, "DEUDAS_Persona_o_entidad", F::Normal},
    {"MainForm", "LabelDeudasCantidad", P::Caption, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "BotonDeudasAnadirCalculadora", P::Hint, "DEUDAS_Calculadora", F::Normal},
    {"MainForm", "LabelDeudasCategoria", P::Caption, "CATEGORIAS_categoria", F::Normal},
    {"MainForm", "LabelDeudasPrioridad", P::Caption, "GENERAL_Prioridad", F::Normal},
    {"MainForm", "LabelDeudasFecha", P::Caption, "GENERAL_Fecha", F::Normal},
    {"MainForm", "LabelDeudasNotas", P::Caption, "GENERAL_Notas", F::Normal},
    {"MainForm", "GroupBoxOpDeudasAnadirExpiracion", P::Caption, "GENERAL_Fecha_expiracion", F::Normal},
    {"MainForm", "RadioOpDeudasAnadirSinFechaExp", P::Caption, "FECHA_Sin_fecha", F::Normal},
    {"MainForm", "RadioOpDeudasAnadirConFechaExp", P::Caption, "DEUDAS_La_deuda_expira_en_mayus", F::Normal},
    {"MainForm", "CheckBoxOpDeudasAnadirEnviarNotificacion", P::Caption, "DEUDAS_Mostrar_aviso", F::Normal},
    {"MainForm", "GroupBoxOpDeudasAnadirRep", P::Caption, "REPITE_Repeticion", F::Normal},
    {"MainForm", "ButtonMenuDeudasAnadirRepSi", P::Caption, "GENERAL_Si", F::Normal},
    {"MainForm", "ButtonMenuDeudasAnadirRepNo", P::Caption, "GENERAL_No", F::Normal},
    {"MainForm", "LabelDeudasSeRepiteCada", P::Caption, "REPITE_Se_repite_cada", F::Normal},
    {"MainForm", "LabelDeudasProximaRep", P::Caption, "REPITE_Proxima_repeticion", F::Normal},
    {"MainForm", "GroupBoxDeudasPagos", P::Caption, "DEUDAS_Pagos", F::Normal},
    {"MainForm", "ButtonDeudasAnadirVerPagos", P::Caption, "DEUDAS_Anadir_pago", F::Normal},
    {"MainForm", "LabelDeudasNPagos", P::Caption, "DEUDAS_N_pagos", F::Normal},
    {"MainForm", "LabelDeudasPagado", P::Caption, "DEUDAS_Pagado", F::Normal},
    {"MainForm", "ButtonOpDeudasAnadirPlantillas", P::Caption, "PLANTILLA_plantillas", F::Normal},
    {"MainForm", "ButtonOpDeudasAnadirValidar", P::Caption, "DEUDAS_Guardar", F::Normal},
    {"MainForm", "ButtonOpDeudasAnadirEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "ButtonOpDeudasAnadirAtras", P::Caption, "DEUDAS_Volver", F::Normal},
    // The payments page.
    {"MainForm", "LabelDeudasPagosTitulo", P::Caption, "DEUDAS_Pagos", F::Normal},
    {"MainForm", "ButtonOpDeudaPagosEliminarSel", P::Caption, "DEUDAS_Eliminar_pago_sel", F::Normal},
    {"MainForm", "LabelDeudasPagoCantidad", P::Caption, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "ButtonDeudasAnadirPagoCalc", P::Hint, "DEUDAS_Calculadora", F::Normal},
    {"MainForm", "ButtonOpDeudaPagosPagarTodo", P::Caption, "HINT_Pagar_la_resta", F::Normal},
    {"MainForm", "LabelDeudasPagoFecha", P::Caption, "GENERAL_Fecha", F::Normal},
    {"MainForm", "LabelDeudasPagoNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "ButtonDeudasInsPagoAnadir", P::Caption, "GENERAL_Insertar", F::Normal},
    {"MainForm", "ButtonOpDeudasAnadirPagoAtras", P::Caption, "DEUDAS_Volver", F::Normal},
    // The coupon summary.
    {"MainForm", "ButtonCuponesAnadir", P::Caption, "CUPONES_Anadir_cupon", F::Normal},
    {"MainForm", "ButtonCuponesEditar", P::Caption, "CUPONES_Editar_cupon", F::Normal},
    {"MainForm", "CheckBoxCuponesMostrarUtilizados", P::Caption, "CUPONES_Mostrar_utilizados", F::Normal},
    // The coupon form; the mark button's caption follows the coupon's state.
    {"MainForm", "LabelCuponesTitulo", P::Caption, "CUPONES_Cupon", F::Normal},
    {"MainForm", "LabelCuponesFabricante", P::Caption, "GENERAL_Fabricante", F::Normal},
    {"MainForm", "LabelCuponesCategoria", P::Caption, "CATEGORIAS_categoria", F::Normal},
    {"MainForm", "LabelCuponesCantidad", P::Caption, "CUPONES_Numero_de_cupones", F::Normal},
    {"MainForm", "EditCuponesCantidad", P::Placeholder, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "LabelCuponesValor", P::Caption, "GENERAL_Valor", F::Normal},
    {"MainForm", "ButtonCuponesCalculadora", P::Hint, "DEUDAS_Calculadora", F::Normal},
    {"MainForm", "LabelCuponesInfo", P::Caption, "GENERAL_Info_adicional", F::Normal},
    {"MainForm", "GroupBoxCuponesExpiracion", P::Caption, "GENERAL_Fecha_expiracion", F::Normal},
    {"MainForm", "RadioCuponesSinFechaExp", P::Caption, "FECHA_Sin_fecha", F::Normal},
    {"MainForm", "RadioCuponesConFechaExp", P::Caption, "DEUDAS_La_deuda_expira_en_mayus", F::Normal},
    {"MainForm", "CheckBoxCuponesAnadirNotificar", P::Caption, "DEUDAS_Mostrar_aviso", F::Normal},
    {"MainForm", "GroupBoxCuponesFoto", P::Caption, "GENERAL_Foto", F::Normal},
    {"MainForm", "ButtonOpCuponesInsCambiarFoto", P::Caption, "GENERAL_Cambiar_foto", F::Normal},
    {"MainForm", "ButtonOpCuponesVerFoto", P::Caption, "GENERAL_Ver_foto", F::Normal},
    {"MainForm", "ButtonOpCuponesLimpiar", P::Caption, "GENERAL_Eliminar_foto", F::Normal},
    {"MainForm", "ButtonOpCuponesPlantillas", P::Caption, "PLANTILLA_plantillas", F::Normal},
    {"MainForm", "ButtonOpCuponesValidar", P::Caption, "CUPONES_Guardar", F::Normal},
    {"MainForm", "ButtonOpCuponesEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    {"MainForm", "ButtonOpCuponesVolver", P::Caption, "DEUDAS_Volver", F::Normal},
    {"MainForm", "ButtonCuponesResumeConvExcel", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
    {"MainForm", "ButtonCuponesResumenImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
};

}  // namespace

// The span points into the constant table, which lives as long as the program, so the caller may
// keep it and must not free anything. Its length comes from the array, so rows can be added or
// removed without updating a count. The calculator buttons have only a hint row because their face
// is a picture or "=", set when they are built; a caption row would put words on them.
std::span<const EntradaTexto> TextosDeudas() { return kTextos; }
