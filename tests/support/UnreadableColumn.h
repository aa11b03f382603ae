// Makes every statement of a connection that reads one column of one table
// fail to prepare, as a damaged or locked file would, while it lives.
#pragma once
#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/db/LiteConnection.h"

class UnreadableColumn {
public:
    UnreadableColumn(platform::TLiteConnection* connection, std::string table, std::string column)
        : db_(connection->Handle()), table_(std::move(table)), column_(std::move(column)) {
        sqlite3_set_authorizer(db_, &Check, this);
    }
    ~UnreadableColumn() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    UnreadableColumn(const UnreadableColumn&) = delete;
    UnreadableColumn& operator=(const UnreadableColumn&) = delete;

private:
    static int Check(void* self, int action, const char* table, const char* column, const char*, const char*) {
        const auto* u = static_cast<UnreadableColumn*>(self);
        return action == SQLITE_READ && table && column && u->table_ == table && u->column_ == column ? SQLITE_DENY
                                                                                                       : SQLITE_OK;
    }
    sqlite3* db_;
    std::string table_, column_;
};
