// The error-log upload job: the newest logged errors go to the web service,
// and the table is emptied once the service has taken them.
#include <string>

#include "app/Principalform.h"
#include "core/Json.h"
#include "core/Unitgeneral.h"
#include "online/JsonHeaders.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Controls.h"

namespace {
// Sends rows of the ERRORES table as one JSON request on the worker's own query and HTTP client.
// Two parallel lists carry the data: the header call gets them first, then each row appends its
// keys and values in step, and CrearJson joins them. The rows leave the table only after the
// service's answer, so a failed request keeps them for a later run.
constexpr int kMaxErroresEnviados = 100;
}

void Thread_general::SubirErrores() {
    TLiteQuery* q = LiteQueryThread;
    try {
        platform::TStringList claves, valores;
        DatosCabecera cabecera;
        cabecera.idDispositivo = MainForm->IdDispositivo;
        // Read before the query: an unset phrase sends nothing and reads nothing.
        cabecera.frase = web::FraseAcceso(web::kErrores);
        cabecera.versionPrograma = std::to_string(MainForm->IdVersion) + ":" + MainForm->VersionTexto();
        CabeceraJson(TipoCabecera::Errores, cabecera, claves, valores);

        LimpiarSQL(q);
        q->SQL.Add("SELECT _id,err_fecha,err_tipo,err_descripcion FROM ERRORES ORDER BY err_fecha DESC LIMIT 0," +
                   std::to_string(kMaxErroresEnviados));
        if (!AbrirConsulta(q).empty()) return;
        // Numbers the objects from 1 as a key prefix: the first row gives "1:ID" and
        // "1:FECHA_ERROR", the second "2:ID". Each key needs its value added right after it, or
        // the later pairs shift.
        int n = 1;
        while (!q->Eof()) {
            const std::string objeto = std::to_string(n) + ":";
            claves.Add(objeto + "ID");
            valores.Add(q->Fields(0).AsString());
            claves.Add(objeto + "FECHA_ERROR");
            valores.Add(FechaSQL("IGUAL", q->Fields(1).AsDateTime()));
            claves.Add(objeto + "TIPO");
            valores.Add(q->Fields(2).AsString());
            claves.Add(objeto + "DESCRIPCION");
            valores.Add(q->Fields(3).AsString());
            ++n;
            q->Next();
        }
        CerrarConsulta(q);
        // Still 1 means the loop read no row, so no request is made; three rows would leave 4.
        if (n == 1) return;

        const std::string respuesta = web::PeticionJson(*IdHTTPThread, web::kErrores, CrearJson(claves, valores));
        // Any other answer leaves the table as it is.
        if (respuesta == "CORRECTO") {
            LimpiarSQL(q);
            q->SQL.Add("DELETE FROM ERRORES");
            EjecutarSQL(q);
        }
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        // A missing connection is not logged as an error; other failures are.
        if (!web::EsSinConexion(e)) GuardarError("SERV_01", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
    }
}
