// Amounts and days of a report as numbers and dates in the workbook.
#include "reports/ReportCellValues.h"

#include <cstdlib>
#include <utility>

#include "core/Money.h"
#include "core/TextHelpers.h"
#include "movements/MovementListGrid.h"
#include "platform/db/FloatText.h"
#include "platform/os/DateTime.h"
#include "platform/ui/StringGrid.h"
#include "reports/StatisticsTable.h"

using platform::ReportCellValue;

namespace {

bool Cifras(const std::string& t, size_t desde, size_t hasta) {
    if (desde >= hasta) return false;
    for (size_t i = desde; i < hasta; ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// A number as NumeroConMiles writes it: an optional "-", groups of three
// after the first with the thousands separator, and the decimals.
bool NumeroMostrado(const std::string& t, const CeldasCuenta& c, double& valor) {
    size_t i = t.rfind('-', 0) == 0 ? 1 : 0;
    std::string plano = i ? "-" : "";
    const size_t coma = c.decimal.empty() ? std::string::npos : t.find(c.decimal, i);
    const std::string entero = t.substr(i, coma == std::string::npos ? std::string::npos : coma - i);
    // The whole part, group by group.
    size_t grupo = 0, n = 0;
    while (true) {
        const size_t sep = c.miles.empty() ? std::string::npos : entero.find(c.miles, grupo);
        const size_t fin = sep == std::string::npos ? entero.size() : sep;
        const size_t largo = fin - grupo;
        if (!Cifras(entero, grupo, fin) || (n == 0 ? largo > 3 && sep != std::string::npos : largo != 3))
            return false;
        plano += entero.substr(grupo, largo);
        ++n;
        if (sep == std::string::npos) break;
        grupo = sep + c.miles.size();
    }
    if (coma != std::string::npos) {
        const size_t desde = coma + c.decimal.size();
        if (!Cifras(t, desde, t.size())) return false;
        plano += "." + t.substr(desde);
    }
    // Read the same under every desktop locale.
    return platform::TextToFloat(plano, ".", valor);
}

// The amount column of the movement list and of the search results.
constexpr int kColImporteMovimientos = 3;

// The length of the amount `texto` ends with when that amount is `valor` as
// the grids show it (thousands, the account's decimals, the currency,
// rounded first or not); 0 when it does not end so.
size_t FinalConImporte(const std::string& texto, double valor, const CeldasCuenta& c) {
    for (const double v : {valor, RedondearImporte(valor, c.decimales)}) {
        const std::string importe = NumeroConMiles(v, c.decimales) + " " + c.simbolo;
        if (texto.size() >= importe.size() &&
            texto.compare(texto.size() - importe.size(), importe.size(), importe) == 0)
            return importe.size();
    }
    return 0;
}

ReportCellValue Importe(double valor, std::string formato) {
    ReportCellValue v;
    v.kind = ReportCellValue::Number;
    v.number = valor;
    v.format = std::move(formato);
    return v;
}

// A text before the amount kept in the format, so the cell shows what the
// grid shows and still holds the number: `"Income:  "#,##0.00 "€"`, and the
// same with a "-" for a negative amount.
std::string FormatoConEtiqueta(const std::string& etiqueta, const CeldasCuenta& c) {
    std::string limpia;
    for (char ch : etiqueta)
        if (ch != '"') limpia += ch;
    const std::string importe = FormatoImporteHoja(c);
    const std::string delante = limpia.empty() ? "" : "\"" + limpia + "\"";
    return delante + importe + ";" + delante + "-" + importe;
}

// A day as FechaAMostrar writes it in the account's format, with or
// without the year.
bool FechaMostrada(const std::string& t, const CeldasCuenta& c, double& dia) {
    const bool conAno = t.size() == 10;
    if (!conAno && t.size() != 5) return false;
    int a = c.anoActual, m = 0, d = 0;
    auto numero = [&](size_t desde, size_t largo, int& v) {
        if (!Cifras(t, desde, desde + largo)) return false;
        v = std::atoi(t.substr(desde, largo).c_str());
        return true;
    };
    auto barra = [&](size_t i) { return t[i] == '/'; };
    bool bien = false;
    if (c.formatoFecha == "yyyy/MM/dd") {
        bien = conAno ? numero(0, 4, a) && barra(4) && numero(5, 2, m) && barra(7) && numero(8, 2, d)
                      : numero(0, 2, m) && barra(2) && numero(3, 2, d);
    } else if (c.formatoFecha == "MM/dd/yyyy") {
        bien = numero(0, 2, m) && barra(2) && numero(3, 2, d) && (!conAno || (barra(5) && numero(6, 4, a)));
    } else {
        bien = numero(0, 2, d) && barra(2) && numero(3, 2, m) && (!conAno || (barra(5) && numero(6, 4, a)));
    }
    if (!bien || a < 1900 || m < 1 || m > 12 || d < 1 || d > platform::DaysInMonth(a, m)) return false;
    dia = platform::EncodeDate(a, m, d);
    return true;
}

}  // namespace

std::string FormatoImporteHoja(const CeldasCuenta& c) {
    std::string f = "#,##0";
    if (c.decimales > 0) f += "." + std::string(size_t(c.decimales), '0');
    std::string simbolo;
    for (char ch : c.simbolo)
        if (ch != '"') simbolo += ch;
    if (!simbolo.empty()) f += " \"" + simbolo + "\"";
    return f;
}

std::string FormatoFechaHoja(const CeldasCuenta& c) {
    if (c.formatoFecha == "yyyy/MM/dd") return "yyyy/mm/dd";
    if (c.formatoFecha == "MM/dd/yyyy") return "mm/dd/yyyy";
    return "dd/mm/yyyy";
}

ReportCellValue ValorCeldaInforme(const std::string& texto, const CeldasCuenta& c) {
    ReportCellValue v;
    const std::string cola = " " + c.simbolo;
    if (!c.simbolo.empty() && texto.size() > cola.size() &&
        texto.compare(texto.size() - cola.size(), cola.size(), cola) == 0 &&
        NumeroMostrado(texto.substr(0, texto.size() - cola.size()), c, v.number)) {
        v.kind = ReportCellValue::Number;
        v.format = FormatoImporteHoja(c);
        return v;
    }
    if (FechaMostrada(texto, c, v.number)) {
        v.kind = ReportCellValue::Date;
        v.format = FormatoFechaHoja(c);
        return v;
    }
    return {};
}

std::function<ReportCellValue(int, int, const std::string&)> LectorCeldasInforme(const platform::TAdvStringGrid* grid,
                                                                                 const std::string& tipo,
                                                                                 const CeldasCuenta& c) {
    const bool estadisticas = tipo == "ESTADISTICAS";
    // The movement list and the search results keep each amount exactly
    // in a hidden cell of its row.
    const bool movimientos = tipo == "GASTOS_INGRESOS" || tipo == "BUSQUEDAS";
    return [grid, estadisticas, movimientos, c](int col, int fila, const std::string& texto) {
        if (movimientos && col == kColImporteMovimientos) {
            const std::string exacta = grid->Cell(kColMovCantidad, fila);
            double valor = 0;
            // Only under the text that shows it: the grid may have changed the cell.
            if (!exacta.empty() && platform::TextToFloat(exacta, ".", valor) &&
                FinalConImporte(texto, valor, c) == texto.size()) {
                // An expense is money out of the account.
                if (grid->Cell(kColMovClase, fila) == kClaseDato && grid->Cell(kColMovTipo, fila) == "0")
                    valor = -valor;
                return Importe(valor, FormatoImporteHoja(c));
            }
        }
        ReportCellValue v = ValorCeldaInforme(texto, c);
        if (v.kind != ReportCellValue::Text || !estadisticas) return v;
        const std::string clase = grid->Cell(ColEst::Clase, fila);
        const std::string simple = grid->Cell(ColEst::CantidadSimple, fila);
        if (simple.empty()) return v;
        const double valor = TextoADouble(simple);
        if (clase == kFilaDato) {
            // A data row shows its sum without the symbol: the cell that
            // shows the row's plain amount is that amount.
            if (texto != NumeroConMiles(valor, c.decimales)) return v;
            return Importe(valor, FormatoImporteHoja(c));
        }
        if (clase == kFilaTotales || clase == kFilaSaldos) {
            // A total or balance: its words, then the amount.
            const size_t importe = FinalConImporte(texto, valor, c);
            if (col != 0 || importe == 0) return v;
            return Importe(valor, FormatoConEtiqueta(texto.substr(0, texto.size() - importe), c));
        }
        return v;
    };
}
