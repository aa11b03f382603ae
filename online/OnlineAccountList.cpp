// The online user's account list and the two ways of linking the local
// account from it: to a chosen online account, or as a new online account.
// The local side of a link is one transaction: a failure anywhere leaves
// the account as it was.
#include <memory>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Json.h"
#include "core/QueryHelpers.h"
#include "core/Unitgeneral.h"
#include "online/Formonline.h"
#include "online/MainFormOnline.h"
#include "online/WebRequest.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

void Aviso(const std::string& clave) {
    Dialogs().ShowMessage(Traducir(clave), "", BoxIcon::Error, BoxButtons::Ok);
}

// Logs the text that web::TextoParaRegistro makes of the exception, not e.what() itself, because
// many of the exceptions arriving here come from web requests.
void Registrar(const std::string& etiqueta, const std::exception& e) {
    GuardarError(etiqueta, web::TextoParaRegistro(e), MainForm->LiteQueryErrores, MainForm->VersionTexto());
}

std::string Trim(const std::string& texto) { return S(Q(texto).trimmed()); }

// Another local account that holds the online id (this device's own
// demonstration account, or an earlier copy with changes perhaps never sent)
// steps aside to a fresh id with all its rows, as a local account: the
// service knows nothing under that id, so it must not send from it.
void ApartarCuentaConId(TLiteQuery* q, const std::string& id) {
    const int cuentas = ContarFilas(q, "SELECT COUNT(_id) FROM COMPTES WHERE _id=" + TextoSQL(id));
    // A negative count means the query failed. Treating it as zero would let the link go on
    // without knowing whether the id is taken, so it throws and the caller's transaction is not
    // committed.
    if (cuentas < 0) throw std::runtime_error("COMPTES could not be read");
    if (cuentas == 0) return;
    const std::string apartada = NuevoId();
    // The move comes first and the update then finds the row by its new id. In the other order the
    // WHERE below would match nothing.
    MoverCuentaANuevoId(q, id, apartada);
    LimpiarSQL(q);
    q->SQL.Add("UPDATE COMPTES SET compt_tipo_compte=0,compt_user_online='',compt_pass_online='' WHERE _id=" +
               TextoSQL(apartada));
    if (EjecutarSQL(q, "", true) == FalloSQL) throw std::runtime_error("the account set aside could not turn local");
}

}  // namespace

// Asks for the user's online accounts and picks the next step from the answer: "VACIO" links the
// local account as a new one at once, a list fills the grid for the user to choose from, and
// anything refused shows the general error.
void TFormOnline::ObtenerCuentasOnline(TIdHTTP* cliente, const std::string& email, const std::string& passwordMd5) {
    try {
        const std::vector<web::Campo> campos{{"version", "2"},
                                             {"usuario_ry", email},
                                             {"password_ry", passwordMd5},
                                             {"frase_clau", web::FraseAcceso(web::kCuentasOnline)},
                                             {"filtro_ids", ""}};
        const std::string respuesta = web::PeticionFormulario(*cliente, web::kCuentasOnline, campos);
        // Closed before the next step, since each branch below opens a dialog, changes the page or
        // closes the window. The handler closes it too, for a request that throws.
        CerrarEspera();
        if (respuesta == "VACIO") {
            // With no online account to choose, this takes the same path as pressing the create
            // button, so a successful link also sets Resultado and closes the window.
            ButtonCuentaOnlineDispCrearClick(ButtonCuentaOnlineDispCrear);
            return;
        }
        // Refuses an empty answer, the bare word Tallyro with or without blanks around it, and
        // anything beginning with ERROR, such as "ERROR_X". What passes is handed to the JSON
        // reader.
        if (!respuesta.empty() && Trim(respuesta) != "Tallyro" &&
            (respuesta.size() < 5 || respuesta.compare(0, 5, "ERROR") != 0)) {
            PagerPrincipal->SetActivePage(PaginaCuentasOnline);
            GridCuentasOnlineDisp->show();
            ButtonCuentaDispSeleccionar->show();
            ButtonEliminarCuentaOnline->show();
            RellenarGridCuentas(respuesta, GridCuentasOnlineDisp);
            return;
        }
        Aviso("ERROR_GENERAL");
    } catch (const std::exception& e) {
        CerrarEspera();
        Registrar("ON_07", e);
        // A request that failed must not look like a user without accounts.
        Aviso("ERROR_GENERAL");
    }
}

