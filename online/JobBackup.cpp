// The automatic backup job: a copy of the database when something changed
// since the last one, recorded as a file row, six kept; and the copy of the
// attachments beside a backup made outside the default folder.
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/Unitgeneral.h"
#include "maintenance/BackupFiles.h"
#include "online/Thread_general.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"

namespace {

namespace fs = std::filesystem;

struct FilaBackup {
    std::string nombre, extension, id;
};

// A copy is written as "<name>.bck.part" and gets its final name only once
// its row is in; a file retention removes is first renamed "<name>.bck.del"
// and goes once its row is out. A run that was killed leaves only these
// names, which the next run settles by the rows; a file of any other name
// (a manual backup, a user's own file) is never touched.
const std::string kParte = ".part";
const std::string kBaja = ".del";

// A file this job leaves while it works: a backup's name (NombreBackup's
// shape) and, for `resto`, what follows it: ".bck.part" (a copy not yet
// recorded), ".bck.del" (a removal under way) or the engine's files of a copy
// being written (".bck.part.part", "-journal" ...). False for any other name.
bool EsRestoBackup(const std::string& fichero, std::string& nombre, std::string& resto) {
    static const std::regex forma(
        "(Tallyro_Backup_y[0-9]+-m[0-9]+-d[0-9]+-h[0-9]+-m[0-9]+)(\\.bck(\\.part)+(-journal|-wal|-shm)?|\\.bck\\.del)");
    std::smatch m;
    if (!std::regex_match(fichero, m, forma)) return false;
    nombre = m[1].str();
    resto = m[2].str();
    return true;
}

// The names the backup rows give their files.
std::set<std::string> NombresConFila(TLiteQuery* q) {
    LimpiarSQL(q);
    q->SQL.Add("SELECT file_nombre FROM FICHEROS WHERE file_id_item='-1' AND file_tipo=" + TipoFicheroBackup +
               " AND file_extension=" + TextoSQL(ExtensionBackup));
    if (AbrirConsulta(q) == FalloSQL) throw std::runtime_error("the backup rows could not be read");
    std::set<std::string> nombres;
    for (; !q->Eof(); q->Next()) nombres.insert(q->Fields(0).AsString());
    CerrarConsulta(q);
    return nombres;
}

bool Renombrar(const std::string& desde, const std::string& hacia) {
    std::error_code ec;
    fs::rename(desde, hacia, ec);
    return !ec;
}

// Settles what a run that ended early left in the folder: a recorded copy
// still under its temporary name takes its final one, a removal whose row
// is still there is undone, and every other temporary file goes.
void BarrerRestosBackup(TLiteQuery* q, const std::string& carpeta) {
    if (!platform::DirectoryExists(carpeta)) return;
    std::vector<std::string> ficheros;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->is_regular_file(ec)) ficheros.push_back(it->path().filename().string());
    if (ec) return;
    std::vector<std::pair<std::string, std::string>> restos;
    for (const std::string& f : ficheros) {
        std::string nombre, resto;
        if (EsRestoBackup(f, nombre, resto)) restos.emplace_back(nombre, resto);
    }
    if (restos.empty()) return;
    // Without the rows nothing can be told apart: everything stays.
    std::set<std::string> conFila;
    try {
        conFila = NombresConFila(q);
    } catch (const std::exception&) {
        return;
    }
    for (const auto& [nombre, resto] : restos) {
        const std::string base = platform::PathJoin(carpeta, nombre + ".bck");
        const std::string ruta = platform::PathJoin(carpeta, nombre + resto);
        const bool recordada = conFila.count(nombre) > 0;
        if (ruta == base + kParte && recordada && platform::CheckDatabaseFile(ruta, TablasBaseDatosPrograma()).empty() &&
            Renombrar(ruta, base))
            continue;
        if (ruta == base + kBaja && recordada && !platform::FileExists(base) && Renombrar(ruta, base)) continue;
        platform::DeleteFile(ruta);
    }
}

}  // namespace

