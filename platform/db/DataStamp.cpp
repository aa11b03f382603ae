/*
 * Builds a text stamp of a database's state and puts it before a question's parts, so that the
 * same question asked on changed rows gives another text.
 */
#include "platform/db/DataStamp.h"

#include <sqlite3.h>

#include "platform/db/LiteConnection.h"

namespace platform {

std::string DataStamp(TLiteConnection& connection) {
    if (!connection.Connected()) return "";
    sqlite3* db = connection.Handle();
    // The pragma starts its own read, so it sees other connections' commits
    // even between this connection's statements.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK) return "";
    std::string stamp;
    // data_version does not move for this connection's own commits; the change total covers those.
    if (sqlite3_step(st) == SQLITE_ROW)
        stamp = std::to_string(connection.Opening()) + "/" + std::to_string(sqlite3_total_changes64(db)) + "/" +
                std::to_string(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return stamp;
}

std::string StampedQuestion(TLiteConnection* connection, std::initializer_list<std::string> parts) {
    std::string question = connection ? DataStamp(*connection) : std::string();
    if (question.empty()) return "";
    // {"ab", "c"} adds "|2:ab|1:c", while {"a", "bc"} adds "|1:a|2:bc".
    for (const std::string& part : parts) question += "|" + std::to_string(part.size()) + ":" + part;
    return question;
}

}  // namespace platform
