// The statistics chart drawn from the table's data rows: one series per key
// (type, payment method, category or group), one point or slice per row,
// and the difference of income and expenses when asked for.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/TextHelpers.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"
#include "core/Money.h"
#include "reports/StatisticsModel.h"

using platform::TipoSerie;

namespace {
constexpr std::uint32_t kColorIngresos = 0x0026C619;
constexpr std::uint32_t kColorGastos = 0x002E39EE;
constexpr std::uint32_t kColorDiferencia = 0x00FE9702;
// Past this many series the legend would cover the chart.
constexpr int kMaxSeriesLeyenda = 40;
// Each bar is an item of its own to lay out and keep: past this many a bar
// chart takes seconds and gigabytes and shows no bar a reader can tell
// apart. As many as a year by month allows with every colour in use.
constexpr int kMaxBarrasGrafico = 6000;

TipoSerie TipoDeClave(const std::string& clave) {
    if (clave == "GRAPH_BARRAS") return TipoSerie::Barras;
    if (clave == "GRAPH_QUESO") return TipoSerie::Queso;
    if (clave == "GRAPH_AREA") return TipoSerie::Area;
    return TipoSerie::Lineas;
}
}  // namespace

std::string MainFormReports::NombreTipoGrafico(int indice) {
    try {
        switch (indice) {
            case 0: return "GRAPH_LINEAS";
            case 1: return "GRAPH_BARRAS";
            case 2: return "GRAPH_QUESO";
            case 3: return "GRAPH_AREA";
            default: return "";
        }
    } catch (const std::exception& e) {
        GuardarError("166", e.what(), LiteQueryErrores, VersionTexto());
    }
    return "";
}

int MainFormReports::MaxPuntosSeries(platform::TChart* chart) {
    int mayor = 0;
    try {
        for (int i = 0; i < chart->SeriesCount(); ++i)
            mayor = std::max(mayor, static_cast<int>(chart->SeriesValues(i).size()));
    } catch (const std::exception& e) {
        GuardarError("163", e.what(), LiteQueryErrores, VersionTexto());
    }
    return mayor;
}

