// The statistics in memory: the grouped statement, its results and entries,
// their rows, and the table written into the grid in one pass.
#include "reports/StatisticsModel.h"

#include <algorithm>
#include <unordered_map>

#include "core/DateHelpers.h"
#include "core/Language.h"
#include "core/TextHelpers.h"
#include "core/QueryHelpers.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"
#include "platform/ui/StringGrid.h"
#include "core/Money.h"

using platform::TAdvStringGrid;
using platform::TLiteQuery;

namespace {

// Columns of the grouped statement, in the order it selects them.
enum ColumnaSentencia {
    SelTipo,
    SelCantidad,
    SelFecha,
    SelPeriodo,
    SelClave,
    SelIdCat,
    SelNombreCat,
    SelIconoCat,
    SelIdGrupo,
    SelNombreGrupo,
    SelIdFp,
    SelNombreFp,
    SelIconoFp,
    SelGrupoPadre,
    SelFueraDeTabla,
};

std::string ExpresionPeriodo(int periodo) {
    switch (periodo) {
        // The day's own year and week: a new year's days before its first
        // Monday are its week 00, never the old year's last week.
        case PeriodoSemana: return "strftime('%Y',m.mov_fecha)||strftime('%W',m.mov_fecha)";
        case PeriodoMes: return "strftime('%Y%m',m.mov_fecha)";
        case PeriodoAno: return "strftime('%Y',m.mov_fecha)";
        default: return "";
    }
}

// The key the rows are told apart by besides type, period and payment
// method: the category (its name when merging by name) or the group.
std::string ColumnaClave(const OpcionesEst& o) {
    if (!o.categoria) return "";
    if (o.grupo) return o.porNombre ? "c.cat_grupo_nombre" : "c.cat_grupo_pertenece";
    return o.porNombre ? "c.nombre_cat" : "c._id";
}

constexpr char kSeparadorClave = '\x1f';

}  // namespace

