// The statistics tool bar: what each option does, which options show, the
// captions of the two filters and their choice through the filter dialog.
// Every change computes the statistics again.
#include <exception>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/TextHelpers.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "reports/MainFormReports.h"

namespace {

// The number of ids of a filter text: its parts at ",".
int IdsDeFiltro(const std::string& filtro) { return Dividir(filtro, ",", nullptr, 0); }

}  // namespace

// Sets visibility alone: a hidden box keeps its tick, which is why the template code reads the
// difference, group and name boxes together with their visibility. It must run after the chart
// kind, the grouping boxes and the account filter have their new values.
void MainFormReports::VisibilidadOpcionesEstadisticas() {
    try {
        CBEstAgruparNombre->setVisible(false);
        if (!CBEstAgrFormaDePago->Checked() && !CBEstAgrCategoria->Checked()) {
            // The difference is a line or bar of its own, which the pie and
            // area charts have no place for.
            const int grafico = ImageEstadisticasGrafico->ItemIndex();
            CBEstDiferencia->setVisible((grafico == 0 || grafico == 1) && CBEstGastos->Checked() &&
                                        CBEstIngresos->Checked());
        } else {
            CBEstDiferencia->setVisible(false);
        }
        if (CBEstAgrCategoria->Checked()) {
            // An empty filter stands for all accounts and counts as one here, so the name box
            // stays hidden; "A,B" counts as two and shows it.
            const int cuentas = FiltroCuentasEstadisticas.empty() ? 1 : IdsDeFiltro(FiltroCuentasEstadisticas);
            if (cuentas > 1) CBEstAgruparNombre->setVisible(true);
            CBEstAgrGrupo->setVisible(true);
        } else {
            CBEstAgrGrupo->setVisible(false);
        }
    } catch (const std::exception& e) {
        GuardarError("164", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Rebuilds both captions from the filter texts: an empty text gives the "all" caption, and "A,B,C"
// gives the active one followed by " (3)". It also decides the name box, so the account filter
// button needs no separate visibility call.
void MainFormReports::MostrarFiltrosEstadisticas() {
    try {
        if (FiltroCatEstadisticas.empty())
            LabelEstCaptionFiltrCat->SetCaption(Traducir("CATEGORIAS_Filtro_todas_las_cats"));
        else
            LabelEstCaptionFiltrCat->SetCaption(Traducir("CATEGORIAS_Filtro_cats_activado") + " (" +
                                                std::to_string(IdsDeFiltro(FiltroCatEstadisticas)) + ")");
        CBEstAgruparNombre->setVisible(false);
        if (FiltroCuentasEstadisticas.empty()) {
            LabelEstCaptionFiltrCuentas->SetCaption(Traducir("CUENTAS_Filtr_todas_las_cuentas"));
        } else {
            const int cuentas = IdsDeFiltro(FiltroCuentasEstadisticas);
            LabelEstCaptionFiltrCuentas->SetCaption(Traducir("CUENTAS_Filtr_cuentas_activado") + " (" +
                                                    std::to_string(cuentas) + ")");
            // Same rule as in VisibilidadOpcionesEstadisticas; the two must change together, or
            // the box would depend on which of them ran last.
            if (cuentas > 1 && CBEstAgrCategoria->Checked()) CBEstAgruparNombre->setVisible(true);
        }
    } catch (const std::exception& e) {
        GuardarError("160", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// The option handlers below forward here. The boxes are settled before the statistics are
// computed.
void MainFormReports::ImageEstadisticasGraficoChange(QObject*) {
    VisibilidadOpcionesEstadisticas();
    CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
}
void MainFormReports::CBEstAgruparTipoChange(QObject* s) { ImageEstadisticasGraficoChange(s); }
void MainFormReports::CBEstAgrGrupoClick(QObject* s) { ImageEstadisticasGraficoChange(s); }
void MainFormReports::CBEstAgrFormaDePagoClick(QObject* s) { ImageEstadisticasGraficoChange(s); }
void MainFormReports::CBEstAgrCategoriaClick(QObject* s) { ImageEstadisticasGraficoChange(s); }
void MainFormReports::CBEstGastosClick(QObject* s) { ImageEstadisticasGraficoChange(s); }
void MainFormReports::CBEstDiferenciaClick(QObject* s) { ImageEstadisticasGraficoChange(s); }
void MainFormReports::CBEstVaciosClick(QObject* s) { ImageEstadisticasGraficoChange(s); }

// The dates affect no option's visibility, so only the figures are computed again; the range then
// goes to GuardarIntervaloAuto with the current account.
void MainFormReports::DTEstFiltrIniCloseUp(QObject*) {
    CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    GuardarIntervaloAuto(LiteQuery1, IdCuentaActual, "INTERVALO_AUTO_ESTADISTICAS", DTEstFiltrIni->Date(),
                         DTEstFiltrFin->Date());
}
void MainFormReports::DTEstFiltrIniKeyUp(QObject* s) { DTEstFiltrIniCloseUp(s); }

namespace {

// Shows the filter dialog over the current filter; answers the new filter
// text, or false when the user left without choosing.
bool ElegirFiltro(const std::string& idCuenta, const std::string& modo, std::string& filtro) {
    // Both filter buttons share this one dialog object, so account, mode and current filter are
    // set afresh before it is shown; otherwise it would keep the values of the other button.
    FormFiltroCatCuentas->IdCuenta = idCuenta;
    FormFiltroCatCuentas->Modo = modo;
    FormFiltroCatCuentas->FiltroActual = filtro;
    FormFiltroCatCuentas->ShowModal();
    const std::string resultado = FormFiltroCatCuentas->Resultado;
    if (resultado.empty()) return false;
    // An empty result already means that nothing was chosen, so "no filter" needs a word of its
    // own, turned here into the empty text that the captions read as all.
    filtro = resultado == "TODOS_QZV" ? "" : resultado;
    return true;
}

}  // namespace

void MainFormReports::ButtonEstFiltroCatClick(QObject*) {
    try {
        // The member is passed by reference, so it holds the new filter before the captions are
        // redrawn; if the user leaves without choosing, it is untouched and nothing is computed.
        if (!ElegirFiltro(IdCuentaActual, "CATEGORIES", FiltroCatEstadisticas)) return;
        MostrarFiltrosEstadisticas();
        CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    } catch (const std::exception& e) {
        GuardarError("161", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::ButtonEstFiltroCuentasClick(QObject*) {
    try {
        if (!ElegirFiltro(IdCuentaActual, "CUENTAS", FiltroCuentasEstadisticas)) return;
        // A standard exception while the captions are built is caught and logged inside this call,
        // so the statistics are still computed.
        MostrarFiltrosEstadisticas();
        CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    } catch (const std::exception& e) {
        GuardarError("162", e.what(), LiteQueryErrores, VersionTexto());
    }
}
