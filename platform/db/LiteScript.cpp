/*
 * Steps each statement to its end before the next is prepared, so a later one can use tables an
 * earlier one creates.
 */
#include "platform/db/LiteScript.h"

#include "platform/db/Statement.h"

namespace platform {

void TLiteScript::Execute() {
    if (!Connection) throw EDatabaseError("Script has no connection");
    detail::RunOnConnection(*Connection, [&](sqlite3* db) {
        detail::ForEachStatement(db, SQL.Text(), nullptr, [&](sqlite3_stmt* stmt) { detail::StepToEnd(db, stmt); },
                                 false);
    });
}

}  // namespace platform
