// The main window started over a schema and a language, its two timers held
// off so no periodic job runs during a test, with the stand-in web service.
#pragma once
#include <memory>

#include "app/Principalform.h"
#include "tests/online/StandIn.h"
#include "tests/support/ShellFixture.h"

struct OnlineShell {
    Shell shell;
    std::unique_ptr<StandIn> peer;

    explicit OnlineShell(bool withPeer = true);
    // Rows of ERRORES, as the error log would write them.
    void AddErrors(int n);
    // Lines of Logs/Errors.log.
    std::vector<std::string> LogLines() const;
};

// Runs a job through the starter protocol.
bool RunJob(const std::string& job);
