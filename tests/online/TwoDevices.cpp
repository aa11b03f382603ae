// Two devices of one user: their folders, the window pointed at one of
// them, their synchronisation, and the digest of A, B and the service.
#include "tests/online/TwoDevices.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/md5.h"
#include "online/SyncedTables.h"
#include "online/Thread_general.h"
#include "tests/online/SyncFixture.h"

namespace {

const char* const kUsuarioDos = "ana@example.com";

void Conectar(Dispositivo& d) {
    d.conexion.SetDatabase(d.Db());
    d.conexion.Connect();
    d.consulta.Connection = &d.conexion;
}

// One value as both devices must agree on it once the wire has carried it:
// numbers as numbers, a day as its moment at midnight, the empty-date form
// and an empty text as nothing.
std::string Canonico(const std::string& tipo, const char* valor) {
    std::string v = valor ? valor : "";
    if (tipo == "INT") {
        if (v.empty()) return "0";
        double d = 0;
        if (std::from_chars(v.data(), v.data() + v.size(), d).ec != std::errc()) return "not a number: " + v;
        char buf[64];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 10).ptr);
    }
    if (tipo == "FECHA") {
        if (v == "1899-12-30 00:00:00") return "";
        if (v.size() == 10) v += " 00:00:00";
    }
    return v;
}

// The account's rows of a table on one database file: id -> canonical row.
std::map<std::string, std::string> Filas(const std::string& db, const std::string& tabla, const std::string& cuenta) {
    std::map<std::string, std::string> out;
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql = "SELECT * FROM " + tabla + " WHERE " + (tabla == "COMPTES" ? "_id" : "id_cuenta") + "='" +
                            cuenta + "'" + (tabla == "FICHEROS" ? " AND file_tipo!=42" : "");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string fila, id;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const std::string col = sqlite3_column_name(st, c);
            if (col == "_id") id = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            if (col == "sync_mod" || (tabla == "COMPTES" && col == "compt_pass_online")) continue;
            const std::string texto = TextoComoPrograma(st, c);
            fila += col + "=" + Canonico(Thread_general::TipoColumna(col),
                                         sqlite3_column_type(st, c) == SQLITE_NULL ? nullptr : texto.c_str()) + "|";
        }
        out[id] = fila;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

std::string Contenido(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return "<missing>";
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string PrimeraLinea(const std::string& texto) { return texto.substr(0, texto.find('\n')); }

}  // namespace

std::vector<std::string> Dispositivo::Columna(const std::string& sql) const { return QueryColumn(Db(), sql); }

std::string Dispositivo::Valor(const std::string& sql) const {
    const auto filas = Columna(sql);
    return filas.empty() ? "<none>" : filas.front();
}

