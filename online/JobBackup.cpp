// The automatic backup job: a copy of the database when something changed
// since the last one, recorded as a file row, six kept; and the copy of the
// attachments beside a backup made outside the default folder.
#include <set>
#include <vector>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "maintenance/BackupFiles.h"
#include "online/Thread_general.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"

namespace {

struct FilaBackup {
    std::string nombre, extension, id;
};

}  // namespace

void Thread_general::HacerBackup() {
    TLiteQuery* q = LiteQueryThread;
    // Leftovers of a crash go before anything is copied.
    MainForm->BarrerAdjuntosHuerfanos(q);
    try {
        LimpiarSQL(q);
        q->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        q->Open();
        const bool pendiente = !q->Eof() && q->Fields(0).AsString() == "POR_HACER";
        CerrarConsulta(q);
        if (!pendiente) return;

        const std::string nombre = NombreBackup(platform::Now());
        const std::string carpeta = LeerCarpetaBackups(q, MainForm->DirAplicacion);
        CrearCarpetaBackups(carpeta);
        const std::string destino = platform::PathJoin(carpeta, nombre + "." + ExtensionBackup);

        // From this job's own connection, so what its log holds is copied too.
        // A copy that failed leaves the backup due and records nothing.
        const std::string fallo = platform::CopyDatabase(*LiteConnectionThread, destino);
        if (!fallo.empty()) {
            GuardarError("SERV_30", "the backup " + destino + " could not be written: " + fallo, q,
                         MainForm->VersionTexto());
            return;
        }

        if (carpeta != CarpetaBackupsPorDefecto(MainForm->DirAplicacion)) CopiarAdjuntosBackup(carpeta);

        // The mark, the last backup's moment and the file row go together;
        // without them the file is no backup of record and goes.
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
            fila[2] = InfoFichero(destino, "TAMANO");
            fila[3] = "0";
            fila[4] = "-1";
            fila[6] = ExtensionFichero(destino);
            const bool escrito = !MainForm->GuardarOpcion(q, marca, true).empty() &&
                                 !MainForm->GuardarOpcion(q, ultimo, true).empty() &&
                                 !MainForm->GuardarFichero(q, "", "", fila).empty();
            if (!escrito || !registro.Commit()) {
                registro.Rollback();
                platform::DeleteFile(destino);
                GuardarError("SERV_30", "the backup " + destino + " could not be recorded", q,
                             MainForm->VersionTexto());
                return;
            }
        }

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
        std::string ids;
        int borrables = 0;
        for (size_t i = BackupsGuardados; i < filas.size(); ++i) {
            const std::string ruta = RutaFicheroFila(carpeta, filas[i].nombre, filas[i].extension);
            if (ruta.empty())
                GuardarError("SERV_30", "a backup row names no safe file: " + filas[i].id, q, MainForm->VersionTexto());
            else if (!guardados.count(ruta) && platform::FileExists(ruta))
                platform::DeleteFile(ruta);
            if (borrables < BorradosBackupPorPasada) {
                ids += (ids.empty() ? "" : ",") + TextoSQL(filas[i].id);
                ++borrables;
            }
        }
        LimpiarSQL(q);
        q->SQL.Add("DELETE FROM FICHEROS WHERE _id IN (" + ids + ")");
        EjecutarSQL(q, "", true);
    } catch (const std::exception& e) {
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
