// Opening the database file: the creation test, the schema of a new file and
// the migrations that bring an older one up to the program's version.
#include <algorithm>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/os/Files.h"

using platform::TLiteQuery;
using platform::TLiteScript;

namespace {

void EjecutarGuion(TLiteScript* script, const std::vector<std::string>& sentencias) {
    script->SQL.Clear();
    for (const auto& s : sentencias) script->SQL.Add(s);
    script->Execute();
}

void CrearTablas(TLiteScript* script, const std::vector<std::string>& tablas) {
    std::vector<std::string> sentencias;
    for (const auto& t : tablas) sentencias.push_back(SentenciaCrearTabla(t));
    EjecutarGuion(script, sentencias);
}

// Each index on its own: one that cannot be made (a damaged table, a full
// disk) costs only speed, so it is logged and the opening goes on. On a file
// that has them, each statement is a lookup in the schema and writes nothing.
void CrearIndices(TLiteScript* script, TLiteQuery* errores, const std::string& version) {
    for (const auto& indice : Indices()) {
        try {
            EjecutarGuion(script, {indice.sentencia});
        } catch (const std::exception& e) {
            GuardarError("4", indice.nombre + ": " + e.what(), errores, version);
        }
    }
}

// The names of the tables the file holds.
std::vector<std::string> TablasDelFichero(TLiteQuery* query) {
    std::vector<std::string> nombres;
    LimpiarSQL(query);
    query->SQL.Add("SELECT name FROM sqlite_master WHERE type='table'");
    if (AbrirConsulta(query, 666, true) != "") throw platform::EDatabaseError("the tables of the file cannot be read");
    for (; !query->Eof(); query->Next()) nombres.push_back(query->Fields(0).AsString());
    CerrarConsulta(query);
    return nombres;
}

}  // namespace

std::string MainFormCore::RutaBaseDatos() const { return platform::PathJoin(DirAplicacion, "data/Tallyro.db"); }

