// Opening the account selected in the list (after its password when it has
// one), editing it, and leaving the open account.
#include "accounts/Forminputs.h"
#include "accounts/MainFormAccounts.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "core/md5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// The name and id of the grid's current row; both empty without one.
void FilaSeleccionada(const TAdvStringGrid* grid, std::string& nombre, std::string& id) {
    // Row 0 holds the headings that MostrarCuentas writes, so only rows from 1 up name an account.
    // Both strings are assigned in either case, so nothing the caller had in them survives.
    const int fila = grid->Row();
    nombre = fila >= 1 ? grid->Cell(0, fila) : "";
    id = fila >= 1 ? grid->Cell(MainFormAccounts::kColId, fila) : "";
}

// Shows or hides the second top item of the menu: shown when an account opens, hidden again on
// logout. A null menu or one with fewer than two items is left alone.
void GrupoOperaciones(TAdvPreviewMenu* menu, bool visible) {
    if (menu && menu->MenuItems.size() > 1) menu->MenuItems[1].Visible = visible;
}

}  // namespace

// Gives one of three answers: CORRECTA lets the caller go on, INCORRECTA makes it show an error,
// and NO_CONTESTA makes it do nothing. An id without a row and a caught exception both count as
// INCORRECTA, so a failure never opens an account. The query is left open for the caller to close.
std::string MainFormAccounts::ComprobarPasswordCuenta(const std::string& idCuenta, TLiteQuery* query) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT contrasena FROM COMPTES WHERE _id='" + EscaparComillas(idCuenta) + "'");
        AbrirConsulta(query, 666, true);
        if (query->Eof()) return "INCORRECTA";
        // Kept before the prompt: the window may run other handlers meanwhile.
        const std::string guardada = query->FieldByName("contrasena").AsString();
        if (guardada.empty()) return "CORRECTA";
        // The mode has to be set before ShowModal, which returns once the window is closed; only
        // then is Resultado read.
        FormInputs->Modo = "INTRODUCIR_PASSWORD";
        FormInputs->ShowModal();
        const std::string respuesta = FormInputs->Resultado;
        // Tested before hashing, because the digest of an empty answer is not empty and would be
        // reported as a wrong password.
        if (respuesta.empty()) return "NO_CONTESTA";
        return CalcularMD5(respuesta) == guardada ? "CORRECTA" : "INCORRECTA";
    } catch (const std::exception& e) {
        GuardarError("19", e.what(), LiteQueryErrores, VersionTexto());
        return "INCORRECTA";
    }
}

void MainFormAccounts::ButtonMostrarCuentaSeleccionarClick(QObject*) {
    try {
        std::string nombre, id;
        // Name and id are copied first: the logout click further down activates the accounts page,
        // and that can make MostrarCuentas refill this grid.
        FilaSeleccionada(GridCuentas, nombre, id);
        if (nombre.empty() || id.empty()) return;
        const std::string respuesta = ComprobarPasswordCuenta(id, LiteQuery1);
        if (respuesta == "CORRECTA") {
            TMainForm* v = Ventana();
            // Leaving the account that may be open asks nothing about synchronising.
            const bool pendiente = SyncPendiente;
            SyncPendiente = false;
            // Runs the logout steps, which hide the account's pages and clear CuentaAbierta. It
            // must therefore come before the new account is loaded and its pages are shown.
            ButtonMenuLogout->Click();
            SyncPendiente = pendiente;

            CargarCuenta(LiteQuery1, id);
            CuentaAbierta = true;
            PaginaOperaciones->SetTabVisible(true);
            PagerPrincipal->SetActivePage(PaginaOperaciones);
            PaginaEstadisticas->SetTabVisible(true);
            PaginaListaDeCompras->SetTabVisible(true);
            v->PagerListaDeCompras->SetActivePage(v->PaginaListaDeComprasResumen);
            PagerMenu->SetActivePage(PaginaInformacion);
            // The difference is offered only while both expenses and income are ticked.
            v->CBEstDiferencia->setVisible(v->CBEstGastos->Checked() && v->CBEstIngresos->Checked());
            v->CBEstAgrGrupo->SetChecked(v->CBEstAgrCategoria->Checked());
            v->CargarAvisos(LiteQuery1, id, 0, v->GridOpCuentasAvisos);

            LimpiarSQL(LiteQuery1);
            LiteQuery1->SQL.Add("SELECT COUNT(_id) FROM COMPTES WHERE compt_sec_select=1 AND _id!='" +
                                EscaparComillas(id) + "'");
            AbrirConsulta(LiteQuery1, 666, true);
            // COUNT gives a row even when nothing matches, so the number decides: with no other
            // selectable account it is 0 and the transfer button stays hidden.
            const bool otra = !LiteQuery1->Eof() && LiteQuery1->Fields(0).AsInteger() > 0;
            v->ButtonOpGastIngrTransferencia->setVisible(otra);

            v->CargarGraficoResumenRapido(LiteQuery1, v->ChartResumenRapido, id);
            GrupoOperaciones(AdvPreviewMenu1, true);
            StatusBar->SetPanelText(2, Traducir("GENERAL_Cuenta") + ": " + nombre);
            v->AgruparCategoriasSueltas(LiteQuery1, id);
        } else if (respuesta == "INCORRECTA") {
            // NO_CONTESTA has no branch of its own, so leaving the prompt unanswered brings no
            // message.
            Dialogs().ShowMessage(Traducir("ERROR_Contrasenya_incorrecte"), "", BoxIcon::Error, BoxButtons::Ok);
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("18", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormAccounts::ButtonMostrarCuentasEditarClick(QObject*) {
    try {
        std::string nombre, id;
        FilaSeleccionada(GridCuentas, nombre, id);
        if (nombre.empty() || id.empty()) return;
        // Set before the password is asked, so it is in place when the editor loads.
        PaginaRetorno = "MENU_CUENTAS";
        const std::string respuesta = ComprobarPasswordCuenta(id, LiteQuery1);
        if (respuesta == "CORRECTA")
            CargarCuentaEnEditor(id, LiteQuery1);
        else if (respuesta == "INCORRECTA")
            Dialogs().ShowMessage(Traducir("ERROR_Contrasenya_incorrecte"), "", BoxIcon::Error, BoxButtons::Ok);
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("16", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Returns the window to the accounts list. It also runs when another account is opened, not only
// when the user leaves.
void MainFormAccounts::ButtonMenuLogoutClick(QObject*) {
    try {
        // The question comes first, while the account still counts as open and its pages are still
        // there.
        Ventana()->PreguntarSincronizarAlSalir();
        ButtonCuentasCancelar->Click();
        PaginaOperaciones->SetTabVisible(false);
        PaginaEstadisticas->SetTabVisible(false);
        PaginaListaDeCompras->SetTabVisible(false);
        PaginaCuentas->SetTabVisible(true);
        PagerPrincipal->SetActivePage(PaginaCuentas);
        GrupoOperaciones(AdvPreviewMenu1, false);
        CuentaAbierta = false;
        StatusBar->SetPanelText(2, "");
    } catch (const std::exception& e) {
        GuardarError("20", e.what(), LiteQueryErrores, VersionTexto());
    }
}
