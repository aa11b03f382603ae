// The worker of the periodic and on-demand jobs (backup, repetitions, error
// upload, version check, synchronisation). Its thread only opens the job's
// own database connection, query and HTTP client and splits the job text;
// every job body runs on the main thread (Synchronize), one at a time, so
// database work, web requests and window updates never run beside the
// window's own handlers. Acabado is raised when the run ends, however it ends.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Thread.h"

namespace platform {
class TLiteConnection;
class TLiteQuery;
class TIdHTTP;
}  // namespace platform

// How a synchronisation ended, as the user who started it is told; worse
// outcomes come later, and a job of several accounts ends with the worst.
enum class FinSync { Hecha, Incompleta, LoginRechazado, ServicioFallo, SinInternet };

class Thread_general : public platform::TThread {
public:
    Thread_general(const std::string& TextoTarea, bool CreateSuspended);
    ~Thread_general() override;

    // The job text: a job name, then up to two parts, joined by ";".
    std::string Parametro;
    // The job's own connection, query and HTTP client: made at the start of
    // Execute and freed at its end.
    platform::TLiteConnection* LiteConnectionThread = nullptr;
    platform::TLiteQuery* LiteQueryThread = nullptr;
    platform::TIdHTTP* IdHTTPThread = nullptr;
    // Parts 1 and 2 of a synchronisation job: account id (or "TODOS" or
    // empty) and download mode ("TODOS" full, anything else only new).
    std::string CuentaSync;
    std::string ModoSync;
    // Millisecond tick at the start of one account's synchronisation.
    std::uint32_t TickInicioSync = 0;
    std::atomic<bool> Acabado{false};
    // The synchronisation ran without error.
    std::atomic<bool> SyncOk{false};
    // How it ended: "done" only once every account was up to date or
    // synchronised completely. A job whose body never ran has not synchronised.
    FinSync Fin = FinSync::Incompleta;
    void AnotarFin(FinSync fin) {
        if (fin > Fin) Fin = fin;
    }

    // Job bodies, run on the main thread; each catches and logs its own
    // failures. One file each (online/Job*.cpp).
    void CompruebaActYNotificaEst();
    void HacerBackup();
    void ProcesarRepeticiones();
    void SubirErrores();
    void Sincronizar();

    // Copies the attachment files missing in carpeta/Attach; false after a
    // logged failure.
    bool CopiarAdjuntosBackup(const std::string& carpeta);
    // The usage statistics report; the cleaned answer, "" after a failure.
    std::string NotificarEstadisticas();

    // The synchronisation driver (online/JobSync.cpp): one account's login,
    // steps and notifications; the local last-change date; the service told
    // the account's last-change date and how long its synchronisation took.
    void SincronizarCuenta(const std::string& cuenta, const std::string& modo);
    std::string FechaUltimaInsercion();
    // `huboEnvio`: this synchronisation sent rows or deletions; the date
    // then moves past the service's.
    void NotificarUltimoCambio(const std::string& fechaLocal, const std::string& fechaServicio,
                               const std::string& cuenta, const std::string& usuario, const std::string& clave,
                               bool huboEnvio = false);
    void NotificarTiempoSync(const std::string& cuenta, const std::string& usuario, const std::string& clave,
                             std::uint32_t milisegundos);

    // Steps 2 and 3 of one account and their combined result; "COMPLETA"
    // only when both completed (online/SyncTables.cpp).
    std::string SincronizarTablas(const std::string& usuario, const std::string& clave, const std::string& modo,
                                  const std::string& cuenta);
    // Step 3: the account's changed rows queued and sent, pass after pass
    // until none is left or a run was refused; `resultado` is step 2's.
    std::string PasoSubida(const std::string& usuario, const std::string& clave, const std::string& cuenta,
                           std::string resultado);

