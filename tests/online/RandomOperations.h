// Random user changes on one device of a pair, made through the program's
// store routines with the bookkeeping a window handler adds: add, edit and
// delete a movement, a transfer between the two accounts, an attachment, a
// category and a budget. Ids and values come from the seed, so a seed
// replays the same changes.
#pragma once
#include <random>
#include <string>

#include "tests/online/TwoDevices.h"

class OperacionesAleatorias {
public:
    OperacionesAleatorias(DosDispositivos& dd, unsigned semilla, bool conAdjuntos = true)
        : dd_(dd), rng_(semilla), conAdjuntos_(conAdjuntos) {}

    // One random change on the device; its name for a failure message.
    std::string Una(Dispositivo& d);
    // A number in [0, n).
    int Azar(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string AnadirMovimiento(Dispositivo& d, const std::string& cuenta);
    std::string EditarMovimiento(Dispositivo& d, const std::string& id, const std::string& cuenta);
    std::string EliminarMovimiento(Dispositivo& d, const std::string& id, const std::string& cuenta);
    // An attachment of random bytes on a movement of the account.
    std::string Adjunto(Dispositivo& d, const std::string& cuenta);

private:
    std::string NuevoIdPrueba(const Dispositivo& d, const char* tipo);
    std::string Importe();
    std::string Texto();
    std::string Dia();
    std::string Elegir(Dispositivo& d, const std::string& sql);
    bool Marcar(Dispositivo& d, const std::string& cuenta);
    std::string Transferencia(Dispositivo& d);
    std::string Categoria(Dispositivo& d, const std::string& cuenta);
    std::string Presupuesto(Dispositivo& d, const std::string& cuenta);

    DosDispositivos& dd_;
    std::mt19937 rng_;
    bool conAdjuntos_;
    int contador_ = 0;
};
