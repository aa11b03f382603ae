// Tells the service which of the rows and deletions it sent were taken here,
// so it stops sending them to this device.
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"

// Posts the list of entries taken, each written as table;id and joined by "#", and checks that the
// answer starts with "CORR". The request is tried at most twice, with no pause between. The method
// returns nothing and logs its failures, so the caller carries on whether or not the service took
// the confirmation.
void Thread_general::ConfirmarValores(const std::string& lista, const std::string& usuario, const std::string& clave,
                                      const std::string& dispositivo) {
    TLiteQuery* q = LiteQueryThread;
    try {
        const std::vector<web::Campo> campos = {{"version", "4"},
                                                {"usuario_ry", usuario},
                                                {"password_ry", clave},
                                                {"frase_clau", web::FraseAcceso(web::kConfirmar)},
                                                {"Android_id", dispositivo},
                                                {"ids_confirmar", lista}};
        std::string respuesta;
        bool enviado = false;
        // `enviado` ends the loop at the first request that returns, whatever its text says; only
        // an exception leads to the second try.
        for (int intento = 0; intento < 2 && !enviado; ++intento) {
            try {
                respuesta = web::PeticionFormulario(*IdHTTPThread, web::kConfirmar, campos, "utf-8");
                enviado = true;
            } catch (const std::exception&) {
                // Sent once more at once; the second failure is logged below.
            }
        }
        if (!enviado) GuardarError("SERV_07", "WEB:Confirmación devuelta=" + respuesta, q, MainForm->VersionTexto());
        // When both tries fail `respuesta` is still empty, so this second entry is logged as well.
        if (respuesta.size() < 4 || respuesta.compare(0, 4, "CORR") != 0)
            GuardarError("SERV_34", "WEB:Confirmación devuelta=" + respuesta.substr(0, 200), q,
                         MainForm->VersionTexto());
    } catch (const std::exception& e) {
        GuardarError("SERV_12", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
    }
}
