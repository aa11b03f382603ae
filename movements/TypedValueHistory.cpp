// The history of typed values: names of new movements (and the shopping-list
// items' values) kept for two months in CAMPOS_AUXILIARES, so a frequent one
// can be picked again from the history dialog.
#include <stdexcept>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/Formhistorico.h"
#include "movements/MainFormMovements.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"

using platform::TLiteQuery;

void MainFormMovements::GuardarCampoAuxiliar(TLiteQuery* query, const std::string& idCuenta,
                                             const RegistroCampoAuxiliar& datos, platform::TDateTime fecha) {
    try {
        // The entry and the purge are one change.
        platform::TTransaction cambio(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add(
            "INSERT INTO CAMPOS_AUXILIARES(_id,id_cuenta,aux_tipo,aux_fecha,aux_valor,aux_categoria,aux_otros,"
            "sync_mod) VALUES(:id,:cuenta,:tipo,:fecha,:valor,:categoria,:otros,0)");
        query->ParamByName("id").SetString(NuevoId());
        query->ParamByName("cuenta").SetString(idCuenta);
        query->ParamByName("tipo").SetString(datos[0]);
        query->ParamByName("fecha").SetString(FechaSQL("IGUAL", fecha));
        query->ParamByName("valor").SetString(datos[1]);
        query->ParamByName("categoria").SetString(datos[2]);
        query->ParamByName("otros").SetString(datos[3]);
        if (EjecutarSQL(query, "ERROR al insertar el campo_auxiliar", true) == FalloSQL) return;

        // Entries from the day two months ago on stay; the purge is local
        // and queues nothing for the service.
        const std::string limite = FechaSQL("INICIAL", platform::IncMonth(platform::Today(), -2));
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM CAMPOS_AUXILIARES WHERE aux_fecha<:limite");
        query->ParamByName("limite").SetString(limite);
        EjecutarSQL(query, "ERROR al borrar auxiliares antiguos", true);
        cambio.Commit();
    } catch (const std::exception& e) {
        GuardarError("241", e.what(), query, VersionTexto());
    }
}

void MainFormMovements::ButtonGastIngrHistoryClick(QObject*) {
    try {
        if (!FormHistoricoValores) throw std::runtime_error("The history window is not made");
        FormHistoricoValores->IdCuenta = IdCuentaActual;
        FormHistoricoValores->Tipo = "MOVIMENTS";
        FormHistoricoValores->Valor.clear();
        FormHistoricoValores->ShowModal();
        if (!FormHistoricoValores->Valor.empty()) {
            EditMenuGastIngrAnadirNombre->SetText(FormHistoricoValores->Valor);
            // -1, no category, when it is no longer offered.
            CBMenuGastIngrAnadirCategoria->SetItemIndex(
                IdsCategoriasMov ? IdsCategoriasMov->IndexOf(FormHistoricoValores->Categoria) : -1);
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("250", e.what(), LiteQueryErrores, VersionTexto());
    }
}
