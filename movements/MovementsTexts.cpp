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
    // The operations ribbon.
    {"MainForm", "ButtonAnadirGastosIngresos", P::Caption, "GENERAL_Gast_ingresos", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosMovimientos() { return kTextos; }