bool MainFormCore::AbrirBaseDatos(TLiteScript* script, TLiteQuery* query) {
    BaseNoEscribible = false;
    try {
        const std::string fichero = RutaBaseDatos();
        const std::string motor = platform::PathJoin(DirAplicacion, "data/sqlite3");
        // The file holds password digests: its owner's alone. The engine
        // gives its log files the file's permissions when it makes them.
        platform::RestrictToOwner(fichero);
        query->Connection->SetDatabase(fichero);
        query->Connection->ClientLibrary = motor;
        query->Connection->Connect();
        for (const char* sufijo : {"-wal", "-shm", "-journal"}) platform::RestrictToOwner(fichero + sufijo);
        // A file that opens read-only would take every save into the error
        // log while the window carried on: that is a failed opening.
        if (!query->Connection->CanWrite()) {
            BaseNoEscribible = true;
            throw platform::EDatabaseError("the database file " + fichero + " cannot be written");
        }
        LiteQueryErrores->Connection->SetDatabase(fichero);
        LiteQueryErrores->Connection->ClientLibrary = motor;
        LiteQueryErrores->Connection->Connect();

        RegistroOpcion version{};
        version[0] = "VERSION_PROGRAMA";
        version[2] = std::to_string(IdVersion);

        // The creation test: a file without options is a new database.
        LimpiarSQL(query);
        query->SQL.Add("SELECT * FROM OPCIONS");
        AbrirConsulta(query, 666, true);
        const bool nueva = query->Eof();
        CerrarConsulta(query);
        if (nueva) {
            // A new file gets every table and its version row at once, so a
            // crash never leaves it half made.
            platform::TTransaction creacion(query->Connection);
            std::vector<std::string> sentencias;
            for (const auto& t : TablasBase()) sentencias.push_back(t.sentencia);
            EjecutarGuion(script, sentencias);
            GuardarOpcion(query, version, true);
            if (!creacion.Commit()) throw platform::EDatabaseError("the new database's tables could not be made");
        }

        // Tables the program uses that no creation script of older versions made.
        std::vector<std::string> adicionales;
        for (const auto& t : TablasAdicionales()) adicionales.push_back(t.sentencia);
        EjecutarGuion(script, adicionales);

        // v comes from the first version row; the row is rewritten at the end
        // unless it is the only one and already holds this version.
        int v = 0;
        int filasVersion = 0;
        bool versionVigente = false;
        LimpiarSQL(query);
        query->SQL.Add("SELECT op_dato1_real FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'");
        if (AbrirConsulta(query, 666, true).empty()) {
            for (; !query->Eof(); query->Next(), ++filasVersion) {
                if (filasVersion > 0) continue;
                try {
                    versionVigente = query->Fields(0).AsFloat() == IdVersion;
                    v = query->Fields(0).AsInteger();
                } catch (const std::exception&) {
                    v = 0;
                }
            }
        }
        CerrarConsulta(query);

        if (v < 20)
            CrearTablas(script, {"LISTA_COMPRAS", "LISTA_VALORES", "CAMPOS_AUXILIARES", "OBJETIVOS",
                                 "REL_OBJ_FILTR_CAT", "REL_OBJ_FILTR_CUE"});
        if (v > 0 && v < 22) {
            try {
                EjecutarGuion(script, {"ALTER TABLE CATEGORIES ADD COLUMN cat_nivell_grup INTEGER DEFAULT 0;"});
            } catch (const std::exception&) {
                // The column is already there.
            }
            LimpiarSQL(query);
            query->SQL.Add("UPDATE CATEGORIES SET cat_nivell_grup=0 WHERE cat_tipo=1");
            EjecutarSQL(query, "", true);
        }
        if (v > 0 && v < 34) {
            bool anadida = true;
            try {
                EjecutarGuion(script, {"ALTER TABLE COMPTES ADD COLUMN compt_sec_saldo_fin INTEGER DEFAULT 1;"});
            } catch (const std::exception&) {
                anadida = false;
            }
            if (anadida) {
                LimpiarSQL(query);
                query->SQL.Add("UPDATE COMPTES SET compt_sec_saldo_fin=1");
                EjecutarSQL(query, "", true);
            }
        }
        if (v > 0 && v <= 50) CrearTablas(script, {"OBJETIVOS", "REL_OBJ_FILTR_CAT", "REL_OBJ_FILTR_CUE"});
        if (v > 0 && v < 56) {
            try {
                EjecutarGuion(script, {"ALTER TABLE CATEGORIES ADD COLUMN cat_tipo_datos INTEGER DEFAULT 0;"});
            } catch (const std::exception& e) {
                GuardarError("4", e.what(), LiteQueryErrores, VersionTexto());
            }
        }
        if (v > 0 && v < 59) {
            try {
                EjecutarGuion(script, {"ALTER TABLE MOVIMENTS ADD COLUMN mov_gasofa_volum DOUBLE DEFAULT 0;",
                                       "ALTER TABLE MOVIMENTS ADD COLUMN mov_gasofa_mileage DOUBLE DEFAULT 0;",
                                       "ALTER TABLE MOVIMENTS ADD COLUMN mov_gasofa_coste_litro DOUBLE DEFAULT 0;"});
            } catch (const std::exception& e) {
                GuardarError("4", e.what(), LiteQueryErrores, VersionTexto());
            }
        }

        // Tables still missing from a file in use (the migrations made those
        // an older version lacked) are made again, and said so: without them
        // a page would show an empty list and log nothing.
        std::vector<std::string> faltan;
        const std::vector<std::string> presentes = TablasDelFichero(query);
        for (const auto& t : TablasBase()) {
            if (std::find(presentes.begin(), presentes.end(), t.nombre) != presentes.end()) continue;
            faltan.push_back(t.sentencia);
            GuardarError("4", "table " + t.nombre + " was missing and is made again", LiteQueryErrores, VersionTexto());
        }
        if (!faltan.empty()) EjecutarGuion(script, faltan);

        CrearIndices(script, LiteQueryErrores, VersionTexto());

        // Rewriting the row is a delete and an insert, each synced to disk.
        if (filasVersion != 1 || !versionVigente) GuardarOpcion(LiteQuery1, version, true);
        return true;
    } catch (const std::exception& e) {
        GuardarError("3", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}
