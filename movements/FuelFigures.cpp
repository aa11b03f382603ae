// Fuel figures of vehicle categories: the price per volume unit while the
// user types a purchase, and the consumption of a vehicle up to a day, which
// the movement list and the search show under each purchase.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9e", valor);
    const double redondeado = std::strtod(buffer, nullptr);
    if (std::fabs(redondeado) >= 1e10)
        return platform::FloatToText(redondeado, platform::CurrentLocale().decimalSeparator);
    std::snprintf(buffer, sizeof buffer, "%.2f", redondeado);
    std::string texto = buffer;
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

std::array<std::string, 3> MainFormMovements::CalcularConsumoGasofa(TLiteQuery* query, const std::string& idCategoria,
                                                                    platform::TDateTime fecha) {
    double distancia = 0, volumen = 0, coste = 0;
    int intervalos = 0;
    try {
        // A reading of 0, or none, breaks the chain of readings.
        bool lecturaAnterior = false;
        double kmAnterior = 0, volumenAnterior = 0, importeAnterior = 0;
        // A day column may hold a moment text: the day itself is taken in
        // whole by ending before the next one. Bound, so that one kept
        // statement serves every day.
        const std::string hasta = LimiteDiaSQL(fecha, true);  // the next day
        // A page of purchases at a time: a query holds every row it returns,
        // and the first 20 intervals of a long history lie in its first rows.
        for (int desde = 0; intervalos < kMaxIntervalos; desde += kPaginaCompras) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT m._id,c._id AS ID_CATEGORIA,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_cantidad");
            query->SQL.Add("FROM CATEGORIES c,MOVIMENTS m WHERE m.mov_categoria=c._id AND m.mov_fecha<:hasta");
            query->SQL.Add("AND m.mov_categoria=:categoria");
            // The row id settles ties the same way on every page.
            query->SQL.Add("ORDER BY m.mov_fecha,m.mov_fecha_creacion,m.rowid LIMIT :pagina OFFSET :desde");
            query->ParamByName("categoria").SetString(idCategoria);
            query->ParamByName("hasta").SetString(hasta);
            query->ParamByName("pagina").SetInteger(kPaginaCompras);
            query->ParamByName("desde").SetInteger(desde);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The purchases could not be read");

            int leidas = 0;
            for (; !query->Eof() && intervalos < kMaxIntervalos; query->Next(), ++leidas) {
                const platform::TField lectura = query->Fields(2);
                const bool conLectura = !lectura.IsNull() && lectura.AsFloat() != 0;
                const double km = conLectura ? lectura.AsFloat() : 0;
                if (conLectura && lecturaAnterior) {
                    distancia += km - kmAnterior;
                    volumen += volumenAnterior;
                    coste += importeAnterior;
                    ++intervalos;
                }
                if (conLectura) {
                    volumenAnterior = query->Fields(3).AsFloat();
                    importeAnterior = query->Fields(4).AsFloat();
                }
                lecturaAnterior = conLectura;
                kmAnterior = km;
            }
            if (leidas < kPaginaCompras) break;
        }
    } catch (const std::exception& e) {
        GuardarError("289", e.what(), LiteQueryErrores, VersionTexto());
    }
    // No distance driven: there is no consumption to give.
    if (distancia == 0) return {"-", "-", "-"};
    const std::string& separador = platform::CurrentLocale().decimalSeparator;
    return {platform::FloatToText(volumen / distancia * 100, separador),
            platform::FloatToText(coste * 100 / distancia, separador),
            platform::FloatToText(Fiabilidad(intervalos), separador)};
}
