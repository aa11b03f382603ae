// Fixed texts of the import page and of its button on the general options.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// The second field of each row must equal the name that CrearPaginasImportar gives the component;
// the English captions passed there are only initial ones. GENERAL_Import serves both the button
// that opens the page and the one that starts the import, so a change to that text shows on both.
constexpr EntradaTexto kTextos[] = {
    {"MainForm", "ButtonOpRestaurarImportar", P::Caption, "GENERAL_Import", F::Normal},
    {"MainForm", "LabelImportarTipo", P::Caption, "GENERAL_Tipo", F::Normal},
    {"MainForm", "GroupBoxImportarDetalles", P::Caption, "Importar_detalles", F::Normal},
    {"MainForm", "LabelImportarFichero", P::Caption, "GENERAL_CSV_File", F::Normal},
    {"MainForm", "LabelImportarFormatoFecha", P::Caption, "FECHA_Formato_de_fecha", F::Normal},
    {"MainForm", "LabelImportarFilaEmpieza", P::Caption, "Importar_fila_empieza", F::Normal},
    {"MainForm", "CBImportarNoRepetir", P::Caption, "Importar_evitar_repetidos", F::Normal},
    {"MainForm", "LabelImportarColumnas", P::Caption, "Importar_columnas_especificar", F::Normal},
    {"MainForm", "LabelImportarCuenta", P::Caption, "GENERAL_Cuenta", F::Normal},
    {"MainForm", "LabelImportarFecha", P::Caption, "GENERAL_Fecha", F::Normal},
    {"MainForm", "LabelImportarCantidad", P::Caption, "GENERAL_Cantidad", F::Normal},
    {"MainForm", "LabelImportarOpcional", P::Caption, "GENERAL_Opcional", F::Normal},
    {"MainForm", "LabelImportarNombre", P::Caption, "GENERAL_Nombre", F::Normal},
    {"MainForm", "LabelImportarCategoria", P::Caption, "CATEGORIAS_categoria", F::Normal},
    {"MainForm", "LabelImportarFormaPago", P::Caption, "GENERAL_Forma_de_pago", F::Normal},
    {"MainForm", "LabelImportarNotas", P::Caption, "GENERAL_Notas", F::Normal},
    {"MainForm", "ButtonImportarEmpieza", P::Caption, "GENERAL_Import", F::Normal},
};

}  // namespace

// Gives a view of the static table, valid for the whole run. The MainFormImport constructor stores
// the function without calling it. This kTextos is local to its file, so the guides' table can
// have the same name.
std::span<const EntradaTexto> TextosImportar() { return kTextos; }
