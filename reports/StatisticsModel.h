// The statistics computed in memory before the table is written: the one
// grouped statement, its results with the row entries they give, where each
// result belongs, and the writing of the table into a grid.
#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/LiteQuery.h"
#include "reports/MainFormReports.h"
#include "reports/StatisticsTable.h"

// One summed result of the grouped statement.
struct ResultadoEst {
    bool ingreso = false;
    std::string periodo;     // period key
    std::string fecha;       // a day of its movements, for the log
    std::string clave;       // category or group key ("" outside those modes)
    double cantidad = 0;
};

// A result whose period is one of the table's blocks, kept small: a long
// range has one per period and key.
struct ParteEst {
    int bloque = 0;       // the block of its period
    int suma = 0;         // its entry, in the order the statement met them
    double cantidad = 0;
};

// The statement's results and the row entries they give, each type's
// entries with the largest sum over the range first.
struct LecturaEst {
    std::vector<EntradaFilaEst> ingresos, gastos;
    // The period blocks of the range, as the table shows them.
    std::vector<BloqueEst> bloques;
    std::vector<ParteEst> partes;
    // Each entry (by the order met) is income, and its place in its type's list.
    std::vector<char> sumaIngreso;
    std::vector<int> posicionDeSuma;
    // Results whose period is in no block, whole, for the log.
    std::vector<ResultadoEst> sinBloque;
    // Income and expenses of the whole range by the direct group of their
    // category, every kind and movement counted: what the group summary adds up.
    SumasPorGrupo porGrupo;
    // Income and every other kind of the whole range, every movement of the
    // range and the filters counted (transfers, and movements whose
    // category is gone, too): the total rows.
    double totalIngresos = 0, totalGastos = 0;
};

// The sums of the data rows: row i of block b is b * (income entries +
// expense entries) + i, income entries first.
struct SumasEst {
    std::vector<double> valor;
    std::vector<char> tiene;  // a result reached the row
};

// A total or balance row: its whole text and kind.
struct FilaFijaEst {
    std::string texto;
    std::string clase;
    double valor = 0;  // the amount its text ends with, as counted
};

// The account's number of decimals as shown amounts use it: 0 to 15, and 2
// when the text is no such number.
int DecimalesDe(const std::string& numDecimales);

// The one grouped statement of a computation: the sums of the range by
// period, type and the grouping's keys, with the names and icons the rows
// show; `filtros` holds the category and account conditions on
// m.mov_categoria and m.id_cuenta. Its results give the rows too.
std::string SentenciaEstadisticas(const OpcionesEst& o, const std::string& filtros);
// Reads the statement's rows one at a time as they are stepped, so a long
// answer is never held whole: Fila on each row, then Terminar once.
class LectorResultadosEst {
public:
    LectorResultadosEst(const OpcionesEst& o, std::vector<BloqueEst> bloques);
    void Fila(platform::TLiteQuery* query);
    LecturaEst Terminar();

private:
    struct Suma {
        EntradaFilaEst entrada;
        double total = 0;
        bool ingreso = false;
        int posicion = 0;
    };
    const OpcionesEst& o_;
    std::vector<Suma> sumas_;
    std::unordered_map<std::string, int> indice_;
    std::unordered_map<std::string, int> bloqueDe_;
    LecturaEst l_;
    std::string clave_;
};
// Adds each result into its row of the lecture's blocks; answers the
// results that found none.
std::vector<const ResultadoEst*> ColocarResultados(const LecturaEst& l, SumasEst& sumas);

// The table's visible columns as written: entry i is the layout column shown
// in grid column i. All seven for the layout; the computation leaves out the
// icon and name columns of a grouping that is off.
std::vector<int> ColumnasEst(const OpcionesEst& o, bool todas);

// Writes the whole table: the fixed rows, the header and the data rows of
// every block (`columnas` from ColumnasEst). Without sums every data row is
// written with an empty amount; with sums each reached row gets its amount,
// plain in ColEst::CantidadSimple and shown with `decimales` decimals, and
// rows no result reached are left out unless the options keep empty rows.
// Answers, for each data row written, its index in the sums; `masLarga` gets
// the longest amount shown.
std::vector<int> EscribirTablaEst(platform::TAdvStringGrid* grid, const OpcionesEst& o,
                                  const std::vector<FilaFijaEst>& fijas, const std::vector<BloqueEst>& bloques,
                                  const LecturaEst& l, const std::vector<int>& columnas, const SumasEst* sumas,
                                  int decimales, std::string* masLarga = nullptr);
// Where each layout column stands in the grid (-1: left out).
using LugaresEst = std::array<int, ColEst::Visibles>;
LugaresEst LugaresDeColumnas(const std::vector<int>& columnas);
// The type words of the data rows, translated once per table.
struct PalabrasEst {
    std::string ingreso, gasto, ingresos, gastos;
    static PalabrasEst Traducidas();
};
// One data row of `entrada` in block `bloque`, at `fila`.
void EscribirFilaEst(platform::TAdvStringGrid* grid, int fila, const OpcionesEst& o, const BloqueEst& bloque,
                     const EntradaFilaEst& entrada, const LugaresEst& lugar, const PalabrasEst& palabras);
