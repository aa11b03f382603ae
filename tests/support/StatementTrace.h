// The text of every statement a connection runs while one of these lives, as
// the engine received it (bound parameters stay as their names) and with
// the values bound.
#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/LiteConnection.h"

class StatementTrace {
public:
    explicit StatementTrace(platform::TLiteConnection* connection) : db_(connection->Handle()) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &Record, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // The statements whose text holds `text`.
    std::vector<std::string> Containing(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& s : statements)
            if (s.find(text) != std::string::npos) out.push_back(s);
        return out;
    }

    // The texts of the statements run, and the same with their bound values written in.
    std::vector<std::string> statements;
    std::vector<std::string> expanded;

private:
    static int Record(unsigned, void* self, void* stmt, void* text) {
        auto* trace = static_cast<StatementTrace*>(self);
        const char* sql = static_cast<const char*>(text);
        trace->statements.emplace_back(sql ? sql : "");
        char* conValores = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        trace->expanded.emplace_back(conValores ? conValores : "");
        sqlite3_free(conValores);
        return 0;
    }
    sqlite3* db_;
};
