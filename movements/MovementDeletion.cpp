// Deleting the movement open in the editor with its repetition and files.
// The movements linked to it (the other half of a transfer, the copies made
// at once from its repetition) stay, and so does a repetition another open
// movement still repeats by.
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

bool MainFormMovements::EliminarMovimiento(TLiteQuery* query, const std::string& idMovimiento,
                                           const std::string& idCuenta) {
    try {
        // The row goes with its queue entry or not at all.
        TTransaction borrado(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM MOVIMENTS WHERE _id=" + TextoSQL(idMovimiento));
        if (EjecutarSQL(query, "", true) == FalloSQL) return false;
        if (AnotarASubir(query, "MOVIMENTS", idMovimiento, "ELIMINAR", idCuenta) == "-1") return false;
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("79", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormMovements::ButtonOpGastrIngrAnadirEliminarClick(QObject*) {
    try {
        const std::string id = LabelMenuGastIngrIdSel->Caption();
        if (id.empty()) return;
        if (Dialogs().ShowMessage(Traducir("MOVIMENTS_seguro_eliminar_moviments"), "", BoxIcon::Warning,
                                  BoxButtons::YesNo) != BoxAnswer::Yes)
            return;

        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT mov_id_repeticion,mov_enlazado_con,mov_fecha FROM MOVIMENTS WHERE _id=" +
                            TextoSQL(id));
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL) throw std::runtime_error("The movement could not be read");
        const std::string repeticion = LiteQuery1->Eof() ? "" : LiteQuery1->FieldByName("mov_id_repeticion").AsString();
        CerrarConsulta(LiteQuery1);

        // The movement, its repetition, its file rows and every queued
        // deletion are one change; the files go once it has committed.
        bool hecho = false;
        {
            TTransaction borrado(LiteQuery1->Connection);
            hecho = EliminarMovimiento(LiteQuery1, id, IdCuentaActual);
            // The repetition goes unless another open copy still repeats by
            // it: a made copy, or a transfer's other half, shares its row.
            if (hecho && !SinBlancos(repeticion).empty() && repeticion != "-1") {
                const int otras = ContarFilas(LiteQuery1, "SELECT COUNT(*) FROM MOVIMENTS WHERE mov_id_repeticion=" +
                                                              TextoSQL(repeticion) + " AND mov_repeticion_hecha=0");
                hecho = otras >= 0 && (otras > 0 || EliminarRepeticion(LiteQuery1, repeticion, IdCuentaActual));
            }
            if (hecho) hecho = EliminarAdjuntosMovimiento(LiteQuery1, id);
            if (hecho) hecho = MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            if (hecho) {
                try {
                    hecho = borrado.Commit();
                } catch (const EDatabaseError& e) {
                    GuardarError("78", e.what(), LiteQueryErrores, VersionTexto());
                    hecho = false;
                }
            }
        }
        CerrarConsulta(LiteQuery1);
        if (!hecho) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }

        ButtonMenuOpIngrGastAtras->Click();
    } catch (const std::exception& e) {
        GuardarError("78", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}
