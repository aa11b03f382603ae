/*
 * Supplies the sample databases the benchmarks run on, each made at its first request and kept for
 * the rest of the process. A generated sample comes from the cheapest source available: a file
 * named by the environment, then a file kept from an earlier run, then a new generation. Each
 * source ends in a private copy inside the base's own folder, because windows change the database
 * they open. Generar also publishes an unopened copy through the environment, so that processes
 * started later can skip the generation.
 */
#include "bench/accounts/SampleBases.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/core/BenchFolder.h"
#include "core/MainFormCore.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "tools/sample_data/SampleData.h"

namespace fs = std::filesystem;

namespace {

// datos is initialised from *carpeta, so carpeta must stay declared before it.
struct Base {
    std::unique_ptr<BenchFolder> carpeta = std::make_unique<BenchFolder>();
    BaseDeEjemplo datos{*carpeta, "", ""};
};

void Ejecutar(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string mensaje = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(mensaje);
    }
}

// The account with the most movements, and its name.
void BuscarCuentaMayor(Base& base) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(base.carpeta->DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open the sample database");
    }
    sqlite3_stmt* st = nullptr;
    // The LEFT JOIN keeps accounts without movements, and COUNT(m._id) gives them 0 because it
    // skips nulls. That is how the single account of the empty base is found.
    sqlite3_prepare_v2(db,
                       "SELECT c._id,c.nombre FROM COMPTES c LEFT JOIN MOVIMENTS m ON m.id_cuenta=c._id "
                       "GROUP BY c._id ORDER BY COUNT(m._id) DESC LIMIT 1",
                       -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW) {
        base.datos.cuentaMayor = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        base.datos.nombreCuentaMayor = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (base.datos.cuentaMayor.empty()) throw std::runtime_error("the sample database has no account");
}

// The environment variable that names a generated sample to the processes
// this one starts: "<file>\t<busiest account id>\t<its name>".
std::string VariableDeBase(int movimientos) { return "TALLYRO_BENCH_BASE_" + std::to_string(movimientos); }

// A copy of a sample another process made, when the environment names one.
std::unique_ptr<Base> CopiaHeredada(int movimientos) {
    const char* valor = std::getenv(VariableDeBase(movimientos).c_str());
    if (!valor) return nullptr;
    const std::string v = valor;
    // When the first tab is missing b becomes npos as well, so one check covers both. For
    // "s.db\tA1\tMain", a is 4 and b is 7, and the id is the 2 characters from position 5.
    const auto a = v.find('\t'), b = a == std::string::npos ? a : v.find('\t', a + 1);
    if (b == std::string::npos) throw std::runtime_error("malformed " + VariableDeBase(movimientos));
    auto base = std::make_unique<Base>();
    fs::copy_file(v.substr(0, a), base->carpeta->DatabasePath(), fs::copy_options::overwrite_existing);
    // Id and name come from the variable, which saves a search through all the movements.
    base->datos.cuentaMayor = v.substr(a + 1, b - a - 1);
    base->datos.nombreCuentaMayor = v.substr(b + 1);
    return base;
}

// `intacta`: a copy of the sample no window has opened (the base itself
// changes as benchmarks run on it).
void Heredar(const Base& base, int movimientos, const std::string& intacta) {
    // Only the path is handed on, so the file must still exist when a child process copies it.
    const std::string valor = intacta + "\t" + base.datos.cuentaMayor + "\t" + base.datos.nombreCuentaMayor;
    setenv(VariableDeBase(movimientos).c_str(), valor.c_str(), 1);
}

// TALLYRO_BENCH_SAMPLES names a folder where generated samples are kept
// between runs, one per size and day (the sample ends today).
std::string FicheroGuardado(int movimientos) {
    const char* carpeta = std::getenv("TALLYRO_BENCH_SAMPLES");
    // Unset and empty both mean that no samples are kept; callers test for the empty result.
    if (!carpeta || !*carpeta) return "";
    const std::string hoy = FechaSQL("SIN_HORA", platform::Today()).substr(0, 10);
    return (fs::path(carpeta) / ("sample-" + std::to_string(movimientos) + "-" + hoy + ".db")).string();
}

std::unique_ptr<Base> Generar(int movimientos) {
    if (auto heredada = CopiaHeredada(movimientos)) return heredada;
    auto base = std::make_unique<Base>();
    const std::string guardado = FicheroGuardado(movimientos);
    if (!guardado.empty() && fs::exists(guardado)) {
        fs::copy_file(guardado, base->carpeta->DatabasePath(), fs::copy_options::overwrite_existing);
        BuscarCuentaMayor(*base);
        // Names the kept file rather than this base's copy, which is about to be opened and
        // changed.
        Heredar(*base, movimientos, guardado);
        return base;
    }
    OpcionesDatosEjemplo opciones;
    // The accounts benchmark expects these 20 accounts, as 21 grid rows with the header.
    opciones.cuentas = 20;
    opciones.movimientos = movimientos;
    opciones.anos = 10;
    opciones.semilla = 1;
    opciones.hasta = 0;  // today: the accounts list sums the current year
    const auto inicio = std::chrono::steady_clock::now();
    const std::string error = GenerarDatosEjemplo(base->carpeta->DatabasePath(), opciones);
    if (!error.empty()) throw std::runtime_error("cannot generate the sample database: " + error);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::fprintf(stderr, "generated %d movements in %d accounts in %.2f s\n", movimientos, opciones.cuentas, s);
    BuscarCuentaMayor(*base);
    // With no folder for kept samples, the untouched copy sits beside the database and lasts no
    // longer than this base's folder.
    const std::string intacta =
        guardado.empty() ? (fs::path(base->carpeta->Dir()) / "sample.db").string() : guardado;
    fs::create_directories(fs::path(intacta).parent_path());
    // Must happen before the base is returned, while no window has yet written to it.
    fs::copy_file(base->carpeta->DatabasePath(), intacta, fs::copy_options::overwrite_existing);
    Heredar(*base, movimientos, intacta);
    return base;
}

}  // namespace

const BaseDeEjemplo& Base200000() {
    // If Generar throws, the static stays unset and the next call starts again.
    static const std::unique_ptr<Base> base = Generar(200000);
    return base->datos;
}

const BaseDeEjemplo& Base1000000() {
    static const std::unique_ptr<Base> base = Generar(1000000);
    return base->datos;
}

const BaseDeEjemplo& BaseVacia() {
    static const std::unique_ptr<Base> base = [] {
        auto b = std::make_unique<Base>();
        b->carpeta->MakeCurrent();
        {
            // The inner block closes the core's connection before BuscarCuentaMayor opens its own
            // and before a window uses the file.
            MainFormCore core;
            if (!core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1))
                throw std::runtime_error("cannot create the empty database");
            Ejecutar(core.LiteConnection1->Handle(),
                     "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,sync_mod) VALUES('L','WIN_LLENGUATGE','ingles',0);"
                     "INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) "
                     "VALUES('VACIA','Empty','EUR','dd/MM/yyyy',2)");
        }
        BuscarCuentaMayor(*b);
        return b;
    }();
    return base->datos;
}

int MovimientosDePaginas() {
    const char* valor = std::getenv("TALLYRO_BENCH_MOVEMENTS");
    // Only the exact text "1000000" selects the large sample; unset or any other value means
    // 200,000.
    return valor && std::strcmp(valor, "1000000") == 0 ? 1000000 : 200000;
}

// The conditional evaluates one branch, so the sample not chosen is never generated here.
const BaseDeEjemplo& BaseDePaginas() { return MovimientosDePaginas() == 1000000 ? Base1000000() : Base200000(); }
