#include "bench/accounts/SampleBases.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "bench/core/BenchFolder.h"
#include "core/MainFormCore.h"
#include "tools/sample_data/SampleData.h"

namespace {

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
        sqlite3_close(db);
        throw std::runtime_error("cannot open the sample database");
    }
    sqlite3_stmt* st = nullptr;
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

std::unique_ptr<Base> Generar(int movimientos) {
    auto base = std::make_unique<Base>();
    OpcionesDatosEjemplo opciones;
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
    return base;
}

}  // namespace

const BaseDeEjemplo& Base200000() {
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
    return valor && std::strcmp(valor, "1000000") == 0 ? 1000000 : 200000;
}

const BaseDeEjemplo& BaseDePaginas() { return MovimientosDePaginas() == 1000000 ? Base1000000() : Base200000(); }
