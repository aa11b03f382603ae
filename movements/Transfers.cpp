// Transfers between two accounts of the user: the page prepared, checked and
// booked as two movements.
#include <stdexcept>

#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "movements/MainFormMovements.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Keys of the repetition units, in the order of rep_periodo.
const char* const kUnidadesRepeticion[] = {"FECHA_Dia", "FECHA_Semana", "FECHA_Mes", "FECHA_Ano"};

// An amount as it is stored: commas turned to points. "" when the text is
// no plain unsigned decimal, so that nothing is booked for it.
std::string CantidadTransferencia(const std::string& texto) {
    // The comma is changed first, so EsDecimalSQL judges the very text that would be stored:
    // "12,50" is tested and returned as "12.50". "-5" is turned away by its sign, and an empty
    // text gives "" as well.
    const std::string t = ComaAPunto(texto);
    return !t.empty() && t[0] != '-' && EsDecimalSQL(t) ? t : "";
}

// A repetition count: a whole number of at least 1 (at most 9 digits).
bool EsCuentaRepeticion(const std::string& texto) {
    std::string t = SinBlancos(texto);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
    // Leading zeros do not count towards the length: "007" becomes "7". For "000" no other digit
    // is found, so the whole text is erased and the empty rest is refused below, which is how zero
    // is kept out.
    t.erase(0, t.find_first_not_of('0'));
    // With nine digits the largest count is 999999999, which still fits a 32-bit int.
    return !t.empty() && t.size() <= 9;
}

void Aviso(const char* clave, BoxIcon icono) { Dialogs().ShowMessage(TextoFallo(clave), "", icono, BoxButtons::Ok); }

}  // namespace

void MainFormMovements::ButtonOpGastIngrTransferenciaClick(QObject*) {
    // The page is shown before it is filled, because PrepararTransferencia may leave it again when
    // there is no other account. Filling first would bring the transfer page back in front after
    // that.
    PagerMenu->SetActivePage(PaginaTransferencia);
    PrepararTransferencia(LiteQuery1, IdCuentaActual);
}

void MainFormMovements::PrepararTransferencia(TLiteQuery* query, const std::string& idCuenta) {
    try {
        // Every other account the user lets be chosen, by name.
        LimpiarSQL(query);
        // The source account is left out, so a transfer cannot go to itself. The _id at the end
        // settles the order of accounts with equal names.
        query->SQL.Add("SELECT _id,nombre,moneda FROM COMPTES WHERE compt_sec_select=1 AND _id!=" +
                       TextoSQL(idCuenta) + " ORDER BY nombre COLLATE NOCASE,_id");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the accounts could not be read");
        if (query->Eof()) {
            CerrarConsulta(query);
            ButtonOpTransferenciaAtras->Click();
            return;
        }
        LabelTransfMonedaOrigen->SetCaption(SimboloDivisa);
        // Both lists are emptied and refilled in step: the item at index 2 of the combo belongs to
        // the id at index 2 of IdsCuentasDestino. The account is later found by that shared index,
        // so neither list may be sorted or changed alone.
        CBOpMovTransfCuentaDestino->Clear();
        IdsCuentasDestino->Clear();
        for (; !query->Eof(); query->Next()) {
            CBOpMovTransfCuentaDestino->AddItem(query->FieldByName("nombre").AsString());
            IdsCuentasDestino->Add(query->FieldByName("_id").AsString());
        }
        // No destination is preselected. ValidarDatosTransferencia refuses a negative index, so
        // one has to be picked.
        CBOpMovTransfCuentaDestino->SetItemIndex(-1);
        LabelTransfMonedaDestino->SetCaption("");

        LimpiarSQL(query);
        query->SQL.Add("SELECT nombre FROM COMPTES WHERE _id=" + TextoSQL(idCuenta));
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the account could not be read");
        LabelOpMovCuentaOrigen->SetCaption(query->Eof() ? "" : query->FieldByName("nombre").AsString());

        EditMovTransfCantidad->SetText("");
        EditMovTransfCantidadDestino->SetText("");
        EditOpTransfNotas->SetText("");
        DTOpMovTransf->SetDate(Today());
        RBTransfRepNo->SetChecked(true);
        // The defaults agree with each other: a count of 1, unit index 0 (the day) and a next date
        // one day from now, as 1 added to a date-time is a day.
        EditTransfProximaRepCalcular->SetText("1");
        CBMenuTransfRepSeRepiteIntervalo->Clear();
        for (const char* clave : kUnidadesRepeticion) CBMenuTransfRepSeRepiteIntervalo->AddItem(Traducir(clave));
        CBMenuTransfRepSeRepiteIntervalo->SetItemIndex(0);
        DTMenuTransfRepSeRepiteProximaRep->SetDate(Now() + 1);
        RBTransfRepSiClick(RBTransfRepSi);
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("206", e.what(), query, VersionTexto());
    }
}

