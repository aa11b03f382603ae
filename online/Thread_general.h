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
    ~Thread_general() override;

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
    void Terminar();
    bool contado_ = true;
    void EjecutarTarea(const std::string& tarea, const std::string& parte1, const std::string& parte2);
};

// Workers made and not yet ended; leaving the program waits for them.
int TrabajadoresActivos();
// Processes window messages until no worker is left.
void EsperarTrabajadoresActivos();

// Waits for the worker's run to end: 20 ms sleeps, each followed by the
// processing of every pending window message (the job bodies run there).
void EsperarTrabajador(Thread_general& trabajador);
