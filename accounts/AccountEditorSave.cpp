// Checking and saving the account editor, and leaving it.
#include "accounts/Forminputs.h"
#include "accounts/MainFormAccounts.h"
#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/Unitgeneral.h"
#include "core/md5.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Same order as the entries LlenarCombosCuenta adds, since the combo's position is the index here.
const char* const kFormatosFecha[] = {"yyyy/MM/dd", "MM/dd/yyyy", "dd/MM/yyyy"};

}  // namespace

// Says whether the editor can be saved, leaving the message to the caller. A missing name,
// currency or password is refused, while a list with nothing chosen is quietly given its default.
// An exception counts as a refusal.
bool MainFormAccounts::ValidarDatosCuenta() {
    try {
        if (EditEditCuentaNombre->Text().empty() || CBEditCuentaDivisa->Text().empty()) return false;
        // The same defaults LimpiarEditorCuenta sets: 0, 1 and 0.
        if (CBEditarCuentaFormatoFecha->Text().empty()) CBEditarCuentaFormatoFecha->SetItemIndex(0);
        if (CBEditarCuentaNDecimales->Text().empty()) CBEditarCuentaNDecimales->SetItemIndex(1);
        if (CBEditarCuentaOrdenCat->Text().empty()) CBEditarCuentaOrdenCat->SetItemIndex(0);
        if (CheckBoxEditarCuentaProteger->Checked() && EditEditarCuentaPassword->Text().empty()) return false;
        return true;
    } catch (const std::exception& e) {
        GuardarError("11", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

// Checks the data, confirms a new password, writes everything in one transaction and leaves
// through the Cancel button. Each refusal or reported failure returns before that click, so the
// editor keeps what the user wrote.
void MainFormAccounts::ButtonEditarCuentaValidarClick(QObject*) {
    try {
        const bool insertar = ButtonEditarCuentaValidar->Tag == 1;
        // A new account's initial balance must be a plain number before
        // anything is written.
        std::string saldoInicial = EditCuentasEditarSaldoIniIni->Text();
        // An empty field means a zero balance, not missing data.
        if (saldoInicial.empty()) saldoInicial = "0";
        saldoInicial = ComaAPunto(saldoInicial);
        // The number is checked for a new account only: for a loaded one the field is hidden and
        // its value is not written.
        if (!ValidarDatosCuenta() || (insertar && !EsDecimalSQL(saldoInicial))) {
            Dialogs().ShowMessage(Traducir("ERROR_Faltan_datos"), "", BoxIcon::Information, BoxButtons::Ok);
            return;
        }
        const bool proteger = CheckBoxEditarCuentaProteger->Checked();
        // Asked only for a password typed now; an untouched placeholder has nothing to confirm.
        if (proteger && PasswordEditado) {
            FormInputs->Modo = "CONFIRMAR_PASSWORD";
            FormInputs->ShowModal();
            if (FormInputs->Resultado != EditEditarCuentaPassword->Text()) {
                Dialogs().ShowMessage(Traducir("ERROR_El_password_no_coincide"), "", BoxIcon::Error, BoxButtons::Ok);
                return;
            }
        }
        // Makes the Cancel click at the end go to the accounts list, whichever page the editor was
        // opened from.
        PaginaRetorno.clear();

        RegistroCuenta r{};
        r[0] = EditEditCuentaNombre->Text();
        // Three cases: no protection gives an empty text, a typed password gives its MD5, and a
        // password left untouched gives "-1", so the placeholder word is never hashed as if it
        // were one.
        r[1] = !proteger ? "" : PasswordEditado ? CalcularMD5(EditEditarCuentaPassword->Text()) : "-1";
        r[2] = CBEditCuentaDivisa->Text();
        const int formato = CBEditarCuentaFormatoFecha->ItemIndex();
        // With nothing selected the position is -1, which would read outside the array; the first
        // format is used then.
        r[3] = formato >= 0 && formato < 3 ? kFormatosFecha[formato] : kFormatosFecha[0];
        r[4] = CBEditarCuentaNDecimales->Text();
        r[8] = std::to_string(CBEditarCuentaOrdenCat->ItemIndex());
        // Undoes the shift made on loading: day 15 is shown at position 14 and saved as "15"
        // again.
        r[10] = std::to_string(CBEditarCuentaMesStarts->ItemIndex() + 1);
        r[12] = CheckCuentasEditarSeguridadSel->Checked() ? "1" : "0";
        r[13] = CheckCuentasEditarSeguridadShowSaldoFin->Checked() ? "1" : "0";

        // Read once, so the initial balance and both ranges speak of the same day even if midnight
        // passes meanwhile.
        const DateParts hoy = DecodeDateTime(Now());
        if (insertar) {
            r[5] = "0";
        } else {
            r[6] = "-666";
            r[7] = "-666";
        }
        // The account and everything that hangs from it are one change: a
        // failure anywhere leaves nothing of it.
        TTransaction cambio(LiteQuery1->Connection);
        // An empty id asks for a new account. The id returned is the one the rows below must
        // carry, since a new account has none in the editor.
        const std::string id = GuardarCuenta(LiteQuery1, insertar ? "" : LabelCompteInsId->Caption(), r);
        // Nothing was written: nothing may hang from it.
        if (id.empty()) {
            cambio.Rollback();
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        if (insertar) {
            // Filed under the current year, because CalcularSaldoCuenta looks the initial balance
            // up by year.
            InsertarSaldoInicial(LiteQuery1, id, std::to_string(hoy.year), saldoInicial);
            Ventana()->CrearCategoriasPorDefecto(LiteQuery1, id, "TODO");
            Ventana()->CrearColoresGraficoPorDefecto(LiteQuery1, id);
        }

        // The remembered ranges: a ticked box forgets it, an unticked one
        // keeps the one there is or remembers the current month or year.
        const std::string ano = std::to_string(hoy.year), mes = std::to_string(hoy.month);
        // In March 2023 the first range runs from "2023-3-01" to "2023-3-31" and the second from
        // "2023-01-01" to "2023-12-31". The month has no leading zero, and DiaRecordado reads the
        // parts as whole numbers.
        const struct {
            TCheckBox* caja;
            const char* tipo;
            std::string desde, hasta;
        } rangos[] = {
            {CheckBoxCambioFechasGastos, "INTERVALO_AUTO_GASTR_INGR", ano + "-" + mes + "-01",
             ano + "-" + mes + "-" + std::to_string(DaysInMonth(hoy.year, hoy.month))},
            {CheckBoxCambioFechasEstadisticas, "INTERVALO_AUTO_ESTADISTICAS", ano + "-01-01", ano + "-12-31"},
        };
        for (const auto& rango : rangos) {
            if (rango.caja->Checked()) {
                EliminarTipoOpcion(LiteQuery1, rango.tipo, id);
            } else if (LeerOpcion(LiteQuery1, rango.tipo, id, "op_dato1_str").empty()) {
                // Slots 1 and 3 carry the two ends of the range and slot 6 ties the option to this
                // account.
                RegistroOpcion o{};
                o[0] = rango.tipo;
                o[1] = rango.desde;
                o[3] = rango.hasta;
                o[6] = id;
                GuardarOpcion(LiteQuery1, o, true);
            }
        }
        if (!cambio.Commit()) {
            CerrarConsulta(LiteQuery1);
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        // Only after the commit: the click clears the editor and refills the accounts list, which
        // then shows the saved account.
        ButtonCuentasCancelar->Click();
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("10", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Leaves the editor, for the Cancel button and also after a save or a deletion, which click it.
// PaginaRetorno decides the page and is emptied at the end, so that the next visit does not
// inherit it.
void MainFormAccounts::ButtonCuentasCancelarClick(QObject*) {
    try {
        LimpiarEditorCuenta();
        if (PaginaRetorno == "OPERACIONES") {
            PagerPrincipal->SetActivePage(PaginaOperaciones);
        } else if (PaginaRetorno == "ESTADISTICAS") {
            PagerPrincipal->SetActivePage(PaginaEstadisticas);
        } else {
            // Back to the list with the tabs of the state the program is in:
            // an account still open keeps its pages.
            for (int i = 0; i < PagerPrincipal->PageCount(); ++i) PagerPrincipal->Page(i)->SetTabVisible(false);
            // The loop above hid every tab. These two come back in any case, the three below only
            // with an account open.
            PaginaOpciones->SetTabVisible(true);
            PaginaCuentas->SetTabVisible(true);
            for (platform::TPage* pagina : {PaginaOperaciones, PaginaEstadisticas, PaginaListaDeCompras})
                pagina->SetTabVisible(CuentaAbierta);
            PagerPrincipal->SetActivePage(PaginaCuentas);
        }
        // The accounts page never stays on a cleared editor.
        PagerCuentas->SetActivePage(PaginaCuentasMostrar);
        // Refilled on each exit, since a save or a deletion may have changed the list.
        MostrarCuentas(LiteQuery1, GridCuentas);
        PasswordEditado = false;
        PaginaRetorno.clear();
    } catch (const std::exception& e) {
        GuardarError("6", e.what(), LiteQueryErrores, VersionTexto());
    }
}