// Fills the grid from a flat table of key and value entries, where objeto tells which account an
// entry belongs to. The account's id goes into kColIdOnline, from which the select and delete
// buttons read it back.
void TFormOnline::RellenarGridCuentas(const std::string& json, TAdvStringGrid* grid) {
    try {
        grid->BeginUpdate();
        grid->ClearCells();
        grid->SetColCount(3);
        // One heading row and one blank row, the smallest grid shown. If the JSON yields nothing
        // the blank row stays, and its empty id makes the select button do nothing.
        grid->SetRowCount(2);
        for (int c = 0; c < TAdvStringGrid::MaxColumns; ++c) grid->SetCell(c, 1, "");
        grid->SetCell(0, 0, Traducir("GENERAL_Nombre"));
        grid->SetCell(1, 0, Traducir("GENERAL_Moneda"));
        grid->SetCell(2, 0, Traducir("ONLINE_Transacciones"));
        auto tabla = std::make_unique<TablaJson>();
        if (LeerJson("SIMPLE", json, *tabla) >= 1) {
            int ultima = 0;
            for (const DatoJson& d : *tabla) {
                // A negative objeto marks the end of the filled entries in the table.
                if (d.objeto < 0) break;
                // Row 0 holds the headings, so object 0 goes to row 1. Object 2 goes to row 3, and
                // the grid grows to 4 rows if it had fewer.
                const int fila = d.objeto + 1;
                if (fila + 1 > grid->RowCount()) grid->SetRowCount(fila + 1);
                if (d.clave == "_ID")
                    grid->SetCell(kColIdOnline, fila, d.valor);
                else if (d.clave == "NOMBRE")
                    grid->SetCell(0, fila, d.valor);
                else if (d.clave == "MONEDA")
                    grid->SetCell(1, fila, d.valor);
                else if (d.clave == "CANTIDAD")
                    grid->SetCell(2, fila, d.valor);
                ultima = fila;
            }
            // Trims the grid to the last row written: ultima 3 gives 4 rows. With a single account
            // ultima is 1 and the two rows set at the start already fit.
            if (ultima > 1) grid->SetRowCount(ultima + 1);
        }
        grid->SetFixedRows(1);
        for (int r = 0; r < grid->RowCount(); ++r) grid->SetRowHeight(r, 40);
        grid->EndUpdate();
        // The select button acts on the grid's current row, so the first account is made current
        // from the start.
        if (grid->RowCount() > 1) grid->SelectRow(1);
    } catch (const std::exception& e) {
        // Closes the BeginUpdate when filling fails part way; otherwise the grid would stay in its
        // updating state.
        grid->EndUpdate();
        Registrar("ON_09", e);
    }
}

