// The debt form: a new debt prepared, a stored one loaded, the reactions of
// its controls, the calculator, and the way in from the summary and back.
#include <exception>

#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "movements/StoreText.h"
#include "platform/os/Clock.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

namespace {

// Keys of the repetition units, in the order of rep_periodo.
const char* const kUnidadesRepeticion[] = {"FECHA_Dia", "FECHA_Semana", "FECHA_Mes", "FECHA_Ano"};

}  // namespace

// The defaults must be in place before the recalculation, which reads the repetition count, the
// unit and the debt's date from the controls.
void MainFormDebts::ButtonOpDeudasAnadirClick(QObject*) {
    PagerOpDeudas->SetActivePage(PaginaOpDeudasAnadirDeuda);
    PrepararFormDeuda();
    RecalcularProximaRepeticionDeuda();
}

// Hands over the picker to fill, the typed count, the debt's own date as the starting day and the
// unit's position in the list. A count of 2 with unit index 1 asks for every two weeks.
void MainFormDebts::RecalcularProximaRepeticionDeuda() {
    MainForm->CalcularProximaRepeticion(DTMenuDeudasSeRepiteProximaRep, EditMenuDeudasRepSeRepite->Text(),
                                        DTPickerDeudaFecha->Date(), CBMenuDeudasSeRepiteIntervalo->ItemIndex());
}

