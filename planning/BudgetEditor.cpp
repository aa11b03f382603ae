// The editor of one budget: a new one or one from the summary, its two
// filters through the filter dialog, the calculator, and saving or deleting
// it with its relation rows, queue entries and data-changed mark as one change.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "planning/BudgetPeriods.h"
#include "planning/FilteredRecordEditor.h"
#include "planning/MainFormPlanning.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// The kind combo's items in their order, and the pres_tipo each stands for.
struct ItemTipo {
    // Key of the item's text for Traducir, so the combo shows it in the user's language.
    const char* clave;
    int tipo;
};
// Position in this table is the combo index, which differs from the stored number: index 2 is
// Bimensual, stored as 4, while Anual sits at index 4 and is stored as 2. Always convert through
// the table, never store the index itself.
constexpr ItemTipo kItemsTipo[] = {
    {"PRESUPUESTOS_Semanal", kPresSemanal},       {"PRESUPUESTOS_Mensual", kPresMensual},
    {"PRESUPUESTOS_Bimensual", kPresBimensual},   {"PRESUPUESTOS_Trimestral", kPresTrimestral},
    {"PRESUPUESTOS_Anual", kPresAnual},           {"PRESUPUESTOS_Sin_fin", kPresSinFin},
};

// Turns a stored pres_tipo back into a combo index by comparing texts: "4" gives 2. Text that
// matches no kind exactly, such as "" or "04", gives -1. The bound 6 has to follow the table's
// length.
int IndiceDeTipo(const std::string& tipo) {
    for (int i = 0; i < 6; ++i)
        if (std::to_string(kItemsTipo[i].tipo) == tipo) return i;
    return -1;
}

// The budget store's routines, for the save and delete the objectives share.
AlmacenFiltrado AlmacenPresupuestos(MainFormPlanning* f) {
    // The four routines are given by position, so their order matters. Each one is bound to the
    // raw pointer f, so the form must outlive the store; the callers below build it just for one
    // call.
    return {std::bind_front(&MainFormPlanning::GuardarPresupuesto, f),
            std::bind_front(&MainFormPlanning::EliminarFiltrosPresupuesto, f),
            std::bind_front(&MainFormPlanning::GuardarFiltrosPresupuesto, f),
            std::bind_front(&MainFormPlanning::EliminarPresupuesto, f)};
}

}  // namespace

void MainFormPlanning::ButtonPresupuestosAnadirClick(QObject*) {
    PagerOpPresupuestos->SetActivePage(PaginaOpPresupuestosAnadir);
    PrepararFormPresupuesto();
}

