// A temporary application folder for one test: data/Tallyro.db (empty),
// data/Attach/temp, Logs; a pinned clock, locale, computer name and a
// scripted dialog service. Everything is put back when the test ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "tests/support/ScriptedDialogs.h"

class TestApp {
public:
    // 7 March 2026 09:05:03 local, one hour ahead of UTC.
    static platform::TDateTime DefaultNow();

    TestApp();
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string Path(const std::string& relative) const;
    std::string DatabasePath() const { return Path("data/Tallyro.db"); }

    void UseLocale(const platform::LocaleInfo& locale);
    void WriteInstallation(const std::string& iniText);

    platform::FixedClock clock;
    ScriptedDialogs dialogs;

private:
    std::string dir_;
};

// Runs one statement on a file directly (fixtures), failing the test on error.
void ExecOnFile(const std::string& dbPath, const std::string& sql);
// The first column of every row of a query run directly on a file.
std::vector<std::string> QueryColumn(const std::string& dbPath, const std::string& sql);
// The detail lines of the engine's plan for a statement on a file.
std::vector<std::string> QueryPlan(const std::string& dbPath, const std::string& sql);
// The lines of a text file ("" lines kept), or none when missing.
std::vector<std::string> FileLines(const std::string& path);
