// The databases the account benchmarks run on, each generated once per run
// (and only when a benchmark asks for it) into a temporary application
// folder: the sample data at 200,000 and at 1,000,000 movements in 20
// accounts, and a database of one account without movements.
#pragma once
#include <string>

class BenchFolder;

struct BaseDeEjemplo {
    const BenchFolder& carpeta;
    std::string cuentaMayor;  // id of the account with the most movements
    std::string nombreCuentaMayor;
};

const BaseDeEjemplo& Base200000();
const BaseDeEjemplo& Base1000000();
const BaseDeEjemplo& BaseVacia();

// The movements the page benchmarks run on: 200,000, or 1,000,000 when the
// environment says TALLYRO_BENCH_MOVEMENTS=1000000 (make bench
// BENCH_MOVEMENTS=1000000).
int MovimientosDePaginas();
const BaseDeEjemplo& BaseDePaginas();