int DecimalesDe(const std::string& numDecimales) {
    if (numDecimales.empty() || numDecimales.size() > 2 ||
        !std::all_of(numDecimales.begin(), numDecimales.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 2;
    return std::min(std::stoi(numDecimales), 15);
}

std::string SentenciaEstadisticas(const OpcionesEst& o, const std::string& filtros) {
    const std::string periodo = ExpresionPeriodo(o.periodo);
    const std::string clave = ColumnaClave(o);
    std::string sql = "SELECT m.mov_tipo_mov,SUM(m.mov_cantidad) AS CANTIDAD,m.mov_fecha AS FECHA,";
    sql += (periodo.empty() ? "''" : periodo) + " AS CAMBIO,";
    sql += (clave.empty() ? "''" : clave) + " AS id_categoria,";
    // Names and icons only where the grouping shows them: each is a read of
    // the category's or payment method's row for every movement.
    sql += o.categoria ? "c._id,c.nombre_cat,c.icono_cat,c.cat_grupo_pertenece,c.cat_grupo_nombre,"
                       : "c._id,'','','','',";
    sql += o.formaPago ? "m.mov_id_forma_pago,fp.fp_nombre,fp.fp_icono" : "m.mov_id_forma_pago,'',''";
    // The same answer serves the group summary, which counts every kind and
    // every movement of a category under a group, and the total rows, which
    // count every movement of the range: the direct group of each category,
    // and what the table leaves out (a category or payment method whose row
    // is gone, a transfer the options leave out) marked instead of dropped.
    const std::string padre = "CASE WHEN c.cat_tipo=1 THEN '' ELSE c.cat_grupo_pertenece END";
    const std::string fuera = std::string("c._id IS NULL OR fp._id IS NULL") +
                              (o.transferencias ? "" : " OR m.mov_categoria LIKE '666777888%'");
    sql += "," + padre + " AS GRUPO_PADRE,(" + fuera + ") AS FUERA";
    sql += " FROM MOVIMENTS m LEFT JOIN CATEGORIES c ON m.mov_categoria=c._id"
           " LEFT JOIN FORMA_DE_PAGO fp ON m.mov_id_forma_pago=fp._id";
    sql += " WHERE m.mov_fecha>='" + EscaparComillas(FechaSQL("SIN_HORA", o.desde)) + "' AND " +
           HastaDiaSQL("m.mov_fecha", o.hasta);
    sql += filtros;
    sql += " GROUP BY ";
    if (!periodo.empty()) sql += periodo + ",";
    sql += "m.mov_tipo_mov";
    if (!clave.empty()) sql += "," + clave;
    if (o.formaPago) sql += ",m.mov_id_forma_pago";
    // Split further only where the grouping does not already tell them
    // apart; the table adds the parts back into one row.
    if (!(o.categoria && !o.grupo && !o.porNombre)) sql += "," + padre;
    sql += ",(" + fuera + ")";
    return sql;
}

LectorResultadosEst::LectorResultadosEst(const OpcionesEst& o, std::vector<BloqueEst> bloques) : o_(o) {
    l_.bloques = std::move(bloques);
    for (size_t b = 0; b < l_.bloques.size(); ++b) bloqueDe_.emplace(l_.bloques[b].clave, static_cast<int>(b));
}

void LectorResultadosEst::Fila(TLiteQuery* query) {
    const OpcionesEst& o = o_;
    LecturaEst& l = l_;
    ResultadoEst r;
    r.ingreso = query->Fields(SelTipo).AsString() == "1";
    r.cantidad = query->Fields(SelCantidad).AsFloat();
    (r.ingreso ? l.totalIngresos : l.totalGastos) += r.cantidad;
    if (!query->Fields(SelGrupoPadre).IsNull()) {
        auto& grupo = l.porGrupo[query->Fields(SelGrupoPadre).AsString()];
        (r.ingreso ? grupo.first : grupo.second) += r.cantidad;
    }
    // One kind asked: that kind alone; both: any kind that is not
    // income is shown with the expenses.
    const std::string tipo = query->Fields(SelTipo).AsString();
    if (query->Fields(SelFueraDeTabla).AsString() == "1" || (o.gastos && !o.ingresos && tipo != "0") ||
        (o.ingresos && !o.gastos && tipo != "1"))
        return;
    r.fecha = query->Fields(SelFecha).AsString().substr(0, 10);
    r.periodo = query->Fields(SelPeriodo).AsString();
    r.clave = query->Fields(SelClave).AsString();
    const std::string idFp = o.formaPago ? query->Fields(SelIdFp).AsString() : "";
    clave_.assign(r.ingreso ? "1" : "0");
    clave_ += kSeparadorClave;
    clave_ += r.clave;
    clave_ += kSeparadorClave;
    clave_ += idFp;
    auto [it, nueva] = indice_.try_emplace(clave_, static_cast<int>(sumas_.size()));
    if (nueva) {
        Suma s;
        s.ingreso = r.ingreso;
        EntradaFilaEst& e = s.entrada;
        e[EntradaEst::NombreCategoria] = query->Fields(SelNombreCat).AsString();
        e[EntradaEst::ClaveCategoria] = o.porNombre ? e[EntradaEst::NombreCategoria]
                                                    : query->Fields(SelIdCat).AsString();
        e[EntradaEst::Tipo] = r.ingreso ? "1" : "0";
        e[EntradaEst::IconoCategoria] = query->Fields(SelIconoCat).AsString();
        e[EntradaEst::IdGrupo] = query->Fields(SelIdGrupo).AsString();
        e[EntradaEst::NombreGrupo] = query->Fields(SelNombreGrupo).AsString();
        e[EntradaEst::IdFormaPago] = query->Fields(SelIdFp).AsString();
        e[EntradaEst::NombreFormaPago] = query->Fields(SelNombreFp).AsString();
        e[EntradaEst::IconoFormaPago] = query->Fields(SelIconoFp).AsString();
        sumas_.push_back(std::move(s));
    }
    sumas_[static_cast<size_t>(it->second)].total += r.cantidad;
    const auto bloque = bloqueDe_.find(r.periodo);
    if (bloque != bloqueDe_.end())
        l.partes.push_back({bloque->second, it->second, r.cantidad});
    else
        l.sinBloque.push_back(std::move(r));
}

LecturaEst LectorResultadosEst::Terminar() {
    // Each type's rows, the largest sum over the whole range first.
    std::vector<int> orden(sumas_.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return sumas_[size_t(a)].total > sumas_[size_t(b)].total; });
    for (int i : orden) {
        Suma& s = sumas_[size_t(i)];
        auto& lista = s.ingreso ? l_.ingresos : l_.gastos;
        s.posicion = static_cast<int>(lista.size());
        lista.push_back(s.entrada);
    }
    l_.sumaIngreso.resize(sumas_.size());
    l_.posicionDeSuma.resize(sumas_.size());
    for (size_t i = 0; i < sumas_.size(); ++i) {
        l_.sumaIngreso[i] = sumas_[i].ingreso;
        l_.posicionDeSuma[i] = sumas_[i].posicion;
    }
    return std::move(l_);
}

std::vector<const ResultadoEst*> ColocarResultados(const LecturaEst& l, SumasEst& sumas) {
    const std::vector<BloqueEst>& bloques = l.bloques;
    const size_t porBloque = l.ingresos.size() + l.gastos.size();
    sumas.valor.assign(bloques.size() * porBloque, 0.0);
    sumas.tiene.assign(bloques.size() * porBloque, 0);
    for (const ParteEst& p : l.partes) {
        const size_t suma = static_cast<size_t>(p.suma);
        const size_t fila = static_cast<size_t>(p.bloque) * porBloque + (l.sumaIngreso[suma] ? 0 : l.ingresos.size()) +
                            static_cast<size_t>(l.posicionDeSuma[suma]);
        sumas.valor[fila] += p.cantidad;
        sumas.tiene[fila] = 1;
    }
    std::vector<const ResultadoEst*> sinFila;
    for (const ResultadoEst& r : l.sinBloque) sinFila.push_back(&r);
    return sinFila;
}

std::vector<int> ColumnasEst(const OpcionesEst& o, bool todas) {
    using namespace ColEst;
    if (todas) return {Periodo, IconoCategoria, Categoria, IconoFormaPago, FormaPago, Cantidad, Tipo};
    std::vector<int> columnas{Periodo};
    if (o.categoria) columnas.insert(columnas.end(), {IconoCategoria, Categoria});
    if (o.formaPago) columnas.insert(columnas.end(), {IconoFormaPago, FormaPago});
    columnas.insert(columnas.end(), {Cantidad, Tipo});
    return columnas;
}

LugaresEst LugaresDeColumnas(const std::vector<int>& columnas) {
    LugaresEst lugar;
    lugar.fill(-1);
    for (size_t i = 0; i < columnas.size(); ++i) lugar[size_t(columnas[i])] = static_cast<int>(i);
    return lugar;
}

PalabrasEst PalabrasEst::Traducidas() {
    return {Traducir("GENERAL_Ingreso"), Traducir("GENERAL_Gasto"), Traducir("GENERAL_Ingresos"),
            Traducir("GENERAL_Gastos")};
}

void EscribirFilaEst(TAdvStringGrid* grid, int fila, const OpcionesEst& o, const BloqueEst& bloque,
                     const EntradaFilaEst& e, const LugaresEst& lugar, const PalabrasEst& palabras) {
    using namespace ColEst;
    const bool ingreso = e[EntradaEst::Tipo] == "1";
    auto visible = [&](int columna, const std::string& texto) {
        if (lugar[size_t(columna)] >= 0 && !texto.empty()) grid->SetCell(lugar[size_t(columna)], fila, texto);
    };
    visible(Periodo, bloque.etiqueta);
    visible(Tipo, ingreso ? palabras.ingreso : palabras.gasto);
    if (o.categoria) {
        const std::string& nombre = o.grupo && !e[EntradaEst::NombreGrupo].empty() ? e[EntradaEst::NombreGrupo]
                                                                                  : e[EntradaEst::NombreCategoria];
        visible(Categoria, (ingreso ? palabras.ingresos : palabras.gastos) + " " + nombre);
    }
    visible(FormaPago, e[EntradaEst::NombreFormaPago]);
    grid->SetCell(EtiquetaPeriodo, fila, bloque.etiqueta);
    grid->SetCell(InicioPeriodo, fila, bloque.inicio);
    grid->SetCell(TipoMov, fila, e[EntradaEst::Tipo]);
    grid->SetCell(ClaveCategoria, fila, e[EntradaEst::ClaveCategoria]);
    grid->SetCell(NombreCategoria, fila, e[EntradaEst::NombreCategoria]);
    grid->SetCell(IconoCategoriaNombre, fila, e[EntradaEst::IconoCategoria]);
    grid->SetCell(IdGrupo, fila, e[EntradaEst::IdGrupo]);
    grid->SetCell(NombreGrupo, fila, e[EntradaEst::NombreGrupo]);
    grid->SetCell(IdFormaPago, fila, e[EntradaEst::IdFormaPago]);
    grid->SetCell(NombreFormaPago, fila, e[EntradaEst::NombreFormaPago]);
    grid->SetCell(ClavePeriodo, fila, bloque.clave);
    grid->SetCell(IconoFormaPagoNombre, fila, e[EntradaEst::IconoFormaPago]);
    grid->SetCell(Clase, fila, kFilaDato);
}

std::vector<int> EscribirTablaEst(TAdvStringGrid* grid, const OpcionesEst& o, const std::vector<FilaFijaEst>& fijas,
                                  const std::vector<BloqueEst>& bloques, const LecturaEst& l,
                                  const std::vector<int>& columnas, const SumasEst* sumas, int decimales,
                                  std::string* masLarga) {
    using namespace ColEst;
    const int primera = static_cast<int>(fijas.size()) + 1;
    const size_t porBloque = l.ingresos.size() + l.gastos.size();
    // The data rows that are written, by their index in the sums.
    std::vector<int> filas;
    filas.reserve(bloques.size() * porBloque);
    for (size_t i = 0; i < bloques.size() * porBloque; ++i)
        if (!sumas || o.vacios || sumas->tiene[i]) filas.push_back(static_cast<int>(i));

    // A table made anew: no row keeps a look, picture, height or merge of
    // the one before. Columns and fixed rows first: each is a pass over
    // every row there is.
    grid->SplitAllCells();
    grid->SetRowCount(0);
    grid->SetColCount(static_cast<int>(columnas.size()));
    grid->SetFixedRows(primera);
    grid->SetRowCount(primera + static_cast<int>(filas.size()));

    const std::string separador = platform::CurrentLocale().decimalSeparator;
    for (size_t f = 0; f < fijas.size(); ++f) {
        grid->SetCell(Periodo, static_cast<int>(f), fijas[f].texto);
        grid->SetCell(Clase, static_cast<int>(f), fijas[f].clase);
        // The total or balance itself, for the export.
        grid->SetCell(CantidadSimple, static_cast<int>(f), platform::FloatToText(fijas[f].valor, separador));
    }
    const int encabezado = primera - 1;
    const std::string titulos[Visibles] = {Traducir("GENERAL_Fecha"),
                                           "",
                                           Traducir(o.grupo ? "CATEGORIAS_Grupo" : "CATEGORIAS_categoria"),
                                           "",
                                           Traducir("GENERAL_Forma_de_pago"),
                                           Traducir("GENERAL_Cantidad"),
                                           Traducir("GENERAL_Tipo")};
    for (size_t i = 0; i < columnas.size(); ++i)
        if (!titulos[columnas[i]].empty()) grid->SetCell(static_cast<int>(i), encabezado, titulos[columnas[i]]);
    grid->SetCell(Clase, encabezado, kFilaEncabezado);

    const LugaresEst lugar = LugaresDeColumnas(columnas);
    const PalabrasEst palabras = PalabrasEst::Traducidas();
    int fila = primera;
    for (int i : filas) {
        const size_t b = size_t(i) / porBloque;
        const size_t k = size_t(i) % porBloque;
        const EntradaFilaEst& e = k < l.ingresos.size() ? l.ingresos[k] : l.gastos[k - l.ingresos.size()];
        EscribirFilaEst(grid, fila, o, bloques[b], e, lugar, palabras);
        if (sumas && sumas->tiene[size_t(i)]) {
            // The sum as the account counts it, for the chart and the export too.
            const double valor = RedondearImporte(sumas->valor[size_t(i)], decimales);
            grid->SetCell(CantidadSimple, fila, platform::FloatToText(valor, separador));
            std::string texto = NumeroConMiles(valor, decimales);
            if (masLarga && texto.size() > masLarga->size()) *masLarga = texto;
            if (lugar[Cantidad] >= 0) grid->SetCell(lugar[Cantidad], fila, texto);
        }
        ++fila;
    }
    constexpr int kAnchos[Visibles] = {200, 36, 250, 36, 250, 150, 100};
    for (size_t i = 0; i < columnas.size(); ++i) grid->SetColWidth(static_cast<int>(i), kAnchos[columnas[i]]);
    return filas;
}
