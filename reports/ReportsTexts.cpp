// Fixed texts of the statistics and search pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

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
    // The result tabs.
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
};

}  // namespace

std::span<const EntradaTexto> TextosInformes() { return kTextos; }
