// A chart's point selection: the value of every series at the chosen point,
// written as the account shows amounts, on one label per series.
#include <algorithm>
#include <stdexcept>

#include "core/TextHelpers.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Chart.h"
#include "reports/MainFormReports.h"

void MainFormReports::ChartEstadisticasSelectSerieIndex(QObject* Sender, int, int, int PointIndex) {
    auto* chart = dynamic_cast<platform::TChart*>(Sender);
    if (!chart) return;
    chart->BeginUpdate();
    try {
        // The account's decimals: a whole number the amount texts can hold.
        if (NumDecimales.empty() || NumDecimales.size() > 2 || !EsNumero("ENTERO", NumDecimales))
            throw std::invalid_argument("'" + NumDecimales + "' is not a number of decimals");
        const int decimales = std::min(std::stoi(NumDecimales), 15);
        for (int serie = 0; serie < chart->SeriesCount(); ++serie) {
            const auto& valores = chart->SeriesValues(serie);
            if (PointIndex < 0 || PointIndex >= static_cast<int>(valores.size())) continue;
            chart->SetPointLabel(serie, PointIndex, NumeroConMiles(valores[size_t(PointIndex)], decimales));
        }
    } catch (const std::exception& e) {
        GuardarError("159", e.what(), LiteQueryErrores, VersionTexto());
    }
    chart->EndUpdate();
}
