// Step 1 of an account's synchronisation: the rows deleted on other devices
// deleted here and confirmed, then the deletions made here sent to the
// service and taken off the upload queue once it has them.
#include <map>
#include <stdexcept>
#include <utility>

#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/Json.h"
#include "core/Unitgeneral.h"
#include "online/JsonHeaders.h"
#include "online/SyncProgress.h"
#include "online/SyncDownloadRows.h"
#include "online/SyncFullExchange.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Files.h"

namespace {

// Runs the deletions of one account in both directions over the thread's single query and HTTP
// client. The incoming list is grouped by table, deleted in one transaction, and confirmed to the
// service only after the commit. The outgoing part then reads the queued deletions, posts them as
// one JSON document and clears them from the queue when the service accepts them. A failure in the
// incoming part is logged and does not stop the outgoing one. Because both parts share one query,
// each result set is read out and closed before the query is used again.
constexpr int kMaxEliminacionesEnviadas = 75;
// Bounds the parameters of one statement: 1201 ids go in three rounds of 500, 500 and 201, each
// with at most the account added.
constexpr size_t kIdsPorSentencia = 500;

// Tells an answer that may hold rows from an empty one, a bare status word or an "ERROR=" text;
// anything of six characters or fewer is refused too.
bool RespuestaUtil(const std::string& r) {
    return !r.empty() && r != "Tallyro" && r != "VACIO" && r.size() > 6 && r.compare(0, 6, "ERROR=") != 0;
}

// "IN (:i0,:i1,...)" for ids[desde, hasta), bound on the query.
std::string ListaIds(TLiteQuery* q, const std::vector<std::string>& ids, size_t desde, size_t hasta) {
    // The range must not be empty, or the SQL would read "IN ()"; the loop in `BorrarFilas`
    // ensures this by running only while `desde` is below the number of ids.
    std::string sql = " IN (";
    for (size_t i = desde; i < hasta; ++i) {
        // Names restart at i0 in each round: ids[500] and ids[501] with `desde` 500 become :i0 and
        // :i1.
        const std::string nombre = "i" + std::to_string(i - desde);
        sql += (i > desde ? ",:" : ":") + nombre;
        q->ParamByName(nombre).SetString(ids[i]);
    }
    return sql + ")";
}

// Deletes the rows of one table (and, but for COMPTES, of the account) in
// the caller's transaction. Answers the files of deleted FICHEROS rows, and
// adds to `conCambios` the rows that had changes here not yet sent.
std::vector<std::string> BorrarFilas(TLiteQuery* q, const std::string& tabla, const std::string& cuenta,
                                     const std::vector<std::string>& ids, int& conCambios) {
    // File paths are only collected here. The caller removes the files after the commit, since a
    // rollback would bring back rows whose files were already gone.
    std::vector<std::string> ficheros;
    // The table name is joined into the SQL as text, so it must be one that
    // `NombreTablaSincronizada` gave. A COMPTES row is the account itself, and the caller lets
    // through only the id equal to `cuenta`.
    const std::string condicionCuenta = tabla == "COMPTES" ? "" : " AND id_cuenta=:cuenta";
    for (size_t desde = 0; desde < ids.size(); desde += kIdsPorSentencia) {
        const size_t hasta = std::min(ids.size(), desde + kIdsPorSentencia);
        // The deletion wins over an edit made here; it is counted, not silent.
        LimpiarSQL(q);
        if (!condicionCuenta.empty()) q->ParamByName("cuenta").SetString(cuenta);
        q->SQL.Add("SELECT COUNT(*) FROM " + tabla + " WHERE _id" + ListaIds(q, ids, desde, hasta) + condicionCuenta +
                   " AND sync_mod=0");
        q->Open();
        if (!q->Eof()) conCambios += q->Fields(0).AsInteger();
        q->Close();
        if (tabla == "FICHEROS") {
            // The paths are built from the id and the extension, so they must be read before the
            // rows are deleted below.
            LimpiarSQL(q);
            q->ParamByName("cuenta").SetString(cuenta);
            q->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE _id" + ListaIds(q, ids, desde, hasta) +
                       condicionCuenta);
            q->Open();
            for (; !q->Eof(); q->Next()) {
                const std::string ruta =
                    RutaFicheroFila(MainForm->DirAdjuntos, q->Fields(0).AsString(), q->Fields(1).AsString());
                if (!ruta.empty()) ficheros.push_back(ruta);
            }
            q->Close();
        }
        if (tabla == "MOVIMENTS") {
            // A movement deleted elsewhere takes the attachments and photo it
            // owns here, some perhaps added here after the other device read
            // it: their deletions are sent on, so no device keeps a file row
            // whose movement is gone and whose file may never be sent.
            LimpiarSQL(q);
            q->ParamByName("cuenta").SetString(cuenta);
            q->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE file_id_item" + ListaIds(q, ids, desde, hasta) +
                       " AND id_cuenta=:cuenta");
            q->Open();
            // The ids are gathered first because queueing and deleting reuse this same query,
            // which cannot happen while its rows are still being walked.
            std::vector<std::string> adjuntos;
            for (; !q->Eof(); q->Next()) {
                adjuntos.push_back(q->Fields(0).AsString());
                const std::string ruta =
                    RutaFicheroFila(MainForm->DirAdjuntos, q->Fields(0).AsString(), q->Fields(1).AsString());
                if (!ruta.empty()) ficheros.push_back(ruta);
            }
            q->Close();
            for (const std::string& id : adjuntos) {
                // Throwing leaves the caller before its commit and its confirmation, so the
                // service can list the same deletions again.
                if (MainForm->AnotarASubir(q, "FICHEROS", id, "ELIMINAR", cuenta) == "-1")
                    throw std::runtime_error("the deletion of an attachment could not be queued");
                LimpiarSQL(q);
                q->ParamByName("id").SetString(id);
                q->SQL.Add("DELETE FROM FICHEROS WHERE _id=:id");
                q->ExecSQL();
            }
        }
        LimpiarSQL(q);
        if (!condicionCuenta.empty()) q->ParamByName("cuenta").SetString(cuenta);
        q->SQL.Add("DELETE FROM " + tabla + " WHERE _id" + ListaIds(q, ids, desde, hasta) + condicionCuenta);
        q->ExecSQL();
    }
    return ficheros;
}

}  // namespace

