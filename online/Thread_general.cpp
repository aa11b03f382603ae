#include "online/Thread_general.h"

#include <chrono>
#include <thread>

#include "core/Unitgeneral.h"
#include <QCoreApplication>

namespace {
std::atomic<int> activos{0};
}  // namespace

int TrabajadoresActivos() { return activos; }

void EsperarTrabajadoresActivos() {
    while (activos > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

Thread_general::Thread_general(const std::string& texto, bool CreateSuspended)
    : platform::TThread(true), TextoTarea(texto) {
    ++activos;
    if (!CreateSuspended) Start();
}

Thread_general::~Thread_general() {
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
    try {
        std::string partes[3];
        Dividir(TextoTarea, ";", partes, 3);
        Synchronize([&]() { EjecutarTarea(partes[0], partes[1], partes[2]); });
    } catch (const std::exception& e) {
        GuardarError("SERV_01", e.what(), nullptr, "??");
    } catch (...) {
        GuardarError("SERV_01", "unknown failure", nullptr, "??");
    }
    Terminar();
    Acabado = true;
}

void Thread_general::EjecutarTarea(const std::string& tarea, const std::string& parte1, const std::string& parte2) {
    if (tarea == "TODOS") {
        HacerBackup();
        Repeticiones();
        SubirErrores();
        Sincronizar("TODOS", "SOLO_NUEVOS");
    } else if (tarea == "BACKUP") {
        HacerBackup();
    } else if (tarea == "SUBIR_ERRORES") {
        SubirErrores();
    } else if (tarea == "SINCRONIZAR") {
        Sincronizar(parte1, parte2);
    } else if (tarea == "COMPRUEBA_ACT_Y_NOTIFICA_EST") {
        ComprobarActualizacion();
    }
}

void Thread_general::HacerBackup() {}
void Thread_general::SubirErrores() {}
void Thread_general::Repeticiones() {}
void Thread_general::Sincronizar(const std::string&, const std::string&) {}
void Thread_general::ComprobarActualizacion() {}

void EsperarTrabajador(Thread_general& trabajador) {
    while (!trabajador.Acabado) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        else
            trabajador.WaitFor();
    }
    trabajador.WaitFor();
}
