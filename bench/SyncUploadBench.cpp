// bench_sync_upload: the first upload of a 200,000-movement account (the
// sample data in one account, every row changed) to the stand-in web service
// on 127.0.0.1 over TLS, through the synchronisation job on the real window
// (offscreen): total time, rows per second, requests, peak memory of the
// program. Then a synchronisation with nothing to send, against one login
// round trip. Prints its figures; takes no options (make bench passes some).
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>

#include "app/Principalform.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/core/BenchFolder.h"
#include "core/md5.h"
#include "online/Formonline.h"
#include "online/Thread_general.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "tests/support/WebServicePeer.h"
#include "tools/sample_data/SampleData.h"

namespace {

using Reloj = std::chrono::steady_clock;

// The same user is written into the account row, registered with the peer and passed to each
// direct login, so all three must go on agreeing.
const char* kUsuario = "bench@example.com";
const std::string kSubida = "/Tallyro_Segur/Sincronitza/Realizar_sincronizacion.php";

// Returns the first column of the first row, or an empty string when a SELECT fails or finds
// nothing. sqlite3_prepare_v2 compiles just the first statement of the text, so a script gets past
// it only through the sqlite3_exec below. By then its first statement has already been stepped
// once, so a script has to begin with one that can be repeated, as the UPDATEs here can.
std::string Uno(const std::string& fichero, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_open(fichero.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (!sql.starts_with("SELECT")) {
        char* error = nullptr;
        // A failed write ends the process, since figures taken over a half-prepared database would
        // mean nothing.
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", error ? error : "statement failed");
            std::exit(1);
        }
    }
    sqlite3_close(db);
    return out;
}

double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

long PicoMemoriaMiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // On Linux ru_maxrss is in KiB, so 524288 gives 512 MiB. It is a high-water mark that never
    // falls: the reading before the upload already includes the generation of the sample.
    return uso.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument, 0, keeps a platform already chosen in the environment. Qt reads the
    // variable while the application object is built, so it has to be set first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::TApplication app(argc, argv);
    BenchFolder carpeta;
    OpcionesDatosEjemplo opciones;
    opciones.cuentas = 1;
    opciones.movimientos = 200000;
    ResumenDatosEjemplo resumen;
    if (const std::string fallo = GenerarDatosEjemplo(carpeta.DatabasePath(), opciones, &resumen); !fallo.empty()) {
        std::fprintf(stderr, "sample data: %s\n", fallo.c_str());
        return 1;
    }
    const std::string db = carpeta.DatabasePath();
    const std::string cuenta = Uno(db, "SELECT _id FROM COMPTES LIMIT 1");
    // Without a WHERE, every row of the six tables goes to sync_mod=0, the state counted as
    // pending; the rows sent are later recognised by sync_mod=1. The password is stored as its
    // MD5, the form the logins below pass too, while the peer is given the plain word.
    std::string marcar = "UPDATE COMPTES SET compt_tipo_compte=1,compt_user_online='" + std::string(kUsuario) +
                         "',compt_pass_online='" + CalcularMD5("clave") + "',sync_mod=0;";
    for (const char* t : {"CATEGORIES", "FORMA_DE_PAGO", "MOVIMENTS", "REPETICIONES", "SALDOS_INICIALES"})
        marcar += std::string("UPDATE ") + t + " SET sync_mod=0;";
    // Deleting before inserting leaves exactly one ULT_INSERCION row with a known date, the row
    // that the only-new measurement rewrites further down.
    marcar += "DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION';"
              "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_fecha_hora) VALUES('UI','ULT_INSERCION','','2026-01-01 00:00:00')";
    Uno(db, marcar);
    // The scalar subqueries add up to one value in one row, which is all that Uno can return.
    const std::string pendientes = Uno(
        db, "SELECT (SELECT COUNT(*) FROM COMPTES)+(SELECT COUNT(*) FROM CATEGORIES)+(SELECT COUNT(*) FROM FORMA_DE_PAGO)"
            "+(SELECT COUNT(*) FROM MOVIMENTS)+(SELECT COUNT(*) FROM REPETICIONES)+(SELECT COUNT(*) FROM SALDOS_INICIALES)");

