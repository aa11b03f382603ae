// Fixed texts of the movement pages and their dialogs.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each row ties one property of one control, named by its form and its own name, to a language key
// and a text form. The rows hold keys, not translated words, so the table is constant and does not
// depend on the chosen language. Form and control names are plain strings that the compiler cannot
// check against the real controls, so a renamed control needs its row changed by hand. A control
// with two texts takes two rows: ButtonOpGastIngrTransferencia has CATEGORIES_Transferencia as its
// Caption and MOVIMENTS_mov_transferencia as its Hint. Only the two period labels of the list page
// use F::DosPuntos.
constexpr EntradaTexto kTextos[] = {
    // The information page: the quick chart's title.
    {"MainForm", "LabelInfoResumenMes", P::Caption, "GENERAL_Resumen_mes_act_ant", F::Normal},
    // The amount, name, history button and fuel tab of the movement editor.
    {"MainForm", "EditIngrGastCantidad", P::Placeholder, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "EditMenuGastIngrAnadirNombre", P::Placeholder, "GENERAL_Nombre", F::Normal},
    {"MainForm", "ButtonGastIngrHistory", P::Hint, "HISTORIAL_Titulo", F::Normal},
    {"MainForm", "PaginaGastIngrAnadirDatosGasofa", P::TabCaption, "CATEGORIES_Admin_tipo_fuel_manager", F::Normal},
    {"MainForm", "LabelIngrGastKilometres", P::Caption, "Moviments_anadir_mileage", F::Normal},
    {"MainForm", "LabelIngrGastVolumen", P::Caption, "Moviments_anadir_volume", F::Normal},
    {"MainForm", "LabelIngrGastCoste", P::Caption, "Moviments_anadir_fuel_costs", F::Normal},
    // The history of typed values.
    {"FormHistoricoValores", "LabelHistoricoTitulo", P::Caption, "HISTORIAL_Titulo", F::Normal},
    {"FormHistoricoValores", "ButtonEscoger", P::Caption, "HISTORIAL_Escoger", F::Normal},
    {"FormHistoricoValores", "ButtonVolver", P::Caption, "HISTORIAL_Volver", F::Normal},
    // The templates dialog.
    {"FormPlantillas", "Label1", P::Caption, "PLANTILLA_plant_disp", F::Normal},
    {"FormPlantillas", "ButtonPlantillaSeleccionar", P::Caption, "PLANTILLA_Aplicar_plantilla_sel", F::Normal},
    {"FormPlantillas", "ButtonCrearPlantilla", P::Caption, "PLANTILLA_Crear_a_partir_datos_sel", F::Normal},
    {"FormPlantillas", "ButtonEliminarPlantilla", P::Hint, "GENERAL_Eliminar", F::Normal},
    {"FormPlantillas", "Label2", P::Caption, "GENERAL_Nombre", F::Normal},
    {"FormPlantillas", "Label3", P::Caption, "GENERAL_Icono", F::Normal},
    {"FormPlantillas", "GroupBoxCatIconosDisponibles", P::Caption, "CATEGORIAS_Iconos_disponibles", F::Normal},
    {"FormPlantillas", "ButtonCrearPlantillaAnadir", P::Hint, "GENERAL_Insertar", F::Normal},
    // The calculator's picture buttons.
    {"FormCalculadora", "ButtonAceptar", P::Hint, "CALCULADORA_Aceptar", F::Normal},
    {"FormCalculadora", "ButtonCancelar", P::Hint, "CALCULADORA_Cancelar", F::Normal},
    // The repetition page of the movement editor.
    {"MainForm", "CheckBoxGastIngrCrearRepeticiones", P::Caption, "MOVIMENTS_ANADIR_crear_repeticiones", F::Normal},
    {"MainForm", "Label119", P::Caption, "MOVIMENTS_ANADIR_fecha_limit", F::Normal},
    // The photo and attachments boxes of the movement editor.
    {"MainForm", "AdvGroupBox5", P::Caption, "GENERAL_Foto", F::Normal},
    {"MainForm", "ButtonOpInsModCambiarFoto", P::Caption, "GENERAL_Cambiar_foto", F::Normal},
    {"MainForm", "ButtonOpGastIngrVerFoto", P::Caption, "GENERAL_Ver_foto", F::Normal},
    {"MainForm", "ButtonOpGastIngrLimpiar", P::Caption, "GENERAL_Eliminar_foto", F::Normal},
    {"MainForm", "ImageMenuGastIngrAnadirFoto", P::Hint, "GENERAL_Cambiar_foto", F::Normal},
    {"MainForm", "AdvGroupBox8", P::Caption, "GENERAL_Ficheros_adjuntos", F::Normal},
    {"MainForm", "ButtonOpGastIngrAttachAnadir", P::Hint, "GENERAL_Insertar_adjunto", F::Normal},
    {"MainForm", "ButtonOpGastIngrAttachView", P::Hint, "GENERAL_Abrir_fichero", F::Normal},
    {"MainForm", "ButtonOpGastIngrAttachRenombrar", P::Hint, "GENERAL_Renombrar_fichero", F::Normal},
    {"MainForm", "ButtonOpGastIngrAttachEliminar", P::Hint, "GENERAL_Eliminar", F::Normal},
    // The movement editor's data, repetition choice and actions.
    {"MainForm", "LabelMenuGastIngrCantidad", P::Caption, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "LabelMenuGastIngrFecha", P::Caption, "GENERAL_Fecha", F::Normal},
    {"MainForm", "LabelMenuGastIngrCategoria", P::Caption, "CATEGORIAS_categoria", F::Normal},
    {"MainForm", "LabelMenuGastIngrTipo", P::Caption, "GENERAL_Tipo", F::Normal},
    {"MainForm", "Label8", P::Caption, "GENERAL_Forma_de_pago", F::Normal},
    {"MainForm", "LabelMenuGastIngrNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "LabelMenuGastIngrNotas", P::Caption, "GENERAL_Notas", F::Normal},
    {"MainForm", "EditMenuGastIngrAnadirNotas", P::Placeholder, "GENERAL_Opcional", F::Normal},
    {"MainForm", "PaginaGastIngrAnadirRepeticion", P::TabCaption, "REPITE_Repeticion", F::Normal},
    {"MainForm", "LabelMenuGastIngrRepeticion", P::Caption, "REPITE_Repeticion", F::Normal},
    {"MainForm", "ButtonMenuGastIngrAnadirRepSi", P::Caption, "GENERAL_Si", F::Normal},
    {"MainForm", "ButtonMenuGastIngrAnadirRepNo", P::Caption, "GENERAL_No", F::Normal},
    {"MainForm", "LabelMenuGastIngrRepSeRepite", P::Caption, "REPITE_Se_repite_cada", F::Normal},
    {"MainForm", "LabelMenuGastIngrRepProxima", P::Caption, "REPITE_Proxima_repeticion", F::Normal},
    {"MainForm", "ButtonOpGastrIngrAnadirEliminar", P::Caption, "GENERAL_Eliminar", F::Normal},
    // The movement list page: its period, buttons and their hints.
    {"MainForm", "LabelGastIngrResumenFechaIni", P::Caption, "FECHA_Fecha_inicial", F::DosPuntos},
    {"MainForm", "LabelGastIngrResumenFechaFin", P::Caption, "FECHA_Fecha_final", F::DosPuntos},
    {"MainForm", "ButtonMenuGastIngrAnadir", P::Caption, "GENERAL_Nuevo", F::Normal},
    {"MainForm", "ButtonMenuGastIngrEditar", P::Caption, "GENERAL_Editar", F::Normal},
    {"MainForm", "ButtonGastIngrOpCambiarOrden", P::Caption, "MOVIMENTS_Cambiar_orden", F::Normal},
    {"MainForm", "ButtonOpGastIngrTransferencia", P::Caption, "CATEGORIES_Transferencia", F::Normal},
    {"MainForm", "ButtonOpGastIngrTransferencia", P::Hint, "MOVIMENTS_mov_transferencia", F::Normal},
    // The operations ribbon.
    {"MainForm", "ButtonAnadirGastosIngresos", P::Caption, "GENERAL_Gast_ingresos", F::Normal},
    // The transfer page.
    {"MainForm", "PaginaTransferencia", P::TabCaption, "MOVIMENTS_mov_transferencia", F::Normal},
    {"MainForm", "LabelTransfTitulo", P::Caption, "MOVIMENTS_mov_transferencia", F::Normal},
    {"MainForm", "LabelTransfInfo", P::Caption, "MOVIMENTS_Transf_info", F::Normal},
    {"MainForm", "LabelTransfCuentaOrigen", P::Caption, "MOVIMENTS_Trans_cuenta_origen", F::Normal},
    {"MainForm", "LabelTransfCantidad", P::Caption, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "LabelTransfCuentaDestino", P::Caption, "MOVIMENTS_Trans_cuenta_destino", F::Normal},
    {"MainForm", "LabelTransfCantidadDestino", P::Caption, "GENERAL_Cantidad_destino", F::Normal},
    {"MainForm", "LabelTransfFecha", P::Caption, "GENERAL_Fecha", F::Normal},
    {"MainForm", "LabelTransfNotas", P::Caption, "GENERAL_Notas", F::Normal},
    {"MainForm", "AdvGlowButton2", P::Hint, "MOVIMENTS_Trans_calculadora", F::Normal},
    {"MainForm", "AdvGlowButton3", P::Hint, "MOVIMENTS_Trans_calculadora", F::Normal},
    {"MainForm", "GroupBoxTransfRepeticion", P::Caption, "REPITE_Repeticion", F::Normal},
    {"MainForm", "RBTransfRepSi", P::Caption, "GENERAL_Si", F::Normal},
    {"MainForm", "RBTransfRepNo", P::Caption, "GENERAL_No", F::Normal},
    {"MainForm", "LabelTransfSeRepiteCada", P::Caption, "REPITE_Se_repite_cada", F::Normal},
    {"MainForm", "LabelTransfProximaRep", P::Caption, "REPITE_Proxima_repeticion", F::Normal},
    {"MainForm", "ButtonOpTransferenciaValidar", P::Caption, "MOVIMENTS_Trans_realizar", F::Normal},
    {"MainForm", "ButtonOpTransferenciaAtras", P::Caption, "MOVIMENTS_Trans_volver", F::Normal},
    // The movement editor's templates, Save and Back buttons.
    {"MainForm", "ButtonOpGastIngrPlantillas", P::Caption, "PLANTILLA_plantillas", F::Normal},
    {"MainForm", "ButtonOpGastIngrPlantillas", P::Hint, "PLANTILLA_plantillas", F::Normal},
    {"MainForm", "ButtonMenuOpIngrGastValidar", P::Caption, "MOVIMENTS_ANADIR_guardar", F::Normal},
    {"MainForm", "ButtonMenuOpIngrGastAtras", P::Caption, "MOVIMENTS_ANADIR_volver", F::Normal},
};

}  // namespace

// The span is a view of kTextos, not a copy: it carries a pointer and the row count taken from the
// array type, so a new row is included without a number to update here. The array has static
// storage and is built at compile time, so the view stays valid for the whole run and can be asked
// for even while other globals are being constructed. Callers must not free the rows and cannot
// change them. kTextos is private to its unnamed namespace, which makes this function its way out;
// the MainFormMovements constructor puts the function itself, not its result, in the facet's
// textos.
std::span<const EntradaTexto> TextosMovimientos() { return kTextos; }
