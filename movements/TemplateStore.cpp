// The template store: a new template replaces the account's one of the same
// name and kind (the old row deleted here and at the service); an id given
// updates that row.
#include <stdexcept>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/Formplantillas.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

std::string TFormPlantillas::GuardarPlantilla(TLiteQuery* query, const std::string& id,
                                              const RegistroPlantilla& datos, const std::string& idCuenta) {
    TLiteQuery* errores = MainForm ? MainForm->LiteQueryErrores : nullptr;
    const std::string version = MainForm ? MainForm->VersionTexto() : "??";
    try {
        if (!MainForm) throw std::runtime_error("No main window to queue the template's changes");
        const std::string tipo = TextoSQL(datos[kPlantTipo]);
        const std::string nombre = TextoSQL(datos[kPlantNombre]);
        const std::string icono = TextoSQL(datos[kPlantIcono]);
        const std::string campos = TextoSQL(datos[kPlantDatos]);
        const std::string cuenta = TextoSQL(idCuenta);
        // The old row, its entry for the service and the new row are one
        // change: a failed step leaves the old template as it was.
        platform::TTransaction cambio(query->Connection);
        std::string idFila = id;
        if (idFila.empty()) {
            idFila = NuevoId();
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id FROM PLANTILLAS WHERE plant_nombre=" + nombre + " AND plant_tipo=" + tipo +
                           " AND id_cuenta=" + cuenta);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The templates could not be read");
            const bool hallada = !query->Eof();
            const std::string anterior = hallada ? query->Fields(0).AsString() : "";
            CerrarConsulta(query);
            if (hallada) {
                LimpiarSQL(query);
                query->SQL.Add("DELETE FROM PLANTILLAS WHERE _id=" + TextoSQL(anterior));
                EjecutarSQL(query, "ERROR al eliminar la plantilla", true);
                MainForm->AnotarASubir(query, "PLANTILLAS", anterior, "ELIMINAR", idCuenta);
            }
            LimpiarSQL(query);
            query->SQL.Add(
                "INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos,sync_mod) "
                "VALUES(" + TextoSQL(idFila) + "," + cuenta + "," + tipo + "," + nombre + "," + icono + "," + campos +
                ",0)");
        } else {
            LimpiarSQL(query);
            query->SQL.Add("UPDATE PLANTILLAS SET id_cuenta=" + cuenta + ",plant_tipo=" + tipo + ",plant_nombre=" +
                           nombre + ",plant_icono=" + icono + ",plant_datos=" + campos +
                           ",sync_mod=0 WHERE _id=" + TextoSQL(idFila));
        }
        EjecutarSQL(query, "ERROR al insertar la plantilla", true);
        // A refused statement has failed the change and is logged already.
        return cambio.Commit() ? idFila : "";
    } catch (const std::exception& e) {
        GuardarError("PL3", e.what(), errores, version);
        return "";
    }
}
