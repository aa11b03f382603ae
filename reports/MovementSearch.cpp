// The movement search page: opening it, clearing its filters, choosing its
// categories, its templates, and opening a found movement in the editor.
// The search itself and its results are in SearchResults.cpp.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "movements/Formplantillas.h"
#include "movements/MovementListGrid.h"
#include "movements/StoreText.h"
#include "movements/TemplateChoice.h"
#include "movements/TemplateText.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

// Fields of a search template, in the order they are written.
constexpr int kBusqCategorias = 0, kBusqMinimo = 1, kBusqMaximo = 2, kBusqNombre = 3, kBusqNotas = 4,
              kBusqTipo = 5, kBusqFoto = 6;
// A search template is applied only with more parts than this.
constexpr int kMinPartesBusqueda = 4;

// The entries of the type and photo combos, as translation keys.
const std::vector<const char*> kEntradasTipo = {"GENERAL_TODOS", "GENERAL_Ingresos", "GENERAL_Gastos"};
const std::vector<const char*> kEntradasFoto = {"GENERAL_TODOS", "GENERAL_Si", "GENERAL_No"};

void LlenarCombo(TComboBox* combo, const std::vector<const char*>& claves) {
    combo->Clear();
    for (const char* clave : claves) combo->AddItem(Traducir(clave));
    combo->SetItemIndex(0);
    combo->SetText(combo->Items().front());
}

// A combo entry as a template holds it: a decimal integer naming one of the
// combo's entries, else the application stops there.
void AplicarEntrada(TComboBox* combo, const std::string& texto) {
    const std::string t = SinBlancos(texto);
    size_t usados = 0;
    const int n = std::stoi(t, &usados);
    if (usados != t.size()) throw std::invalid_argument("'" + texto + "' is not a whole number");
    if (n < 0 || n >= combo->Count()) throw std::out_of_range("The combo has no entry " + t);
    combo->SetItemIndex(n);
    combo->SetText(combo->Text());
}

}  // namespace

void MainFormReports::ButtonMenuBusquedaClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaBusqueda);
        PagerBusqueda->SetActivePage(PaginaBusquedaFiltros);
        MainForm->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatBusqueda, GridBuscarFiltrCats);
    } catch (const std::exception& e) {
        GuardarError("175", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::LimpiarFiltrosBusqueda() {
    try {
        for (TEdit* e : {EditBuscarFiltrCantMinima, EditBuscarFiltrCantMaxima, EditBuscarFiltroNombreContiene,
                         EditBuscarFiltroNotasContiene})
            e->SetText("");
        LlenarCombo(CBBuscarFiltroTipo, kEntradasTipo);
        LlenarCombo(CBBuscarFiltroTieneFoto, kEntradasFoto);
    } catch (const std::exception& e) {
        GuardarError("176", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::ButtonOpBuscarLimpiarClick(QObject*) { LimpiarFiltrosBusqueda(); }

void MainFormReports::ButtonBuscarFiltroCategoriasClick(QObject*) {
    try {
        FormFiltroCatCuentas->IdCuenta = IdCuentaActual;
        FormFiltroCatCuentas->Modo = "CATEGORIES";
        FormFiltroCatCuentas->FiltroActual = FiltroCatBusqueda;
        FormFiltroCatCuentas->ShowModal();
        const std::string resultado = FormFiltroCatCuentas->Resultado;
        if (resultado.empty()) return;
        FiltroCatBusqueda = resultado == "TODOS_QZV" ? "" : resultado;
        MainForm->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatBusqueda, GridBuscarFiltrCats);
    } catch (const std::exception& e) {
        GuardarError("134", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::ButtonOpBuscarResultadosVolverClick(QObject*) {
    PagerBusqueda->SetActivePage(PaginaBusquedaFiltros);
}

void MainFormReports::ButtonOpBuscarPlantillaClick(QObject*) {
    // Whatever part of a template was applied, the grid shows the filter in use.
    bool mostrarFiltro = false;
    try {
        std::vector<std::string> campos(kBusqFoto + 1);
        campos[kBusqCategorias] = FiltroCatBusqueda;
        campos[kBusqMinimo] = EditBuscarFiltrCantMinima->Text();
        campos[kBusqMaximo] = EditBuscarFiltrCantMaxima->Text();
        campos[kBusqNombre] = EditBuscarFiltroNombreContiene->Text();
        campos[kBusqNotas] = EditBuscarFiltroNotasContiene->Text();
        campos[kBusqTipo] = std::to_string(CBBuscarFiltroTipo->ItemIndex());
        campos[kBusqFoto] = std::to_string(CBBuscarFiltroTieneFoto->ItemIndex());

        std::string datos;
        if (!DatosPlantillaElegida(LiteQuery1, "BUSQUEDA", IdCuentaActual, UnirPlantilla(campos), datos)) return;
        mostrarFiltro = true;
        PartesPlantilla partes;
        if (DividirPlantilla(datos, partes) > kMinPartesBusqueda) {
            FiltroCatBusqueda = partes[kBusqCategorias];
            EditBuscarFiltrCantMinima->SetText(partes[kBusqMinimo]);
            EditBuscarFiltrCantMaxima->SetText(partes[kBusqMaximo]);
            EditBuscarFiltroNombreContiene->SetText(partes[kBusqNombre]);
            EditBuscarFiltroNotasContiene->SetText(partes[kBusqNotas]);
            AplicarEntrada(CBBuscarFiltroTipo, partes[kBusqTipo]);
            AplicarEntrada(CBBuscarFiltroTieneFoto, partes[kBusqFoto]);
        }
        MainForm->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatBusqueda, GridBuscarFiltrCats);
    } catch (const std::exception& e) {
        GuardarError("178", e.what(), LiteQueryErrores, VersionTexto());
        if (mostrarFiltro)
            MainForm->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatBusqueda, GridBuscarFiltrCats);
    }
}

void MainFormReports::GridOpBuscarResultadosGridDblClick(QObject*) {
    try {
        // Header and total rows carry no id; a fuel row carries its purchase's.
        const std::string id = GridOpBuscarResultadosGrid->Cell(kColMovId, GridOpBuscarResultadosGrid->Row());
        if (id.empty()) return;
        TMainForm* v = MainForm;
        v->OrigenMovimiento = "BUSQUEDA";
        v->PrepararFormMovimiento();
        if (v->CargarMovimiento(LiteQuery1, id)) {
            PagerMenu->SetActivePage(v->PaginaAnadirGastoIngreso);
            v->PagerMenuGastosIngresos->SetActivePage(v->PaginaMenuGastIngrAnadir);
        } else {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
        }
    } catch (const std::exception& e) {
        GuardarError("179", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// The report may leave the grid as it printed it: the search runs again.
void MainFormReports::ButtonBuscarResultadosImprimirClick(QObject*) {
    ConvertirOImprimirGrid("IMPRIMIR", GridOpBuscarResultadosGrid, true, "BUSQUEDAS");
    ButtonBuscarRealizarBusqueda->Click();
}

void MainFormReports::ButtonBuscarResultadosConvExcelClick(QObject*) {
    ConvertirOImprimirGrid("CONVERTIR", GridOpBuscarResultadosGrid, true, "BUSQUEDAS");
    ButtonBuscarRealizarBusqueda->Click();
}
