// The main window and its dialogs made over a temporary application folder,
// as the program entry makes them, and taken down after the test. The
// process end of the close handler is recorded instead of ending the tests.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Offscreen.h"
#include "tests/support/TestApp.h"

class Shell {
public:
    Shell();
    ~Shell();

    // Creates the tables of the database file, as a first opening does.
    void CreateSchema();
    // Stores the language choice, as the first start's acceptance does.
    void StoreLanguage(const std::string& language = "ingles");
    void Exec(const std::string& sql) const { ExecOnFile(app.DatabasePath(), sql); }
    std::vector<std::string> Column(const std::string& sql) const { return QueryColumn(app.DatabasePath(), sql); }
    // The first column of the first row, "<none>" without rows.
    std::string Scalar(const std::string& sql) const {
        auto rows = Column(sql);
        return rows.empty() ? "<none>" : rows.front();
    }

    // Creates the main window and its dialogs in the entry's order and shows
    // the main window.
    void Start();
    // Processes events for about `ms` milliseconds.
    static void Pump(int ms);

    TestApp app;
    std::optional<int> haltCode;
};
