// The statistics computation: the skeleton, one grouped sum over the range
// placed into its rows, the chart, the shown amounts and icons, the merged
// total and balance rows and the group summary. Asked again with nothing
// changed, the page keeps what it built.
#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "platform/db/DataStamp.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridContentTag.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"
#include "reports/StatisticsModel.h"
#include "reports/StatisticsPeriods.h"

using platform::GridContentTag;
using platform::SetGridContentTag;
using platform::TAdvStringGrid;
using platform::TLiteQuery;

namespace {

// Keeps the main window disabled while the statistics are computed, and
// gives the focus back afterwards: a date typed key by key recomputes on
// every key, and the next key must reach the same picker.
class VentanaOcupada {
public:
    explicit VentanaOcupada(QWidget* ventana) : ventana_(ventana), foco_(QApplication::focusWidget()) {
        if (ventana_) ventana_->setEnabled(false);
    }
    ~VentanaOcupada() {
        if (ventana_) ventana_->setEnabled(true);
        if (foco_ && !foco_->hasFocus()) foco_->setFocus();
    }
    VentanaOcupada(const VentanaOcupada&) = delete;
    VentanaOcupada& operator=(const VentanaOcupada&) = delete;

private:
    QPointer<QWidget> ventana_;
    QPointer<QWidget> foco_;
};

// A grid neither laid out nor drawn while it is filled, drawn once at the
// end however the filling ends.
class SinDibujar {
public:
    explicit SinDibujar(TAdvStringGrid* grid) : grid_(grid) { grid_->BeginUpdate(); }
    ~SinDibujar() { grid_->EndUpdate(); }
    SinDibujar(const SinDibujar&) = delete;
    SinDibujar& operator=(const SinDibujar&) = delete;

private:
    TAdvStringGrid* grid_;
};

// Picture numbers and pictures of icon names, each name looked up once.
class IconosEst {
public:
    const QPixmap* De(const std::string& nombre) {
        auto it = cache_.find(nombre);
        if (it == cache_.end()) {
            const int indice = MainForm->IndiceIcono(nombre);
            QPixmap imagen;
            if (indice >= 0 && MainForm->ImageListIconosPetit) imagen = MainForm->ImageListIconosPetit->Picture(indice);
            it = cache_.emplace(nombre, imagen).first;
        }
        return it->second.isNull() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, QPixmap> cache_;
};

// The icon names of the groups among `ids`, in one statement.
std::unordered_map<std::string, std::string> IconosDeGrupos(TLiteQuery* query,
                                                            const std::unordered_set<std::string>& ids) {
    std::unordered_map<std::string, std::string> iconos;
    if (ids.empty()) return iconos;
    std::string lista;
    for (const std::string& id : ids) lista += (lista.empty() ? "" : ",") + TextoSQL(id);
    LimpiarSQL(query);
    query->SQL.Add("SELECT _id,icono_cat FROM CATEGORIES WHERE _id IN (" + lista + ")");
    if (AbrirConsulta(query, 666, true).empty())
        for (; !query->Eof(); query->Next()) iconos.emplace(query->Fields(0).AsString(), query->Fields(1).AsString());
    return iconos;
}

// Everything the table, the chart and the group summary show depends on:
// the options, the account whose balances show, the number format, the
// language, the chart's kind and colours, and a stamp of the rows. "" when
// the rows' stamp cannot be read: then nothing is kept.
using ColoresEst = std::array<int, MainFormReports::kMaxColoresGrafico>;
std::string PreguntaEstadisticas(TLiteQuery* query, const OpcionesEst& o, const std::string& tipoGrafico,
                                 bool diferenciaVisible, const ColoresEst& colores) {
    std::uint64_t huella = 1469598103934665603ull;
    for (int c : colores) huella = (huella ^ static_cast<std::uint32_t>(c)) * 1099511628211ull;
    std::string casillas;
    for (bool b : {o.gastos, o.ingresos, o.diferencia, o.totales, o.saldos, o.vacios, o.transferencias, o.categoria,
                   o.grupo, o.formaPago, o.porNombre, diferenciaVisible})
        casillas += b ? '1' : '0';
    return platform::StampedQuestion(
        query->Connection, {std::to_string(o.periodo), FechaSQL("IGUAL", o.desde), FechaSQL("IGUAL", o.hasta),
                            o.filtroCat, o.filtroCuentas, MainForm->IdCuentaActual, MainForm->NumDecimales,
                            MainForm->SimboloDivisa, MainForm->FormatoFecha, Traducir("GENERAL_Fecha"), tipoGrafico,
                            std::to_string(huella), casillas});
}

}  // namespace

void MainFormReports::CalcularEstadisticas(TLiteQuery* query, TAdvStringGrid* grid) {
    double paso = 0;
    // Taken once there is something to compute: a kept page is shown at once.
    std::optional<VentanaOcupada> ocupada;
    try {
        const OpcionesEst o = LeerOpcionesEstadisticas();
        if (!o.gastos && !o.ingresos) {
            paso = 20;
            PagerEstadisticasResultado->SetActivePage(PaginaEstSinDatos);
            LabelEstSinDatosInfo->SetCaption(Traducir("ERROR_estadisticas_debe_marcar_gast_ingr"));
            PaginaEstSinDatos->SetTabVisible(true);
            PaginaFormatoTabla->SetTabVisible(false);
            PaginaGrafico->SetTabVisible(false);
            CerrarConsulta(query);
            return;
        }
        const int primera = PrimeraFilaEstadisticas(o);
        auto mostrarResultado = [&] {
            if (PagerEstadisticasResultado->ActivePage() != PaginaFormatoTabla &&
                PagerEstadisticasResultado->ActivePage() != PaginaGrafico)
                PagerEstadisticasResultado->SetActivePage(PaginaGrafico);
            PaginaFormatoTabla->SetTabVisible(true);
            PaginaGrafico->SetTabVisible(true);
            PaginaEstSinDatos->SetTabVisible(false);
            GridEstFormatoTablaClick(grid);
        };

        // The same question on the same rows, with the table and the summary
        // untouched since, keeps them and the chart as they are.
        const std::string pregunta =
            PreguntaEstadisticas(query, o, NombreTipoGrafico(ImageEstadisticasGrafico->ItemIndex()),
                                 !CBEstDiferencia->isHidden(), ColoresGrafico);
        if (!pregunta.empty() && GridContentTag(grid) == pregunta &&
            GridContentTag(GridEstadisticasResumenGrupos) == pregunta) {
            mostrarResultado();
            CerrarConsulta(query);
            return;
        }
        ocupada.emplace(MainForm);

        // The one grouped statement: its results give the row entries, the
        // totals and the group summary too, so the range is summed once.
        LecturaEst lectura;
        paso = 2;
        const bool leidas = LeerEstadisticas(query, o, lectura);
        const std::vector<FilaFijaEst> fijas = FilasFijasEstadisticas(query, o, lectura);
        const std::vector<BloqueEst>& bloques = lectura.bloques;

        paso = 3;
        SumasEst sumas;
        for (const ResultadoEst* r : ColocarResultados(lectura, sumas)) {
            GuardarError("174",
                         "Fila no encontrada FECHA:" + r->fecha + " CAMBIO:" + r->periodo + " id_cat=" + r->clave +
                             " valor=" + platform::FloatToText(r->cantidad),
                         LiteQueryErrores, VersionTexto());
        }
        // Rows no result reached are never written unless empty rows are
        // wanted: hidden rows would only be skipped by every later step.
        const std::vector<int> columnas = ColumnasEst(o, false);
        const LugaresEst lugar = LugaresDeColumnas(columnas);
        std::string masLarga;
        SinDibujar sinDibujar(grid);
        const std::vector<int> filas = EscribirTablaEst(grid, o, fijas, bloques, lectura, columnas, &sumas,
                                                        DecimalesDe(NumDecimales), &masLarga);
        const int ultima = primera + static_cast<int>(filas.size());

        paso = 4;
        mostrarResultado();

        // The chart reads the plain sums; the table shows them formatted.
        paso = 5;
        DibujarGraficoEstadisticas(grid, ChartEstadisticas, primera);

        // The amount column as wide as its widest text and its heading, plus 10.
        paso = 6;
        const int colCantidad = lugar[ColEst::Cantidad];
        QFont negrita = grid->font();
        negrita.setBold(true);
        const int ancho = std::max(grid->fontMetrics().horizontalAdvance(QString::fromStdString(masLarga)),
                                   QFontMetrics(negrita).horizontalAdvance(
                                       QString::fromStdString(grid->Cell(colCantidad, primera - 1))));
        // The cell's own margins, then the 10 pixels more.
        grid->SetColWidth(colCantidad, ancho + 12 + 10);

        IconosEst iconos;
        if (o.formaPago) {
            paso = 7;
            const int col = lugar[ColEst::IconoFormaPago];
            for (int f = primera; f < ultima; ++f) {
                if (const QPixmap* imagen = iconos.De(grid->Cell(ColEst::IconoFormaPagoNombre, f)))
                    grid->SetCellPicture(col, f, *imagen);
                grid->SetRowHeight(f, 35);
            }
        }
        if (o.categoria) {
            paso = 8;
            // A group's own icon, read once per group; a category that is its
            // own group ("-" and its id) shows its own.
            std::unordered_map<std::string, std::string> deGrupo;
            if (o.grupo) {
                std::unordered_set<std::string> grupos;
                for (int f = primera; f < ultima; ++f) {
                    const std::string id = grid->Cell(ColEst::IdGrupo, f);
                    if (id.empty() || id[0] != '-') grupos.insert(id);
                }
                deGrupo = IconosDeGrupos(query, grupos);
            }
            const int col = lugar[ColEst::IconoCategoria];
            for (int f = primera; f < ultima; ++f) {
                const std::string id = grid->Cell(ColEst::IdGrupo, f);
                const QPixmap* imagen = nullptr;
                if (!o.grupo || (!id.empty() && id[0] == '-')) {
                    imagen = iconos.De(grid->Cell(ColEst::IconoCategoriaNombre, f));
                } else if (const auto g = deGrupo.find(id); g != deGrupo.end()) {
                    imagen = iconos.De(g->second);
                }
                if (imagen) grid->SetCellPicture(col, f, *imagen);
                grid->SetRowHeight(f, 35);
            }
        }

        paso = 10;
        for (size_t f = 0; f < fijas.size(); ++f) grid->MergeCells(0, static_cast<int>(f), grid->ColCount(), 1);

        CargarResumenGrupos(query, GridEstadisticasResumenGrupos, leidas ? &lectura.porGrupo : nullptr);
        CerrarConsulta(query);
        // Marked last, and only when the statement was read: every write
        // above clears the marks.
        if (leidas) {
            SetGridContentTag(grid, pregunta);
            SetGridContentTag(GridEstadisticasResumenGrupos, pregunta);
        }
    } catch (const std::exception& e) {
        GuardarError("153 parte=" + platform::FloatToText(paso, platform::CurrentLocale().decimalSeparator), e.what(),
                     query, VersionTexto());
    }
}
