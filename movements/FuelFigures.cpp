// Fuel figures of vehicle categories: the price per volume unit while the
// user types a purchase, and the consumption of a vehicle up to a day, which
// the movement list and the search show under each purchase.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "movements/MovementListGrid.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using platform::TLiteQuery;

namespace {

// A number as the user types it under the locale; false for anything else.
// Unlike TextoADouble it logs nothing: a half-typed number is no error.
bool LeerNumero(const std::string& texto, double& valor) {
    const auto& locale = platform::CurrentLocale();
    std::string limpio = texto;
    if (!locale.thousandSeparator.empty())
        for (size_t pos = 0; (pos = limpio.find(locale.thousandSeparator, pos)) != std::string::npos;)
            limpio.erase(pos, locale.thousandSeparator.size());
    return platform::TextToFloat(limpio, locale.decimalSeparator, valor) && std::isfinite(valor);
}

// Fixed notation with 2 decimals after rounding to 10 significant digits,
// the locale's decimal separator, no thousands separator.
std::string PrecioTexto(double valor) {
    // Written and read with a point whatever the C library's locale; the
    // user's separator goes in at the end.
    char buffer[64];
    const char* fin = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, 9).ptr;
    double redondeado = valor;
    std::from_chars(buffer, fin, redondeado);
    if (!std::isfinite(redondeado) || std::fabs(redondeado) >= 1e10)
        return platform::FloatToText(redondeado, platform::CurrentLocale().decimalSeparator);
    std::string texto(buffer, std::to_chars(buffer, buffer + sizeof buffer, redondeado, std::chars_format::fixed, 2).ptr);
    if (texto == "-0.00") texto = "0.00";
    const size_t punto = texto.find('.');
    if (punto != std::string::npos) texto.replace(punto, 1, platform::CurrentLocale().decimalSeparator);
    return texto;
}

int Fiabilidad(int intervalos) {
    static const int tabla[] = {0, 10, 20, 35, 50, 60, 70, 80, 85, 90};
    if (intervalos <= 0) return 0;
    if (intervalos < 10) return tabla[intervalos];
    return 95;
}

constexpr int kMaxIntervalos = 20;
// The 21 purchases of 20 intervals when none lacks its reading.
constexpr int kPaginaCompras = kMaxIntervalos + 1;

}  // namespace

void MainFormMovements::EditIngrGastCantidadKeyUp(QObject*) { CalcularPrecioGasofa(); }

void MainFormMovements::CalcularPrecioGasofa() {
    try {
        if (!PaginaGastIngrAnadirDatosGasofa || !PaginaGastIngrAnadirDatosGasofa->TabVisible()) return;
        const std::string cantidad = EditIngrGastCantidad->Text();
        const std::string volumen = EditIngrGastVolumen->Text();
        if (cantidad.empty() || volumen.empty()) return;
        double importe = 0, litros = 0;
        // No price to show: nothing is stored for it and the field says so.
        if (!LeerNumero(cantidad, importe) || !LeerNumero(volumen, litros) || litros == 0) {
            EditIngrGastCoste->SetText("");
            EditIngrGastCoste->setPlaceholderText("-");
            return;
        }
        EditIngrGastCoste->setPlaceholderText("");
        EditIngrGastCoste->SetText(PrecioTexto(importe / litros));
    } catch (const std::exception& e) {
        GuardarError("288", e.what(), LiteQueryErrores, VersionTexto());
    }
}

namespace {

// The chain of readings walked so far: what the first intervals add up to.
struct Cadena {
    bool lecturaAnterior = false;  // a reading of 0, or none, breaks the chain
    double kmAnterior = 0, volumenAnterior = 0, importeAnterior = 0;
    double distancia = 0, volumen = 0, coste = 0;
    int intervalos = 0;

    void Anadir(const platform::TField& lectura, double volumenCompra, double importeCompra) {
        const bool conLectura = !lectura.IsNull() && lectura.AsFloat() != 0;
        const double km = conLectura ? lectura.AsFloat() : 0;
        if (conLectura && lecturaAnterior) {
            distancia += km - kmAnterior;
            volumen += volumenAnterior;
            coste += importeAnterior;
            ++intervalos;
        }
        if (conLectura) {
            volumenAnterior = volumenCompra;
            importeAnterior = importeCompra;
        }
        lecturaAnterior = conLectura;
        kmAnterior = km;
    }

