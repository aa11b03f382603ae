// Remembered date ranges: the movement list ("INTERVALO_AUTO_GASTR_INGR")
// and the statistics ("INTERVALO_AUTO_ESTADISTICAS") keep the account's last
// range when the account editor switched remembering on; the account load
// reads it back into the pickers.
#include <exception>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "reports/MainFormReports.h"

void MainFormReports::GuardarIntervaloAuto(platform::TLiteQuery* query, const std::string& idCuenta,
                                           const std::string& tipo, platform::TDateTime desde,
                                           platform::TDateTime hasta) {
    try {
        // Without an account the option store would replace the range of
        // every account.
        if (idCuenta.empty() || idCuenta == "-1") return;
        // Remembering is on while the account has a start for the range.
        if (LeerOpcion(query, tipo, idCuenta, "op_dato1_str").empty()) return;
        RegistroOpcion opcion{};
        opcion[0] = tipo;
        opcion[1] = FechaSQL("INICIAL", desde);
        opcion[3] = FechaSQL("FINAL", hasta);
        opcion[6] = idCuenta;
        GuardarOpcion(query, opcion, true);
    } catch (const std::exception& e) {
        GuardarError("158", e.what(), LiteQueryErrores, VersionTexto());
    }
}
