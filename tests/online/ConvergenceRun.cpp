// Random changes on two devices, synchronised in a random order, and the
// digest of both devices and the service at the end.
#include "tests/online/ConvergenceRun.h"

#include "tests/online/RandomOperations.h"
#include "tests/online/TwoDevices.h"

std::string Converger(unsigned semilla, int cambios, bool conAdjuntos) {
    const std::string prefijo = "seed " + std::to_string(semilla) + ": ";
    DosDispositivos dd;
    OperacionesAleatorias ops(dd, semilla, conAdjuntos);
    for (int i = 0; i < cambios; ++i) {
        Dispositivo& d = ops.Azar(2) ? dd.a : dd.b;
        const std::string hecho = ops.Una(d);
        if (hecho.rfind("FAILED", 0) == 0)
            return prefijo + "change " + std::to_string(i) + " on " + d.nombre + ": " + hecho;
        if (ops.Azar(8) == 0) {
            Dispositivo& s = ops.Azar(2) ? dd.a : dd.b;
            if (!dd.Sincronizar(s)) return prefijo + "synchronisation of " + s.nombre + " after change " + std::to_string(i);
        }
    }
    // Each device sends what it has and takes what the other sent. A file
    // sent in a synchronisation is marked sent after that synchronisation's
    // rows went, so the mark travels in the device's next one and reaches
    // the other device in the round after: three rounds end quiet.
    for (Dispositivo* d : {&dd.a, &dd.b, &dd.a, &dd.b, &dd.a, &dd.b})
        if (!dd.Sincronizar(*d)) return prefijo + "final synchronisation of " + d->nombre;
    const std::string diferencia = dd.Diferencias();
    return diferencia.empty() ? "" : prefijo + diferencia;
}
