// A backup put in place of the database: checked on a private copy first,
// asked about, marked there, the current data kept as a backup (the way
// back), the window's connections closed for the change, and the way back
// put in place again when anything fails.
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "core/QueryHelpers.h"
#include "core/Schema.h"
#include "core/Unitgeneral.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/MainFormBackups.h"
#include "online/SyncFullExchange.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/LiteQuery.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"

namespace {

constexpr const char* kPrivada = "Tallyro-restaurar.db";
// Ends the name of a way back; never the name of an automatic backup, so
// neither replaces the other.
constexpr const char* kMarcaVueltaAtras = "-replaced";

// When the file was last written, in local time.
platform::TDateTime FechaFichero(const std::string& ruta) {
    struct stat info {};
    if (::stat(ruta.c_str(), &info) != 0) return 0;
    std::tm t{};
    localtime_r(&info.st_mtime, &t);
    return platform::EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

// A name in `carpeta` that no file has yet.
std::string NombreVueltaAtras(const std::string& carpeta) {
    const std::string base = NombreBackup(platform::Now()) + kMarcaVueltaAtras;
    std::string ruta = platform::PathJoin(carpeta, base + "." + ExtensionBackup);
    for (int n = 2; platform::FileExists(ruta) || platform::FileExists(ruta + ".part"); ++n)
        ruta = platform::PathJoin(carpeta, base + "-" + std::to_string(n) + "." + ExtensionBackup);
    return ruta;
}

}  // namespace

MainFormBackups::Restauracion MainFormBackups::RestaurarBackup(
    const std::string& fichero, const std::function<bool(const DatosBackup&)>& confirmar) {
    const std::string temp = platform::PathJoin(DirAplicacion, "Temp");
    const std::string privada = platform::PathJoin(temp, kPrivada);
    const std::string base = RutaBaseDatos();
    std::string motivo;
    const auto anotar = [&](const std::string& que) {
        GuardarError("202", que + ": " + motivo, LiteQueryErrores, VersionTexto());
    };
    VueltaAtras.clear();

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

    // The backup folder of this installation stays what it is: the way back
    // goes there and the restored data keeps listing it.
    std::string carpeta;
    bool carpetaElegida = false;
    LimpiarSQL(LiteQuery1);
    LiteQuery1->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus=:tipo");
    LiteQuery1->ParamByName("tipo").SetString(OpcionCarpetaBackups);
    LiteQuery1->Open();
    carpetaElegida = !LiteQuery1->Eof();
    carpeta = carpetaElegida ? LiteQuery1->Fields(0).AsString() : CarpetaBackupsPorDefecto(DirAplicacion);
    CerrarConsulta(LiteQuery1);

    // Asked on the checked copy; the marks are written into it, so they
    // reach the database with its pages or not at all.
    bool marcada = false;
    bool confirmada = false;
    {
        platform::TLiteConnection conexion;
        conexion.SetDatabase(privada);
        platform::TLiteQuery q;
        q.Connection = &conexion;
        try {
            conexion.Connect();
            DatosBackup datos;
            datos.fecha = FechaFichero(fichero);
            datos.movimientos = ContarFilas(&q, "SELECT COUNT(*) FROM MOVIMENTS");
            confirmada = !confirmar || confirmar(datos);
            if (confirmada) {
                platform::TTransaction marcas(&conexion);
                // The tables an older file lacks are made now, as its opening
                // would, so the full exchange finds every synchronised table.
                for (const auto* lista : {&TablasBase(), &TablasAdicionales()})
                    for (const auto& t : *lista) {
                        LimpiarSQL(&q);
                        q.SQL.Add(t.sentencia);
                        q.ExecSQL();
                    }
                RegistroOpcion hecho{};
                hecho[0] = "ULT_INSERCION";
                hecho[1] = "HECHO";
                hecho[5] = FechaHoraUTC();
                bool bien = !GuardarOpcion(&q, hecho, true).empty() && PrepararIntercambioCompleto(&q);
                if (bien && carpetaElegida) {
                    RegistroOpcion opcion{};
                    opcion[0] = OpcionCarpetaBackups;
                    opcion[1] = carpeta;
                    bien = !GuardarOpcion(&q, opcion, true).empty();
                } else if (bien) {
                    LimpiarSQL(&q);
                    q.SQL.Add("DELETE FROM OPCIONS WHERE op_tipus=:tipo");
                    q.ParamByName("tipo").SetString(OpcionCarpetaBackups);
                    q.ExecSQL();
                }
                marcada = bien && marcas.Commit();
            }
        } catch (const std::exception& e) {
            motivo = e.what();
        }
        CerrarConsulta(&q);
        conexion.Disconnect();
    }
    if (!confirmada) {
        platform::RemoveDatabaseFile(privada);
        if (motivo.empty()) return Restauracion::Cancelada;
        anotar("reading " + fichero);
        return Restauracion::NoValida;
    }
    if (!marcada) {
        platform::RemoveDatabaseFile(privada);
        if (motivo.empty()) motivo = "the marks could not be written";
        anotar("marking " + fichero);
        return Restauracion::Fallida;
    }

    // The way back: the current data as a backup the restore page lists.
    platform::ForceDirectories(carpeta);
    VueltaAtras = NombreVueltaAtras(carpeta);
    motivo = platform::CopyDatabase(*LiteConnection1, VueltaAtras);
    if (!motivo.empty()) {
        platform::RemoveDatabaseFile(privada);
        anotar("keeping the current data in " + VueltaAtras);
        VueltaAtras.clear();
        return Restauracion::SinVueltaAtras;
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
        // the way back makes sure of it.
        const std::string vuelta = platform::RestoreDatabase(VueltaAtras, base);
        if (!vuelta.empty()) motivo += "; putting the current data back: " + vuelta;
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
    return Restauracion::Hecha;
}

void MainFormBackups::TerminarRestauracionInterrumpida() {
    platform::RemoveDatabaseFile(platform::PathJoin(platform::PathJoin(DirAplicacion, "Temp"), kPrivada));
    // A way back cut short keeps its temporary name; a whole one stays.
    const std::string carpeta = LeerCarpetaBackups(LiteQuery1, DirAplicacion);
    const std::string fin = std::string(".") + ExtensionBackup + ".part";
    std::vector<std::string> cortadas;
    std::error_code error;
    for (std::filesystem::directory_iterator i(carpeta, error), e; !error && i != e; i.increment(error)) {
        const std::string nombre = i->path().filename().string();
        if (nombre.starts_with("Tallyro_Backup_") && nombre.find(kMarcaVueltaAtras) != std::string::npos &&
            nombre.ends_with(fin))
            cortadas.push_back(i->path().string());
    }
    for (const std::string& ruta : cortadas) platform::RemoveDatabaseFile(ruta);
}