    std::array<std::string, 3> Cifras() const {
        // No distance driven: there is no consumption to give.
        if (distancia == 0) return {"-", "-", "-"};
        const std::string& separador = platform::CurrentLocale().decimalSeparator;
        return {platform::FloatToText(volumen / distancia * 100, separador),
                platform::FloatToText(coste * 100 / distancia, separador),
                platform::FloatToText(Fiabilidad(intervalos), separador)};
    }
};

}  // namespace

std::array<std::string, 3> MainFormMovements::CalcularConsumoGasofa(TLiteQuery* query, const std::string& idCategoria,
                                                                    platform::TDateTime fecha) {
    return ConsumosGasofa(query, idCategoria, {fecha}).front();
}

std::vector<std::array<std::string, 3>> MainFormMovements::ConsumosGasofa(TLiteQuery* query,
                                                                          const std::string& idCategoria,
                                                                          const std::vector<platform::TDateTime>& fechas) {
    // A day column may hold a moment text: a day is taken in whole by
    // ending before the next one. The days are answered from the earliest
    // end on while the purchases are walked in date order: the figures of a
    // day are the chain as it stands at the first purchase past its end.
    std::vector<std::pair<std::string, size_t>> finales;
    finales.reserve(fechas.size());
    for (size_t i = 0; i < fechas.size(); ++i) finales.emplace_back(LimiteDiaSQL(fechas[i], true), i);
    std::sort(finales.begin(), finales.end());
    std::vector<std::array<std::string, 3>> cifras(fechas.size(), {"-", "-", "-"});
    if (fechas.empty()) return cifras;
    Cadena cadena;
    size_t pendiente = 0;
    auto responderHasta = [&](const std::string* fechaCompra) {
        for (; pendiente < finales.size() && (!fechaCompra || !(*fechaCompra < finales[pendiente].first)); ++pendiente)
            cifras[finales[pendiente].second] = cadena.Cifras();
    };
    try {
        // A page of purchases at a time: a query holds every row it returns,
        // and the first 20 intervals of a long history lie in its first rows.
        for (int desde = 0; cadena.intervalos < kMaxIntervalos; desde += kPaginaCompras) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT m.mov_fecha,c._id AS ID_CATEGORIA,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_cantidad");
            query->SQL.Add("FROM CATEGORIES c,MOVIMENTS m WHERE m.mov_categoria=c._id AND m.mov_fecha<:hasta");
            query->SQL.Add("AND m.mov_categoria=:categoria");
            // The row id settles ties the same way on every page.
            query->SQL.Add("ORDER BY m.mov_fecha,m.mov_fecha_creacion,m.rowid LIMIT :pagina OFFSET :desde");
            query->ParamByName("categoria").SetString(idCategoria);
            query->ParamByName("hasta").SetString(finales.back().first);
            query->ParamByName("pagina").SetInteger(kPaginaCompras);
            query->ParamByName("desde").SetInteger(desde);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The purchases could not be read");

            int leidas = 0;
            for (; !query->Eof() && cadena.intervalos < kMaxIntervalos; query->Next(), ++leidas) {
                const std::string fechaCompra = query->Fields(0).AsString();
                responderHasta(&fechaCompra);
                if (pendiente == finales.size()) break;
                cadena.Anadir(query->Fields(2), query->Fields(3).AsFloat(), query->Fields(4).AsFloat());
            }
            if (leidas < kPaginaCompras || pendiente == finales.size()) break;
        }
    } catch (const std::exception& e) {
        GuardarError("289", e.what(), LiteQueryErrores, VersionTexto());
    }
    // Past the last purchase read, or past the first 20 intervals, the
    // figures no longer change.
    responderHasta(nullptr);
    return cifras;
}

void MainFormMovements::EscribirConsumosVehiculos(TLiteQuery* query, platform::TAdvStringGrid* grid, int columna,
                                                  const std::vector<FilaConsumo>& filas) {
    std::map<std::string, std::vector<size_t>> porVehiculo;
    for (size_t i = 0; i < filas.size(); ++i) porVehiculo[filas[i].categoria].push_back(i);
    for (const auto& [categoria, indices] : porVehiculo) {
        std::vector<platform::TDateTime> fechas;
        fechas.reserve(indices.size());
        for (size_t i : indices) fechas.push_back(filas[i].fecha);
        const auto cifras = ConsumosGasofa(query, categoria, fechas);
        for (size_t k = 0; k < indices.size(); ++k)
            grid->SetCell(columna, filas[indices[k]].fila, TextoConsumoVehiculo(cifras[k], SimboloDivisa));
    }
}
