// Statistics templates: the page's options stored under a name through the
// templates dialog, or a stored template applied and the statistics
// computed again. The date range and the totals, balances and transfers
// boxes are not part of a template.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/TextHelpers.h"
#include "core/Unitgeneral.h"
#include "movements/Formplantillas.h"
#include "movements/TemplateChoice.h"
#include "movements/TemplateText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

const std::string kTipoPlantilla = "WIN_ESTADISTICAS";
// Fields of a statistics template, in the order they are written.
constexpr int kCampoGrafico = 0, kCampoFiltroCat = 1, kCampoFiltroCuentas = 2, kCampoGastos = 3,
              kCampoIngresos = 4, kCampoDiferencia = 5, kCampoFormaPago = 6, kCampoCategoria = 7, kCampoGrupo = 8,
              kCampoPeriodo = 9, kCampoVacios = 10, kCampoNombre = 11, kCampos = 12;
// A template is applied only with more parts than this.
constexpr int kMinPartes = 4;

std::string Booleano(bool b) { return b ? "true" : "false"; }
// A box that counts only while it is shown.
bool MarcadoYVisible(const TCheckBox* c) { return c->Checked() && !c->isHidden(); }

// A template's number field: a plain decimal integer that fits, else nothing.
bool LeerEntero(const std::string& texto, int& valor) {
    if (texto.empty() || texto.size() > 9 || !EsNumero("ENTERO", texto)) return false;
    valor = std::stoi(texto);
    return true;
}

}  // namespace

std::string MainFormReports::ComponerPlantillaEstadisticas() {
    std::vector<std::string> campos(kCampos);
    campos[kCampoGrafico] = std::to_string(ImageEstadisticasGrafico->ItemIndex());
    campos[kCampoFiltroCat] = FiltroCatEstadisticas;
    campos[kCampoFiltroCuentas] = FiltroCuentasEstadisticas;
    campos[kCampoGastos] = Booleano(CBEstGastos->Checked());
    campos[kCampoIngresos] = Booleano(CBEstIngresos->Checked());
    campos[kCampoDiferencia] = Booleano(MarcadoYVisible(CBEstDiferencia));
    campos[kCampoFormaPago] = Booleano(CBEstAgrFormaDePago->Checked());
    campos[kCampoCategoria] = Booleano(CBEstAgrCategoria->Checked());
    campos[kCampoGrupo] = Booleano(MarcadoYVisible(CBEstAgrGrupo));
    campos[kCampoPeriodo] = std::to_string(CBEstAgruparTipo->ItemIndex());
    campos[kCampoVacios] = Booleano(CBEstVacios->Checked());
    campos[kCampoNombre] = Booleano(MarcadoYVisible(CBEstAgruparNombre));
    return UnirPlantilla(campos);
}

bool MainFormReports::AplicarPlantillaEstadisticas(const std::string& datos) {
    PartesPlantilla partes;
    if (DividirPlantilla(datos, partes) <= kMinPartes) return false;
    int grafico = 0;
    if (!LeerEntero(partes[kCampoGrafico], grafico))
        throw std::invalid_argument("chart field '" + partes[kCampoGrafico] + "' is not a number");
    ImageEstadisticasGrafico->SetItemIndex(grafico);
    FiltroCatEstadisticas = partes[kCampoFiltroCat];
    FiltroCuentasEstadisticas = partes[kCampoFiltroCuentas];
    const std::pair<TCheckBox*, int> cajas[] = {
        {CBEstGastos, kCampoGastos},         {CBEstIngresos, kCampoIngresos},    {CBEstDiferencia, kCampoDiferencia},
        {CBEstAgrFormaDePago, kCampoFormaPago}, {CBEstAgrCategoria, kCampoCategoria}, {CBEstAgrGrupo, kCampoGrupo},
        {CBEstVacios, kCampoVacios},         {CBEstAgruparNombre, kCampoNombre}};
    for (const auto& [caja, campo] : cajas) caja->SetChecked(partes[size_t(campo)] == "true");
    int periodo = 0;
    if (!LeerEntero(partes[kCampoPeriodo], periodo))
        throw std::invalid_argument("period field '" + partes[kCampoPeriodo] + "' is not a number");
    CBEstAgruparTipo->SetItemIndex(periodo);
    MostrarFiltrosEstadisticas();
    VisibilidadOpcionesEstadisticas();
    CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    return true;
}

void MainFormReports::ButtonEstadisticasPlantillasClick(QObject*) {
    try {
        std::string datos;
        if (!DatosPlantillaElegida(LiteQuery1, kTipoPlantilla, IdCuentaActual, ComponerPlantillaEstadisticas(), datos))
            return;
        AplicarPlantillaEstadisticas(datos);
    } catch (const std::exception& e) {
        GuardarError("129", e.what(), LiteQueryErrores, VersionTexto());
    }
}
