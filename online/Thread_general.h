// The worker of the periodic jobs. It splits its job text at ";" and runs
// each job body on the main thread (Synchronize), so database work, web
// requests and window updates never run beside the window's own handlers.
// It raises Acabado when its run ends, however it ends.
#pragma once
#include <atomic>
#include <string>

#include "platform/ui/Thread.h"

class Thread_general : public platform::TThread {
public:
    Thread_general(const std::string& TextoTarea, bool CreateSuspended);

    std::string TextoTarea;
    std::atomic<bool> Acabado{false};
    // The synchronisation ran without error.
    std::atomic<bool> SincronizacionCorrecta{false};

    // Job bodies; the online and maintenance issues write them.
    void HacerBackup();
    void SubirErrores();
    void Repeticiones();
    void Sincronizar(const std::string& idCuenta, const std::string& modo);
    void ComprobarActualizacion();

protected:
    void Execute() override;

private:
    void EjecutarTarea(const std::string& tarea, const std::string& parte1, const std::string& parte2);
};

// Waits for the worker's run to end: 20 ms sleeps, each followed by the
// processing of every pending window message (the job bodies run there).
void EsperarTrabajador(Thread_general& trabajador);
