// The attachment pass after every account of a synchronisation job: each
// online account's waiting files sent, then the files its rows name that
// are missing here fetched; a file the service no longer has drops its row.
#include <cmath>
#include <vector>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/NetHelpers.h"
#include "core/Unitgeneral.h"
#include "online/Formonline.h"
#include "online/SyncProgress.h"
#include "online/SyncFilesDownload.h"
#include "online/Thread_general.h"
#include "platform/net/TcpClient.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"

namespace {

// Accounts are copied out of the query before any work starts, because the loop over them runs
// other statements on that same query object and would lose its place in an open result.
struct CuentaOnline {
    std::string id, clave, usuario;
};

// Held as copies for the same reason: deleting a row during the pass reuses the query. A tamano of
// 0 means the row gives no usable size.
struct FicheroCuenta {
    std::string id, item, extension;
    double tamano = 0;
};

}  // namespace

// Failures are contained at three levels: one file, one account's upload, and the whole pass. An
// exception in an inner level is logged and the loop goes on with the next step, while one outside
// them ends the pass but still reaches the status reset at the end.
void Thread_general::SincronizarFicheros(TLiteQuery* query) {
    const std::string version = MainForm->VersionTexto();
    try {
        platform::TTcpClient prueba;
        if (HayInternet(&prueba)) {
            std::vector<CuentaOnline> cuentas;
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id,compt_pass_online,compt_user_online FROM COMPTES WHERE compt_tipo_compte=1");
            if (AbrirConsulta(query).empty())
                for (; !query->Eof(); query->Next())
                    cuentas.push_back(
                        {query->Fields(0).AsString(), query->Fields(1).AsString(), query->Fields(2).AsString()});
            CerrarConsulta(query);

            for (const CuentaOnline& c : cuentas) {
                const std::string texto = Traducir("GENERAL_Resubiendo_ficheros") + " " + c.usuario;
                MostrarEstadoSync(texto, 10);
                // The upload has its own handler, so an account whose sending fails still gets its
                // missing files fetched below.
                try {
                    SubirFicherosPendientes(query, "1", c.id, c.usuario, c.clave);
                } catch (const std::exception& e) {
                    GuardarError("SERV_28", e.what(), query, version);
                }

                std::vector<FicheroCuenta> ficheros;
                MainForm->ConsultarFicheros(query, c.id, "", "", "42", "");
                // Active() is tested first so that a query that did not open gives an empty list
                // instead of being read.
                for (; query->Active() && !query->Eof(); query->Next())
                    ficheros.push_back({query->FieldByName("_id").AsString(),
                                        query->FieldByName("file_id_item").AsString(),
                                        query->FieldByName("file_extension").AsString(),
                                        query->FieldByName("file_tamano").AsFloat()});
                CerrarConsulta(query);
                const std::string adjuntos = platform::PathJoin(platform::PathJoin(MainForm->DirAplicacion, "data"), "Attach");
                if (!platform::DirectoryExists(adjuntos)) platform::ForceDirectories(adjuntos);

                // Filled by a login made only when the account's first missing file turns up, then
                // reused for its other files. After a failed login it stays empty, so the next
                // missing file tries again.
                std::string claveUsuario;
                for (const FicheroCuenta& f : ficheros) {
                    try {
                        // An unsaved movement's files wait in the temporary folder.
                        if (f.item == "-1") continue;
                        const std::string ruta = RutaFicheroFila(MainForm->DirAdjuntos, f.id, f.extension);
                        if (ruta.empty()) {
                            GuardarError("SERV_29", "Nombre de fichero no seguro en la fila " + f.id.substr(0, 60),
                                         query, version);
                            continue;
                        }
                        // Presence alone decides: a file already under its final name is not
                        // compared with the row's size.
                        if (platform::FileExists(ruta)) continue;
                        if (claveUsuario.empty() && FormOnline) {
                            // The answer is either the user's key or one of the failure words, so
                            // an empty answer, "PASSWORD_INCORRECTO" and "ERROR" must all be ruled
                            // out before it becomes part of a path.
                            const std::string r = FormOnline->LoginOnline(IdHTTPThread, c.usuario, c.clave, false, "");
                            if (!r.empty() && r != "PASSWORD_INCORRECTO" && r != "ERROR") claveUsuario = r;
                        }
                        if (claveUsuario.empty()) continue;
                        // Each part is escaped by itself so that the slashes written here remain
                        // the only separators: an id "a/b" becomes "a%2Fb".
                        const std::string remoto = "Copies_users/" + SegmentoUrl(claveUsuario) +
                                                   "-Tallyro_copies/Adjuntos/" + SegmentoUrl(c.id) + "/" +
                                                   SegmentoUrl(f.id + "." + f.extension);
                        // The column is read as a floating number, so 2047.9999 becomes 2048. Zero
                        // or a negative size becomes 0, which makes DescargarFichero fall back to
                        // its general cap.
                        const long long tamano = f.tamano > 0 ? std::llround(f.tamano) : 0;
                        // Only "NO EXISTE" drops the row. "ERROR" leaves it in place, and as the
                        // file is still missing the next pass asks for it again.
                        if (MainForm->DescargarFichero(IdHTTPThread, remoto, ruta, tamano) == "NO EXISTE")
                            MainForm->EliminarFicheros(query, "", "", "", f.id);
                    } catch (const std::exception& e) {
                        GuardarError("SERV_29", e.what(), query, version);
                    }
                }
                MostrarEstadoSync(texto, 10);
            }
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        CerrarConsulta(query);
        GuardarError("SERV_24", e.what(), query, version);
    }
    // Reached after success, failure or no connection alike, so the panel and the bar do not keep
    // the last account's progress.
    if (MainForm->StatusBar) MainForm->StatusBar->SetPanelText(1, Traducir("GENERAL_Bienvenido"));
    if (FormEspera) FormEspera->ProgressBar2->SetPosition(0);
}