// Puts every field at its default for a new budget. Editing runs it too, before loading the
// record, so nothing of the budget opened before can remain.
void MainFormPlanning::PrepararFormPresupuesto() {
    try {
        FiltroCatPresupuesto = "";
        // A new budget starts with all categories, as "" means no restriction, but only the
        // current account.
        FiltroCuentasPresupuesto = IdCuentaActual;
        EditOpPresupuestoNombre->SetText("");
        // The items are added again on each opening; without clearing them first they would pile
        // up and the indexes would no longer match kItemsTipo.
        CBOpPresupuestoTipoPres->Clear();
        for (const ItemTipo& item : kItemsTipo) CBOpPresupuestoTipoPres->AddItem(Traducir(item.clave));
        // Index 1 is the monthly kind.
        CBOpPresupuestoTipoPres->SetItemIndex(1);
        EditOpPresupuestoCantidad->SetText("");
        LabelOpPresupuestoMoneda->SetCaption(SimboloDivisa);
        CBOpPresupuestoAdvertir->SetChecked(true);
        EditOpPresupuestosLimite->SetText("100");
        // The hidden state of the editor: an empty caption means a budget not stored yet,
        // otherwise it holds the _id that saving and deleting pass on.
        LabelMenuPresupuestosAnadirIdSel->SetCaption("");
        // A new budget has nothing to delete yet.
        ButtonOpPresupuestosEliminar->hide();
        DTOpPresFechaAcumStarts->SetDate(Today());
        DTOpPresFechaAcumStarts->hide();
        Label92->hide();
        CBOpPresupuestoAcumula->SetChecked(false);
        // Called directly so the limit field and its label follow the checkbox just set; the
        // handler ignores its sender, hence nullptr.
        CBOpPresupuestoAdvertirClick(nullptr);
        MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatPresupuesto, GridPresFiltroCategories);
        MostrarFiltroEnGrid(LiteQuery1, "CUENTAS", FiltroCuentasPresupuesto, GridPresFiltroCuentas);
    } catch (const std::exception& e) {
        GuardarError("132", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormPlanning::ButtonPresupuestosEditarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridOpMenuPresupuestosResumen;
        // Only rows from 1 on are taken as budgets; any other selection gives an empty id and the
        // click does nothing.
        const int fila = grid->Row();
        const std::string id = fila >= 1 ? grid->Cell(kColPresId, fila) : "";
        if (id.empty()) return;
        // Defaults first: what the record does not settle below, such as an unknown kind or no
        // accumulation, then stays monthly, unchecked and with the date hidden.
        PrepararFormPresupuesto();
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT * FROM PRESUPUESTOS WHERE _id=" + TextoSQL(id));
        // The editor page is shown only once the row has been found, so a failed read or a budget
        // that no longer exists leaves the user on the page they were on.
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL || LiteQuery1->Eof()) {
            CerrarConsulta(LiteQuery1);
            return;
        }
        PagerOpPresupuestos->SetActivePage(PaginaOpPresupuestosAnadir);
        TLiteQuery* q = LiteQuery1;
        EditOpPresupuestoNombre->SetText(q->FieldByName("pres_nombre").AsString());
        LabelMenuPresupuestosAnadirIdSel->SetCaption(id);
        ButtonOpPresupuestosEliminar->show();
        const int indice = IndiceDeTipo(q->FieldByName("pres_tipo").AsString());
        // With -1 the monthly default set above remains selected.
        if (indice >= 0) CBOpPresupuestoTipoPres->SetItemIndex(indice);
        EditOpPresupuestoCantidad->SetText(q->FieldByName("pres_maximo").AsString());
        FiltroCatPresupuesto = q->FieldByName("pres_text_filtro_cat").AsString();
        FiltroCuentasPresupuesto = q->FieldByName("pres_text_filtro_cuentas").AsString();
        CBOpPresupuestoAdvertir->SetChecked(q->FieldByName("pres_avisar").AsString() == "1");
        EditOpPresupuestosLimite->SetText(q->FieldByName("pres_avisar_porcentaje").AsString());
        const std::string inicio = q->FieldByName("pres_fecha_ini_acumula").AsString();
        // Accumulation is restored only together with a start date; a record marked "1" with an
        // empty date opens with the box unchecked.
        if (q->FieldByName("pres_se_acumula").AsString() == "1" && !inicio.empty()) {
            DTOpPresFechaAcumStarts->SetDate(q->FieldByName("pres_fecha_ini_acumula").AsDateTime());
            DTOpPresFechaAcumStarts->show();
            Label92->show();
            CBOpPresupuestoAcumula->SetChecked(true);
        }
        // All fields must be read by now: the same query is handed to MostrarFiltroEnGrid below,
        // and q is just another name for it.
        CerrarConsulta(LiteQuery1);
        CBOpPresupuestoAdvertirClick(nullptr);
        MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatPresupuesto, GridPresFiltroCategories);
        MostrarFiltroEnGrid(LiteQuery1, "CUENTAS", FiltroCuentasPresupuesto, GridPresFiltroCuentas);
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("149", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Shared by both filter buttons. The filter is taken by reference, so an accepted dialog changes
// the form's own field, which is what saving reads later; the database is not touched until then.
void MainFormPlanning::EditarFiltroPresupuesto(const std::string& modo, const std::string& tipo, std::string& filtro,
                                               TAdvStringGrid* grid) {
    // Going back keeps the filter as it was.
    if (PedirFiltro(IdCuentaActual, modo, filtro)) MostrarFiltroEnGrid(LiteQuery1, tipo, filtro, grid);
}

void MainFormPlanning::ButtonOpPresFiltroCategoriasClick(QObject*) {
    try {
        // The dialog's mode and the grid's type are separate keys, and for categories they are
        // spelled differently.
        EditarFiltroPresupuesto("CATEGORIES", "CATEGORIAS", FiltroCatPresupuesto, GridPresFiltroCategories);
    } catch (const std::exception& e) {
        GuardarError("134", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormPlanning::ButtonOpPresFiltroCuentasClick(QObject*) {
    try {
        EditarFiltroPresupuesto("CUENTAS", "CUENTAS", FiltroCuentasPresupuesto, GridPresFiltroCuentas);
    } catch (const std::exception& e) {
        GuardarError("136", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormPlanning::ButtonPresCalculadoraClick(QObject*) {
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    // An empty result keeps the amount already in the field.
    if (!FormCalculadora->Resultado.empty()) EditOpPresupuestoCantidad->SetText(FormCalculadora->Resultado);
}

void MainFormPlanning::ButtonOpPresupuestosValidarClick(QObject*) {
    try {
        const std::string id = LabelMenuPresupuestosAnadirIdSel->Caption();
        // Both filters are converted in the form's fields, not in copies, so the record and the
        // filters handed over separately below carry the same text.
        FiltroCatPresupuesto = FiltroAGuardar(FiltroCatPresupuesto);
        FiltroCuentasPresupuesto = FiltroAGuardar(FiltroCuentasPresupuesto);
        RegistroPresupuesto datos{};
        datos[kPresNombre] = EditOpPresupuestoNombre->Text();
        const int indice = CBOpPresupuestoTipoPres->ItemIndex();
        // Stores the kind's number, not the index: item 2 is saved as "4". With nothing selected
        // the entry is left as initialised.
        if (indice >= 0 && indice < 6) datos[kPresTipo] = std::to_string(kItemsTipo[indice].tipo);
        datos[kPresMaximo] = EditOpPresupuestoCantidad->Text();
        datos[kPresAvisar] = CBOpPresupuestoAdvertir->Checked() ? "1" : "0";
        datos[kPresFiltroCat] = FiltroCatPresupuesto;
        datos[kPresFiltroCuentas] = FiltroCuentasPresupuesto;
        // Stored even when the warning is off and the field hidden, unlike the start date, which
        // is set only when accumulation is checked.
        datos[kPresAvisarPorcentaje] = EditOpPresupuestosLimite->Text();
        if (CBOpPresupuestoAcumula->Checked()) {
            datos[kPresSeAcumula] = "1";
            datos[kPresFechaIniAcumula] = FechaSQL("INICIAL", DTOpPresFechaAcumStarts->Date());
        } else {
            datos[kPresSeAcumula] = "0";
        }
        // The budget, its relation rows, their queued deletions and the
        // data-changed mark: all stored or none.
        GuardarDesdeEditor(*this, AlmacenPresupuestos(this), ValidarDatosPresupuesto(datos), id, datos,
                           FiltroCuentasPresupuesto, FiltroCatPresupuesto, ButtonOpPresupuestoAtras);
    } catch (const std::exception& e) {
        GuardarError("137", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormPlanning::ButtonOpPresupuestosEliminarClick(QObject*) {
    try {
        // The id comes from the caption filled when the budget was loaded; the button is hidden
        // for a new one, where that caption is empty.
        EliminarDesdeEditor(*this, AlmacenPresupuestos(this), LabelMenuPresupuestosAnadirIdSel->Caption(),
                            "PRESUPUESTOS_seguro_de_eliminar_el_presupuestos", ButtonOpPresupuestoAtras);
    } catch (const std::exception& e) {
        GuardarError("142", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormPlanning::ButtonOpPresupuestoAtrasClick(QObject*) {
    PagerOpPresupuestos->SetActivePage(PaginaPresupuestosResumen);
    // Reloads the summary on every return, so it reflects what was saved or deleted in the editor.
    CargarResumenPresupuestos(LiteQuery1, GridOpMenuPresupuestosResumen, IdCuentaActual);
    CerrarConsulta(LiteQuery1);
}

// Only visibility changes; the percentage keeps its text, so unchecking and checking again loses
// nothing.
void MainFormPlanning::CBOpPresupuestoAdvertirClick(QObject*) {
    const bool visible = CBOpPresupuestoAdvertir->Checked();
    EditOpPresupuestosLimite->setVisible(visible);
    Label48->setVisible(visible);
}

void MainFormPlanning::CBOpPresupuestoAcumulaClick(QObject*) {
    const bool visible = CBOpPresupuestoAcumula->Checked();
    DTOpPresFechaAcumStarts->setVisible(visible);
    Label92->setVisible(visible);
}

// Zeroing the key by reference discards the typed character, so the kind can only be one of the
// listed items.
void MainFormPlanning::CBOpPresupuestoTipoPresKeyPress(QObject*, char32_t& Key) { Key = 0; }
