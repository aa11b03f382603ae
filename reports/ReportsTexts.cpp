// Fixed texts of the statistics and search pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Ties controls to the texts they show: each row holds the form's name, the control's name, the
// property to set, the key of the text and the form it is written in. The control names are plain
// strings that must match those given when the controls are created, such as "LabelBuscarTitulo"
// in CrearPaginasBusqueda; the compiler cannot notice a difference, so a renamed control has to be
// renamed here too. A control takes one row per property, as ButtonEstFiltroCat does for its
// caption and its hint, and one key may serve many controls, as "GENERAL_Imprimir" does. Only
// PaginaResumenGrupos asks for the Mayusculas form.
constexpr EntradaTexto kTextos[] = {
    // The operations ribbon: the button shows its hint's word as caption.
    {"MainForm", "ButtonMenuBusqueda", P::Caption, "HINT_Buscar", F::Normal},
    {"MainForm", "ButtonMenuBusqueda", P::Hint, "HINT_Buscar", F::Normal},
    // The statistics tool bar.
    {"MainForm", "GroupBoxEstMostrar", P::Caption, "ESTADISTICAS_Mostrar", F::Normal},
    {"MainForm", "CBEstGastos", P::Caption, "GENERAL_Gastos", F::Normal},
    {"MainForm", "CBEstIngresos", P::Caption, "GENERAL_Ingresos", F::Normal},
    {"MainForm", "CBEstDiferencia", P::Caption, "GENERAL_Diferencia", F::Normal},
    {"MainForm", "CBEstVacios", P::Caption, "ESTADISTICAS_Vacios", F::Normal},
    {"MainForm", "CBEstTotales", P::Caption, "ESTADISTICAS_Totales", F::Normal},
    {"MainForm", "CBEstSaldos", P::Caption, "ESTADISTICAS_Saldos", F::Normal},
    {"MainForm", "CBEstIncluirTrans", P::Caption, "ESTADISTIQUES_Transferencies", F::Normal},
    {"MainForm", "GroupBoxEstAgrupar", P::Caption, "ESTADISTICAS_Agrupar", F::Normal},
    {"MainForm", "CBEstAgrCategoria", P::Caption, "CATEGORIAS_categoria", F::Normal},
    {"MainForm", "CBEstAgrGrupo", P::Caption, "CATEGORIAS_Grupo", F::Normal},
    {"MainForm", "CBEstAgrFormaDePago", P::Caption, "GENERAL_Forma_de_pago", F::Normal},
    {"MainForm", "CBEstAgruparNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "GroupBoxEstFiltros", P::Caption, "ESTADISTICAS_Filtros", F::Normal},
    {"MainForm", "ButtonEstFiltroCat", P::Caption, "GENERAL_Categorias", F::Normal},
    {"MainForm", "ButtonEstFiltroCuentas", P::Caption, "CUENTAS_Cuentas", F::Normal},
    // The range, the filters and the chart kind, named by their tips.
    {"MainForm", "DTEstFiltrIni", P::Hint, "FECHA_Fecha_inicial", F::Normal},
    {"MainForm", "DTEstFiltrFin", P::Hint, "FECHA_Fecha_final", F::Normal},
    {"MainForm", "ButtonEstFiltroCat", P::Hint, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ButtonEstFiltroCuentas", P::Hint, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ImageEstadisticasGrafico", P::Hint, "GENERAL_Tipo", F::Normal},
    // The result tabs.
    {"MainForm", "PaginaEstSinDatos", P::TabCaption, "ESTADISTICAS_Sin_datos", F::Normal},
    {"MainForm", "PaginaFormatoTabla", P::TabCaption, "ESTADISTICAS_Tabla", F::Normal},
    {"MainForm", "PaginaGrafico", P::TabCaption, "ESTADISTICAS_Grafico", F::Normal},
    {"MainForm", "PaginaResumenGrupos", P::TabCaption, "Estadisticas_resumen_grupos", F::Mayusculas},
    // The report buttons of the statistics page and of the movement list.
    {"MainForm", "ButtonEstFormatoTablaExcel", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
    {"MainForm", "ButtonEstadisticasTablaImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
    {"MainForm", "ButtonEstResGruposExcel", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
    {"MainForm", "ButtonEstResGruposImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
    {"MainForm", "ButtonGastIngrResumenConvExcel", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
    {"MainForm", "ButtonGastIngrResumenImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
    {"MainForm", "ButtonEstCrearExcelConGrafico", P::Caption, "GENERAL_Excel_y_grafico", F::Normal},
    {"MainForm", "ButtonEstaditicasSaveImage", P::Caption, "MOVIMENTS_ANADIR_guardar", F::Normal},
    {"MainForm", "ButtonEstadisticasImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
    {"MainForm", "ButtonDeudasResumeExcel", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
    {"MainForm", "ButtonDeudasResumirImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
    // The chart colours, the account buttons and the templates of the statistics page.
    {"MainForm", "GroupBoxOpColores", P::Caption, "OPCIONES_Grafico_config_lineas", F::Normal},
    {"MainForm", "ButtonOpcionesColoresGuardarConfig", P::Caption, "ESTADISTICAS_Guardar_colores", F::Normal},
    {"MainForm", "ButtonEstEditarPerfil", P::Caption, "HINT_Editar_perfil", F::Normal},
    {"MainForm", "ButtonEstLogout", P::Caption, "HINT_Desconectar", F::Normal},
    {"MainForm", "ButtonEstadisticasPlantillas", P::Caption, "PLANTILLA_plantillas", F::Normal},
    // The search's filter and results pages.
    {"MainForm", "LabelBuscarTitulo", P::Caption, "BUSQUEDAS_Busqueda_titulo", F::Normal},
    {"MainForm", "GroupBoxBuscarFiltros", P::Caption, "ESTADISTICAS_Filtros", F::Normal},
    {"MainForm", "LabelBuscarFechaIni", P::Caption, "FECHA_Fecha_inicial", F::Normal},
    {"MainForm", "LabelBuscarFechaFin", P::Caption, "FECHA_Fecha_final", F::Normal},
    {"MainForm", "LabelBuscarCantMinima", P::Caption, "BUSQUEDAS_Importe_minimo", F::Normal},
    {"MainForm", "LabelBuscarCantMaxima", P::Caption, "BUSQUEDAS_Importe_maximo", F::Normal},
    {"MainForm", "LabelBuscarNombre", P::Caption, "BUSQUEDAS_Nombre_contiene", F::Normal},
    {"MainForm", "LabelBuscarNotas", P::Caption, "BUSQUEDAS_Notas_contiene", F::Normal},
    {"MainForm", "LabelBuscarTipo", P::Caption, "GENERAL_Tipo", F::Normal},
    {"MainForm", "LabelBuscarFoto", P::Caption, "BUSQUEDAS_Tiene_foto", F::Normal},
    {"MainForm", "GroupBoxBuscarCategorias", P::Caption, "GENERAL_Categorias", F::Normal},
    {"MainForm", "ButtonBuscarFiltroCategorias", P::Caption, "GENERAL_Editar_filtro", F::Normal},
    {"MainForm", "ButtonOpBuscarPlantilla", P::Caption, "PLANTILLA_plantillas", F::Normal},
    {"MainForm", "ButtonOpBuscarLimpiar", P::Caption, "BUSQUEDAS_Limpiar_filtros", F::Normal},
    {"MainForm", "ButtonBuscarRealizarBusqueda", P::Caption, "HINT_Buscar", F::Normal},
    {"MainForm", "ButtonOpBuscarResultadosVolver", P::Caption, "BUSQUEDAS_Volver_filtros", F::Normal},
    {"MainForm", "LabelBuscarResultadosTitulo", P::Caption, "BUSQUEDAS_Busqueda_titulo", F::Normal},
    {"MainForm", "ButtonBuscarResultadosImprimir", P::Caption, "GENERAL_Imprimir", F::Normal},
    {"MainForm", "ButtonBuscarResultadosConvExcel", P::Caption, "GENERAL_Hoja_de_calculo", F::Normal},
};

}  // namespace

// Gives a view over the table without copying it. The table has static storage, so the view stays
// valid for the whole run and the caller has nothing to free; its elements are const and cannot be
// changed through it. The length comes from the array's type, so a row added above is included
// with no count to update. The table is local to this source file, which makes this function the
// way to reach it; MainFormReports hands it over as the textos member of its FacetaVentana.
std::span<const EntradaTexto> TextosInformes() { return kTextos; }
