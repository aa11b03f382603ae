// tallyro-sample-data: fills a database file of the program with sample data.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/os/DateTime.h"
#include "tools/sample_data/SampleData.h"

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the arguments are
// wrong. The defaults in this text are plain literals, so a changed default has to be changed here
// too.
void Uso(FILE* salida) {
    std::fprintf(salida,
                 "Usage: tallyro-sample-data --out FILE [options]\n"
                 "Fills FILE (created when missing) with sample accounts, categories, payment\n"
                 "methods, movements, transfers, repetitions, initial balances and options.\n"
                 "\n"
                 "  --out FILE        the database file, e.g. build/app/data/Tallyro.db\n"
                 "  --accounts N      number of accounts (default 20)\n"
                 "  --movements N     number of movements, transfer halves included (default 200000)\n"
                 "  --years N         years of history up to the end day (default 10)\n"
                 "  --end YYYY-MM-DD  last day with movements (default today)\n"
                 "  --seed N          the same seed gives the same data (default 1)\n");
}

// Accepts a whole decimal number within minimo and maximo, both included. valor is written only on
// success, so a refused text leaves the caller's default in place.
bool LeerEntero(const char* texto, long long minimo, long long maximo, long long& valor) {
    char* fin = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    const long long v = std::strtoll(texto, &fin, 10);
    // fin == texto means no digits were read, as with an empty text; a character left at fin
    // rejects texts such as "12x".
    if (errno != 0 || fin == texto || *fin != '\0' || v < minimo || v > maximo) return false;
    valor = v;
    return true;
}

// The widths are maximums, so 2024-1-5 is read as well as 2024-01-05.
bool LeerDia(const char* texto, platform::TDateTime& dia) {
    int a = 0, m = 0, d = 0;
    char resto = 0;
    // The final %c detects leftovers: 2024-01-155 fills day 15 and then resto with '5', giving 4
    // conversions instead of 3.
    if (std::sscanf(texto, "%4d-%2d-%2d%c", &a, &m, &d, &resto) != 3) return false;
    // The pattern checks only the shape; a day such as 2024-02-30 gets this far and is refused
    // here.
    if (!platform::IsValidDate(a, m, d)) return false;
    dia = platform::EncodeDate(a, m, d);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    OpcionesDatosEjemplo opciones;
    std::string fichero;
    // These wide copies start from the defaults, so an option not given keeps its value through
    // the casts below.
    long long cuentas = opciones.cuentas, movimientos = opciones.movimientos, anos = opciones.anos, semilla = 1;
    struct Numero {
        const char* opcion;
        long long minimo, maximo;
        long long* destino;
    };
    // The upper limits of the first three must fit in an int, because they are narrowed after
    // parsing.
    const Numero numeros[] = {{"--accounts", 1, 10000, &cuentas},
                              {"--movements", 0, 100000000, &movimientos},
                              {"--years", 1, 100, &anos},
                              {"--seed", 0, INT64_MAX, &semilla}};
    for (int i = 1; i < argc; ++i) {
        const std::string opcion = argv[i];
        if (opcion == "--help" || opcion == "-h") {
            Uso(stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", opcion.c_str());
            return 2;
        }
        // Takes the value and advances i past it, so the loop moves in pairs.
        const char* valor = argv[++i];
        bool conocida = false, bien = false;
        if (opcion == "--out") {
            conocida = bien = true;
            fichero = valor;
        } else if (opcion == "--end") {
            conocida = true;
            bien = LeerDia(valor, opciones.hasta);
        }
        // --out and --end match no entry here, so the results set above survive.
        for (const auto& n : numeros) {
            if (opcion != n.opcion) continue;
            conocida = true;
            bien = LeerEntero(valor, n.minimo, n.maximo, *n.destino);
        }
        // Tested before bien, since an unknown option leaves both flags false.
        if (!conocida) {
            std::fprintf(stderr, "unknown option %s\n", opcion.c_str());
            Uso(stderr);
            return 2;
        }
        if (!bien) {
            std::fprintf(stderr, "invalid value for %s: %s\n", opcion.c_str(), valor);
            return 2;
        }
    }
    opciones.cuentas = static_cast<int>(cuentas);
    opciones.movimientos = static_cast<int>(movimientos);
    opciones.anos = static_cast<int>(anos);
    opciones.semilla = static_cast<uint64_t>(semilla);
    // Also catches an empty value given to --out.
    if (fichero.empty()) {
        Uso(stderr);
        return 2;
    }

    const auto inicio = std::chrono::steady_clock::now();
    ResumenDatosEjemplo resumen;
    const std::string error = GenerarDatosEjemplo(fichero, opciones, &resumen);
    // An empty text means success; failures here exit with 1, argument errors with 2.
    if (!error.empty()) {
        std::fprintf(stderr, "tallyro-sample-data: %s\n", error.c_str());
        return 1;
    }
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf(
        "%s: %d accounts, %d categories, %d payment methods, %d movements (%d transfers), "
        "%d repetitions, %d initial balances, %d options, from %s to %s, in %.2f s\n",
        fichero.c_str(), resumen.cuentas, resumen.categorias, resumen.formasPago, resumen.movimientos,
        resumen.transferencias, resumen.repeticiones, resumen.saldosIniciales, resumen.opciones, resumen.desde.c_str(),
        resumen.hasta.c_str(), segundos);
    return 0;
}
