// The texts of the movement list's rows that do not need the window (the
// fuel row's two cells, the account's decimals, the long-text rule) and the
// writer of its hidden cells.
#include <algorithm>

#include "core/Language.h"
#include "core/TextHelpers.h"
#include "movements/MovementListGrid.h"
#include "platform/db/LiteQuery.h"
#include "platform/ui/StringGrid.h"

using platform::TAdvStringGrid;

void EscribirOcultas(TAdvStringGrid* grid, int fila, const std::array<const std::string*, 10>& valores) {
    static constexpr int columnas[10] = {kColMovTipo,  kColMovIconoPago,  kColMovIconoCategoria, kColMovId,
                                         kColMovClase, kColMovKilometros, kColMovVolumen,        kColMovCosteLitro,
                                         kColMovFecha, kColMovCategoria};
    for (size_t i = 0; i < valores.size(); ++i) grid->SetCell(columnas[i], fila, *valores[i]);
}

bool TieneLecturaKm(const std::string& kilometros) { return !kilometros.empty() && kilometros != "0"; }

bool TieneLecturaKm(const platform::TField& kilometros) {
    // A stored number is read as one; only a text needs its text form.
    if (kilometros.IsNull()) return false;
    if (kilometros.IsNumber()) return kilometros.AsFloat() != 0;
    return TieneLecturaKm(kilometros.AsString());
}

EtiquetasVehiculo EtiquetasDatosVehiculo() {
    return {Traducir("Moviments_anadir_mileage"), Traducir("Moviments_anadir_volume"),
            Traducir("Moviments_anadir_fuel_costs")};
}

std::string TextoDatosVehiculo(const EtiquetasVehiculo& etiquetas, const std::string& kilometros,
                               const std::string& volumen, const std::string& coste) {
    return etiquetas.kilometros + ":" + kilometros + "\n" + etiquetas.volumen + ":" + volumen + " l\n" +
           etiquetas.coste + ":" + coste;
}

std::string TextoConsumoVehiculo(const std::array<std::string, 3>& cifras, const std::string& moneda) {
    // "-" is how the figures say that no distance was driven.
    if (cifras[0] == "0" || cifras[0] == "-") return "";
    return NumeroConMiles(TextoADouble(cifras[0]), 1) + "\n" + NumeroConMiles(TextoADouble(cifras[1]), 1) + moneda +
           "/100\n" + NumeroConMiles(TextoADouble(cifras[2]), 0) + " %";
}

int DecimalesCuenta(const std::string& numDecimales) {
    if (numDecimales.empty() || numDecimales.size() > 2 ||
        !std::all_of(numDecimales.begin(), numDecimales.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 2;
    return std::min(std::stoi(numDecimales), 15);
}

bool TextoLargoParaColumna(const std::string& texto) {
    // Characters, not bytes: every UTF-8 byte but the continuation ones.
    const auto caracteres = std::count_if(texto.begin(), texto.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return caracteres > 25;
}