void MainFormReports::AnadirSerieDiferencia(platform::TChart* chart) {
    try {
        const int n = MaxPuntosSeries(chart);
        const std::string tipo = NombreTipoGrafico(ImageEstadisticasGrafico->ItemIndex());
        if ((tipo != "GRAPH_LINEAS" && tipo != "GRAPH_BARRAS") || CBEstDiferencia->isHidden() ||
            !CBEstDiferencia->Checked() || chart->SeriesCount() != 2)
            return;
        // Income minus expenses, whichever of the two came first in the table.
        const int ingresos = chart->FindSeries("Ingresos");
        const int gastos = chart->FindSeries("Gastos");
        if (ingresos < 0 || gastos < 0) return;
        const std::string nombre = Traducir("GENERAL_Diferencia");
        const int serie = chart->AddSeries(nombre, TipoDeClave(tipo), platform::ColorFromBgr(kColorDiferencia), nombre);
        const auto& a = chart->SeriesValues(ingresos);
        const auto& b = chart->SeriesValues(gastos);
        const int decimales = DecimalesDe(NumDecimales);
        for (int i = 0; i < n; ++i) {
            const double x = i < static_cast<int>(a.size()) ? a[size_t(i)] : 0.0;
            const double y = i < static_cast<int>(b.size()) ? b[size_t(i)] : 0.0;
            chart->AddPoint(serie, RedondearImporte(x - y, decimales), " ");
        }
    } catch (const std::exception& e) {
        GuardarError("165", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::DibujarGraficoEstadisticas(platform::TAdvStringGrid* grid, platform::TChart* chart,
                                                 int primeraFila) {
    if (!grid || !chart) return;
    int paso = 1;
    chart->BeginUpdate();
    try {
        const bool total = CBEstAgruparTipo->ItemIndex() == PeriodoTotal;
        const std::string tipo = NombreTipoGrafico(ImageEstadisticasGrafico->ItemIndex());
        const bool queso = tipo == "GRAPH_QUESO";
        const TipoSerie tipoSerie = TipoDeClave(tipo);
        chart->Clear();
        chart->SetSelectedColor(QColor(128, 0, 128));  // purple
        chart->SetLegendVisible(!queso);

        paso = 3;
        std::string periodoAnterior =
            primeraFila < grid->RowCount() ? grid->Cell(ColEst::ClavePeriodo, primeraFila) : std::string();
        int periodos = 0;  // the period of the row, from 0
        double maximo = 0, minimo = 0;
        std::vector<int> trozos;  // slices of each series so far
        // Outside pies each series has one point per period, put by its
        // period: a key missing from a period in the middle gets 0 there,
        // one that starts later an undefined point before it.
        std::vector<std::vector<double>> valores;
        std::vector<std::vector<char>> tiene;
        std::vector<std::string> etiquetas;  // the axis text of each period
        bool avisado = false;
        const bool porPago = CBEstAgrFormaDePago->Checked();
        const bool porCategoria = CBEstAgrCategoria->Checked();
        const bool porGrupo = porCategoria && CBEstAgrGrupo->Checked();
        const bool porNombre = CBEstAgruparNombre->Checked() && !CBEstAgruparNombre->isHidden();
        // The type words, translated once for the whole table.
        const std::string prefijo = total ? Traducir("GENERAL_TOTAL") + " " : std::string();
        const std::string palabraIngresos = prefijo + Traducir("GENERAL_Ingresos");
        const std::string palabraGastos = prefijo + Traducir("GENERAL_Gastos");
        // Bars: as many series as fit the bars a chart can hold, over every period.
        int maxSeries = kMaxColoresGrafico;
        if (tipoSerie == TipoSerie::Barras && !total) {
            int periodosTabla = 0;
            std::string anterior;
            for (int fila = primeraFila; fila < grid->RowCount(); ++fila) {
                const std::string periodo = grid->Cell(ColEst::ClavePeriodo, fila);
                if (fila == primeraFila || periodo != anterior) ++periodosTabla;
                anterior = periodo;
            }
            if (periodosTabla > 0)
                maxSeries = std::clamp(kMaxBarrasGrafico / periodosTabla, 1, static_cast<int>(kMaxColoresGrafico));
        }
        // The series of each key: one look-up per row however many series there are.
        std::unordered_map<std::string, int> series;
        std::string clave, leyenda;

        for (int fila = primeraFila; fila < grid->RowCount(); ++fila) {
            paso = 4;
            const bool ingreso = grid->Cell(ColEst::TipoMov, fila) == "1";
            clave.assign(ingreso ? "Ingresos" : "Gastos");
            leyenda.assign(ingreso ? palabraIngresos : palabraGastos);
            if (porPago) {
                clave += " " + grid->Cell(ColEst::IdFormaPago, fila);
                leyenda += " " + grid->Cell(ColEst::NombreFormaPago, fila);
            }
            const std::string nombreGrupo = porGrupo ? grid->Cell(ColEst::NombreGrupo, fila) : std::string();
            if (!nombreGrupo.empty()) {
                clave += " " + grid->Cell(ColEst::IdGrupo, fila);
                leyenda += " " + nombreGrupo;
            } else if (porCategoria) {
                const std::string nombre = grid->Cell(ColEst::NombreCategoria, fila);
                clave += " " + (porNombre ? nombre : grid->Cell(ColEst::ClaveCategoria, fila));
                leyenda += " " + nombre;
            }
            // A pie per type over the periods, one pie over the whole range.
            if (queso) clave.assign(total ? "Total" : (ingreso ? "Ingresos" : "Gastos"));

            paso = 5;
            std::string textoEje;
            if (!total) {
                textoEje = grid->Cell(ColEst::Periodo, fila);
                if (queso) leyenda += " " + textoEje;
                paso = 6;
                std::string periodo = grid->Cell(ColEst::ClavePeriodo, fila);
                if (periodo != periodoAnterior) {
                    periodoAnterior = std::move(periodo);
                    ++periodos;
                }
            }

            if (!queso) {
                const size_t p = total ? 0 : size_t(periodos);
                if (etiquetas.size() <= p) etiquetas.resize(p + 1);
                if (etiquetas[p].empty()) etiquetas[p] = textoEje;
            }

            paso = 7;
            auto encontrada = series.find(clave);
            int serie = encontrada == series.end() ? -1 : encontrada->second;
            if (serie < 0) {
                paso = 8;
                if (chart->SeriesCount() >= maxSeries) {
                    // More keys than colours: the rest stays in the table
                    // only. Logged once for the same table drawn again: a log
                    // row on every drawing would count as a change of the
                    // data, and the page would never be kept.
                    static std::string ultimoAviso;
                    const std::string aviso = std::to_string(grid->RowCount()) + "|" + clave;
                    if (!avisado && aviso == ultimoAviso) avisado = true;
                    if (!avisado) ultimoAviso = aviso;
                    if (!avisado)
                        GuardarError("169 parte=8",
                                     "more than " +
                                         (maxSeries < kMaxColoresGrafico
                                              ? std::to_string(kMaxBarrasGrafico) + " bars"
                                              : std::to_string(kMaxColoresGrafico) + " series") +
                                         "; the rest are left out of the chart",
                                     LiteQueryErrores, VersionTexto());
                    avisado = true;
                    continue;
                }
                std::uint32_t color = static_cast<std::uint32_t>(ColoresGrafico[size_t(chart->SeriesCount())]);
                if (tipo != "GRAPH_AREA") {
                    if (clave == "Ingresos") color = kColorIngresos;
                    if (clave == "Gastos") color = kColorGastos;
                }
                serie = chart->AddSeries(clave, tipoSerie, platform::ColorFromBgr(color), leyenda);
                series.emplace(clave, serie);
                trozos.push_back(0);
                valores.emplace_back();
                tiene.emplace_back();
            }

            paso = 9;
            const std::string cantidad = grid->Cell(ColEst::CantidadSimple, fila);
            const double valor = cantidad.empty() ? 0.0 : TextoADouble(cantidad);
            if (queso) {
                int& k = trozos[size_t(serie)];
                const QColor color = platform::ColorFromBgr(
                    static_cast<std::uint32_t>(ColoresGrafico[size_t(k % kMaxColoresGrafico)]));
                chart->AddPoint(serie, valor, leyenda, true, color);
                ++k;
            } else {
                const size_t p = total ? 0 : size_t(periodos);
                auto& v = valores[size_t(serie)];
                auto& t = tiene[size_t(serie)];
                if (v.size() <= p) {
                    v.resize(p + 1, 0.0);
                    t.resize(p + 1, 0);
                }
                v[p] += valor;
                t[p] = 1;
            }
        }

        paso = 10;
        if (!queso) {
            const int decimales = DecimalesDe(NumDecimales);
            for (size_t serie = 0; serie < valores.size(); ++serie) {
                const auto& t = tiene[serie];
                const size_t primero = size_t(std::find(t.begin(), t.end(), 1) - t.begin());
                // Up to its last period: a series that ends early ends there.
                for (size_t p = 0; p < valores[serie].size(); ++p)
                    chart->AddPoint(int(serie), RedondearImporte(valores[serie][p], decimales), etiquetas[p],
                                    p >= primero);
            }
        }
        for (int serie = 0; serie < chart->SeriesCount(); ++serie)
            for (double v : chart->SeriesValues(serie)) {
                maximo = std::max(maximo, std::ceil(v));
                minimo = std::min(minimo, std::floor(v));
            }

        paso = 11;
        const int antes = chart->SeriesCount();
        AnadirSerieDiferencia(chart);
        // A difference below every amount would be drawn cut off at the floor.
        if (chart->SeriesCount() > antes)
            for (double v : chart->SeriesValues(antes)) minimo = std::min(minimo, std::floor(v));

        paso = 12;
        chart->SetValueRange(minimo, maximo + std::fabs(std::trunc(maximo * 0.1)));
        const int puntos = MaxPuntosSeries(chart);
        paso = 13;
        chart->SetPointRange(0, puntos - 1);
        if (!queso) chart->SetLegendVisible(chart->SeriesCount() <= kMaxSeriesLeyenda);
    } catch (const std::exception& e) {
        GuardarError("169 parte=" + std::to_string(paso), e.what(), LiteQueryErrores, VersionTexto());
    }
    paso = 14;
    chart->EndUpdate();
}
