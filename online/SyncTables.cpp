// Steps 2 and 3 of one account's synchronisation and their one result: the
// download, then the local changes queued and sent. One synchronisation
// drains the queue: while a pass filled a table's limit and every run was
// accepted, the next pass follows.
#include <stdexcept>
#include <string>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "online/SyncPending.h"
#include "online/SyncProgress.h"
#include "online/SyncedTables.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/db/Transaction.h"

namespace {

// The account's rows waiting to be sent, for the progress of step 3.
int FilasCambiadas(platform::TLiteQuery* q, const std::string& cuenta) {
    const std::string c = TextoSQL(cuenta);
    std::string sql = "SELECT (SELECT COUNT(*) FROM COMPTES WHERE _id=" + c + " AND sync_mod=0)";
    for (std::string_view tabla : kTablasSincronizadas) {
        if (tabla == "COMPTES") continue;
        sql += "+(SELECT COUNT(*) FROM " + std::string(tabla) + " WHERE id_cuenta=" + c + " AND sync_mod=0" +
               (tabla == "FICHEROS" ? " AND file_tipo!=42" : "") + ")";
    }
    return ContarFilas(q, sql);
}

}  // namespace

std::string Thread_general::SincronizarTablas(const std::string& usuario, const std::string& clave,
                                              const std::string& modo, const std::string& cuenta) {
    try {
        const std::string descarga = PasoDescarga(usuario, clave, modo, cuenta);
        return PasoSubida(usuario, clave, cuenta, descarga);
    } catch (const std::exception& e) {
        GuardarError("SERV_32", web::TextoParaRegistro(e), LiteQueryThread, MainForm->VersionTexto());
        return "ERROR_32";
    }
}

std::string Thread_general::PasoSubida(const std::string& usuario, const std::string& clave, const std::string& cuenta,
                                       std::string resultado) {
    platform::TLiteQuery* q = LiteQueryThread;
    MostrarEstadoSync(TextoPasoSync(3, usuario), 60);
    SubidaEnviadas = 0;
    SubidaTotal = 0;
    if (!HayAlgoQueSubir(q, cuenta)) return resultado;
    SubidaTotal = std::max(0, FilasCambiadas(q, cuenta));
    bool encolado = false;
    for (;;) {
        int suma = 0;
        bool lleno = false;
        {
            // One pass's entries are stored together: a failure leaves none.
            platform::TTransaction pase(q->Connection);
            for (std::string_view t : kTablasSincronizadas) {
                const int n = EncolarPendientes(std::string(t), cuenta, false);
                suma += n;
                if (n >= LimiteEncolado(t)) lleno = true;
            }
            if (!pase.Commit() && suma > 0) {
                GuardarError("SERV_33", "the upload queue's pass was not stored", q, MainForm->VersionTexto());
                return encolado ? "INCOMPLETA" : "ERROR";
            }
        }
        if (suma == 0) break;
        encolado = true;
        const int antes = SubidaEnviadas;
        const std::string subida = SubirCambios(q, usuario, clave, MainForm->IdDispositivo, cuenta);
        if (resultado == "COMPLETA") resultado = subida;
        // Another pass only when this one was full, all of it went, and it moved on.
        if (!lleno || subida != "COMPLETA" || SubidaEnviadas == antes) break;
    }
    if (encolado) {
        SeleccionarASubir(q, "", "", "INSERTAR", true, cuenta, true);
        if (q->Active() && !q->Eof()) resultado = "INCOMPLETA";
        CerrarConsulta(q);
    }
    return resultado;
}
