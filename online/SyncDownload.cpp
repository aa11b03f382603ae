// Step 2 of an account's synchronisation: the rows the service changed,
// applied here and confirmed back. An answer cut at the reader's item limit,
// or cut short before the end of its last object, is asked for again within
// the same step, so a first download of a large account ends in one job;
// each answer is applied in one transaction and confirmed only once it has
// committed.
#include <memory>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/SyncProgress.h"
#include "online/SyncDownloadRows.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Files.h"

namespace {

constexpr int kIntentos = 3;
constexpr int kEntradasPorConfirmacion = 100;
// A service that keeps cutting its answers still lets the job end.
constexpr int kMaxPaginas = 2000;

// The answer holds rows: not empty, not a refusal word.
bool RespuestaUtil(const std::string& r) {
    return !r.empty() && r != "Tallyro" && r != "VACIO" && r.size() > 6 && r.compare(0, 6, "ERROR=") != 0;
}

std::string Corto(const std::string& texto) { return texto.substr(0, 200); }

}  // namespace

std::string Thread_general::PasoDescarga(const std::string& usuario, const std::string& clave,
                                         const std::string& modo, const std::string& cuenta) {
    TLiteQuery* q = LiteQueryThread;
    const std::string version = MainForm->VersionTexto();
    const std::string textoPaso = TextoPasoSync(2, usuario);
    MostrarEstadoSync(textoPaso, 30);
    const bool todas = modo == "TODOS" || modo == "TODO";

    auto tabla = std::make_unique<TablaJson>();
    ResumenDescarga resumen;
    std::string resultado;
    int etapa = 1;
    std::string respuesta;
    try {
        const std::vector<web::Campo> campos = {{"frase_clau", web::FraseAcceso(web::kDescarga)},
                                                {"version", "3"},
                                                {"usuario_ry", usuario},
                                                {"password_ry", clave},
                                                {"PROGRAMA", "WINDOWS"},
                                                {"id_cuenta", cuenta},
                                                {"Android_id", MainForm->IdDispositivo},
                                                {"Todos", todas ? "SI" : "NO"}};
        for (int pagina = 0; pagina < kMaxPaginas; ++pagina) {
            etapa = 1;
            respuesta.clear();
            for (int intento = 1; intento <= kIntentos; ++intento) {
                try {
                    respuesta = web::PeticionFormulario(*IdHTTPThread, web::kDescarga, campos);
                    break;
                } catch (const std::exception& e) {
                    if (intento == kIntentos) GuardarError("SERV_35", web::TextoParaRegistro(e), q, version);
                }
            }
            etapa = 2;
            if (!RespuestaUtil(respuesta)) {
                if (respuesta == "VACIO") {
                    resultado = "COMPLETA";
                } else {
                    GuardarError("SERV_10", "ERROR al preguntar web resultado=" + Corto(respuesta), q, version);
                    resultado = "ERROR_PASO_2";
                }
                break;
            }
            etapa = 3;
            const std::string adjuntos = platform::PathJoin(platform::PathJoin(MainForm->DirAplicacion, "data"), "Attach");
            if (!platform::DirectoryExists(adjuntos)) platform::ForceDirectories(adjuntos);

            bool entera = false;
            const int objetos = LeerJson("SIMPLE", respuesta, *tabla, entera);
            if (objetos <= 0) break;
            PaginaDescarga aplicada =
                AplicarPaginaDescarga(q, *tabla, objetos, cuenta, MainForm->DirAdjuntos, resumen, etapa);
            // An answer cut short in transit: its last row was left out and
            // is not confirmed, so the service sends it again.
            if (!entera) aplicada.cortada = true;

            etapa = 10;
            const auto& lista = aplicada.confirmar;
            std::string lote;
            for (size_t i = 0; i < lista.size(); ++i) {
                lote += (lote.empty() ? "" : "#") + lista[i];
                if (i > 0 && i % kEntradasPorConfirmacion == 0) {
                    ConfirmarValores(lote, usuario, clave, MainForm->IdDispositivo);
                    lote.clear();
                    MostrarEstadoSync(textoPaso, static_cast<int>(i), static_cast<int>(lista.size()));
                }
            }
            if (!lote.empty()) ConfirmarValores(lote, usuario, clave, MainForm->IdDispositivo);

            if (!aplicada.cortada) {
                resultado = "COMPLETA";
                break;
            }
            // A cut answer of which nothing could be taken would come back the same.
            if (lista.empty()) break;
            MostrarEstadoSync(textoPaso, 30);
        }
    } catch (const std::exception& e) {
        GuardarError("SERV_09", "PARTE=" + std::to_string(etapa) + " JSON=" + Corto(respuesta) + " " + e.what(), q,
                     version);
        resultado = "ERROR_PASO_2";
    }

    // What was left out, once per synchronisation.
    if (!resumen.conflictos.empty())
        GuardarError("SYNC DESCARGA",
                     "Filas no aplicadas por cambios locales sin subir=" + std::to_string(resumen.conflictos.size()), q,
                     version);
    if (!resumen.desconocidas.empty()) {
        std::string texto = "Filas de tablas no sincronizadas:";
        for (const auto& [t, n] : resumen.desconocidas) texto += " " + t + "=" + std::to_string(n);
        GuardarError("SYNC DESCARGA", Corto(texto), q, version);
    }
    for (const std::string& motivo : resumen.motivos) GuardarError("SYNC DESCARGA", "Fila rechazada: " + motivo, q, version);
    if (resumen.rechazadas > static_cast<int>(resumen.motivos.size()))
        GuardarError("SYNC DESCARGA", "Filas rechazadas=" + std::to_string(resumen.rechazadas), q, version);
    for (const std::string& s : resumen.sentencias) GuardarError("SERV_11", "ERROR sync al ejecutar query " + s, q, version);
    if (resumen.fallidas > static_cast<int>(resumen.sentencias.size()))
        GuardarError("SERV_11", "Sentencias fallidas=" + std::to_string(resumen.fallidas), q, version);
    return resultado;
}
