// The quick month chart of the account information page: the sums of the
// account's movements for the previous and the current month, by type.
#include <map>
#include <tuple>
#include <utility>

#include "core/Language.h"
#include "core/Unitgeneral.h"
#include "movements/MainFormMovements.h"
#include "platform/db/LiteQuery.h"
#include "platform/os/Clock.h"
#include "platform/ui/Chart.h"

namespace {

std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void MainFormMovements::CargarGraficoResumenRapido(platform::TLiteQuery* query, platform::TChart* chart,
                                                   const std::string& idCuenta) {
    try {
        chart->Clear();
        const platform::DateParts hoy = platform::DecodeDateTime(platform::Today());
        const int anoAnterior = hoy.month == 1 ? hoy.year - 1 : hoy.year;
        const int mesAnterior = hoy.month == 1 ? 12 : hoy.month - 1;
        const int anoSiguiente = hoy.month == 12 ? hoy.year + 1 : hoy.year;
        const int mesSiguiente = hoy.month == 12 ? 1 : hoy.month + 1;
        const std::pair<int, int> meses[2] = {{anoAnterior, mesAnterior}, {hoy.year, hoy.month}};

        LimpiarSQL(query);
        query->SQL.Add("SELECT substr(mov_fecha,1,4) AS ano,substr(mov_fecha,6,2) AS mes,mov_tipo_mov,"
                       "SUM(mov_cantidad) FROM MOVIMENTS WHERE id_cuenta='" +
                       EscaparComillas(idCuenta) + "' AND mov_fecha>='" + std::to_string(anoAnterior) + "-" +
                       DosCifras(mesAnterior) + "-01' AND mov_fecha<'" + std::to_string(anoSiguiente) + "-" +
                       DosCifras(mesSiguiente) + "-01' GROUP BY ano,mes,mov_tipo_mov");
        // A failing query throws here, so the failure is logged below.
        query->Open();
        // (year, month, type) -> sum
        std::map<std::tuple<int, int, int>, double> sumas;
        while (!query->Eof()) {
            sumas[{query->Fields(0).AsInteger(), query->Fields(1).AsInteger(), query->Fields(2).AsInteger()}] =
                query->Fields(3).AsFloat();
            query->Next();
        }
        CerrarConsulta(query);

        std::vector<std::string> etiquetas;
        std::vector<double> ingresos, gastos, diferencia;
        for (const auto& [ano, mes] : meses) {
            etiquetas.push_back(DosCifras(mes) + "/" + std::to_string(ano));
            const double ingreso = sumas[{ano, mes, 1}];
            const double gasto = sumas[{ano, mes, 0}];
            ingresos.push_back(ingreso);
            gastos.push_back(gasto);
            diferencia.push_back(ingreso - gasto);
        }
        chart->SetLabels(etiquetas);
        chart->AddBarSeries(Traducir("GENERAL_Ingresos"), ingresos);
        chart->AddBarSeries(Traducir("GENERAL_Gastos"), gastos);
        chart->AddBarSeries(Traducir("GENERAL_Diferencia"), diferencia);
    } catch (const std::exception& e) {
        GuardarError("211", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::PagerMenuChange(QObject*) {}
