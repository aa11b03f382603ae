/*
 * Runs one background job from a text such as "BACKUP" and lets the starter wait for it without
 * freezing the window. The starter creates the worker suspended, starts it and pumps window
 * messages; the worker opens its database objects and hands each job body to the main thread
 * through Synchronize. Because of that hand-over, a main thread that waits must keep processing
 * events, or both sides would block each other. Two counters carry the state: workers not yet
 * ended, and starters currently waiting.
 */
#include "online/Thread_general.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Files.h"

namespace {
// Atomic because the worker thread lowers it in Terminar while the main thread raises and reads
// it.
std::atomic<int> activos{0};
// Starters waiting on the main thread, nested ones included.
int esperas = 0;
}  // namespace

int TrabajadoresActivos() { return activos; }

void EsperarTrabajadoresActivos() {
    if (esperas > 0) return;
    while (activos > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

Thread_general::Thread_general(const std::string& texto, bool CreateSuspended)
    : platform::TThread(true), Parametro(texto) {
    // Counted from construction, so a worker still suspended already holds back
    // EsperarTrabajadoresActivos.
    ++activos;
    if (!CreateSuspended) Start();
}

Thread_general::~Thread_general() {
    // The wait comes first: until the run has ended, Execute may still be using this object's
    // members, contado_ among them.
    WaitFor();
    Terminar();
}

void Thread_general::Terminar() {
    // Counted down once, when the run ends or when a worker that never ran is freed.
    if (contado_) {
        contado_ = false;
        --activos;
    }
}

void Thread_general::Execute() {
    auto conexion = std::make_unique<platform::TLiteConnection>();
    auto consulta = std::make_unique<platform::TLiteQuery>();
    auto http = std::make_unique<platform::TIdHTTP>();
    LiteConnectionThread = conexion.get();
    LiteQueryThread = consulta.get();
    IdHTTPThread = http.get();
    http->OnWork = [](int modo, long long cuenta) {
        if (MainForm) MainForm->IdHTTP1Work(nullptr, modo, cuenta);
    };
    try {
        consulta->Connection = conexion.get();
        conexion->SetDatabase(platform::PathJoin(platform::PathJoin(MainForm->DirAplicacion, "data"), "Tallyro.db"));
        conexion->Connect();
        std::string partes[20];
        Dividir(Parametro, ";", partes, 20);
        LimpiarSQL(LiteQueryThread);
        const std::string& tarea = partes[0];
        if (tarea == "COMPRUEBA_ACT_Y_NOTIFICA_EST") {
            Synchronize([this] { CompruebaActYNotificaEst(); });
        } else {
            if (tarea == "TODOS" || tarea == "BACKUP") Synchronize([this] { HacerBackup(); });
            if (tarea == "TODOS" || tarea == "REPETICIONES") Synchronize([this] { ProcesarRepeticiones(); });
            if (tarea == "TODOS" || tarea == "SUBIR_ERRORES") Synchronize([this] { SubirErrores(); });
            if (tarea == "TODOS" || tarea == "SINCRONIZAR") {
                CuentaSync = partes[1];
                ModoSync = partes[2];
                Synchronize([this] { Sincronizar(); });
            }
        }
        CerrarConsulta(LiteQueryThread);
    } catch (...) {
        // The worker writes no entry of its own: the starter's wait ends all the same.
    }
    // The count drops before Acabado is raised, so a starter that sees the flag no longer finds
    // this worker counted.
    Terminar();
    Acabado = true;
    LiteQueryThread = nullptr;
    LiteConnectionThread = nullptr;
    IdHTTPThread = nullptr;
    // The query goes before the connection it points to.
    consulta.reset();
    conexion.reset();
    http.reset();
}

void EsperarTrabajador(Thread_general& trabajador) {
    ++esperas;
    // Lowers the count on every way out, also when an event handler throws from the loop.
    struct Fin {
        ~Fin() { --esperas; }
    } fin;
    while (!trabajador.Acabado) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        else
            trabajador.WaitFor();
    }
    // Acabado is raised before Execute frees its connection, query and client, so the thread
    // itself must still be waited for.
    trabajador.WaitFor();
}

bool EjecutarTrabajo(const std::string& TextoTarea, FinSync& fin) {
    auto trabajador = std::make_unique<Thread_general>(TextoTarea, true);
    trabajador->SetPriority(platform::TThreadPriority::tpLower);
    trabajador->Start();
    EsperarTrabajador(*trabajador);
    // Fin is a plain member; it is read here because the wait has ended and the worker no longer
    // runs.
    fin = trabajador->Fin;
    return trabajador->SyncOk;
}

bool EjecutarTrabajo(const std::string& TextoTarea) {
    FinSync fin = FinSync::Hecha;
    return EjecutarTrabajo(TextoTarea, fin);
}
