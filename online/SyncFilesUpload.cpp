// The attachment files waiting to be sent, smallest first, and their upload
// state: 0 waiting, 2 being sent, 1 sent (or refused for good), 4 never.
#include <charconv>
#include <vector>

#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"

namespace {

// Rows left at 2 by a pass that did not end go back to waiting after this.
constexpr double kSegundosReinicio = 240;

// Rows are copied as text before the query is closed, since marking and sending them runs further
// statements on the same query.
struct Pendiente {
    std::string id, tipo, nombre, item, creacion, cuenta, extension;
};

// The id is bound but estado is joined into the SQL text, so pass only fixed digits. Setting
// sync_mod to 0 makes the new state a local change still to be sent, which a downloaded row does
// not overwrite.
void MarcarEstado(TLiteQuery* q, const std::string& id, const char* estado) {
    LimpiarSQL(q);
    q->ParamByName("id").SetString(id);
    q->SQL.Add(std::string("UPDATE FICHEROS SET file_subido=") + estado + ",sync_mod=0 WHERE _id=:id");
    EjecutarSQL(q);
}

// The content type a file name suggests.
std::string TipoContenido(const std::string& nombre) {
    std::string ext = ExtensionFichero(nombre);
    // Only ASCII letters are lowered, enough for the extensions compared below: "JPG" and "jpg"
    // both give image/jpeg.
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "png") return "image/png";
    if (ext == "gif") return "image/gif";
    if (ext == "pdf") return "application/pdf";
    if (ext == "txt") return "text/plain";
    return "application/octet-stream";
}

// A movement's or coupon's file whose owner was never stored.
bool SinDueno(const Pendiente& p) {
    // from_chars leaves the value alone when it finds no number, so an empty or non-numeric kind
    // stays at -1 and matches neither 1 nor 20. With the comma turned into a point, "1,0" reads as
    // 1.
    double tipo = -1;
    const std::string t = ComaAPunto(p.tipo);
    std::from_chars(t.data(), t.data() + t.size(), tipo);
    return p.item == "-1" && (tipo == 1 || tipo == 20);
}

}  // namespace

// "antes" moves waiting rows (0) to being sent (2), limited to one kind when tipo is given. Any
// other fase moves every row at 2 back to 0 and ignores tipo. The result is true only when the
// statement ran without an error text.
bool Thread_general::MarcarFicherosSubiendo(TLiteQuery* query, const std::string& fase, const std::string& tipo) {
    try {
        LimpiarSQL(query);
        std::string sql;
        if (fase == "antes") {
            sql = "UPDATE FICHEROS SET file_subido=2,sync_mod=0 WHERE file_subido=0";
            if (!tipo.empty()) sql += " AND file_tipo=" + NumeroSQL(ComaAPunto(tipo));
        } else {
            sql = "UPDATE FICHEROS SET file_subido=0,sync_mod=0 WHERE file_subido=2";
        }
        query->SQL.Add(sql);
        return EjecutarSQL(query).empty();
    } catch (const std::exception& e) {
        GuardarError("SERV_26", e.what(), query, MainForm->VersionTexto());
        return false;
    }
}

