/*
 * Prepares an online account on both sides, fills the local database with movements, and compares
 * the two sides afterwards. The comparison takes one snapshot of the service's rows, walks the
 * local rows of each synchronised table and matches their cells by column type, since the same
 * value is written differently on the wire. The last functions pick table names and values out of
 * an upload's text by plain searching, which relies on its objects being flat and its first one
 * being a header.
 */
#include "tests/online/SyncFixture.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/QueryHelpers.h"
#include "core/md5.h"
#include "online/SyncedTables.h"
#include "online/Thread_general.h"
#include "tests/support/PlainNumber.h"

// The service is given the plain password and the local row its MD5. The account is stored with
// sync_mod 1, so it does not itself count as a change waiting to be sent.
void PrepararCuentaOnline(Shell& shell, WebServicePeer& peer) {
    PeerControl(peer, "add_user", {{"user", QString::fromStdString(kUsuario)}, {"password", "clave"}});
    shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,compt_tipo_compte,compt_user_online,compt_pass_online,sync_mod) "
               "VALUES('" + kCuenta + "','Casa','EUR',1,'" + kUsuario + "','" + CalcularMD5("clave") + "',1)");
}

// Row 3 is M0003, "Item 3", 3.25, type 1, dated 2026-01-04. n must be at least 1, because the
// first row is produced before the limit is tested. Ids start at M0001 in each call.
void AnadirMovimientos(Shell& shell, int n, int syncMod) {
    shell.Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<" + std::to_string(n) +
               ") INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,"
               "mov_fecha_creacion,id_cuenta,sync_mod) SELECT printf('M%04d',i),'Item '||i,i+0.25,'C1',i%2,"
               "date('2026-01-01','+'||i||' days'),'2026-01-01 10:00:00','" + kCuenta + "'," +
               std::to_string(syncMod) + " FROM k");
}

// The result is keyed by row id. An account or table the service does not hold gives an empty
// object, not an error.
QJsonObject FilasServicio(WebServicePeer& peer, const std::string& tabla, const std::string& cuenta) {
    return PeerControl(peer, "state")
        .value("rows").toObject()
        .value(QString::fromStdString(cuenta)).toObject()
        .value(QString::fromStdString(tabla)).toObject();
}

// A stored value as the program reads it as text: a real number in its
// shortest form ("0", not "0.0").
std::string TextoComoPrograma(sqlite3_stmt* st, int c) {
    if (sqlite3_column_type(st, c) == SQLITE_FLOAT) {
        char buf[64];
        // Fifteen digits hide binary rounding, so 0.1 + 0.2 reads "0.3". to_chars writes no
        // terminator, hence the string is built up to the returned end.
        return std::string(
            buf, std::to_chars(buf, buf + sizeof buf, sqlite3_column_double(st, c), std::chars_format::general, 15).ptr);
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return t ? t : "";
}

namespace {

// A wire value read back as the download writes it, against the local text.
bool MismoValor(const std::string& tipo, const char* local, const std::string& wire) {
    const std::string l = local ? local : "";
    if (tipo == "INT") {
        const std::string w = ComaAPunto(wire);
        // An empty or NULL local number travels as "0".
        if (l.empty()) return w == "0";
        const double a = PlainNumber(l), b = PlainNumber(w);
        // The tolerance grows with the value: 0.002 at 2,000,000, and never below 1e-9.
        return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
    }
    if (tipo == "FECHA") {
        if (l.empty()) return wire == "1899-12-30 00:00:00";
        // A date without a time is sent as midnight: "2026-01-04" matches "2026-01-04 00:00:00".
        return (l.size() == 10 ? l + " 00:00:00" : l) == wire;
    }
    return l == wire;
}

}  // namespace

// Returns one line for each difference, and an empty text when both sides agree.
std::string DiferenciasConServicio(const std::string& dbPath, WebServicePeer& peer, const std::string& cuenta) {
    const QJsonObject todas = PeerControl(peer, "state").value("rows").toObject().value(QString::fromStdString(cuenta)).toObject();
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.c_str(), &db);
    std::string fallos;
    for (std::string_view t : kTablasSincronizadas) {
        const std::string tabla(t);
        const QJsonObject servicio = todas.value(QString::fromStdString(tabla)).toObject();
        // The account's own row is found by _id, the rows of other tables by id_cuenta. Files of
        // kind 42 are left out, as they are not expected on the service.
        std::string sql = "SELECT * FROM " + tabla + " WHERE " + (tabla == "COMPTES" ? "_id" : "id_cuenta") + "='" +
                          cuenta + "'" + (tabla == "FICHEROS" ? " AND file_tipo!=42" : "");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        int locales = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++locales;
            // Relies on _id being the first column of each table.
            const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const QJsonObject fila = servicio.value(QString::fromStdString(id)).toObject();
            if (fila.isEmpty()) {
                fallos += tabla + " " + id + " missing on the service\n";
                // One line is enough for an absent row; going on would report each of its columns
                // too.
                continue;
            }
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const std::string col = sqlite3_column_name(st, c);
                if (col == "sync_mod" || (tabla == "COMPTES" && col == "compt_pass_online")) continue;
                const std::string texto = TextoComoPrograma(st, c);
                const char* local = sqlite3_column_type(st, c) == SQLITE_NULL ? nullptr : texto.c_str();
                const std::string wire = fila.value(QString::fromStdString(col)).toString().toStdString();
                // An absent column also reads as empty text, so its presence is tested separately.
                if (!fila.contains(QString::fromStdString(col)) || !MismoValor(Thread_general::TipoColumna(col), local, wire))
                    fallos += tabla + " " + id + " " + col + ": local '" + (local ? local : "<null>") + "', service '" +
                              wire + "'\n";
            }
        }
        sqlite3_finalize(st);
        // The loop starts from local rows, so a row held only by the service shows up here, as a
        // difference in the counts.
        if (locales != servicio.size())
            fallos += tabla + ": " + std::to_string(locales) + " local rows, " + std::to_string(servicio.size()) +
                      " on the service\n";
    }
    sqlite3_close(db);
    return fallos;
}

namespace {

// The row objects of a flat body: the texts between "{" and "}" after the header.
std::vector<std::string> Objetos(const std::string& json) {
    std::vector<std::string> out;
    size_t p = 0;
    while ((p = json.find('{', p)) != std::string::npos) {
        const size_t q = json.find("}", p);
        out.push_back(json.substr(p + 1, q - p - 1));
        p = q;
    }
    // The first object is the header, not a row.
    if (!out.empty()) out.erase(out.begin());
    return out;
}

std::string Valor(const std::string& objeto, const std::string& key) {
    // The quotes around the key keep "_id" from matching inside a longer name that ends the same
    // way.
    const std::string k = "\"" + key + "\":\"";
    size_t p = objeto.find(k);
    if (p == std::string::npos) return "<none>";
    p += k.size();
    return objeto.substr(p, objeto.find('"', p) - p);
}

}  // namespace

std::vector<std::string> TablasDelEnvio(const std::string& json) {
    std::vector<std::string> out;
    for (const std::string& o : Objetos(json)) out.push_back(Valor(o, "TAULA"));
    return out;
}

std::string ValorDelEnvio(const std::string& json, int n, const std::string& key) {
    const auto objetos = Objetos(json);
    return n >= 1 && n <= static_cast<int>(objetos.size()) ? Valor(objetos[size_t(n - 1)], key) : "<no object>";
}
