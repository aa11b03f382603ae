#include "tests/support/TestApp.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <vector>

#include "core/Installation.h"
#include "platform/db/CaseFold.h"
#include "platform/os/ComputerName.h"
#include "platform/os/Files.h"
#include "platform/ui/Dialogs.h"

namespace fs = std::filesystem;

namespace {
// The user's settings folder of each live TestApp's caller, put back in turn:
// the program keeps a per-user record there, never the test runner's own.
std::vector<std::optional<std::string>> configuracionesPrevias;
}  // namespace

platform::TDateTime TestApp::DefaultNow() { return platform::EncodeDateTime(2026, 3, 7, 9, 5, 3); }

TestApp::TestApp() : clock(DefaultNow(), 60) {
    // mkdtemp overwrites the six X characters in place, so it gets a writable copy ending in a
    // null byte.
    std::string pattern = (fs::temp_directory_path() / "tallyro-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = buf.data();
    fs::create_directories(Path("data/Attach/temp"));
    fs::create_directories(Path("data/Lang"));
    fs::create_directories(Path("Logs"));
    // ExecOnFile opens without SQLITE_OPEN_CREATE, so the file has to exist; SQLite takes an empty
    // file as an empty database.
    platform::WriteFileBytes(DatabasePath(), "");
    EstablecerCarpetaAplicacion(dir_);
    platform::SetClock(&clock);
    const auto en = platform::LocaleEnUS();
    platform::SetLocale(&en);
    platform::SetComputerName("TESTBOX");
    platform::SetDialogs(&dialogs);
    const char* previa = std::getenv("XDG_CONFIG_HOME");
    // Kept as a stack for nested objects: a second TestApp saves the first one's config folder and
    // restores it when it goes. This needs destruction in reverse order. An unset variable is
    // saved as nullopt, to be unset again and not set to "".
    configuracionesPrevias.push_back(previa ? std::optional<std::string>(previa) : std::nullopt);
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
}

TestApp::~TestApp() {
    platform::SetDialogs(nullptr);
    platform::SetComputerName(std::nullopt);
    platform::SetLocale(nullptr);
    platform::SetClock(nullptr);
    EstablecerCarpetaAplicacion("");
    if (!configuracionesPrevias.empty()) {
        if (const auto& previa = configuracionesPrevias.back()) setenv("XDG_CONFIG_HOME", previa->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        configuracionesPrevias.pop_back();
    }
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string TestApp::Path(const std::string& relative) const { return platform::PathJoin(dir_, relative); }

void TestApp::UseLocale(const platform::LocaleInfo& locale) { platform::SetLocale(&locale); }

void TestApp::WriteInstallation(const std::string& iniText) {
    platform::WriteFileBytes(Path("data/installation.ini"), iniText);
}

void ExecOnFile(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before SQLite's buffer is freed, and the result is asserted only after
    // closing, because a failed ASSERT returns at once.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

namespace {

// One column of every row of a query run directly on a file.
std::vector<std::string> ColumnOfRows(const std::string& dbPath, const std::string& sql, int column) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed too.
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << dbPath;
        return out;
    }
    // The program's own functions, so its statements can be planned here.
    platform::RegisterCaseFold(db);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << sql;
        sqlite3_close(db);
        return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, column);
        // An SQL NULL becomes "<null>", which keeps it apart from an empty text.
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

}  // namespace

std::vector<std::string> QueryColumn(const std::string& dbPath, const std::string& sql) {
    return ColumnOfRows(dbPath, sql, 0);
}

std::vector<std::string> QueryPlan(const std::string& dbPath, const std::string& sql) {
    // The plan's rows are id, parent, an unused column and detail, so the readable text is column
    // 3.
    return ColumnOfRows(dbPath, "EXPLAIN QUERY PLAN " + sql, 3);
}

std::vector<std::string> FileLines(const std::string& path) {
    if (!platform::FileExists(path)) return {};
    return platform::ReadLines(path);
}