int Thread_general::SincronizarEliminaciones(const std::string& usuario, const std::string& clave,
                                             const std::string& cuenta) {
    TLiteQuery* q = LiteQueryThread;
    const std::string version = MainForm->VersionTexto();
    MostrarEstadoSync(TextoPasoSync(1, usuario), 10);
    // Marks the step reached, so that a logged error can say where it happened.
    int etapa = 0;

    // First part: what other devices deleted.
    try {
        const std::vector<web::Campo> campos = {{"frase_clau", web::FraseAcceso(web::kSelectTotal)},
                                                {"version", "4"},
                                                {"usuario_ry", usuario},
                                                {"password_ry", clave},
                                                {"taula", "ELIMINACIONES"},
                                                {"PROGRAMA", "WINDOWS"},
                                                {"id_cuenta", cuenta},
                                                {"Android_id", MainForm->IdDispositivo},
                                                {"Todos", IntercambioCompletoPendiente(q, cuenta) ? "SI" : "NO"}};
        etapa = 2;
        const std::string respuesta = web::PeticionFormulario(*IdHTTPThread, web::kSelectTotal, campos);
        if (RespuestaUtil(respuesta)) {
            etapa = 1;
            auto tabla = std::make_unique<TablaJson>();
            const int objetos = LeerJson("SIMPLE", respuesta, *tabla);
            if (objetos > 0) {
                etapa = 2;
                std::string confirmar;
                std::map<std::string, std::vector<std::string>> porTabla;
                std::map<std::string, int> rechazadas;
                for (int o = 0; o < objetos; ++o) {
                    try {
                        etapa = 3;
                        const std::string recibida = JsonValor(o, 0, "TAULA", *tabla);
                        const std::string id = JsonValor(o, 0, "_ID", *tabla);
                        const std::string deCuenta = JsonValor(o, 0, "ID_CUENTA", *tabla);
                        // A row without an id can be neither deleted nor confirmed, so it is
                        // passed over.
                        if (id.empty()) continue;
                        // Added before the table and account are checked, so a refused row is
                        // confirmed as well and does not come back each time. Ids 7 and 9 give
                        // "ELIMINACIONES;7#ELIMINACIONES;9".
                        confirmar += (confirmar.empty() ? "ELIMINACIONES;" : "#ELIMINACIONES;") + id;
                        const std::string t = NombreTablaSincronizada(recibida);
                        // Only the account being synchronised loses rows here.
                        const bool deLaCuenta = t == "COMPTES" ? id == cuenta : deCuenta == cuenta;
                        // Refused rows are only counted by table name, cut to 40 characters to
                        // keep the log entry short.
                        if (t.empty() || !deLaCuenta)
                            ++rechazadas[(t.empty() ? recibida : t).substr(0, 40)];
                        else
                            porTabla[t].push_back(id);
                        etapa = 4;
                    } catch (const std::exception& e) {
                        // One unreadable row is logged and the loop goes on with the next.
                        GuardarError("SERV_20", e.what(), q, version);
                    }
                }
                etapa = 5;
                // Every deletion in one transaction; the files of deleted
                // attachments go once it has committed.
                bool borrado = false;
                int conCambios = 0;
                {
                    // The inner block ends the transaction before anything is logged or sent to
                    // the service.
                    platform::TTransaction transaccion(q->Connection);
                    std::vector<std::string> ficheros;
                    // The map walks tables in alphabetical order, so FICHEROS comes before
                    // MOVIMENTS: an attachment listed for deletion itself is already gone when its
                    // movement is handled, and is not queued again.
                    for (const auto& [t, ids] : porTabla) {
                        auto f = BorrarFilas(q, t, cuenta, ids, conCambios);
                        ficheros.insert(ficheros.end(), f.begin(), f.end());
                    }
                    // The list is captured by copy, so the callback does not depend on the local
                    // vector still being alive.
                    platform::AfterCommitOn(*q->Connection, [ficheros] {
                        for (const std::string& ruta : ficheros)
                            if (platform::FileExists(ruta)) platform::DeleteFile(ruta);
                    });
                    borrado = transaccion.Commit();
                }
                // Counted only after a commit, since otherwise the local edits were not lost.
                if (borrado && conCambios > 0)
                    GuardarError("SYNC", "Filas con cambios locales sin subir borradas por el servicio=" +
                                             std::to_string(conCambios), q, version);
                if (!rechazadas.empty()) {
                    std::string texto = "Eliminaciones no aplicadas (tabla o cuenta ajena):";
                    for (const auto& [t, n] : rechazadas) texto += " " + t + "=" + std::to_string(n);
                    GuardarError("SYNC", texto.substr(0, 200), q, version);
                }
                // Unconfirmed, the service lists them again next time.
                if (borrado && !confirmar.empty()) ConfirmarValores(confirmar, usuario, clave, MainForm->IdDispositivo);
            }
        }
    } catch (const std::exception& e) {
        GuardarError("SERV_39 PRIMERA PARTE parte=" + std::to_string(etapa), web::TextoParaRegistro(e), q, version);
    }

    // Second part: the deletions made here.
    int resultado = 0;
    try {
        LimpiarSQL(q);
        q->ParamByName("cuenta").SetString(cuenta);
        // At most 75 go in one call; of 100 queued, 25 stay for a later one.
        q->SQL.Add("SELECT sub_id_subir,sub_taula FROM A_SUBIR WHERE sub_accion='ELIMINAR' AND id_cuenta=:cuenta "
                   "ORDER BY sub_taula,sub_accion LIMIT " +
                   std::to_string(kMaxEliminacionesEnviadas));
        if (AbrirConsulta(q) != "") return 0;
        platform::TStringList claves, valores;
        DatosCabecera cabecera;
        cabecera.idDispositivo = MainForm->IdDispositivo;
        cabecera.idCuenta = cuenta;
        cabecera.usuario = usuario;
        cabecera.password = clave;
        std::string ids;
        int n = 0;
        std::vector<std::pair<std::string, std::string>> entradas;
        // Read out in full so the query is closed before the request and free for clearing the
        // queue afterwards.
        for (; !q->Eof(); q->Next()) entradas.emplace_back(q->Fields(0).AsString(), q->Fields(1).AsString());
        CerrarConsulta(q);
        // The method answers 1 only when the service accepted a batch; 0 covers both an empty
        // queue and a failure.
        if (entradas.empty()) return 0;
        cabecera.frase = web::FraseAcceso(web::kEliminaciones);
        CabeceraJson(TipoCabecera::Eliminaciones, cabecera, claves, valores);
        // `claves` and `valores` are parallel lists, so each key needs its value added at the same
        // position. The first entry gives "1:ID_ELIMINAR" and "1:TAULA_AFECTADA", the second the
        // same names under 2.
        for (const auto& [id, t] : entradas) {
            ++n;
            claves.Add(std::to_string(n) + ":ID_ELIMINAR");
            valores.Add(id);
            claves.Add(std::to_string(n) + ":TAULA_AFECTADA");
            valores.Add(t);
            ids += (ids.empty() ? "" : ",") + id;
        }
        const std::string respuesta = web::PeticionJson(*IdHTTPThread, web::kEliminaciones, CrearJson(claves, valores));
        // Only this exact answer clears the queue. After any other, the entries stay and are sent
        // again by a later call.
        if (respuesta == "CORRECTO") {
            resultado = 1;
            MainForm->EliminarDeASubir(q, "", ids, "ELIMINAR", cuenta);
        }
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        GuardarError("SERV_19 parte=" + std::to_string(etapa) + " ", web::TextoParaRegistro(e), q, version);
    }
    return resultado;
}
