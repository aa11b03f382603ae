// The quick month chart of the account information page: the sums of the
// account's movements for the previous and the current month, by type, and
// its refresh when the user comes back to the information page.
#include <cmath>
#include <cstdint>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/Unitgeneral.h"
#include "movements/MainFormMovements.h"
#include "platform/db/LiteQuery.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Pager.h"

namespace {

// Series colours as colour numbers 0x00BBGGRR.
constexpr std::uint32_t kColorIngresos = 0x0026C619;
constexpr std::uint32_t kColorGastos = 0x002E39EE;
constexpr std::uint32_t kColorDiferencia = 0x00FE9702;
constexpr std::uint32_t kColorSeleccion = 0x00800080;  // purple

std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A month as the axis names it: the year, " - " and the month's full name.
std::string TextoMes(platform::TDateTime dia) { return platform::FormatDateTime("yyyy - MMMM", dia); }

}  // namespace

void MainFormMovements::CargarGraficoResumenRapido(platform::TLiteQuery* query, platform::TChart* chart,
                                                   const std::string& idCuenta) {
    chart->BeginUpdate();
    try {
        chart->Clear();
        chart->SetLegendVisible(true);
        chart->SetSelectedColor(platform::ColorFromBgr(kColorSeleccion));
        const platform::DateParts hoy = platform::DecodeDateTime(platform::Today());
        const int anoAnterior = hoy.month == 1 ? hoy.year - 1 : hoy.year;
        const int mesAnterior = hoy.month == 1 ? 12 : hoy.month - 1;
        const int anoSiguiente = hoy.month == 12 ? hoy.year + 1 : hoy.year;
        const int mesSiguiente = hoy.month == 12 ? 1 : hoy.month + 1;
        const platform::TDateTime inicio = platform::EncodeDate(anoAnterior, mesAnterior, 1);
        const platform::TDateTime fin =
            platform::EncodeDate(hoy.year, hoy.month, platform::DaysInMonth(hoy.year, hoy.month));

        // The upper bound is the first day of the next month, so a moment of
        // the last day ("YYYY-MM-DD 23:59:59") is counted.
        LimpiarSQL(query);
        query->SQL.Add("SELECT substr(mov_fecha,1,4) AS ano,substr(mov_fecha,6,2) AS mes,mov_tipo_mov,"
                       "SUM(mov_cantidad) FROM MOVIMENTS WHERE id_cuenta='" +
                       EscaparComillas(idCuenta) + "' AND mov_fecha>='" + std::to_string(anoAnterior) + "-" +
                       DosCifras(mesAnterior) + "-01' AND mov_fecha<'" + std::to_string(anoSiguiente) + "-" +
                       DosCifras(mesSiguiente) + "-01' GROUP BY ano,mes,mov_tipo_mov");
        // A failing query throws here, so the failure is logged below.
        query->Open();
        double ingresosAnterior = 0, gastosAnterior = 0, ingresosActual = 0, gastosActual = 0;
        while (!query->Eof()) {
            const bool actual = query->Fields(0).AsInteger() == hoy.year && query->Fields(1).AsInteger() == hoy.month;
            const bool ingreso = query->Fields(2).AsInteger() == 1;
            const double suma = query->Fields(3).AsFloat();
            (actual ? (ingreso ? ingresosActual : gastosActual) : (ingreso ? ingresosAnterior : gastosAnterior)) += suma;
            query->Next();
        }
        CerrarConsulta(query);

        // The largest sum, truncated; kept as a double so no amount overflows it.
        double maximo = 0;
        for (double v : {ingresosAnterior, ingresosActual, gastosAnterior, gastosActual})
            if (v > maximo) maximo = std::trunc(v);

        chart->SetLabels({TextoMes(inicio), TextoMes(fin)});
        chart->AddBarSeries(Traducir("GENERAL_Ingresos"), {ingresosAnterior, ingresosActual},
                            platform::ColorFromBgr(kColorIngresos));
        chart->AddBarSeries(Traducir("GENERAL_Gastos"), {gastosAnterior, gastosActual},
                            platform::ColorFromBgr(kColorGastos));
        chart->AddBarSeries(Traducir("GENERAL_Diferencia"),
                            {ingresosAnterior - gastosAnterior, ingresosActual - gastosActual},
                            platform::ColorFromBgr(kColorDiferencia));
        // A tenth of headroom. The axis starts at 0 unless a month spent more
        // than it earned: then it reaches down far enough to show that bar.
        double minimo = 0;
        for (double v : {ingresosAnterior - gastosAnterior, ingresosActual - gastosActual})
            if (v < minimo) minimo = std::trunc(v);
        chart->SetValueRange(minimo - std::fabs(std::trunc(minimo * 0.1)),
                             maximo + std::fabs(std::trunc(maximo * 0.1)));
    } catch (const std::exception& e) {
        GuardarError("211", e.what(), LiteQueryErrores, VersionTexto());
    }
    chart->EndUpdate();
}

void MainFormMovements::PagerMenuChange(QObject*) {
    if (!MainForm || !MainForm->Active() || PagerMenu->ActivePage() != PaginaInformacion) return;
    CargarGraficoResumenRapido(LiteQuery1, ChartResumenRapido, IdCuentaActual);
    MainForm->CargarAvisos(LiteQuery1, IdCuentaActual, 0, MainForm->GridOpCuentasAvisos);
}
