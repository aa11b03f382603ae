// A backup put in place of the database: checked on a private copy first,
// a safety copy kept, the window's connections closed for the change, and
// the safety copy put back when anything fails.
#include <filesystem>

#include "core/Unitgeneral.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/MainFormBackups.h"
#include "online/SyncFullExchange.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Transaction.h"
#include "platform/os/Files.h"

MainFormBackups::Restauracion MainFormBackups::RestaurarBackup(const std::string& fichero) {
    const std::string temp = platform::PathJoin(DirAplicacion, "Temp");
    const std::string privada = platform::PathJoin(temp, "Tallyro-restaurar.db");
    const std::string seguridad = platform::PathJoin(temp, "Tallyro.db");
    const std::string base = RutaBaseDatos();
    std::string motivo;
    const auto anotar = [&](const std::string& que) {
        GuardarError("202", que + ": " + motivo, LiteQueryErrores, VersionTexto());
    };

    if (!platform::FileExists(fichero)) return Restauracion::NoExiste;
    platform::ForceDirectories(temp);
    // The chosen file is read once, into a copy nobody else touches: what is
    // checked is what is restored.
    platform::RemoveDatabaseFile(privada);
    std::error_code error;
    std::filesystem::copy_file(fichero, privada, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        platform::RemoveDatabaseFile(privada);
        return platform::FileExists(fichero) ? Restauracion::NoValida : Restauracion::NoExiste;
    }
    platform::RestrictToOwner(privada);
    motivo = platform::CheckDatabaseFile(privada, TablasBaseDatosPrograma());
    if (!motivo.empty()) {
        platform::RemoveDatabaseFile(privada);
        anotar("refused " + fichero);
        return Restauracion::NoValida;
    }

    motivo = platform::CopyDatabase(*LiteConnection1, seguridad);
    if (!motivo.empty()) {
        platform::RemoveDatabaseFile(privada);
        anotar("no safety copy");
        return Restauracion::Fallida;
    }

    CerrarConsulta(LiteQuery1);
    LiteConnection1->Disconnect();
    LiteConnectionErrores->Disconnect();
    motivo = platform::RestoreDatabase(privada, base);
    if (motivo.empty()) motivo = platform::CheckDatabaseFile(base, TablasBaseDatosPrograma());
    platform::RemoveDatabaseFile(privada);
    const bool hecha = motivo.empty();
    if (!hecha) {
        // The change is one transaction, so the file should be as it was;
        // the safety copy makes sure of it.
        const std::string vuelta = platform::RestoreDatabase(seguridad, base);
        if (!vuelta.empty()) motivo += "; putting the safety copy back: " + vuelta;
    }
    try {
        LiteConnection1->Connect();
        LiteConnectionErrores->Connect();
    } catch (const std::exception& e) {
        motivo += std::string("; reopening: ") + e.what();
        return Restauracion::Fallida;
    }
    if (!hecha) {
        anotar("restoring " + fichero);
        return Restauracion::Fallida;
    }

    // The restored data is not due for a backup. The service may hold rows
    // the older file lacks, and the file's marks may claim rows were sent
    // that the service no longer has: each online account's next
    // synchronisation exchanges everything.
    {
        platform::TTransaction cuentas(LiteConnection1);
        RegistroOpcion marca{};
        marca[0] = "ULT_INSERCION";
        marca[1] = "HECHO";
        marca[5] = FechaHoraUTC();
        const bool hecho = !GuardarOpcion(LiteQuery1, marca, true).empty() && PrepararIntercambioCompleto(LiteQuery1);
        CerrarConsulta(LiteQuery1);
        if (!hecho || !cuentas.Commit()) {
            motivo = "the full exchange of the online accounts was not marked";
            anotar("after restoring " + fichero);
        }
    }
    platform::RemoveDatabaseFile(seguridad);
    return Restauracion::Hecha;
}