DosDispositivos::DosDispositivos() {
    a.nombre = "A";
    a.dir = o.shell.app.Dir();
    a.id = "WINDOWS-1111AAAA";
    b.nombre = "B";
    b.dir = o.shell.app.Path("device-b");
    b.id = "WINDOWS-2222BBBB";
    for (const char* sub : {"data/Attach/temp", "data/Lang", "Logs", "Temp"})
        std::filesystem::create_directories(b.dir + "/" + sub);
    o.peer->CopyInstallationTo(b.dir);
    std::ofstream(b.Db()).flush();  // an empty database file, as a new folder has
    {
        // B's tables, made as a first opening makes them; the window stays
        // the language window.
        MainFormCore core;
        core.DirAplicacion = b.dir;
        EXPECT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    EstablecerVentanaIdioma(MainForm);
    ExecOnFile(b.Db(), "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','ingles')");
    // Each device's last change is an old one: without it the program takes
    // the current time, which the pinned clock can make equal to the service's.
    for (const std::string& db : {a.Db(), b.Db()})
        ExecOnFile(db, "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_fecha_hora) "
                       "VALUES('U1','ULT_INSERCION','HECHO','2026-01-01 00:00:00')");

    PeerControl(*o.peer, "add_user", {{"user", QString::fromUtf8(kUsuarioDos)}, {"password", "clave"}});
    const std::string md5 = CalcularMD5("clave");
    for (Dispositivo* d : {&a, &b}) {
        // A linked the accounts and has not sent them yet; B has them as sent.
        const std::string marca = d == &a ? "0" : "1";
        for (const std::string& cuenta : kCuentasDosDispositivos)
            ExecOnFile(d->Db(),
                       "INSERT INTO COMPTES(_id,nombre,moneda,compt_tipo_compte,compt_user_online,compt_pass_online,"
                       "compt_sec_select,sync_mod) VALUES('" + cuenta + "','Cuenta " + cuenta + "','EUR',1,'" +
                           kUsuarioDos + "','" + md5 + "',1," + marca + ")");
        Conectar(*d);
    }
    EXPECT_TRUE(Sincronizar(a));
    EXPECT_TRUE(Sincronizar(b));
    Usar(a);
}

DosDispositivos::~DosDispositivos() {
    if (MainForm) Usar(a);
    a.consulta.Close();
    b.consulta.Close();
    a.conexion.Disconnect();
    b.conexion.Disconnect();
}

void DosDispositivos::Usar(Dispositivo& d) {
    MainForm->DirAplicacion = d.dir;
    MainForm->DirAdjuntos = d.Adjuntos();
    MainForm->DirAdjuntosTemp = d.Adjuntos() + "/temp";
    MainForm->IdDispositivo = d.id;
}

bool DosDispositivos::Sincronizar(Dispositivo& d) {
    // Time passes between one device's synchronisation and the next: the
    // dates compared by the "only new" skip have one-second steps.
    Avanzar();
    Usar(d);
    return RunJob("SINCRONIZAR;TODOS;");
}

void DosDispositivos::Avanzar(int segundos) { o.shell.app.clock.AdvanceMs(segundos * 1000LL); }

std::vector<std::string> DosDispositivos::Errores(const Dispositivo& d, const std::string& tag) const {
    return d.Columna("SELECT substr(err_tipo,instr(err_tipo,':')+1)||'|'||err_descripcion FROM ERRORES WHERE substr(err_tipo,instr(err_tipo,':')+1) "
                     "LIKE '" + tag + "%' ORDER BY rowid");
}

std::string DosDispositivos::Diferencias() {
    for (const std::string& cuenta : kCuentasDosDispositivos) {
        for (const Dispositivo* d : {&a, &b}) {
            const std::string f = DiferenciasConServicio(d->Db(), *o.peer, cuenta);
            if (!f.empty()) return "device " + d->nombre + " against the service: " + PrimeraLinea(f);
        }
        for (std::string_view t : kTablasSincronizadas) {
            const std::string tabla(t);
            const auto fa = Filas(a.Db(), tabla, cuenta), fb = Filas(b.Db(), tabla, cuenta);
            auto ia = fa.begin();
            auto ib = fb.begin();
            for (; ia != fa.end() || ib != fb.end();) {
                if (ib == fb.end() || (ia != fa.end() && ia->first < ib->first))
                    return tabla + " " + ia->first + " only on A: " + ia->second;
                if (ia == fa.end() || ib->first < ia->first) return tabla + " " + ib->first + " only on B: " + ib->second;
                if (ia->second != ib->second)
                    return tabla + " " + ia->first + ":\n  A " + ia->second + "\n  B " + ib->second;
                ++ia;
                ++ib;
            }
        }
        // Attachments: the same bytes under each device's own name.
        for (const std::string& fila : a.Columna("SELECT _id||'|'||file_extension FROM FICHEROS WHERE id_cuenta='" +
                                                 cuenta + "' AND file_tipo!=42 AND file_id_item!='-1' ORDER BY _id")) {
            const std::string id = fila.substr(0, fila.find('|')), ext = fila.substr(fila.find('|') + 1);
            const std::string ca = Contenido(RutaFicheroFila(a.Adjuntos(), id, ext));
            const std::string cb = Contenido(RutaFicheroFila(b.Adjuntos(), id, ext));
            if (ca != cb || ca == "<missing>")
                return "attachment " + id + "." + ext + ": A " + std::to_string(ca.size()) + " bytes" +
                       (ca == "<missing>" ? " (missing)" : "") + ", B " + std::to_string(cb.size()) + " bytes" +
                       (cb == "<missing>" ? " (missing)" : "");
        }
    }
    return "";
}