// Links the local account to an existing online one: drops the default data, frees the online id,
// moves the account to it and stores the user. The steps throw on failure, so leaving without
// Commit undoes them together. Returns false after logging; showing the error is left to the
// caller.
bool TFormOnline::EnlazarConCuentaOnline(const std::string& idOnline) {
    const std::string local = IdCuenta;
    TLiteQuery* q = MainForm->LiteQuery1;
    try {
        TTransaction enlace(q->Connection);
        EliminarDatosPorDefecto(q, local, "TODO");
        // An account that already carries the online id needs no move. Setting aside the holder of
        // the id would then push away the very account being linked.
        if (idOnline != local) {
            // Never deleted: whatever account holds the id keeps its rows.
            ApartarCuentaConId(q, idOnline);
            // Must run before the id changes: the queue is looked up by the local id, and the move
            // carries the A_SUBIR rows over to the new one. Any result but 1 counts as failure.
            if (MainForm->EliminarDeASubir(q, "", "", "", local) != 1)
                throw std::runtime_error("the account's upload queue could not be emptied");
            if (!CambiarIdCuenta(q, "COMPTES", local, idOnline))
                throw std::runtime_error("the account could not take the online id");
        }
        // RegistrarUsuarioOnline works on the member IdCuenta, so it has to name the moved account
        // before the call.
        IdCuenta = idOnline;
        if (!RegistrarUsuarioOnline(q) || !enlace.Commit()) throw std::runtime_error("the link was not stored");
        return true;
    } catch (const std::exception& e) {
        // The database is back to the old id, and the member must follow, or a second attempt
        // would look for an account that does not exist.
        IdCuenta = local;
        Registrar("ON_08", e);
        return false;
    }
}

// Links the account under a fresh id instead of one chosen from the list. Unlike
// EnlazarConCuentaOnline it keeps the default data, and it has no chosen id to free first.
bool TFormOnline::EnlazarComoCuentaNueva() {
    const std::string local = IdCuenta;
    TLiteQuery* q = MainForm->LiteQuery1;
    try {
        const std::string nuevo = NuevoId();
        TTransaction enlace(q->Connection);
        if (MainForm->EliminarDeASubir(q, "", "", "", local) != 1)
            throw std::runtime_error("the account's upload queue could not be emptied");
        if (!CambiarIdCuenta(q, "COMPTES", local, nuevo))
            throw std::runtime_error("the account could not take its new id");
        // Set before the registration, which reads it, and put back in the handler if the link
        // fails.
        IdCuenta = nuevo;
        if (!RegistrarUsuarioOnline(q) || !enlace.Commit()) throw std::runtime_error("the link was not stored");
        return true;
    } catch (const std::exception& e) {
        IdCuenta = local;
        Registrar("ON_11", e);
        return false;
    }
}

void TFormOnline::ButtonCuentaDispSeleccionarClick(TObject*) {
    try {
        const int fila = GridCuentasOnlineDisp->Row();
        // Row 0 is the heading and the blank row has no id; both give an empty string, and the
        // click then does nothing.
        const std::string idOnline = fila >= 1 ? GridCuentasOnlineDisp->Cell(kColIdOnline, fila) : "";
        if (idOnline.empty()) return;
        if (Dialogs().ShowMessage(Traducir("ONLINE_Desea_sincr_con_usuario"), "", BoxIcon::Warning,
                                  BoxButtons::YesNo) != BoxAnswer::Yes)
            return;
        if (!EnlazarConCuentaOnline(idOnline)) {
            Aviso("ERROR_GENERAL");
            return;
        }
        // Set before closing because the account editor's button reads Resultado once ShowModal
        // returns, and starts the first synchronisation for this value. After a failed link it is
        // not set and the window stays open.
        Resultado = "USUARIO_ENLAZADO";
        Close();
    } catch (const std::exception& e) {
        Registrar("ON_08", e);
    }
}

void TFormOnline::GridCuentasOnlineDispDblClick(TObject* Sender) { ButtonCuentaDispSeleccionarClick(Sender); }

void TFormOnline::ButtonCuentaOnlineDispCrearClick(TObject*) {
    try {
        if (!EnlazarComoCuentaNueva()) {
            Aviso("ERROR_GENERAL");
            return;
        }
        // Reports a link even though the account's id is new, so the account editor shows its
        // linking texts and not those for a newly created user.
        Resultado = "USUARIO_ENLAZADO";
        Close();
    } catch (const std::exception& e) {
        Registrar("ON_11", e);
    }
}
