// Fixed texts of the accounts pages, the operations page's account buttons,
// the initial balances window and the password prompt.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each entry ties a control, named by its window and its own name, to a property, a text key and a
// letter form. These names are plain strings, so the compiler does not notice when a control or
// key is renamed and its entry is not; both have to be changed together. Keys may repeat, as
// GENERAL_Insertar does for a caption and a hint. Texts that depend on data are not kept here:
// MostrarCuentas sets the grid headings and the label for an empty list itself, through Traducir,
// each time it runs.
const EntradaTexto kTextos[] = {
    // The accounts list.
    {"MainForm", "LabelCuentasDonar", P::Caption, "OPCIONS_Donar", F::Normal},
    {"MainForm", "LabelCuentasAndroid", P::Caption, "OPCIONES_Tallyro_para_Android", F::Normal},
    {"MainForm", "ButtonCuentasAnadir", P::Caption, "CUENTAS_Anadir_cuenta", F::Normal},
    {"MainForm", "ButtonMostrarCuentasEditar", P::Caption, "CUENTAS_Editar_seleccionada", F::Normal},
    {"MainForm", "ButtonMostrarCuentaSeleccionar", P::Caption, "GENERAL_Seleccionar", F::Normal},
    // The account editor.
    {"MainForm", "LabelCuentasEditarNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "LabelCuentasEditarTipo", P::Caption, "GENERAL_Tipo", F::Normal},
    {"MainForm", "LabelCuentasEditarDivisa", P::Caption, "GENERAL_Divisa", F::Normal},
    {"MainForm", "LabelCuentasEditarSaldoIni", P::Caption, "GENERAL_Saldo_inicial", F::Normal},
    {"MainForm", "LabelCuentasEditarFormatoFecha", P::Caption, "FECHA_Formato_de_fecha", F::Normal},
    {"MainForm", "LabelCuentasEditarMesStarts", P::Caption, "FECHA_Mes_empieza_el", F::Normal},
    {"MainForm", "LabelCuentasEditarNDecimales", P::Caption, "CUENTAS_NDecimales_a_mostrar", F::Normal},
    {"MainForm", "LabelCuentasEditarOrdenCat", P::Caption, "CUENTAS_Orden_de_visualizacion_cats", F::Normal},
    {"MainForm", "ButtonCuentasEditarBalanceIni", P::Caption, "GENERAL_Editar_saldo_inicial", F::Normal},
    {"MainForm", "GroupBoxCuentasCambioFechas", P::Caption, "CUENTAS_Cambio_auto_rango_fechas", F::Normal},
    {"MainForm", "CheckBoxCambioFechasGastos", P::Caption, "CUENTAS_Seccion_gastos_ingr", F::Normal},
    {"MainForm", "CheckBoxCambioFechasEstadisticas", P::Caption, "CUENTAS_Seccion_estadisticas", F::Normal},
    {"MainForm", "GroupBoxCuentasSeguridad", P::Caption, "CUENTAS_Seguridad", F::Normal},
    {"MainForm", "CheckBoxEditarCuentaProteger", P::Caption, "CUENTAS_Proteger_con_password", F::Normal},
    {"MainForm", "CheckCuentasEditarSeguridadSel", P::Caption, "CUENTAS_pueden_sel_en_filtros", F::Normal},
    {"MainForm", "CheckCuentasEditarSeguridadShowSaldoFin", P::Caption, "CUENTAS_Seguridad_mostrar_saldo_fin",
     F::Normal},
    {"MainForm", "ButtonCuentasEliminar", P::Caption, "CUENTAS_Eliminar_cuenta", F::Normal},
    {"MainForm", "ButtonEditarCuentaValidar", P::Caption, "GENERAL_Insertar", F::Normal},
    // The operations page's buttons for the open account.
    {"MainForm", "ButtonMenuLogout", P::Hint, "HINT_Desconectar", F::Normal},
    {"MainForm", "ButtonEditarCuenta", P::Hint, "HINT_Editar_perfil", F::Normal},
    // The password prompt.
    {"FormInputs", "LabelConfPass", P::Caption, "GENERAL_Confirmar_password", F::Mayusculas},
    // The initial balances window.
    {"FormSaldosIniciales", "Label1", P::Caption, "FECHA_Ano", F::Normal},
    {"FormSaldosIniciales", "Label2", P::Caption, "GENERAL_Saldo_inicial", F::Normal},
    {"FormSaldosIniciales", "AdvGroupBox2", P::Caption, "GENERAL_Saldos_inicial", F::Normal},
    {"FormSaldosIniciales", "AdvGroupBox1", P::Caption, "SALDOS_INI_Anadir", F::Normal},
    {"FormSaldosIniciales", "ButtonSaldosInicialesEliminar", P::Hint, "GENERAL_Eliminar", F::Normal},
    {"FormSaldosIniciales", "ButtonSaldoInicialAnadir", P::Hint, "GENERAL_Insertar", F::Normal},
};

}  // namespace

// Hands out a view of the table, not a copy. The table has static storage, so the view stays valid
// for as long as the program runs, and its entries are constant, so a caller can read but not
// alter them. The length comes from the array type, which means a new entry is included without
// changing a count. The accounts facet passes this function on as its source of texts.
std::span<const EntradaTexto> TextosCuentas() { return kTextos; }
