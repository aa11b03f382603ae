// Deleting the row shown in the category editor: a payment method no
// movement uses goes for good, a used one is only marked removed; a
// category with movements is deleted only after a question.
#include <exception>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

void MainFormCategories::ButtonOpCatAnadirEliminarClick(QObject*) {
    try {
        const std::string id = LabelMenuCatIdSel->Caption();
        if (id.empty()) return;
        if (CBMenuCatTipo->ItemIndex() == 2) {
            if (Dialogs().ShowMessage(Traducir("FORMA_DE_PAGO_Esta_seguro"), "", BoxIcon::Warning,
                                      BoxButtons::YesNo) != BoxAnswer::Yes)
                return;
            const int usos = ContarFilas(LiteQuery1, "SELECT COUNT(_id) FROM MOVIMENTS WHERE id_cuenta=" +
                                                         TextoSQL(IdCuentaActual) + " AND mov_id_forma_pago=" +
                                                         TextoSQL(id));
            // The row, the repair of the movements and the data-changed mark together.
            TTransaction borrado(LiteQuery1->Connection);
            LimpiarSQL(LiteQuery1);
            if (usos == 0) {
                LiteQuery1->SQL.Add("DELETE FROM FORMA_DE_PAGO WHERE _id=" + TextoSQL(id));
                // Only a row gone here is deleted on the service.
                if (EjecutarSQL(LiteQuery1, "", true).empty())
                    AnotarASubir(LiteQuery1, "FORMA_DE_PAGO", id, "ELIMINAR", IdCuentaActual);
            } else {
                LiteQuery1->SQL.Add("UPDATE FORMA_DE_PAGO SET fp_baja=1,sync_mod=0 WHERE _id=" + TextoSQL(id));
                EjecutarSQL(LiteQuery1, "", true);
            }
            RepararFormasDePago(LiteQuery1, IdCuentaActual);
            MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            borrado.Commit();
            ButtonMenuCatAnadirCancelar->Click();
        } else {
            const int usos = ContarFilas(LiteQuery1, "SELECT COUNT(_id) FROM MOVIMENTS WHERE mov_categoria=" + TextoSQL(id));
            // A count that cannot be read must not pass for a category without
            // movements: the question is asked as for one in use.
            if (usos < 0) GuardarError("81", "the movements of the category could not be counted", LiteQueryErrores,
                                       VersionTexto());
            const bool borrar =
                usos == 0 || Dialogs().ShowMessage(Traducir("CATEGORIES_Moviments_no_seran_eliminados"), "",
                                                   BoxIcon::Warning, BoxButtons::YesNo) == BoxAnswer::Yes;
            if (borrar) {
                TTransaction borrado(LiteQuery1->Connection);
                EliminarCategoria(LiteQuery1, id, IdCuentaActual);
                MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
                borrado.Commit();
                ButtonMenuCatAnadirCancelar->Click();
            }
            RadioMenuCategoriasCategoriasClick(nullptr);
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("81", e.what(), LiteQueryErrores, VersionTexto());
    }
}