void MainFormMovements::CBOpMovTransfCuentaDestinoChange(QObject*) {
    try {
        const int i = CBOpMovTransfCuentaDestino->ItemIndex();
        if (i < 0 || i >= IdsCuentasDestino->Count() || (*IdsCuentasDestino)[i].empty()) return;
        // The previous choice's currency never stands beside another account.
        LabelTransfMonedaDestino->SetCaption("");
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT moneda FROM COMPTES WHERE _id=" + TextoSQL((*IdsCuentasDestino)[i]));
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL) throw std::runtime_error("the account could not be read");
        if (!LiteQuery1->Eof()) LabelTransfMonedaDestino->SetCaption(LiteQuery1->FieldByName("moneda").AsString());
        CerrarConsulta(LiteQuery1);
        // An amount typed before the destination was chosen is received too,
        // in the same currency, unless a received amount was typed already.
        if (LabelTransfMonedaOrigen->Caption() == LabelTransfMonedaDestino->Caption() &&
            SinBlancos(EditMovTransfCantidadDestino->Text()).empty())
            EditMovTransfCantidadDestino->SetText(EditMovTransfCantidad->Text());
    } catch (const std::exception& e) {
        GuardarError("208", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Copies in one direction only, at each key released: a different received amount may be typed
// afterwards, and it stays until a key is released in the sent amount again.
void MainFormMovements::EditMovTransfCantidadKeyUp(QObject*) {
    // Only an account of the same currency receives what is sent.
    if (CBOpMovTransfCuentaDestino->ItemIndex() >= 0 &&
        LabelTransfMonedaOrigen->Caption() == LabelTransfMonedaDestino->Caption())
        EditMovTransfCantidadDestino->SetText(EditMovTransfCantidad->Text());
}

void MainFormMovements::EditTransfProximaRepCalcularKeyUp(QObject*) {
    // The date of the transfer is handed over as the base, not today's. The booking later reads
    // the picker itself, so a date set there by hand is the one stored.
    CalcularProximaRepeticion(DTMenuTransfRepSeRepiteProximaRep, EditTransfProximaRepCalcular->Text(),
                              DTOpMovTransf->Date(), CBMenuTransfRepSeRepiteIntervalo->ItemIndex());
}

void MainFormMovements::CBMenuTransfRepSeRepiteIntervaloChange(QObject* Sender) {
    EditTransfProximaRepCalcularKeyUp(Sender);
}

void MainFormMovements::RBTransfRepSiClick(QObject*) { GroupBoxTransfRepite->setVisible(RBTransfRepSi->Checked()); }

void MainFormMovements::AdvGlowButton2Click(QObject*) {
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    if (!FormCalculadora->Resultado.empty()) EditMovTransfCantidad->SetText(FormCalculadora->Resultado);
}

void MainFormMovements::AdvGlowButton3Click(QObject*) {
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    if (!FormCalculadora->Resultado.empty()) EditMovTransfCantidadDestino->SetText(FormCalculadora->Resultado);
}

// Only answers whether the page can be booked; the caller shows the message. An error is logged
// and counts as a no.
bool MainFormMovements::ValidarDatosTransferencia() {
    try {
        const int i = CBOpMovTransfCuentaDestino->ItemIndex();
        // The booking indexes IdsCuentasDestino without a test of its own and relies on this range
        // check.
        if (i < 0 || i >= IdsCuentasDestino->Count() || CBOpMovTransfCuentaDestino->Text().empty()) return false;
        // Both amounts must be numbers that can be stored as they are.
        if (CantidadTransferencia(EditMovTransfCantidad->Text()).empty() ||
            CantidadTransferencia(EditMovTransfCantidadDestino->Text()).empty())
            return false;
        if (RBTransfRepSi->Checked()) {
            const int unidad = CBMenuTransfRepSeRepiteIntervalo->ItemIndex();
            // The index is stored as the unit of the repetition, so it must be one of the four
            // places of kUnidadesRepeticion, 0 to 3.
            if (!EsCuentaRepeticion(EditTransfProximaRepCalcular->Text()) ||
                CBMenuTransfRepSeRepiteIntervalo->Text().empty() || unidad < 0 || unidad > 3)
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        GuardarError("209", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

// Checks the page, looks the destination up again, then stores the repetition, the incoming half,
// the outgoing half and the link back. The later steps need ids from the earlier ones, so the
// order is fixed. A step that reports failure undoes those before it and leaves the page open as
// typed.
void MainFormMovements::ButtonOpTransferenciaValidarClick(QObject*) {
    try {
        if (!ValidarDatosTransferencia()) {
            Aviso("ERROR_Faltan_datos", BoxIcon::Information);
            return;
        }
        const std::string idDestino = (*IdsCuentasDestino)[CBOpMovTransfCuentaDestino->ItemIndex()];
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT nombre FROM COMPTES WHERE _id=" + TextoSQL(idDestino));
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL) throw std::runtime_error("the account could not be read");
        // An account deleted since the page was prepared receives nothing.
        const bool existe = !LiteQuery1->Eof();
        const std::string nombreDestino = existe ? LiteQuery1->FieldByName("nombre").AsString() : "";
        CerrarConsulta(LiteQuery1);
        if (!existe) {
            Aviso("ERROR_GENERAL", BoxIcon::Error);
            return;
        }

        const std::string fecha = FechaSQL("INICIAL", DTOpMovTransf->Date());
        const std::string notas = EditOpTransfNotas->Text();
        // Typed identically into accounts of one currency: the halves are one sum.
        const bool enlazar = LabelTransfMonedaOrigen->Caption() == LabelTransfMonedaDestino->Caption() &&
                             EditMovTransfCantidad->Text() == EditMovTransfCantidadDestino->Text();

        // The repetition, both halves and their link are one booking: all
        // of it is stored or none.
        TTransaction reserva(LiteQuery1->Connection);
        // The transaction is undone before the message is shown, so it is not held open while the
        // user reads.
        auto fallo = [&]() {
            reserva.Rollback();
            CerrarConsulta(LiteQuery1);
            Aviso("ERROR_GENERAL", BoxIcon::Error);
        };
        // Both halves carry "-1" when nothing repeats.
        std::string idRepeticion = "-1";
        if (RBTransfRepSi->Checked()) {
            RegistroRepeticion rep{};
            rep[0] = ComaAPunto(SinBlancos(EditTransfProximaRepCalcular->Text()));
            rep[1] = std::to_string(CBMenuTransfRepSeRepiteIntervalo->ItemIndex());
            rep[2] = FechaSQL("INICIAL", DTMenuTransfRepSeRepiteProximaRep->Date());
            rep[3] = "0";
            // An empty id means that the repetition was not stored, and the movements must not be
            // booked without it.
            idRepeticion = GuardarRepeticion("", LiteQuery1, rep, IdCuentaActual);
            if (idRepeticion.empty()) return fallo();
        }

        // The incoming half is stored first, in the destination account and with the received
        // amount, because the outgoing half may refer to its id. From account 3 to account 7, this
        // half belongs to 7, has 7 after the prefix and names 3 in mov[10].
        RegistroMovimiento mov{};
        mov[0] = PrefijoTransferencia + idDestino;
        mov[1] = ComaAPunto(EditMovTransfCantidadDestino->Text());
        mov[2] = fecha;
        mov[3] = "1";
        mov[4] = Traducir("MOVIMENTS_Trans_hacia") + " " + NombreCuentaActual;
        mov[5] = notas;
        mov[6] = "0";
        mov[7] = idRepeticion;
        mov[10] = IdCuentaActual;
        mov[11] = PrefijoTransferencia + idDestino;
        const std::string idEntrada = GuardarMovimiento("", LiteQuery1, mov, idDestino);
        if (idEntrada.empty()) return fallo();

        // A fresh record, so that nothing of the incoming half is carried over. The roles are now
        // swapped: from 3 to 7, this half belongs to 3 and names 7 in mov[10].
        mov = RegistroMovimiento{};
        mov[0] = PrefijoTransferencia + IdCuentaActual;
        mov[1] = ComaAPunto(EditMovTransfCantidad->Text());
        mov[2] = fecha;
        mov[3] = "0";
        mov[4] = Traducir("MOVIMENTS_Trans_de") + " " + nombreDestino;
        mov[5] = notas;
        mov[6] = "0";
        mov[7] = idRepeticion;
        if (enlazar) mov[9] = idEntrada;
        mov[10] = idDestino;
        mov[11] = PrefijoTransferencia + IdCuentaActual;
        const std::string idSalida = GuardarMovimiento("", LiteQuery1, mov, IdCuentaActual);
        if (idSalida.empty()) return fallo();

        // The incoming half was stored before the outgoing one had an id, so its side of the link
        // is filled in here.
        if (enlazar) {
            LimpiarSQL(LiteQuery1);
            LiteQuery1->SQL.Add("UPDATE MOVIMENTS SET mov_enlazado_con=" + TextoSQL(idSalida) +
                                " WHERE _id=" + TextoSQL(idEntrada));
            if (EjecutarSQL(LiteQuery1, "ERROR al updatar moviments", true) == FalloSQL) return fallo();
        }
        if (!reserva.Commit()) return fallo();

        // No backup mark and no sync flag: the rows travel with the next
        // synchronisation as they are.
        CargarResumenMovimientos(LiteQuery1, GridMenuGastIngrResumen, DTOpGastIngrResumenFechaIni->Date(),
                                 DTOpGastIngrResumenFechaFin->Date(), IdCuentaActual);
        CerrarConsulta(LiteQuery1);
        ButtonOpTransferenciaAtras->Click();
    } catch (const std::exception& e) {
        GuardarError("207", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::ButtonOpTransferenciaAtrasClick(QObject*) {
    // Typed values stay in the fields; PrepararTransferencia empties them when the page is opened
    // again.
    PagerMenu->SetActivePage(PaginaAnadirGastoIngreso);
}
