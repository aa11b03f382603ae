// Fills a database file of the program with realistic sample data at a
// chosen size: accounts, their category trees and payment methods, years of
// movements with salaries, rents, transfers and repetitions, initial
// balances and a few options. For benchmarks and for trying the program with
// a file of real size.
#pragma once
#include <cstdint>
#include <string>

#include "platform/os/DateTime.h"

struct OpcionesDatosEjemplo {
    int cuentas = 20;
    int movimientos = 200000;
    // The movements run from 1 January of the first of these years to hasta.
    int anos = 10;
    uint64_t semilla = 1;
    // The last day with movements; 0 means today.
    platform::TDateTime hasta = 0;
};

struct ResumenDatosEjemplo {
    int cuentas = 0;
    int categorias = 0;
    int formasPago = 0;
    int movimientos = 0;
    int transferencias = 0;  // pairs of movements
    int repeticiones = 0;
    int saldosIniciales = 0;
    int opciones = 0;
    std::string desde, hasta;  // first and last day, database day texts
};

// Creates the file (and its folder) when missing, opens it with the program's
// own opening (creation test, schema, migrations), then inserts everything in
// one transaction. The same seed and options give the same rows, ids
// included. Answers "" on success, else what went wrong; after a failure
// nothing has been inserted, and a file this call created is removed.
std::string GenerarDatosEjemplo(const std::string& fichero, const OpcionesDatosEjemplo& opciones,
                                ResumenDatosEjemplo* resumen = nullptr);
