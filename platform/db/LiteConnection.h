// A connection to one SQLite database file. The file must exist unless
// ForceCreateDatabase is set: a missing file is an error, never a new file.
// Connect() puts the file in write-ahead-log mode: a copy of the file alone
// is whole only after a checkpoint (PRAGMA wal_checkpoint(TRUNCATE)), and a
// file put in its place must not find an old -wal file beside it.
#pragma once
#include <stdexcept>
#include <string>

struct sqlite3;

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

private:
    friend class TTransaction;
    std::string database_;
    sqlite3* db_ = nullptr;
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
};

}  // namespace platform
