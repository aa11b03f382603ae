// The main window started over a schema and a language, its two timers held
// off so no periodic job runs during a test, with the stand-in web service.
#pragma once
#include <QJsonObject>
#include <memory>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/WebServicePeer.h"

struct OnlineShell {
    Shell shell;
    std::unique_ptr<WebServicePeer> peer;

    // With a peer, the application folder's installation settings point at it.
    explicit OnlineShell(bool withPeer = true);
    // Rows of ERRORES, as the error log would write them.
    void AddErrors(int n);  // ids E001, E002 ...
    // Lines of Logs/Errors.log.
    std::vector<std::string> LogLines() const;
};

// Runs a job through the starter protocol.
bool RunJob(const std::string& job);

// A control command of the stand-in with JSON arguments; its reply object.
QJsonObject PeerControl(WebServicePeer& peer, const std::string& command, const QJsonObject& args = {});
// A fault on `path` for the next request; `args` are the kind's own.
void PeerFault(WebServicePeer& peer, const std::string& path, const std::string& kind, const QJsonObject& args = {});