void Thread_general::HacerBackup() {
    TLiteQuery* q = LiteQueryThread;
    // Leftovers of a crash go before anything is copied.
    MainForm->BarrerAdjuntosHuerfanos(q);
    std::string parte;
    bool registrada = false;
    try {
        const std::string carpeta = LeerCarpetaBackups(q, MainForm->DirAplicacion);
        BarrerRestosBackup(q, carpeta);

        LimpiarSQL(q);
        q->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        q->Open();
        const bool pendiente = !q->Eof() && q->Fields(0).AsString() == "POR_HACER";
        CerrarConsulta(q);
        if (!pendiente) return;

        const std::string nombre = NombreBackup(platform::Now());
        CrearCarpetaBackups(carpeta);
        const std::string destino = platform::PathJoin(carpeta, nombre + "." + ExtensionBackup);

        // From this job's own connection, so what its log holds is copied too.
        // A copy that failed leaves the backup due and records nothing.
        const std::string fallo = platform::CopyDatabase(*LiteConnectionThread, destino + kParte);
        if (!fallo.empty()) {
            GuardarError("SERV_30", "the backup " + destino + " could not be written: " + fallo, q,
                         MainForm->VersionTexto());
            return;
        }
        parte = destino + kParte;

        if (carpeta != CarpetaBackupsPorDefecto(MainForm->DirAplicacion)) CopiarAdjuntosBackup(carpeta);

        // The mark, the last backup's moment and the file row go together;
        // without them the copy is no backup of record and goes.
        {
            platform::TTransaction registro(q->Connection);
            const std::string ahora = FechaHoraUTC();
            RegistroOpcion marca{};
            marca[0] = "ULT_INSERCION";
            marca[1] = "HECHO";
            marca[5] = ahora;
            RegistroOpcion ultimo{};
            ultimo[0] = "ULT_BACKUP";
            ultimo[5] = ahora;
            RegistroFichero fila{};
            fila[0] = TipoFicheroBackup;
            fila[1] = nombre;
            fila[2] = InfoFichero(parte, "TAMANO");
            fila[3] = "0";
            fila[4] = "-1";
            fila[6] = ExtensionFichero(destino);
            const bool escrito = !MainForm->GuardarOpcion(q, marca, true).empty() &&
                                 !MainForm->GuardarOpcion(q, ultimo, true).empty() &&
                                 !MainForm->GuardarFichero(q, "", "", fila).empty();
            registrada = escrito && registro.Commit();
            if (!registrada) {
                registro.Rollback();
                platform::DeleteFile(parte);
                GuardarError("SERV_30", "the backup " + destino + " could not be recorded", q,
                             MainForm->VersionTexto());
                return;
            }
        }
        // Recorded: the copy takes its name (a copy of the same minute is
        // replaced). Should this fail, the next run names it.
        if (!Renombrar(parte, destino))
            GuardarError("SERV_30", "the backup " + destino + " could not be named", q, MainForm->VersionTexto());

        // Retention: the six newest rows stay (the new one among them); the
        // files of the older ones go from the current folder, their rows
        // at most 50 a run. Backup rows have no owner item, which the index
        // of FICHEROS serves.
        LimpiarSQL(q);
        q->SQL.Add("SELECT file_nombre,file_extension,_id FROM FICHEROS WHERE file_id_item='-1' AND file_tipo=" +
                   TipoFicheroBackup + " ORDER BY file_fecha_creacion DESC,rowid DESC");
        q->Open();
        std::vector<FilaBackup> filas;
        for (; !q->Eof(); q->Next())
            filas.push_back({q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsString()});
        CerrarConsulta(q);
        if (filas.size() <= static_cast<size_t>(BackupsGuardados)) return;

        // Two copies of one minute share a name: a file a kept row names stays.
        std::set<std::string> guardados;
        for (size_t i = 0; i < static_cast<size_t>(BackupsGuardados); ++i)
            guardados.insert(RutaFicheroFila(carpeta, filas[i].nombre, filas[i].extension));
        // Each file is set aside before its row goes and removed after, so a
        // run that ends between leaves the row with its file, or neither.
        std::string ids;
        std::vector<std::string> apartados, conFila;
        int borrables = 0;
        for (size_t i = BackupsGuardados; i < filas.size(); ++i) {
            const std::string ruta = RutaFicheroFila(carpeta, filas[i].nombre, filas[i].extension);
            const bool filaSeVa = borrables < BorradosBackupPorPasada;
            if (ruta.empty())
                GuardarError("SERV_30", "a backup row names no safe file: " + filas[i].id, q, MainForm->VersionTexto());
            else if (!guardados.count(ruta) && platform::FileExists(ruta) && Renombrar(ruta, ruta + kBaja))
                (filaSeVa ? apartados : conFila).push_back(ruta);
            if (filaSeVa) {
                ids += (ids.empty() ? "" : ",") + TextoSQL(filas[i].id);
                ++borrables;
            }
        }
        LimpiarSQL(q);
        q->SQL.Add("DELETE FROM FICHEROS WHERE _id IN (" + ids + ")");
        const bool filasFuera = EjecutarSQL(q, "", true) != FalloSQL;
        // The rows past the limit keep theirs until a later run; their files go now.
        for (const std::string& ruta : conFila) platform::DeleteFile(ruta + kBaja);
        for (const std::string& ruta : apartados)
            if (filasFuera || !Renombrar(ruta + kBaja, ruta)) platform::DeleteFile(ruta + kBaja);
    } catch (const std::exception& e) {
        // A copy whose row is not in is no backup: it never stays behind.
        if (!parte.empty() && !registrada) platform::DeleteFile(parte);
        GuardarError("SERV_30", e.what(), q, MainForm->VersionTexto());
    }
}

bool Thread_general::CopiarAdjuntosBackup(const std::string& carpeta) {
    TLiteQuery* q = LiteQueryThread;
    try {
        const std::string adjuntos = platform::PathJoin(carpeta, "Attach");
        if (!platform::DirectoryExists(adjuntos)) CrearCarpetaBackups(adjuntos);
        // Backup rows have no file among the attachments.
        LimpiarSQL(q);
        q->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE file_tipo<>" + TipoFicheroBackup);
        q->Open();
        std::vector<std::pair<std::string, std::string>> filas;
        for (; !q->Eof(); q->Next()) filas.emplace_back(q->Fields(0).AsString(), q->Fields(1).AsString());
        CerrarConsulta(q);
        for (const auto& [id, extension] : filas) {
            const std::string origen = RutaFicheroFila(MainForm->DirAdjuntos, id, extension);
            const std::string destino = RutaFicheroFila(adjuntos, id, extension);
            // A row whose name is not safe, or whose file is missing, is skipped.
            if (origen.empty() || destino.empty() || platform::FileExists(destino) || !platform::FileExists(origen))
                continue;
            MainForm->CopiarOMoverFichero("COPIAR", origen, destino);
        }
        return true;
    } catch (const std::exception& e) {
        GuardarError("SERV_31", e.what(), q, MainForm->VersionTexto());
        return false;
    }
}