    // The upload queue (online/SyncQueue.cpp). Queues the changed rows (all
    // rows with `todas`) of one table of an account, within the table's
    // limit; answers how many.
    int EncolarPendientes(const std::string& tabla, const std::string& cuenta, bool todas);
    // Opens the rows of a synchronised table: of the ids (joined by ",", at
    // most 500), changed ones unless `sinFiltroCambio`, of the account, and
    // the table's order and limit when `ordenYLimite`. Empty texts set no
    // condition.
    void SeleccionarFilas(platform::TLiteQuery* query, const std::string& tabla, const std::string& ids,
                          bool sinFiltroCambio, const std::string& cuenta, bool ordenYLimite);
    // Queue entries matching every non-empty argument: their count (0 after
    // a failure), or the entries opened on the query (by table with
    // `ordenar`, at most 75 with `limitar`).
    int ContarASubir(platform::TLiteQuery* query, const std::string& tabla, const std::string& idEntrada,
                     const std::string& accion, const std::string& cuenta);
    void SeleccionarASubir(platform::TLiteQuery* query, const std::string& tabla, const std::string& idEntrada,
                           const std::string& accion, bool ordenar, const std::string& cuenta, bool limitar);

    // The account's queued rows sent in runs of 50 entries; each accepted
    // run leaves the queue and is marked in step (online/SyncUpload.cpp).
    // "COMPLETA", "ERROR SERV_16" (a run refused) or "ERROR".
    std::string SubirCambios(platform::TLiteQuery* query, const std::string& usuario, const std::string& clave,
                             const std::string& dispositivo, const std::string& cuenta);
    // Of the rows an accepted run carried ("table\x1fid" -> values sent),
    // those that changed or went since they were read.
    std::set<std::string> CambiadasDesdeEnvio(platform::TLiteQuery* query,
                                              const std::vector<std::pair<std::string, std::string>>& aceptadas,
                                              const std::map<std::string, std::string>& firmas);
    // Rows sent so far and rows to send in this step 3, for its progress.
    int SubidaEnviadas = 0;
    int SubidaTotal = 0;

    // The synchronisation's steps for one account (online/Sync*.cpp).
    // Step 1: the service's deletions applied, the local ones sent; 1 when
    // the service accepted the local deletions.
    int SincronizarEliminaciones(const std::string& usuario, const std::string& clave, const std::string& cuenta);
    // Step 2: the service's changed rows applied and confirmed. "COMPLETA",
    // "ERROR_PASO_2", or "" when the answer was cut at its item limit.
    std::string PasoDescarga(const std::string& usuario, const std::string& clave, const std::string& modo,
                             const std::string& cuenta);
    // The attachment pass after every account of the job.
    void SincronizarFicheros(platform::TLiteQuery* query);
    // Sends one confirmation list ("TABLE;id" entries joined by "#"); two
    // attempts, a refusal is logged.
    void ConfirmarValores(const std::string& lista, const std::string& usuario, const std::string& clave,
                          const std::string& dispositivo);
    // Sends the account's waiting attachment files, smallest first. Always 1.
    int SubirFicherosPendientes(platform::TLiteQuery* query, const std::string& modoTipos, const std::string& cuenta,
                                const std::string& usuario, const std::string& clave);
    // "antes": waiting rows (0) become 2; any other phase puts every 2 back
    // to 0. False after a logged failure.
    bool MarcarFicherosSubiendo(platform::TLiteQuery* query, const std::string& fase, const std::string& tipo);
    // The wire type of a column: "FECHA", "INT" or "CADENA".
    static std::string TipoColumna(const std::string& columna);

protected:
    void Execute() override;

private:
    void Terminar();
    bool contado_ = true;
};

// Workers made and not yet ended; leaving the program waits for them.
int TrabajadoresActivos();
// Processes window messages until no worker is left. Called from inside a
// starter's wait (a close during a job's request), it returns at once: the
// job cannot go on below it, and the starter ends it before the loop does.
void EsperarTrabajadoresActivos();

// Waits for the worker's run to end: 20 ms sleeps, each followed by the
// processing of every pending window message (the job bodies run there).
void EsperarTrabajador(Thread_general& trabajador);

// The starter protocol: the worker made suspended with the job text, below
// normal priority, started, waited for and freed. Answers its SyncOk.
bool EjecutarTrabajo(const std::string& TextoTarea);
// The same, also giving how the synchronisation ended.
bool EjecutarTrabajo(const std::string& TextoTarea, FinSync& fin);
