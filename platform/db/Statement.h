// Internal: runs SQL text statement by statement on a sqlite3 handle.
#pragma once
#include <functional>
#include <map>
#include <string>

#include <sqlite3.h>

#include "platform/db/LiteQuery.h"

namespace platform::detail {

// Prepares each statement of the text in turn, binds the named parameters it
// uses, and hands it to onStatement, which steps it. Throws EDatabaseError.
void ForEachStatement(sqlite3* db, const std::string& sql, const std::map<std::string, TParam>* params,
                      const std::function<void(sqlite3_stmt*)>& onStatement, bool firstOnly);

// Steps a statement to its end, throwing on failure.
void StepToEnd(sqlite3* db, sqlite3_stmt* stmt);

// Runs the statements of `body` on the connection's handle. Inside a
// transaction a failure marks it failed, and nothing runs once the engine
// has ended the transaction by itself: those statements would each commit.
void RunOnConnection(TLiteConnection& connection, const std::function<void(sqlite3*)>& body);

}  // namespace platform::detail
