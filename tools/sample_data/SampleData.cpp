// Opening the target file the way the program does and filling it in one
// transaction, with row ids drawn from the seed.
#include "tools/sample_data/SampleData.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"
#include "core/Installation.h"
#include "core/Schema.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Guid.h"
#include "tools/sample_data/SampleRandom.h"
#include "tools/sample_data/SampleRows.h"

namespace fs = std::filesystem;

namespace {

// Puts back what the generation changes for its length: the application
// folder and the source of row ids.
class RestaurarEstado {
public:
    RestaurarEstado() : carpeta_(CarpetaAplicacion()) {}
    ~RestaurarEstado() {
        platform::SetGuidSource(nullptr);
        EstablecerCarpetaAplicacion(carpeta_);
    }
    RestaurarEstado(const RestaurarEstado&) = delete;
    RestaurarEstado& operator=(const RestaurarEstado&) = delete;

private:
    std::string carpeta_;
};

// The program opens data/Tallyro.db under its application folder; a file
// anywhere else is reached through a link in a temporary folder of that shape.
class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const fs::path& destino) {
        std::string patron = (fs::temp_directory_path() / "tallyro-sample-XXXXXX").string();
        std::vector<char> buf(patron.begin(), patron.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = buf.data();
        fs::create_directories(fs::path(dir_) / "data");
        fs::create_symlink(destino, fs::path(dir_) / "data" / "Tallyro.db");
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        fs::remove_all(dir_, ec);  // the link only, never its target
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
};

std::string UltimaLineaDelLog() {
    const std::string ruta = RutaLogErrores();
    if (!platform::FileExists(ruta)) return "";
    const auto lineas = platform::ReadLines(ruta);
    for (auto it = lineas.rbegin(); it != lineas.rend(); ++it)
        if (!it->empty()) return *it;
    return "";
}

void Ejecutar(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string mensaje = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(mensaje);
    }
}

// Opens the file through the program's own routine and fills it.
std::string AbrirYRellenar(const std::string& fichero, const OpcionesDatosEjemplo& opciones, platform::TDateTime hasta,
                           ResumenDatosEjemplo* resumen) {
    MainFormCore core;
    if (!core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1)) {
        const std::string detalle = UltimaLineaDelLog();
        return "cannot open " + fichero + " as a database of the program" +
               (detalle.empty() ? "" : " (" + detalle + ")");
    }
    sqlite3* db = core.LiteConnection1->Handle();
    // A larger page cache for this connection only; the file keeps its settings.
    Ejecutar(db, "PRAGMA cache_size=-16384");
    Ejecutar(db, "BEGIN");
    try {
        // Building the indexes once over all the rows takes about half the
        // time of keeping them up to date row by row.
        for (const auto& indice : Indices()) Ejecutar(db, ("DROP INDEX IF EXISTS " + indice.nombre).c_str());
        ResumenDatosEjemplo r;
        InsertarDatosEjemplo(db, opciones, hasta, r);
        for (const auto& indice : Indices()) Ejecutar(db, indice.sentencia.c_str());
        Ejecutar(db, "COMMIT");
        if (resumen) *resumen = r;
        return "";
    } catch (const std::exception& e) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        std::string mensaje = std::string("nothing was written: ") + e.what();
        if (mensaje.find("UNIQUE") != std::string::npos)
            mensaje += " (the file may already hold data made with this seed; try another --seed)";
        return mensaje;
    }
}

}  // namespace

std::string GenerarDatosEjemplo(const std::string& fichero, const OpcionesDatosEjemplo& opciones,
                                ResumenDatosEjemplo* resumen) {
    if (opciones.cuentas < 1) return "at least one account is needed";
    if (opciones.movimientos < 0) return "the number of movements cannot be negative";
    if (opciones.anos < 1 || opciones.anos > 100) return "the years must be between 1 and 100";
    if (fichero.empty()) return "no database file given";

    const platform::TDateTime hasta = platform::DateOf(opciones.hasta > 0 ? opciones.hasta : platform::Now());
    const fs::path ruta = fs::absolute(fichero);
    bool creado = false;
    std::string error;
    try {
        if (!fs::exists(ruta)) {
            fs::create_directories(ruta.parent_path());
            platform::WriteFileBytes(ruta.string(), "");
            creado = true;
        }
        // Row ids follow the seed too, on a stream of their own.
        Aleatorio ids(opciones.semilla ^ 0x1D5A3B7C9E2F4061ull);
        RestaurarEstado restaurar;
        std::unique_ptr<CarpetaTemporal> temporal;
        if (ruta.filename() == "Tallyro.db" && ruta.parent_path().filename() == "data") {
            EstablecerCarpetaAplicacion(ruta.parent_path().parent_path().string());
        } else {
            temporal = std::make_unique<CarpetaTemporal>(ruta);
            EstablecerCarpetaAplicacion(temporal->Dir());
        }
        platform::SetGuidSource([&ids] { return ids.TextoGuid(); });
        error = AbrirYRellenar(fichero, opciones, hasta, resumen);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty() && creado) {
        std::error_code ec;
        fs::remove(ruta, ec);
    }
    return error;
}
