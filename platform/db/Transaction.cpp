/*
 * Opens, nests and ends write transactions, and holds work back until they are over. The first
 * scope on a connection sends BEGIN and adds an entry to a process-wide registry; later scopes
 * only raise the connection's depth. Ending the outermost scope goes through Finish, which settles
 * the engine's transaction, resets the depth and the failure mark, takes the entry out and then
 * runs its held work. The free functions search the registry under one mutex, which is how
 * connections to the same file see each other.
 */
#include "platform/db/Transaction.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

namespace platform {

namespace {

// The outermost transactions now open, with the work held until each ends.
struct OpenTransaction {
    TLiteConnection* connection;
    std::string file;
    std::vector<std::function<void()>> after;
    std::vector<std::function<void()>> afterCommit;
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::vector<OpenTransaction>& Registry() {
    static std::vector<OpenTransaction> open;
    return open;
}

// The file a connection works on, as the engine names it once open; "" for
// a database in memory, which only its own connection can see.
std::string FileOf(const TLiteConnection& c) {
    if (c.Connected()) {
        const char* name = sqlite3_db_filename(c.Handle(), "main");
        return name ? name : "";
    }
    if (c.Database().empty() || c.Database() == ":memory:") return "";
    std::error_code ec;
    // weakly_canonical accepts a file that does not exist yet and resolves links and dots, so two
    // spellings of one path can compare equal; on an error the name is used as given.
    const auto path = std::filesystem::weakly_canonical(c.Database(), ec);
    return ec ? c.Database() : path.string();
}

// Two databases in memory both have the name "", so an empty name matches by connection alone;
// otherwise they would count as one file.
bool Matches(const OpenTransaction& a, const TLiteConnection& c, const std::string& file) {
    return a.connection == &c || (!file.empty() && a.file == file);
}

}  // namespace

TTransaction::TTransaction(TLiteConnection* connection) : connection_(connection) {
    if (!connection_) throw EDatabaseError("Transaction has no connection");
    sqlite3* db = connection_->Handle();
    if (connection_->transactionDepth_ == 0) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw EDatabaseError(sqlite3_errmsg(db));
        outermost_ = true;
        connection_->transactionFailed_ = false;
        // Reached only after BEGIN succeeded, so a refused one leaves no entry and no raised
        // depth.
        std::lock_guard<std::mutex> lock(Lock());
        Registry().push_back({connection_, FileOf(*connection_), {}, {}});
    }
    ++connection_->transactionDepth_;
}

// Finish(false) leaves `refused` empty, so the throw for a refused COMMIT cannot leave this
// destructor.
TTransaction::~TTransaction() { Rollback(); }

void TTransaction::Rollback() {
    if (ended_) return;
    if (outermost_) {
        Finish(false);
    } else {
        // Ended without Commit(): the part failed, so the whole must.
        ended_ = true;
        // Example: an outer and an inner scope give depth 2. The inner one goes without Commit(),
        // marking the connection and leaving depth 1; the outer Commit() finds the mark, rolls
        // back and answers false.
        connection_->FailTransaction();
        if (connection_->transactionDepth_ > 0) --connection_->transactionDepth_;
    }
}

bool TTransaction::Commit() {
    if (ended_) return committed_;
    if (outermost_) return Finish(true);
    ended_ = true;
    committed_ = !connection_->transactionFailed_;
    if (connection_->transactionDepth_ > 0) --connection_->transactionDepth_;
    return committed_;
}

bool TTransaction::Finish(bool commit) {
    ended_ = true;
    commit = commit && !connection_->transactionFailed_;
    std::string refused;
    if (connection_->Connected()) {
        sqlite3* db = connection_->Handle();
        // The engine may have rolled back by itself after an error (a full
        // disk, an I/O error): then there is nothing left to end.
        if (commit && !sqlite3_get_autocommit(db)) {
            committed_ = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!committed_) refused = sqlite3_errmsg(db);
        }
        // Runs after a refused COMMIT too: SQLite can leave the transaction open then, for
        // instance when busy, and its write lock would stay held.
        if (!committed_ && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    connection_->transactionDepth_ = 0;
    connection_->transactionFailed_ = false;

    // Work is moved out under the lock and run after it, since it may call back into these
    // functions. The entry must be gone by then, or AfterTransactionsOn would queue the work on it
    // again.
    std::vector<std::function<void()>> after, afterCommit;
    {
        std::lock_guard<std::mutex> lock(Lock());
        auto& open = Registry();
        for (auto it = open.begin(); it != open.end(); ++it) {
            if (it->connection != connection_) continue;
            after = std::move(it->after);
            afterCommit = std::move(it->afterCommit);
            open.erase(it);
            break;
        }
    }
    // Another connection may still hold a transaction on the same file.
    for (auto& work : after) AfterTransactionsOn(*connection_, std::move(work));
    if (committed_)
        for (auto& work : afterCommit) {
            try {
                work();
            } catch (...) {
            }
        }
    // Thrown last, so the state is reset and the held work has run before the caller sees the
    // refusal.
    if (!refused.empty()) throw EDatabaseError(refused);
    return committed_;
}

bool TransactionOpenOn(const TLiteConnection& connection) {
    const std::string file = FileOf(connection);
    std::lock_guard<std::mutex> lock(Lock());
    for (const auto& a : Registry())
        if (Matches(a, connection, file)) return true;
    return false;
}

void FailTransactionsOn(const TLiteConnection& connection) {
    const std::string file = FileOf(connection);
    std::lock_guard<std::mutex> lock(Lock());
    for (const auto& a : Registry())
        if (Matches(a, connection, file)) a.connection->FailTransaction();
}

void AfterTransactionsOn(const TLiteConnection& connection, std::function<void()> work) {
    const std::string file = FileOf(connection);
    {
        std::lock_guard<std::mutex> lock(Lock());
        for (auto& a : Registry()) {
            if (!Matches(a, connection, file)) continue;
            a.after.push_back(std::move(work));
            return;
        }
    }
    try {
        work();
    } catch (...) {
    }
}

void AfterCommitOn(const TLiteConnection& connection, std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        // Matched by connection only: another connection's commit on the same file says nothing
        // about this one's rows.
        for (auto& a : Registry()) {
            if (a.connection != &connection) continue;
            a.afterCommit.push_back(std::move(work));
            return;
        }
    }
    try {
        work();
    } catch (...) {
    }
}

}  // namespace platform
