#include "platform/db/LiteConnection.h"

#include <atomic>
#include <iterator>

#include <sqlite3.h>

#include "platform/db/CaseFold.h"
#include "platform/os/Files.h"

namespace platform {

TLiteConnection::~TLiteConnection() { Disconnect(); }

void TLiteConnection::SetDatabase(const std::string& path) {
    if (path != database_) Disconnect();
    database_ = path;
}

void TLiteConnection::Connect() {
    if (db_) return;
    if (database_.empty()) throw EDatabaseError("Database name is not set");
    if (!ForceCreateDatabase && !FileExists(database_))
        throw EDatabaseError("Database file \"" + database_ + "\" does not exist");
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (ForceCreateDatabase) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(database_.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw EDatabaseError(message);
    }
    sqlite3_busy_timeout(db, 3000);
    // A write-ahead log: a commit appends to the log and syncs it once, a
    // killed process loses nothing committed, and a reader on another
    // connection does not wait for a writer. The mode is kept in the file;
    // where it cannot be set, the file keeps its rollback journal, as safe
    // and slower. synchronous holds per connection: FULL syncs the log at
    // every commit, so committed data also outlives a power cut.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // The engine's default page cache (2 MiB) is far smaller than the
    // indexes of a file of 200,000 movements, so each insert or seek read
    // its index pages back from the file again. 32 MiB holds them; the cache
    // only grows as pages are used.
    sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    RegisterCaseFold(db);
    static std::atomic<std::uint64_t> openings{0};
    opening_ = ++openings;
    db_ = db;
}

void TLiteConnection::Disconnect() {
    FinalizeKept();
    if (db_) {
        // Closing rolls back an open transaction; its owner must not commit.
        FailTransaction();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

namespace {
constexpr size_t kStatementsKept = 16;
}

sqlite3_stmt* TLiteConnection::TakeStatement(const std::string& sql) {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        if (it->first != sql) continue;
        sqlite3_stmt* stmt = it->second;
        kept_.erase(std::next(it).base());
        return stmt;
    }
    return nullptr;
}

void TLiteConnection::KeepStatement(const std::string& sql, sqlite3_stmt* stmt) {
    // A statement of a connection since closed, or one more of a text
    // already kept, is not kept.
    if (!db_ || sqlite3_db_handle(stmt) != db_) {
        sqlite3_finalize(stmt);
        return;
    }
    for (const auto& k : kept_)
        if (k.first == sql) {
            sqlite3_finalize(stmt);
            return;
        }
    if (kept_.size() >= kStatementsKept) {
        sqlite3_finalize(kept_.front().second);
        kept_.erase(kept_.begin());
    }
    kept_.emplace_back(sql, stmt);
}

void TLiteConnection::FinalizeKept() {
    for (auto& k : kept_) sqlite3_finalize(k.second);
    kept_.clear();
}

bool TLiteConnection::CanWrite() {
    sqlite3* db = Handle();
    if (sqlite3_db_readonly(db, "main") == 1) return false;
    if (InTransaction()) return true;  // already writing
    // A change that needs the journal, rolled back: the engine opens the
    // journal (or the log) only when a page is first changed.
    // Only the answers about permissions count: a file that is no database
    // at all fails its opening further on, for what it is.
    auto sinPermiso = [](int rc) {
        const int primario = rc & 0xff;
        return primario == SQLITE_READONLY || primario == SQLITE_CANTOPEN || primario == SQLITE_PERM;
    };
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return !sinPermiso(rc);
    rc = sqlite3_exec(db, "CREATE TABLE main.tallyro_prueba_escritura(x)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return !sinPermiso(rc);
}

sqlite3* TLiteConnection::Handle() const {
    if (!db_) throw EDatabaseError("Connection is not open");
    return db_;
}

}  // namespace platform
