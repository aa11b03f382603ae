// The main window and its dialogs made over a temporary application folder,
// as the program entry makes them, and taken down after the test. The
// process end of the close handler is recorded instead of ending the tests.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestApp.h"

namespace platform {
class TPage;
class TPager;
}  // namespace platform

class Shell {
public:
    Shell();
    ~Shell();

    // Creates the tables of the database file, as a first opening does.
    void CreateSchema();
    // Stores the language choice, as the first start's acceptance does.
    void StoreLanguage(const std::string& language = "ingles");
    void Exec(const std::string& sql) { ExecOnFile(app.DatabasePath(), sql); }

    // Creates the nine forms in the entry's order and shows the main window.
    void Start();
    // Processes events for about `ms` milliseconds.
    static void Pump(int ms);

    TestApp app;
    std::optional<int> haltCode;
};

// The names of the pages whose tabs are visible.
std::vector<std::string> VisibleTabs(const platform::TPager* pager);
std::string ActiveName(const platform::TPager* pager);
