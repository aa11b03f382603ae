// Fixed texts of the presentation pages, the tutorials page and the link
// buttons.
#include "core/TextTable.h"
#include "maintenance/MainFormGuides.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each row gives a window, a component in it, the property to fill, a source for the text and the
// way that source is read. In the F::Normal rows the source is a text key; in the F::Copiado rows
// it is another component of this table, whose caption is reused. ButtonPres2Next and
// ButtonPres3Next thus show GENERAL_Siguiente through ButtonPres1Next, and renaming that button
// means changing three rows. Every source row stands above the rows that copy it; keep that order
// when adding one. The phone set's two sync buttons have no desktop twin, so only six captions are
// copied there.
constexpr EntradaTexto kTextos[] = {
    // The general options.
    {"MainForm", "ButtonopcionesVerPresentacion", P::Caption, "PRESENTACION_Ver_presentacion", F::Normal},
    {"MainForm", "ButtonOpcionesVerTutoriales", P::Caption, "OPCIONES_Ver_tutoriales", F::Normal},
    {"MainForm", "LabelOpcionesAndroid", P::Caption, "OPCIONES_Tallyro_para_Android", F::Normal},
    {"MainForm", "LabelOpcionesAndroidDisponible", P::Caption, "OPCIONES_Tambien_disponible_en_android", F::Normal},
    {"MainForm", "ButtonOpcionesMasInformacion", P::Caption, "GENERAL_Mas_informacion", F::Normal},
    // Beside the accounts list.
    {"MainForm", "AdvGlowButton9", P::Hint, "GENERAL_Mas_informacion", F::Normal},
    {"MainForm", "ButtonOpPaginaWeb", P::Hint, "OPCIONS_Donar", F::Normal},
    // The presentation pages.
    {"MainForm", "Label80", P::Caption, "PRESENTACION_Pres1_titulo", F::Normal},
    {"MainForm", "ButtonPres1Next", P::Caption, "GENERAL_Siguiente", F::Normal},
    {"MainForm", "ButtonPres2Next", P::Caption, "ButtonPres1Next", F::Copiado},
    {"MainForm", "ButtonPres3Next", P::Caption, "ButtonPres1Next", F::Copiado},
    {"MainForm", "Label82", P::Caption, "PRESENTACION_Pres2_carac_principal", F::Normal},
    {"MainForm", "Label81", P::Caption, "PRESENTACION_Pres2_carac_andr_win", F::Normal},
    {"MainForm", "Label83", P::Caption, "PRESENTACION_Pres2_carac_categories", F::Normal},
    {"MainForm", "Label84", P::Caption, "PRESENTACION_Pres2_carac_deudas", F::Normal},
    {"MainForm", "Label85", P::Caption, "PRESENTACION_Pres2_budgets", F::Normal},
    {"MainForm", "Label86", P::Caption, "PRESENTACION_Pres2_cupones", F::Normal},
    {"MainForm", "Label87", P::Caption, "PRESENTACION_Pres2_estadisticas", F::Normal},
    {"MainForm", "Label88", P::Caption, "PRESENTACION_Pres2_sincronizacion", F::Normal},
    {"MainForm", "Label89", P::Caption, "PRESENTACION_Pres2_free", F::Normal},
    {"MainForm", "Label90", P::Caption, "PRESENTACION_Pres2_caracteristicas", F::Normal},
    {"MainForm", "Label94", P::Caption, "PRESENTACION_Pres_2_listas_de_compras", F::Normal},
    {"MainForm", "Label91", P::Caption, "PRESENTACION_Pres3_disfrute", F::Normal},
    {"MainForm", "ButtonPresentVerTutoriales", P::Caption, "OPCIONES_Ver_tutoriales", F::Normal},
    // The tutorials page; the desktop set takes the phone set's captions.
    {"MainForm", "LabelTutosLenguajes", P::Caption, "OPCIONES_Idioma_del_video", F::Normal},
    {"MainForm", "ButtonTutAndrAgregarGasto", P::Caption, "TUTORIALES_Como_insertar_gasto", F::Normal},
    {"MainForm", "ButtonTutAndrAgregarCategoria", P::Caption, "TUTORIALES_Como_agregar_una_categoria", F::Normal},
    {"MainForm", "ButtonTutAndrAgregarDeuda", P::Caption, "TUTORIALES_Como_insertar_una_deuda", F::Normal},
    {"MainForm", "ButtonTutAndrAgregarPlantilla", P::Caption, "TUTORIALES_Como_aplicar_una_plantilla", F::Normal},
    {"MainForm", "ButtonTutAndrAgregarTransferencia", P::Caption, "TUTORIALES_Como_hacer_una_transferencia", F::Normal},
    {"MainForm", "ButtonTutAndrAgregarPresupuesto", P::Caption, "TUTORIALES_Como_insertar_un_presupuesto", F::Normal},
    {"MainForm", "ButtonTutAndrSyncDispositivos", P::Caption, "TUTORIALES_Como_realizar_la_sincronizacion", F::Normal},
    {"MainForm", "ButtonTutAndrSyncWindows", P::Caption, "TUTORIALES_Como_sincronizar_con_windows", F::Normal},
    {"MainForm", "ButtonTutWinAgregarGasto", P::Caption, "ButtonTutAndrAgregarGasto", F::Copiado},
    {"MainForm", "ButtonTutWinAgregarCategoria", P::Caption, "ButtonTutAndrAgregarCategoria", F::Copiado},
    {"MainForm", "ButtonTutWinAgregarDeuda", P::Caption, "ButtonTutAndrAgregarDeuda", F::Copiado},
    {"MainForm", "ButtonTutWinAgregarPlantilla", P::Caption, "ButtonTutAndrAgregarPlantilla", F::Copiado},
    {"MainForm", "ButtonTutWinAgregarTransferencia", P::Caption, "ButtonTutAndrAgregarTransferencia", F::Copiado},
    {"MainForm", "ButtonTutWinAgregarPresupuesto", P::Caption, "ButtonTutAndrAgregarPresupuesto", F::Copiado},
};

}  // namespace

// The span points at kTextos without copying a row and takes its length from the array, so a new
// row needs no count changed anywhere. The array has static storage, so the span stays valid for
// as long as the program runs and a caller may keep it. The MainFormGuides constructor puts this
// function itself in f.textos and does not call it, so building the facet reads no row yet. The
// component names are plain strings that nothing checks at build time: a component renamed where
// it is created has to be renamed in its row too.
std::span<const EntradaTexto> TextosGuias() { return kTextos; }
