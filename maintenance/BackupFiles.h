// The backup file's name, the backup folder and what makes a file one of
// this program's databases: shared by the automatic backup job and the
// backups and restore pages.
#pragma once
#include <string>
#include <vector>

#include "platform/db/LiteQuery.h"
#include "platform/os/DateTime.h"

// The global option holding the folder of the automatic backups.
inline const std::string OpcionCarpetaBackups = "WIN-UBIC-COPY";
inline const std::string ExtensionBackup = "bck";
// The FICHEROS kind of an automatic backup's row.
inline const std::string TipoFicheroBackup = "42";
// Automatic backups kept, and rows of older ones deleted per run at most.
constexpr int BackupsGuardados = 6;
constexpr int BorradosBackupPorPasada = 50;

// "Tallyro_Backup_y2014-m7-d5-h9-m7" for 5 July 2014 at 09:07: the local
// date and time, numbers without leading zeros, no extension.
std::string NombreBackup(platform::TDateTime momento);
// The folder when no option names one: the application folder's Backups.
std::string CarpetaBackupsPorDefecto(const std::string& dirAplicacion);
// The folder of the option, else the default one. Runs on `query` and
// closes it; throws what the query throws.
std::string LeerCarpetaBackups(platform::TLiteQuery* query, const std::string& dirAplicacion);
// Creates the folder when missing, one level only (its parent must exist);
// true when it exists afterwards.
bool CrearCarpetaBackups(const std::string& carpeta);
// The tables every database of this program has held from the first
// version on; a file without them is not one.
const std::vector<std::string>& TablasBaseDatosPrograma();
