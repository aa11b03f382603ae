// Fixed texts of the movement pages and their dialogs.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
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
    // The repetition page of the movement editor.
    {"MainForm", "CheckBoxGastIngrCrearRepeticiones", P::Caption, "MOVIMENTS_ANADIR_crear_repeticiones", F::Normal},
    {"MainForm", "Label119", P::Caption, "MOVIMENTS_ANADIR_fecha_limit", F::Normal},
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
};

}  // namespace

std::span<const EntradaTexto> TextosMovimientos() { return kTextos; }