// Puts every control of the form at its default. Editing runs it too, before CargarDeuda, which
// relies on the lists filled here to select items by position.
void MainFormDebts::PrepararFormDeuda() {
    try {
        // Payments belong to a stored debt, so the group stays hidden until CargarDeuda has loaded
        // one.
        GroupBoxDeudasPagos->setVisible(false);
        // A new debt has nothing to delete.
        ButtonOpDeudasAnadirEliminar->setVisible(false);
        LabelMenuDeudasAnadirIdSel->SetCaption("");
        // The item order carries meaning: CargarDeuda selects item 0 for a stored type of 0 and
        // item 1 for any other.
        CBOpDeudasAnadirTipoDeuda->SetItems({Traducir("DEUDAS_Yo_debo"), Traducir("DEUDAS_Me_deben")});
        CBOpDeudasAnadirTipoDeuda->SetItemIndex(0);
        EditOpDeudasPersonaEntidad->SetText("");
        EditDeudasAnadirCantidad->SetText("");
        // The box and IdsCategoriasDeudas are filled together, and a position in the id list is
        // later used as the item index, so the two must stay in step.
        MainForm->CargarSelectorCategorias("CATEGORIES", CBMenuDeudasAnadirCategoria, IdsCategoriasDeudas,
                                           IdCuentaActual, LiteQuery1, true);
        CBOpDeudasAnadirPrioridad->SetItems({UpperCase(Traducir("GENERAL_Alta")), UpperCase(Traducir("GENERAL_Media")),
                                             UpperCase(Traducir("GENERAL_Baja"))});
        CBOpDeudasAnadirPrioridad->SetItemIndex(1);
        RadioOpDeudasAnadirSinFechaExp->SetChecked(true);
        // Called by hand so that the date and notice controls follow the radio without depending
        // on a click event; the repetition buttons below are treated the same way.
        RadioOpDeudasAnadirSinFechaExpClick(RadioOpDeudasAnadirSinFechaExp);
        CheckBoxOpDeudasAnadirEnviarNotificacion->SetChecked(true);
        EditMenuDeudasAnadirNotas->SetText("");
        ButtonMenuDeudasAnadirRepNo->SetChecked(true);
        ButtonMenuDeudasAnadirRepSiClick(ButtonMenuDeudasAnadirRepNo);
        EditMenuDeudasRepSeRepite->SetText("1");
        std::vector<std::string> unidades;
        for (const char* clave : kUnidadesRepeticion) unidades.push_back(Traducir(clave));
        CBMenuDeudasSeRepiteIntervalo->SetItems(unidades);
        CBMenuDeudasSeRepiteIntervalo->SetItemIndex(0);
        // A TDateTime counts in days, so adding 1 proposes the same time tomorrow.
        DTMenuDeudasSeRepiteProximaRep->SetDate(Now() + 1);
        DTPickerDeudaFecha->SetDate(Now());
        ButtonDeudasAnadirVerPagos->SetCaption(Traducir("DEUDAS_Anadir_pago"));
    } catch (const std::exception& e) {
        GuardarError("84", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Fills the prepared form from the stored debt, its repetition and its payments, using one query
// object for each in turn. False means either that no such debt exists or that reading failed;
// only the failure is logged.
bool MainFormDebts::CargarDeuda(TLiteQuery* query, const std::string& id) {
    try {
        // While this is set, a change of the unit box does not recalculate the next repetition,
        // which would overwrite the stored date. Each way out has to clear it again.
        CargandoDeuda = true;
        LimpiarSQL(query);
        query->SQL.Add("SELECT * FROM DEUDAS WHERE _id=" + TextoSQL(id));
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the debt " + id + " could not be read");
        if (query->Eof()) {
            CerrarConsulta(query);
            CargandoDeuda = false;
            return false;
        }
        ButtonOpDeudasAnadirEliminar->setVisible(true);
        LabelMenuDeudasAnadirIdSel->SetCaption(id);
        CBOpDeudasAnadirTipoDeuda->SetItemIndex(query->FieldByName("de_tipo").AsInteger() != 0 ? 1 : 0);
        EditOpDeudasPersonaEntidad->SetText(query->FieldByName("de_deutor").AsString());
        EditDeudasAnadirCantidad->SetText(query->FieldByName("de_cantidad").AsString());
        EditMenuDeudasAnadirNotas->SetText(query->FieldByName("de_notas").AsString());
        CBMenuDeudasAnadirCategoria->SetItemIndex(IdsCategoriasDeudas->IndexOf(query->FieldByName("de_categoria").AsString()));
        CBOpDeudasAnadirPrioridad->SetItemIndex(IndicePrioridad(query->FieldByName("de_prioridad").AsInteger()));
        const std::string expiracion = query->FieldByName("de_fecha_expiracion").AsString();
        // The text is tested before the field is read as a date, so a missing expiry is never
        // converted. In that case the notice box keeps its default from PrepararFormDeuda.
        if (!expiracion.empty()) {
            RadioOpDeudasAnadirConFechaExp->SetChecked(true);
            DTPickerDeudasAnadirFechaExpiracion->SetDate(query->FieldByName("de_fecha_expiracion").AsDateTime());
            CheckBoxOpDeudasAnadirEnviarNotificacion->SetChecked(query->FieldByName("de_notificar").AsInteger() == 1);
        } else {
            RadioOpDeudasAnadirSinFechaExp->SetChecked(true);
        }
        // One call serves both branches, because the handler looks at the radio's state and not at
        // the sender.
        RadioOpDeudasAnadirSinFechaExpClick(RadioOpDeudasAnadirSinFechaExp);
        DTPickerDeudaFecha->SetDate(query->FieldByName("de_fecha").AsDateTime());
        // Copied out before closing, since the same query object is reused to read the repetition.
        const std::string repeticion = query->FieldByName("de_id_repeticion").AsString();
        CerrarConsulta(query);

        // Starts from no repetition and switches to yes only when a row is really found. A blank
        // id, "-1" and an id without a row all leave it at no.
        ButtonMenuDeudasAnadirRepNo->SetChecked(true);
        if (!SinBlancos(repeticion).empty() && repeticion != "-1") {
            LimpiarSQL(query);
            query->SQL.Add("SELECT rep_valor,rep_periodo,rep_proxima_rep FROM REPETICIONES WHERE _id=" +
                           TextoSQL(repeticion));
            if (AbrirConsulta(query, 666, true) == FalloSQL)
                throw std::runtime_error("the repetition " + repeticion + " could not be read");
            if (!query->Eof()) {
                ButtonMenuDeudasAnadirRepSi->SetChecked(true);
                EditMenuDeudasRepSeRepite->SetText(query->Fields(0).AsString());
                // The stored period is used directly as the item index, so the order of
                // kUnidadesRepeticion must not change: a stored 2 selects the month.
                CBMenuDeudasSeRepiteIntervalo->SetItemIndex(query->Fields(1).AsInteger());
                DTMenuDeudasSeRepiteProximaRep->SetDate(query->Fields(2).AsDateTime());
            }
            CerrarConsulta(query);
        }
        ButtonMenuDeudasAnadirRepSiClick(ButtonMenuDeudasAnadirRepSi);
        CargandoDeuda = false;
        GroupBoxDeudasPagos->setVisible(true);
        // This has to come before the caption is chosen, which reads the number of payments back
        // from the label: "0" offers to add a payment, anything else to edit them.
        MostrarResumenPagosDeuda(query, id, LabelDeudasEditarNPagos, LabelDeudasEditarPorPagar);
        ButtonDeudasAnadirVerPagos->SetCaption(
            Traducir(LabelDeudasEditarNPagos->Caption() == "0" ? "DEUDAS_Anadir_pago" : "DEUDAS_Editar_pagos"));
        return true;
    } catch (const std::exception& e) {
        CargandoDeuda = false;
        GuardarError("96", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

void MainFormDebts::ButtonOpDeudasEditarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridOpMenuDeudasResumen;
        const int fila = grid->Row();
        const std::string id = grid->Cell(kColDeudaId, fila);
        // Row 0 holds the titles, and a row without an id or without text in column 2 stands for
        // no debt, so there is nothing to open.
        if (fila < 1 || id.empty() || grid->Cell(2, fila).empty()) return;
        // Defaults go in first because CargarDeuda leaves some controls alone, such as the count
        // and unit of a debt that does not repeat; they would otherwise show the values of the
        // debt edited before.
        PrepararFormDeuda();
        if (!CargarDeuda(LiteQuery1, id)) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        // The page changes only after a successful load, so a failure leaves the user on the
        // summary.
        PagerOpDeudas->SetActivePage(PaginaOpDeudasAnadirDeuda);
    } catch (const std::exception& e) {
        GuardarError("182", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Leaves the form without storing anything and reads the summary again, so that it shows the debts
// as they are now stored.
void MainFormDebts::ButtonOpDeudasAnadirAtrasClick(QObject*) {
    PagerOpDeudas->SetActivePage(PaginaOpDeudasResumen);
    CargarResumenDeudas(LiteQuery1, GridOpMenuDeudasResumen, IdCuentaActual, CheckBoxOpDeudasMostrarFin->Checked());
    CerrarConsulta(LiteQuery1);
}

void MainFormDebts::RadioOpDeudasAnadirSinFechaExpClick(QObject*) {
    const bool expira = !RadioOpDeudasAnadirSinFechaExp->Checked();
    DTPickerDeudasAnadirFechaExpiracion->setVisible(expira);
    CheckBoxOpDeudasAnadirEnviarNotificacion->setVisible(expira);
}

void MainFormDebts::ButtonMenuDeudasAnadirRepSiClick(QObject*) {
    GroupBoxOpDeudasAnadirRepeticion->setVisible(ButtonMenuDeudasAnadirRepSi->Checked());
}

// Setting the key to 0 discards the typed character, so the unit can only be one from the list;
// the priority box does the same.
void MainFormDebts::CBMenuDeudasSeRepiteIntervaloKeyPress(QObject*, char32_t& Key) { Key = 0; }

void MainFormDebts::CBOpDeudasAnadirPrioridadKeyPress(QObject*, char32_t& Key) { Key = 0; }

// Only a change outside loading recalculates; during loading the stored next date must stand.
void MainFormDebts::CBMenuDeudasSeRepiteIntervaloChange(QObject*) {
    if (!CargandoDeuda) RecalcularProximaRepeticionDeuda();
}

// Reacts after the key is released, when the box already holds the new count.
void MainFormDebts::EditMenuDeudasRepSeRepiteKeyUp(QObject*) { RecalcularProximaRepeticionDeuda(); }

