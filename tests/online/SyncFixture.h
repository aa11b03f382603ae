// An online account on the stand-in web service, with helpers to fill its
// tables with changed rows, read what the service stored and compare the two.
#pragma once
#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/online/OnlineShell.h"

inline const std::string kSubida = "/Tallyro_Segur/Sincronitza/Realizar_sincronizacion.php";
inline const std::string kUltimoCambio = "/Tallyro_Segur/Sincronitza/Notificar_ultimo_cambio.php";
inline const std::string kTiempoSync = "/Tallyro_Segur/Sincronitza/Notificar_tiempo_sync.php";
inline const std::string kCuenta = "ACC1";
inline const std::string kUsuario = "ana@example.com";

// The account row (online, in step) and its user on the service.
void PrepararCuentaOnline(Shell& shell, WebServicePeer& peer);
// `n` changed movements "M0001"..., dated a day apart from 2026-01-01.
void AnadirMovimientos(Shell& shell, int n, int syncMod = 0);

struct SyncShell : OnlineShell {
    SyncShell() { PrepararCuentaOnline(shell, *peer); }
    std::string Count(const std::string& sql) const { return shell.Scalar(sql); }
};

// The rows of one table of the account as the service holds them, by id.
QJsonObject FilasServicio(WebServicePeer& peer, const std::string& tabla, const std::string& cuenta = kCuenta);
// Every synchronised table of the account on the service against the local
// rows, each wire value read back as a download would; "" when they are equal.
std::string DiferenciasConServicio(const std::string& dbPath, WebServicePeer& peer, const std::string& cuenta = kCuenta);
// A stored value as the program reads it as text (a real number in its
// shortest form).
std::string TextoComoPrograma(struct sqlite3_stmt* st, int columna);
// The tables of the row objects of one upload body, in order.
std::vector<std::string> TablasDelEnvio(const std::string& json);
// The value of `key` in row object `n` (1 = the first row) of an upload body.
std::string ValorDelEnvio(const std::string& json, int n, const std::string& key);
