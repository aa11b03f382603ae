// The main window with its timers held off, and the stand-in's control
// commands with Qt's JSON objects.
#include "tests/online/OnlineShell.h"

#include <QJsonDocument>

#include "core/ErrorLog.h"
#include "online/Thread_general.h"
#include "platform/ui/Timer.h"

namespace {

std::string Compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

}  // namespace

// Settings, schema and language are all in place before Start, which brings up the main window on
// top of them. Without a peer the pointer stays null, so PeerControl and PeerFault cannot be used.
OnlineShell::OnlineShell(bool withPeer) {
    if (withPeer) {
        peer = std::make_unique<WebServicePeer>();
        peer->CopyInstallationTo(shell.app.Dir());
    }
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    MainForm->TimerIniciaServicio->SetEnabled(false);
    MainForm->TimerCompruebaAct->SetEnabled(false);
}

void OnlineShell::AddErrors(int n) {
    // The recursion counts from 1 to n, so n has to be at least 1. For n=3 it writes E001 to E003,
    // dated 00:01 to 00:03, unseen and with mark 0. A second call would start at E001 again.
    std::string sql = "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<" + std::to_string(n) +
                      ") INSERT INTO ERRORES(_id,id_cuenta,err_visto,err_fecha,err_tipo,err_descripcion,sync_mod) "
                      "SELECT 'E'||printf('%03d',i),'',0,datetime('2026-01-01 00:00:00','+'||i||' minutes'),"
                      "'1.15:T'||i,'message '||i,0 FROM k";
    shell.Exec(sql);
}

std::vector<std::string> OnlineShell::LogLines() const { return FileLines(RutaLogErrores()); }

bool RunJob(const std::string& job) { return EjecutarTrabajo(job); }

QJsonObject PeerControl(WebServicePeer& peer, const std::string& command, const QJsonObject& args) {
    // A reply that is not a JSON object comes out as an empty object, whose values read as false
    // or empty text.
    return QJsonDocument::fromJson(QByteArray::fromStdString(peer.Control(command, Compact(args)))).object();
}

void PeerFault(WebServicePeer& peer, const std::string& path, const std::string& kind, const QJsonObject& args) {
    peer.Fault(path, kind, Compact(args));
}
