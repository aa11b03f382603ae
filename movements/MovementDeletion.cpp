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

namespace {

struct FilaFichero {
    std::string id;
    std::string extension;
};

// The movement's file rows of every kind, attachments and photo.
bool LeerFicheros(TLiteQuery* q, const std::string& idMovimiento, std::vector<FilaFichero>& filas) {
    LimpiarSQL(q);
    q->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE file_id_item=:item");
    q->ParamByName("item").SetString(idMovimiento);
    if (AbrirConsulta(q, 666, true) == FalloSQL) return false;
    for (; !q->Eof(); q->Next()) filas.push_back({q->Fields(0).AsString(), q->Fields(1).AsString()});
    CerrarConsulta(q);
    return true;
}

}  // namespace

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
        std::vector<FilaFichero> ficheros;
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
            if (hecho) hecho = LeerFicheros(LiteQuery1, id, ficheros);
            for (size_t i = 0; hecho && i < ficheros.size(); ++i) {
                hecho = AnotarASubir(LiteQuery1, "FICHEROS", ficheros[i].id, "ELIMINAR", IdCuentaActual) != "-1";
                LimpiarSQL(LiteQuery1);
                LiteQuery1->SQL.Add("DELETE FROM FICHEROS WHERE _id=:id");
                LiteQuery1->ParamByName("id").SetString(ficheros[i].id);
                if (hecho) hecho = EjecutarSQL(LiteQuery1, "", true) != FalloSQL;
            }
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

        for (const FilaFichero& f : ficheros) {
            const std::string ruta = RutaFicheroFila(DirAdjuntos, f.id, f.extension);
            if (ruta.empty()) {
                GuardarError("78", "File name of row " + f.id + " not safe; its file left alone: " + f.extension,
                             LiteQueryErrores, VersionTexto());
                continue;
            }
            if (FileExists(ruta)) DeleteFile(ruta);
        }
        ButtonMenuOpIngrGastAtras->Click();
    } catch (const std::exception& e) {
        GuardarError("78", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}
