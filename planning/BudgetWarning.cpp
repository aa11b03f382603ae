// The budget warning after a movement is saved: did the amount just added
// take a warned budget that covers the category across its warning
// percentage, in the period of today?
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "movements/MovementListGrid.h"
#include "planning/MainFormPlanning.h"
#include "platform/db/FloatText.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"

using namespace platform;

namespace {

// The amount field read as the movement store stores it: signs dropped and a
// decimal comma taken as the point; 0 when it is no number.
double CantidadGuardada(const std::string& texto) {
    std::string limpio;
    for (char c : texto)
        if (c != '-' && c != '+') limpio += c;
    double valor = 0;
    return TextToFloat(ComaAPunto(limpio), ".", valor) ? valor : 0;
}

// The warning percentage: a whole number, as the store keeps it.
int Porcentaje(const std::string& texto) {
    if (texto.empty() || texto.size() > 9 || texto.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("'" + texto + "' is not a whole percentage");
    return std::stoi(texto);
}

}  // namespace

bool MainFormPlanning::ComprobarAvisoPresupuesto(TLiteQuery* query, const std::string& idCategoria,
                                                 const std::string& idCuenta) {
    try {
        TMainForm* ventana = VentanaPrincipal();
        if (!ventana || !ventana->EditIngrGastCantidad) return false;
        const double cambio = CantidadGuardada(ventana->EditIngrGastCantidad->Text()) - ventana->CantidadMovCargado;
        if (cambio <= 0) return false;

        ConsultarPresupuestos(query, idCuenta, true);
        const std::vector<FilaPresupuesto> presupuestos = LeerFilasPresupuestos(query);
        if (presupuestos.empty()) return false;

        // Which of them cover the category, in one statement.
        std::string ids;
        for (const auto& p : presupuestos) ids += (ids.empty() ? "" : ",") + TextoSQL(p[kFilaPresId]);
        LimpiarSQL(query);
        query->SQL.Add("SELECT DISTINCT id_filtr_cat_presupuesto FROM REL_PRES_FILTR_CATEGORIAS WHERE "
                       "id_filtr_cat_presupuesto IN (" + ids + ") AND id_filtr_cat_categoria IN ('-1'," +
                       TextoSQL(idCategoria) + ") AND id_filtr_cat_categoria<>''");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the budgets' filters cannot be read");
        std::vector<std::string> cubren;
        for (; !query->Eof(); query->Next()) cubren.push_back(query->Fields(0).AsString());

        const TDateTime hoy = Today();
        const int decimales = DecimalesCuenta(NumDecimales);
        for (const auto& p : presupuestos) {
            if (std::find(cubren.begin(), cubren.end(), p[kFilaPresId]) == cubren.end()) continue;
            const int porcentaje = Porcentaje(p[kFilaPresPorcentaje]);
            const double gastado = GastoPresupuesto(query, p, hoy);
            const double limite = LimitePresupuesto(query, p, hoy);
            // A limit of 0 has no percentage to cross. Sums are taken at the
            // account's decimals, so a save that reaches the limit to the
            // cent is at 100 %.
            if (UnidadesImporte(limite, decimales) == 0) continue;
            const double ahora = PorcentajeImportes(gastado, limite, decimales);
            const double antes = PorcentajeImportes(RedondearImporte(gastado, decimales) -
                                                        RedondearImporte(cambio, decimales),
                                                    limite, decimales);
            if (antes < porcentaje && porcentaje <= ahora) {
                CerrarConsulta(query);
                return true;
            }
        }
        CerrarConsulta(query);
        return false;
    } catch (const std::exception& e) {
        GuardarError("150", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(query);
        return false;
    }
}