    WebServicePeer peer;
    peer.Control("add_user", std::string("{\"user\":\"") + kUsuario + "\",\"password\":\"clave\"}");
    peer.CopyInstallationTo(carpeta.Dir());
    VentanaSobre(carpeta);
    // Both timers are stopped before the clock starts, so that their work does not fall inside a
    // measured synchronisation.
    MainForm->TimerIniciaServicio->SetEnabled(false);
    MainForm->TimerCompruebaAct->SetEnabled(false);

    const long memoriaAntes = PicoMemoriaMiB();
    const auto inicio = Reloj::now();
    const bool bien = EjecutarTrabajo("SINCRONIZAR;" + cuenta + ";TODOS");
    const double total = Segundos(inicio);
    // Before the request log is read into this process.
    const long memoriaPico = PicoMemoriaMiB();
    const std::string enviadas = Uno(
        db, "SELECT (SELECT COUNT(*) FROM COMPTES WHERE sync_mod=1)+(SELECT COUNT(*) FROM CATEGORIES WHERE sync_mod=1)"
            "+(SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE sync_mod=1)+(SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=1)"
            "+(SELECT COUNT(*) FROM REPETICIONES WHERE sync_mod=1)+(SELECT COUNT(*) FROM SALDOS_INICIALES WHERE sync_mod=1)");
    const auto log = peer.Log();
    // Counts the requests whose path equals kSubida exactly; the total printed beside it is the
    // whole log, with every other path.
    const auto subidas = std::count_if(log.begin(), log.end(), [](const PeerRequest& r) { return r.path == kSubida; });
    const std::string enCola = Uno(db, "SELECT COUNT(*) FROM A_SUBIR");
    const std::string errores = Uno(db, "SELECT COUNT(*) FROM ERRORES");
    std::printf("first upload: %s rows pending, %s sent in %.1f s = %.0f rows/s end to end; %zu requests (%ld uploads); "
                "queue left %s; error rows %s; job %s\n",
                pendientes.c_str(), enviadas.c_str(), total, std::stod(enviadas) / total, log.size(), long(subidas),
                enCola.c_str(), errores.c_str(), bien ? "ok" : "failed");
    std::printf("peak memory of the program: %ld MiB (%ld MiB before the upload)\n", memoriaPico, memoriaAntes);

    // One login round trip, the best of twenty.
    platform::TIdHTTP cliente;
    // Starts above any real duration so that the first pass replaces it. The minimum is kept
    // because interruptions can only lengthen a round trip.
    double login = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto t = Reloj::now();
        FormOnline->LoginOnline(&cliente, kUsuario, CalcularMD5("clave"), true, cuenta);
        login = std::min(login, Segundos(t));
    }
    // Nothing to send: first a full synchronisation, then one whose dates match.
    peer.ClearLog();
    auto t = Reloj::now();
    EjecutarTrabajo("SINCRONIZAR;" + cuenta + ";TODOS");
    const double todosVacio = Segundos(t);
    // Read before the next login, which would add its own request to the log.
    const size_t peticionesTodos = peer.Log().size();
    // Keeps what follows the first 33 characters of the login reply; a shorter reply makes substr
    // throw. Stored as the local date, it gives the only-new runs matching dates.
    const std::string fechaServicio =
        FormOnline->LoginOnline(&cliente, kUsuario, CalcularMD5("clave"), true, cuenta).substr(33);
    Uno(db, "UPDATE OPCIONS SET op_fecha_hora='" + fechaServicio + "' WHERE op_tipus='ULT_INSERCION'");
    // Clears away the login just made, so the log holds the requests of the five runs alone. The
    // division by 5 when printing drops any remainder: 12 requests would show as 2.
    peer.ClearLog();
    double soloNuevos = 1e9;
    for (int i = 0; i < 5; ++i) {
        t = Reloj::now();
        EjecutarTrabajo("SINCRONIZAR;" + cuenta + ";SOLO_NUEVOS");
        soloNuevos = std::min(soloNuevos, Segundos(t));
    }
    std::printf("nothing to send: only-new sync %.1f ms (%zu requests per sync), full sync %.1f ms (%zu requests); "
                "one login round trip %.1f ms; only-new / login = %.2f\n",
                soloNuevos * 1000, peer.Log().size() / 5, todosVacio * 1000, peticionesTodos, login * 1000,
                soloNuevos / login);
    // The forms must go while app still exists. The exit status then reports the first upload
    // only: 0 needs both a successful job and an empty A_SUBIR, while rows in ERRORES are printed
    // without changing it.
    CerrarVentana();
    return bien && enCola == "0" ? 0 : 1;
}
