/*
 * Names backup files, finds and creates the folder they go in, and lists the tables that identify
 * a program database. A stored folder option wins over the default below the application folder.
 */
#include "maintenance/BackupFiles.h"

#include <sys/stat.h>

#include "core/QueryHelpers.h"
#include "platform/os/Files.h"

std::string NombreBackup(platform::TDateTime momento) {
    const platform::DateParts p = platform::DecodeDateTime(momento);
    // The first "-m" is the month and the second the minute; with no seconds, two calls within one
    // minute give the same name.
    return "Tallyro_Backup_y" + std::to_string(p.year) + "-m" + std::to_string(p.month) + "-d" +
           std::to_string(p.day) + "-h" + std::to_string(p.hour) + "-m" + std::to_string(p.minute);
}

std::string CarpetaBackupsPorDefecto(const std::string& dirAplicacion) {
    return platform::PathJoin(dirAplicacion, "Backups");
}

std::string LeerCarpetaBackups(platform::TLiteQuery* query, const std::string& dirAplicacion) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus=:tipo");
    query->ParamByName("tipo").SetString(OpcionCarpetaBackups);
    query->Open();
    // The default applies only when the option has no row; a row with empty text gives an empty
    // folder. The text is copied out before the query closes.
    const std::string carpeta =
        query->Eof() ? CarpetaBackupsPorDefecto(dirAplicacion) : query->Fields(0).AsString();
    CerrarConsulta(query);
    return carpeta;
}

bool CrearCarpetaBackups(const std::string& carpeta) {
    if (platform::DirectoryExists(carpeta)) return true;
    // Mode 0700 opens the folder to its owner only. An empty name gives false without a call to
    // mkdir.
    return !carpeta.empty() && ::mkdir(carpeta.c_str(), 0700) == 0;
}

const std::vector<std::string>& TablasBaseDatosPrograma() {
    static const std::vector<std::string> tablas = {"OPCIONS", "COMPTES", "CATEGORIES", "MOVIMENTS", "FORMA_DE_PAGO"};
    return tablas;
}