// Reads the waiting rows, marks them as being sent, then sends them one at a time; SubirFichero
// writes the outcome of each. The return value is 1 whatever happened, so results must be read
// from file_subido and the error log. An empty cuenta takes the rows of all accounts.
int Thread_general::SubirFicherosPendientes(TLiteQuery* query, const std::string& modoTipos, const std::string& cuenta,
                                            const std::string& usuario, const std::string& clave) {
    LimpiarSQL(query);
    std::string sql =
        "SELECT _id,file_tipo,file_nombre,file_id_item,file_fecha_creacion,id_cuenta,file_extension FROM FICHEROS "
        "WHERE file_subido=0";
    if (!cuenta.empty()) {
        sql += " AND id_cuenta=:cuenta";
        query->ParamByName("cuenta").SetString(cuenta);
    }
    query->SQL.Add(sql + " ORDER BY file_tamano");
    std::vector<Pendiente> pendientes;
    // A query that fails to open leaves the list empty, and the call then follows the same path as
    // when nothing waits.
    if (AbrirConsulta(query).empty())
        for (; !query->Eof(); query->Next())
            pendientes.push_back({query->Fields(0).AsString(), query->Fields(1).AsString(), query->Fields(2).AsString(),
                                  query->Fields(3).AsString(), query->Fields(4).AsString(), query->Fields(5).AsString(),
                                  query->Fields(6).AsString()});
    CerrarConsulta(query);

    // Only the rows whose file is here can be sent: a row that came from
    // another device before its file did stays waiting as it came, not
    // marked as being sent (and sent on as such) by a device that cannot
    // send it.
    if (modoTipos == "1") {
        std::vector<Pendiente> aqui;
        for (const Pendiente& p : pendientes) {
            const std::string ruta = RutaFicheroFila(MainForm->DirAdjuntos, p.id, p.extension);
            // Ownerless rows are kept even without a file, because the sending loop below is what
            // moves them to state 4.
            if (SinDueno(p) || (!ruta.empty() && platform::FileExists(ruta))) aqui.push_back(p);
            else if (ruta.empty())
                GuardarError("188", "FICHERO NO SUBIDO:" + p.id.substr(0, 60) + " nombre no seguro", query,
                             MainForm->VersionTexto());
        }
        pendientes.swap(aqui);
        for (const Pendiente& p : pendientes) {
            LimpiarSQL(query);
            query->ParamByName("id").SetString(p.id);
            // The state is tested again so that a row which has left 0 since it was listed is not
            // pulled back to being sent.
            query->SQL.Add("UPDATE FICHEROS SET file_subido=2,sync_mod=0 WHERE _id=:id AND file_subido=0");
            EjecutarSQL(query);
        }
    } else {
        // Only kind 42 (backups) is marked in another mode.
        MarcarFicherosSubiendo(query, "antes", "42");
    }

    // Rows stuck at 2 are not in the list, which selects only 0. They are put back only when
    // nothing else waits and the last recorded pass is old enough, and a later call then picks
    // them up. With no recorded time nothing is reset.
    if (pendientes.empty()) {
        LimpiarSQL(query);
        query->SQL.Add("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_SUBIDA_FICHEROS'");
        if (AbrirConsulta(query).empty() && !query->Eof() && !query->Fields(0).IsNull()) {
            // Dates differ in days, hence the factor 86400: 0.002 days is 172.8 seconds and leaves
            // the rows alone, 0.003 is 259.2 and resets them. The half second taken off below lets
            // a pass of 239.5 seconds count as 240.
            const double segundos = (platform::Now() - query->Fields(0).AsDateTime()) * 86400.0;
            CerrarConsulta(query);
            if (segundos >= kSegundosReinicio - 0.5) MarcarFicherosSubiendo(query, "despues", "");
        }
        CerrarConsulta(query);
    } else {
        // Stored before the first file is sent, so the waiting time counts from the start of the
        // pass. It is written only when there are rows to send; otherwise each empty call would
        // renew it and the reset above would not come due.
        RegistroOpcion pasada{};
        pasada[0] = "ULT_SUBIDA_FICHEROS";
        pasada[5] = FechaSQL("IGUAL", platform::Now());
        MainForm->GuardarOpcion(query, pasada, true);
    }

    for (const Pendiente& p : pendientes) {
        if (SinDueno(p)) {
            // State 4 takes the row out of the file_subido=0 selection, so later passes no longer
            // list it.
            MarcarEstado(query, p.id, "4");
            continue;
        }
        const std::string ruta = RutaFicheroFila(MainForm->DirAdjuntos, p.id, p.extension);
        // In mode "1" such rows were already logged and removed above; this test covers the other
        // modes, where the list is not filtered.
        if (ruta.empty()) {
            GuardarError("188", "FICHERO NO SUBIDO:" + p.id.substr(0, 60) + " nombre no seguro", query,
                         MainForm->VersionTexto());
            continue;
        }
        // The file can disappear after the list was made. Its row then keeps the state it has, and
        // one at 2 waits for the timed reset.
        if (!platform::FileExists(ruta)) continue;
        MainForm->SubirFichero(IdHTTPThread, ruta, p.tipo, usuario, clave, p.id, p.creacion, p.cuenta, p.item, true,
                               query);
    }
    return 1;
}

// "CORRECTO" means that the request completed, not that the service accepted the file. Acceptance
// shows only in file_subido, which is written here from the answer when marcar is true. "NO
// EXISTE" returns before anything is sent or marked.
std::string MainFormOnline::SubirFichero(platform::TIdHTTP* cliente, const std::string& ruta, const std::string& tipo,
                                         const std::string& usuario, const std::string& clave,
                                         const std::string& idFichero, const std::string& creacion,
                                         const std::string& idCuenta, const std::string& idItem, bool marcar,
                                         TLiteQuery* query) {
    if (ruta.empty() || !platform::FileExists(ruta)) return "NO EXISTE";
    try {
        platform::ParteFormulario fichero;
        fichero.nombre = "uploadedfile";
        fichero.fichero = ruta;
        fichero.nombreFichero = NombreFichero(ruta);
        fichero.tipoContenido = TipoContenido(ruta);
        const std::vector<web::Campo> campos = {{"frase_clau", web::FraseAcceso(web::kSubirFichero)},
                                                {"version", "5"},
                                                {"usuario", usuario},
                                                {"password", clave},
                                                {"fecha_backup", creacion},
                                                {"tipo_fichero", tipo},
                                                {"id_cuenta_fichero", idCuenta},
                                                {"id_item", idItem},
                                                {"id_fichero", idFichero}};
        const std::string respuesta = web::PeticionFormularioFichero(*cliente, web::kSubirFichero, fichero, campos);
        if (marcar) {
            // A refused login also ends at 1, so the file is not sent again on each pass with the
            // same credentials. Any other answer returns the row to 0 and is logged, and the next
            // pass tries it again.
            if (respuesta == "COMPLETE" || respuesta == "Tallyro 3:ERROR LOGIN PASS INCORRECTO" ||
                respuesta == "Tallyro 3:ERROR LOGIN USER NO EXISTE") {
                MarcarEstado(query, idFichero, "1");
            } else {
                MarcarEstado(query, idFichero, "0");
                GuardarError("188", "FICHERO NO SUBIDO:" + idFichero, query, VersionTexto());
            }
        }
        return "CORRECTO";
    } catch (const std::exception& e) {
        GuardarError("187", web::TextoParaRegistro(e), query, VersionTexto());
        // Back to 0 at once, so the next pass can retry the file without waiting for the timed
        // reset of rows left at 2.
        MarcarEstado(query, idFichero, "0");
        return "ERROR";
    }
}
