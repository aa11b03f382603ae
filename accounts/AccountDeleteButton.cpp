// Deleting the account in the editor: a question when it has movements,
// then its data, then back to the accounts list with no account open.
#include "accounts/MainFormAccounts.h"
#include "core/StorageFull.h"
#include "core/Unitgeneral.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

void MainFormAccounts::ButtonCuentasEliminarClick(QObject*) {
    try {
        const std::string id = LabelCompteInsId->Caption();
        if (id.empty()) return;
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT COUNT(_id) FROM MOVIMENTS WHERE id_cuenta='" + EscaparComillas(id) + "'");
        // A count that cannot be read must not pass for an account without movements.
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL) {
            GuardarError("102", "no se pudo contar los movimientos", LiteQueryErrores, VersionTexto());
            return;
        }
        const int movimientos = LiteQuery1->Eof() ? 0 : LiteQuery1->Fields(0).AsInteger();
        if (movimientos > 0 &&
            Dialogs().ShowMessage(Traducir("CUENTAS_Todas_trans_eliminadas"), "", BoxIcon::Warning,
                                  BoxButtons::YesNo) != BoxAnswer::Yes)
            return;
        // The sweep joins this transaction, so its outcome is known here.
        TTransaction borrado(LiteQuery1->Connection);
        EliminarDatosCuenta(id, LiteQuery1);
        if (!borrado.Commit()) {
            CerrarConsulta(LiteQuery1);
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        ButtonCuentasCancelar->Click();
        ButtonMenuLogout->Click();
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("102", e.what(), LiteQueryErrores, VersionTexto());
    }
}
