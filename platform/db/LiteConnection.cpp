#include "platform/db/LiteConnection.h"

#include <sqlite3.h>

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
    db_ = db;
}

void TLiteConnection::Disconnect() {
    if (db_) {
        // Closing rolls back an open transaction; its owner must not commit.
        FailTransaction();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3* TLiteConnection::Handle() const {
    if (!db_) throw EDatabaseError("Connection is not open");
    return db_;
}

}  // namespace platform
