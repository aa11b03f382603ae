// Two devices of one user against the stand-in web service: device A is the
// test's application folder, device B a second folder with its own
// database, attachments and device id. The main window is pointed at one
// device at a time, as if the program ran there, for its store routines and
// for a synchronisation job; the digest compares both with the service.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "tests/online/OnlineShell.h"

inline const std::vector<std::string> kCuentasDosDispositivos = {"ACC1", "ACC2"};

struct Dispositivo {
    std::string nombre;  // "A" or "B"
    std::string dir;     // its application folder
    std::string id;      // the device id the service tells devices apart by
    platform::TLiteConnection conexion;
    platform::TLiteQuery consulta;

    std::string Db() const { return dir + "/data/Tallyro.db"; }
    std::string Adjuntos() const { return dir + "/data/Attach"; }
    std::vector<std::string> Columna(const std::string& sql) const;
    std::string Valor(const std::string& sql) const;
};

class DosDispositivos {
public:
    DosDispositivos();
    ~DosDispositivos();

    OnlineShell o;
    Dispositivo a, b;

    // The main window's folders and device id are this device's from now on.
    void Usar(Dispositivo& d);
    // A synchronisation job of every online account, then the attachment
    // pass, run from this device. Answers the job's result.
    bool Sincronizar(Dispositivo& d);
    // "" when A, B and the service hold the same rows of every synchronised
    // table of both accounts (every column but `sync_mod`, wire forms read as
    // a download would) and A and B the same attachment bytes; else the
    // first difference found.
    std::string Diferencias();
    // The error log entries of a device whose tag starts with `tag`.
    std::vector<std::string> Errores(const Dispositivo& d, const std::string& tag) const;
    // Moves the pinned clock on, so the change dates of later changes differ.
    void Avanzar(int segundos = 1);
};
