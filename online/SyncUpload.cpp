// The sending half of step 3: the account's queued rows posted to the service
// in runs of 50 entries. A run counts only when the service answers "CORR...";
// then, in one transaction, its entries leave the queue and its rows are
// marked in step. A refused run stays queued for the next synchronisation.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Json.h"
#include "core/QueryHelpers.h"
#include "online/JsonHeaders.h"
#include "online/SyncProgress.h"
#include "online/SyncRow.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Locale.h"

namespace {

constexpr size_t kEntradasPorEnvio = 50;
constexpr int kIntentos = 3;
constexpr size_t kRespuestaAceptada = 10;
constexpr size_t kLargoRegistro = 200;

struct Entrada {
    std::string tabla;
    std::string accion;
    std::string id;
    std::string entrada;  // the queue entry's own _id; empty for the account's row put first
};

// Table and row id of a row written into a run, or of a queued id whose row is gone.
using Aceptada = std::pair<std::string, std::string>;

// The step reached, for the log: a decimal in the user's number format.
std::string Parte(const char* marca) {
    std::string texto = marca;
    const std::string& coma = platform::CurrentLocale().decimalSeparator;
    if (const auto p = texto.find('.'); p != std::string::npos) texto.replace(p, 1, coma);
    return texto;
}

std::string Recortada(const std::string& texto) { return texto.substr(0, kLargoRegistro); }

std::string UnirIds(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

// Removes the queue entries an accepted run answered for, by their own ids:
// an entry written since the list was read (a deletion made meanwhile, a
// row queued again) is another entry and stays for the next synchronisation.
// Entries of rows that changed on the way stay too. A failed statement fails
// the caller's transaction.
void QuitarEntradasEnviadas(platform::TLiteQuery* q, const std::vector<std::pair<std::string, std::string>>& entradas,
                            const std::set<std::string>& cambiadas, const std::string& cuenta) {
    std::string lista;
    for (const auto& [clave, entrada] : entradas)
        if (!cambiadas.count(clave)) lista += (lista.empty() ? "" : ",") + TextoSQL(entrada);
    if (lista.empty()) return;
    LimpiarSQL(q);
    q->SQL.Add("DELETE FROM A_SUBIR WHERE sub_accion='INSERTAR' AND id_cuenta=" + TextoSQL(cuenta) + " AND _id IN (" +
               lista + ")");
    EjecutarSQL(q, "", true);
}

}  // namespace

// Rows of an accepted run that changed or went while it was on its way (a
// request lets the window's handlers run): they keep their entry and their
// mark, so the next synchronisation sends them as they are now.
std::set<std::string> Thread_general::CambiadasDesdeEnvio(platform::TLiteQuery* q,
                                                          const std::vector<std::pair<std::string, std::string>>& aceptadas,
                                                          const std::map<std::string, std::string>& firmas) {
    std::map<std::string, std::vector<std::string>> enviadas;
    for (const auto& [tabla, id] : aceptadas)
        if (firmas.count(tabla + '\x1f' + id)) enviadas[tabla].push_back(id);
    std::set<std::string> cambiadas;
    for (const auto& [tabla, ids] : enviadas) {
        std::map<std::string, std::string> ahora;
        SeleccionarFilas(q, tabla, UnirIds(ids), true, "", false);
        if (q->Active()) {
            const ColumnasSync columnas = ColumnasDeFilas(*q);
            const auto campoId = q->FindField("_id");
            for (; campoId && !q->Eof(); q->Next()) ahora[campoId->AsString()] = FirmaFila(columnas, *q);
        }
        CerrarConsulta(q);
        for (const std::string& id : ids) {
            const std::string clave = tabla + '\x1f' + id;
            const auto it = ahora.find(id);
            if (it == ahora.end() || it->second != firmas.at(clave)) cambiadas.insert(clave);
        }
    }
    return cambiadas;
}

std::string Thread_general::SubirCambios(platform::TLiteQuery* q, const std::string& usuario,
                                         const std::string& clave, const std::string&, const std::string& cuenta) {
    std::string resultado = "COMPLETA";
    std::string parte = "0";
    try {
        const int total = ContarASubir(q, "", "", "INSERTAR", cuenta);
        SeleccionarASubir(q, "", "", "INSERTAR", true, cuenta, false);
        if (!q->Active() || q->Eof()) {
            CerrarConsulta(q);
            return resultado;
        }
        std::vector<Entrada> lista{{"COMPTES", "INSERTAR", cuenta, ""}};
        {
            const auto tabla = q->FieldByName("sub_taula");
            const auto accion = q->FieldByName("sub_accion");
            const auto id = q->FieldByName("sub_id_subir");
            const auto entrada = q->FieldByName("_id");
            for (; !q->Eof(); q->Next())
                lista.push_back({tabla.AsString(), accion.AsString(), id.AsString(), entrada.AsString()});
        }
        CerrarConsulta(q);

        DatosCabecera cabecera;
        cabecera.idDispositivo = MainForm->IdDispositivo;
        cabecera.frase = web::FraseAcceso(web::kSincronizacion);
        cabecera.usuario = usuario;
        cabecera.password = clave;

        // Progress runs over the whole step 3, whose passes call here in turn.
        const int maximo = std::max(SubidaTotal, SubidaEnviadas + total);
        int manejadas = 0;
        auto progreso = [&] { MostrarEstadoSync(TextoPasoSync(3, usuario), SubidaEnviadas + manejadas, maximo); };

        for (size_t inicio = 0; inicio < lista.size(); inicio += kEntradasPorEnvio) {
            parte = "1";
            if (manejadas % 20 == 0) progreso();
            const size_t fin = std::min(inicio + kEntradasPorEnvio, lista.size());
            platform::TStringList claves, valores;
            CabeceraJson(TipoCabecera::Sincronizacion, cabecera, claves, valores);
            int objeto = 1;
            std::vector<Aceptada> aceptadas;
            std::map<std::string, std::string> firmas;  // table and id -> the values sent
            // The queue entries this run answers for: "table\x1fid" and the entry's _id.
            std::vector<std::pair<std::string, std::string>> entradas;

            for (size_t g = inicio; g < fin;) {
                parte = "2";
                size_t h = g;
                std::vector<std::string> ids;
                std::vector<const Entrada*> deGrupo;
                // Queued entries of the group: the account's own row put first is no share of the queue.
                int deCola = 0;
                while (h < fin && lista[h].tabla == lista[g].tabla && lista[h].accion == lista[g].accion) {
                    if (!lista[h].id.empty()) ids.push_back(lista[h].id);
                    if (!lista[h].entrada.empty() && !lista[h].id.empty()) deGrupo.push_back(&lista[h]);
                    deCola += h > 0;
                    ++h;
                }
                parte = "9";
                const Entrada& grupo = lista[g];
                g = h;
                parte = "3";
                if (grupo.tabla.empty() || grupo.tabla == "OPCIONS" || ids.empty() || grupo.accion != "INSERTAR")
                    continue;
                parte = "3.1";
                SeleccionarFilas(q, grupo.tabla, UnirIds(ids), true, "", false);
                if (!q->Active() || q->Eof()) {
                    parte = "7";
                    for (const std::string& id : ids) aceptadas.push_back({grupo.tabla, id});
                    for (const Entrada* e : deGrupo) entradas.push_back({e->tabla + '\x1f' + e->id, e->entrada});
                    manejadas += deCola;
                    ++objeto;
                    CerrarConsulta(q);
                    continue;
                }
                parte = "4";
                const ColumnasSync columnas = ColumnasDeFilas(*q);
                const auto campoId = q->FindField("_id");
                std::vector<std::string> enviados;
                for (; !q->Eof(); q->Next()) {
                    parte = "6.2";
                    FilaSync(objeto, grupo.tabla, grupo.accion, columnas, *q, claves, valores);
                    ++objeto;
                    std::string id = campoId ? campoId->AsString() : "";
                    firmas[grupo.tabla + '\x1f' + id] = FirmaFila(columnas, *q);
                    aceptadas.push_back({grupo.tabla, id});
                    enviados.push_back(std::move(id));
                }
                CerrarConsulta(q);
                // A queued id whose row is gone (or is a backup copy) has
                // nothing to send: its entry leaves with the run, or it
                // would keep every later synchronisation incomplete.
                std::sort(enviados.begin(), enviados.end());
                for (const std::string& id : ids)
                    if (!std::binary_search(enviados.begin(), enviados.end(), id)) aceptadas.push_back({grupo.tabla, id});
                for (const Entrada* e : deGrupo) entradas.push_back({e->tabla + '\x1f' + e->id, e->entrada});
                manejadas += deCola;
            }
            parte = "10";
            if (objeto == 1 || aceptadas.empty()) {
                parte = "19";
                continue;
            }

            parte = "11";
            progreso();
            const std::string cuerpo = CrearJson(claves, valores);
            parte = "12";
            std::string respuesta;
            for (int intento = 1; intento <= kIntentos; ++intento) {
                try {
                    respuesta = web::PeticionJson(*IdHTTPThread, web::kSincronizacion, cuerpo);
                    break;
                } catch (const std::exception& e) {
                    if (intento == kIntentos) {
                        GuardarError("SERV_36", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
                        respuesta.clear();
                    }
                }
            }
            // Only the service's own acceptance counts: an error page that
            // came with status 200 is no acceptance.
            if (respuesta.compare(0, 4, "CORR") != 0) {
                GuardarError("SERV_16", "SYNC:ERROR RECIBO " + Recortada(respuesta), q, MainForm->VersionTexto());
                resultado = "ERROR SERV_16";
                continue;
            }
            if (respuesta.size() > kRespuestaAceptada)
                GuardarError("SERV_16", "SYNC:ERROR RECIBO " + Recortada(respuesta), q, MainForm->VersionTexto());

            parte = "13";
            const std::set<std::string> cambiadas = CambiadasDesdeEnvio(q, aceptadas, firmas);
            std::map<std::string, std::vector<std::string>> porTabla;
            std::vector<std::string> ordenTablas;
            for (const Aceptada& a : aceptadas) {
                const auto& [tabla, id] = a;
                if (id.empty() || cambiadas.count(tabla + '\x1f' + id)) continue;
                auto [it, nueva] = porTabla.try_emplace(tabla);
                if (nueva) ordenTablas.push_back(tabla);
                it->second.push_back(id);
            }
            // Entries and marks of the run change together, or not at all.
            platform::TTransaction marcas(q->Connection);
            QuitarEntradasEnviadas(q, entradas, cambiadas, cuenta);
            for (const std::string& tabla : ordenTablas) MainForm->CambiarSyncMod(q, "", tabla, UnirIds(porTabla[tabla]), "1");
            if (!marcas.Commit()) {
                GuardarError("SERV_14", "Parte=" + Parte(parte.c_str()) + " the accepted run was not marked", q,
                             MainForm->VersionTexto());
                resultado = "ERROR";
            }
        }
        progreso();
        SubidaEnviadas += manejadas;
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        GuardarError("SERV_14", "Parte=" + Parte(parte.c_str()) + " " + web::TextoParaRegistro(e), q,
                     MainForm->VersionTexto());
        return "ERROR";
    }
    return resultado;
}
