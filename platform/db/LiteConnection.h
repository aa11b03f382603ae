// A connection to one SQLite database file. The file must exist unless
// ForceCreateDatabase is set: a missing file is an error, never a new file.
// Connect() puts the file in write-ahead-log mode: a copy of the file alone
// is whole only after a checkpoint (PRAGMA wal_checkpoint(TRUNCATE)), and a
// file put in its place must not find an old -wal file beside it.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class EDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TLiteConnection {
public:
    TLiteConnection() = default;
    ~TLiteConnection();
    TLiteConnection(const TLiteConnection&) = delete;
    TLiteConnection& operator=(const TLiteConnection&) = delete;

    // Changing the file of an open connection closes it first.
    void SetDatabase(const std::string& path);
    const std::string& Database() const { return database_; }
    // Kept for the layout of the installation; the engine is linked in.
    std::string ClientLibrary;
    bool ForceCreateDatabase = false;

    // Opens the file; does nothing when already open. Throws EDatabaseError.
    void Connect();
    void Disconnect();
    bool Connected() const { return db_ != nullptr; }
    // Which opening of a connection in this process this one is: a
    // reconnect (after a restore) gets a new number, so what was counted on
    // the old handle is never taken for the new one's.
    std::uint64_t Opening() const { return opening_; }
    sqlite3* Handle() const;  // throws when not connected
    // Whether a change can be written to the open file: false when the file
    // was opened read-only, or when its journal cannot be made beside it (a
    // folder that cannot be written). A file busy with another writer counts
    // as writable. Writes nothing that stays.
    bool CanWrite();

    // The open transaction, if any (see Transaction.h).
    bool InTransaction() const { return transactionDepth_ > 0; }
    bool TransactionFailed() const { return transactionFailed_; }
    // Marks the open transaction failed, so that it rolls back; nothing
    // happens when none is open.
    void FailTransaction() {
        if (transactionDepth_ > 0) transactionFailed_ = true;
    }

    // Statements kept prepared between runs, by their text, so a statement
    // run again and again with new parameters is prepared once. Take hands
    // one over (nullptr when none is kept); Keep takes back one that was
    // reset, dropping the least recently kept past a few. Closing the
    // connection finalizes them.
    sqlite3_stmt* TakeStatement(const std::string& sql);
    void KeepStatement(const std::string& sql, sqlite3_stmt* stmt);

private:
    friend class TTransaction;
    void FinalizeKept();
    std::string database_;
    sqlite3* db_ = nullptr;
    std::uint64_t opening_ = 0;
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
    std::vector<std::pair<std::string, sqlite3_stmt*>> kept_;
};

}  // namespace platform
