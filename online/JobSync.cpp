// The synchronisation job: every online account (or the one asked for) logs
// in, and when the mode or its last-change date asks for it, runs the
// deletions, the download and the upload, then tells the service its new
// last-change date and how long it took; the attachment pass follows.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/NetHelpers.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "core/Unitgeneral.h"
#include "online/Formonline.h"
#include "online/SyncFullExchange.h"
#include "online/SyncPending.h"
#include "online/SyncProgress.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/db/FloatText.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TcpClient.h"
#include "platform/os/Clock.h"

namespace {

// Longest stretch of a service answer that goes into an error entry. It is applied with substr, so
// a shorter answer is logged whole.
constexpr size_t kLargoRegistro = 200;

// Looks at the first four characters only and minds the case: "CORRECTO" passes, while "COR",
// "corr" and an empty answer do not.
bool Aceptada(const std::string& respuesta) { return respuesta.size() >= 4 && respuesta.compare(0, 4, "CORR") == 0; }

// A date text of the database or the service as a date and time; an empty
// one is the current UTC time. Throws when its fields are not numbers.
platform::TDateTime LeerFechaHora(const std::string& texto) {
    // A text made of nothing but spaces counts as empty and takes the current UTC time. Any other
    // text goes on to the split untrimmed.
    const auto inicio = texto.find_first_not_of(' ');
    const std::string usado = inicio == std::string::npos ? FechaHoraUTC() : texto;
    std::string partes[10];
    DividirFechaHora(usado, partes);
    // Holds year, month, day, hour, minute and second, in that order. Pieces after the sixth are
    // ignored, so they play no part when two dates are compared.
    int v[6];
    for (int i = 0; i < 6; ++i) {
        const std::string& p = partes[i];
        // With digits only and four at most, std::stoi can neither meet a sign nor overflow. An
        // empty piece, "-1" and "12345" all throw here.
        if (p.empty() || p.size() > 4 || p.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("not a date and time: " + usado.substr(0, 40));
        v[i] = std::stoi(p);
    }
    // Only upper bounds are tested for the time, because a digits-only piece cannot be negative.
    // Hour 23 passes, while hour 24 or second 60 throws.
    if (!platform::IsValidDate(v[0], v[1], v[2]) || v[3] > 23 || v[4] > 59 || v[5] > 59)
        throw std::invalid_argument("not a date and time: " + usado.substr(0, 40));
    return platform::EncodeDateTime(v[0], v[1], v[2], v[3], v[4], v[5]);
}

// Records the present moment, not the service's date, as the account's ULT_SYNC option.
// SincronizarCuenta calls it after a complete exchange and also when there was nothing to
// exchange, but not after a failed one.
void GuardarUltimaSync(platform::TLiteQuery* q, const std::string& cuenta) {
    RegistroOpcion opcion{};
    opcion[0] = "ULT_SYNC";
    opcion[5] = FechaSQL("IGUAL", platform::Now());
    opcion[6] = cuenta;
    MainForm->GuardarOpcion(q, opcion, true);
}

}  // namespace

// Leaves its outcome in two places: SyncOk turns false here only when an exception was caught,
// while a missing connection, a rejected login or a cut-short exchange is told through AnotarFin
// alone. Whoever reads the result needs both.
void Thread_general::Sincronizar() {
    SyncOk = true;
    Fin = FinSync::Hecha;
    platform::TLiteQuery* q = LiteQueryThread;
    try {
        std::vector<std::string> cuentas;
        if (CuentaSync.empty() || CuentaSync == "TODOS") {
            LimpiarSQL(q);
            q->SQL.Add("SELECT _id FROM COMPTES WHERE compt_tipo_compte=1");
            // The ids are copied out before any account is handled, because SincronizarCuenta
            // clears and reopens this same query; walking the rows while synchronising would lose
            // the place.
            if (AbrirConsulta(q).empty())
                for (; !q->Eof(); q->Next()) cuentas.push_back(q->Fields(0).AsString());
            CerrarConsulta(q);
        } else {
            cuentas.push_back(CuentaSync);
        }
        platform::TTcpClient comprobacion;
        // With no online account the job ends before the connection test: Fin stays at Hecha and
        // nothing is logged.
        if (cuentas.empty()) return;
        if (!HayInternet(&comprobacion)) {
            AnotarFin(FinSync::SinInternet);
            return;
        }
        const std::string modo = ModoSync == "TODOS" ? "TODOS" : "SOLO_NUEVOS";
        // SincronizarCuenta catches its own standard exceptions, so one account's failure stops
        // neither the accounts after it nor the attachment pass.
        for (const std::string& cuenta : cuentas) SincronizarCuenta(cuenta, modo);
        SincronizarFicheros(q);
    } catch (const std::exception& e) {
        // The exception may have come while the query was open. It is closed first because
        // GuardarError is handed the same query.
        CerrarConsulta(q);
        GuardarError("SERV_04", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
        SyncOk = false;
        AnotarFin(FinSync::Incompleta);
    }
    // The attachment pass leaves its own share on the bar.
    MostrarEstadoSync(Traducir("GENERAL_Bienvenido"), 0);
}

// Takes one account through login, date comparison, deletions, tables and the two notices. The
// steps share the thread's query and HTTP client, so they must run one after another, and values
// needed later are copied out before the query is reused.
void Thread_general::SincronizarCuenta(const std::string& cuenta, const std::string& modoPedido) {
    platform::TLiteQuery* q = LiteQueryThread;
    try {
        // A restored backup asks for everything again, whatever the dates say.
        const bool completo = IntercambioCompletoPendiente(q, cuenta);
        // A pending full exchange overrides the mode asked for. Its mark is cleared only after
        // "COMPLETA", so a run that breaks off asks for everything again next time.
        const std::string modo = completo ? "TODOS" : modoPedido;
        LimpiarSQL(q);
        q->SQL.Add("SELECT compt_user_online,compt_pass_online,nombre FROM COMPTES WHERE _id=" + TextoSQL(cuenta));
        // AbrirConsulta gives an empty text when the statement ran, so Eof is looked at only on an
        // open query. A failed statement or an unknown id leaves hay false, and no login is tried.
        const bool hay = AbrirConsulta(q).empty() && !q->Eof();
        const std::string usuario = hay ? q->Fields(0).AsString() : "";
        const std::string clave = hay ? q->Fields(1).AsString() : "";
        const std::string nombre = hay ? q->Fields(2).AsString() : "";
        CerrarConsulta(q);
        if (hay) {
            MostrarEstadoSync(Traducir("CUENTAS_SYNC_Sincronizando") + ":" + usuario, 0);
            // Without the online form the answer is "", which the branches below treat like a
            // service failure.
            const std::string respuesta =
                FormOnline ? FormOnline->LoginOnline(IdHTTPThread, usuario, clave, true, cuenta) : "";
            if (respuesta == "PASSWORD_INCORRECTO") {
                AnotarFin(FinSync::LoginRechazado);
            } else if (respuesta.empty() || respuesta == "ERROR") {
                AnotarFin(FinSync::ServicioFallo);
            } else {
                // The clock starts after the login, so the time reported covers the deletions, the
                // tables and the date notice, but not the login.
                TickInicioSync = static_cast<std::uint32_t>(platform::CurrentClock().TickMs());
                std::string partes[10];
                Dividir(respuesta, ";", partes, 10);
                const std::string fechaServicio = partes[1];
                // The two dates are compared as texts, not as moments. Two spellings of the same
                // moment therefore cost an extra exchange, never a missed one. The query for
                // waiting rows comes last in the condition and runs only when neither the mode nor
                // the dates have decided.
                const std::string fechaLocal = FechaUltimaInsercion();
                // Equal dates say nobody changed anything since, but a row the
                // attachment pass marked (or a sync cut short) still waits here.
                if (modo == "TODOS" || modo == "TODO" || fechaServicio != fechaLocal ||
                    HayAlgoQueSubir(q, cuenta)) {
                    // Deletions go before the tables. Whether they were sent is kept, because it
                    // later decides if the service's date has to move.
                    const bool eliminacionesEnviadas = SincronizarEliminaciones(usuario, clave, cuenta) == 1;
                    // Reset for each account; otherwise rows uploaded for the previous one would
                    // count as sent by this one and push its date forward.
                    SubidaEnviadas = 0;
                    const std::string resultado = SincronizarTablas(usuario, clave, modo, cuenta);
                    // Any other result is the failure's text and goes to the log. In that case no
                    // date or time is sent, ULT_SYNC keeps its old value and a pending full
                    // exchange stays pending.
                    if (resultado == "COMPLETA") {
                        if (completo) TerminarIntercambioCompleto(q, cuenta);
                        MostrarEstadoSync(TextoPasoSync(4, usuario), 80);
                        NotificarUltimoCambio(fechaLocal, fechaServicio, cuenta, usuario, clave,
                                              eliminacionesEnviadas || SubidaEnviadas > 0);
                        // Unsigned: a wrap of the tick counter still gives the time taken.
                        const std::uint32_t ms =
                            static_cast<std::uint32_t>(platform::CurrentClock().TickMs()) - TickInicioSync;
                        // With a start tick of 4294967000 and an end tick of 704 after the wrap,
                        // the subtraction gives 296 + 704 = 1000 ms.
                        NotificarTiempoSync(cuenta, usuario, clave, ms);
                        GuardarUltimaSync(q, cuenta);
                    } else {
                        GuardarError("SYNC", resultado, q, MainForm->VersionTexto());
                        AnotarFin(FinSync::Incompleta);
                    }
                } else {
                    GuardarUltimaSync(q, cuenta);
                }
            }
            MostrarEstadoSync(Traducir("GENERAL_Cuenta") + ": " + nombre, 0);
        }
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        GuardarError("SERV_05", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
        SyncOk = false;
        AnotarFin(FinSync::Incompleta);
    }
    MostrarEstadoSync(Traducir("GENERAL_Bienvenido"), 0);
}

// Gives the stored date in the FechaSQL form, ready for the text comparison in SincronizarCuenta.
// No row, a failed statement and an exception all give the current UTC time instead, so the caller
// always gets an answer and no exception from the query reaches it.
std::string Thread_general::FechaUltimaInsercion() {
    platform::TLiteQuery* q = LiteQueryThread;
    try {
        LimpiarSQL(q);
        q->SQL.Add("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_INSERCION' LIMIT 1");
        std::string fecha;
        if (AbrirConsulta(q).empty() && !q->Eof()) fecha = FechaSQL("IGUAL", q->Fields(0).AsDateTime());
        CerrarConsulta(q);
        return fecha.empty() ? FechaHoraUTC() : fecha;
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        GuardarError("SERV_23", e.what(), q, MainForm->VersionTexto());
        return FechaHoraUTC();
    }
}

// Chooses the later of the two dates, moves it past the service's when something was sent, stores
// it and then sends it. A failure here is logged and goes no further, so the synchronisation still
// counts as done.
void Thread_general::NotificarUltimoCambio(const std::string& fechaLocal, const std::string& fechaServicio,
                                           const std::string& cuenta, const std::string& usuario,
                                           const std::string& clave, bool huboEnvio) {
    platform::TLiteQuery* q = LiteQueryThread;
    try {
        const platform::TDateTime local = LeerFechaHora(fechaLocal);
        // An empty service date is read as the current time. The move further down is skipped for
        // it, since there is no service date to get past.
        const platform::TDateTime servicio = LeerFechaHora(fechaServicio);
        // These dates count in days, so 1.5 / 86400.0 is a second and a half. With the service at
        // 10:00:00, a local date of 09:00:00 and rows sent, the choice becomes 10:00:01.5, still
        // later once cut to whole seconds. A local date of 10:00:05 is already past that and
        // stays.
        platform::TDateTime elegida = local > servicio ? local : servicio;
        // What was sent is news to the other devices even when the changes
        // here are dated before the service's date, and a device whose own
        // date equals the service's would skip it: the date moves past it.
        if (huboEnvio && fechaServicio.find_first_not_of(' ') != std::string::npos)
            elegida = std::max(elegida, servicio + 1.5 / 86400.0);
        const std::string fecha = FechaSQL("IGUAL", elegida);
        RegistroOpcion opcion{};
        opcion[0] = "ULT_CAMBIO_BD";
        opcion[5] = fecha;
        opcion[6] = cuenta;
        // Stored before the request, so the date remains here even if the service refuses it or
        // cannot be reached.
        MainForm->GuardarOpcion(q, opcion, true);
        const std::string respuesta = web::PeticionFormulario(*IdHTTPThread, web::kUltimoCambio,
                                                              {{"frase_clau", web::FraseAcceso(web::kUltimoCambio)},
                                                               {"version", "2"},
                                                               {"usuario_ry", usuario},
                                                               {"password_ry", clave},
                                                               {"id_cuenta", cuenta},
                                                               {"fecha_a_insertar", fecha}});
        if (!Aceptada(respuesta))
            GuardarError("SERV_22", "NOTIFICAR_ULT_CAMBIO_FECHA:" + respuesta.substr(0, kLargoRegistro), q,
                         MainForm->VersionTexto());
    } catch (const std::exception& e) {
        GuardarError("SERV_21", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
    }
}

// Sends the duration as a decimal number of seconds: 12340 ms is divided by 1000.0 and goes out as
// 12.34. Failures end here and do not touch Fin or SyncOk.
void Thread_general::NotificarTiempoSync(const std::string& cuenta, const std::string& usuario,
                                         const std::string& clave, std::uint32_t milisegundos) {
    platform::TLiteQuery* q = LiteQueryThread;
    try {
        // Seconds in the shortest form, with a point whatever the locale.
        const std::string segundos = ComaAPunto(platform::FloatToText(milisegundos / 1000.0, "."));
        const std::string respuesta = web::PeticionFormulario(*IdHTTPThread, web::kTiempoSync,
                                                              {{"frase_clau", web::FraseAcceso(web::kTiempoSync)},
                                                               {"version", "2"},
                                                               {"usuario_ry", usuario},
                                                               {"password_ry", clave},
                                                               {"id_cuenta", cuenta},
                                                               {"tiempo", segundos},
                                                               {"version_programa", MainForm->VersionTexto()},
                                                               {"programa", "WINDOWS"}});
        if (!Aceptada(respuesta))
            GuardarError("SERV_07", "NOTIFICAR_TIEMPO_SYNC_:" + respuesta.substr(0, kLargoRegistro), q,
                         MainForm->VersionTexto());
    } catch (const std::exception& e) {
        // The cast gives null for an exception that is not an HTTP error, and those are logged as
        // well.
        const auto* fallo = dynamic_cast<const platform::EHttpError*>(&e);
        // A connection that timed out is not worth an entry.
        if (!fallo || fallo->Tipo != platform::HttpFallo::ConexionAgotada)
            GuardarError("SERV_06", web::TextoParaRegistro(e), q, MainForm->VersionTexto());
    }
}
