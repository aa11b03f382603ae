// The text of every statement a connection runs while one of these lives, as
// the engine received it (bound parameters stay as their names).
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

    std::vector<std::string> statements;

private:
    static int Record(unsigned, void* self, void*, void* text) {
        const char* sql = static_cast<const char*>(text);
        static_cast<StatementTrace*>(self)->statements.emplace_back(sql ? sql : "");
        return 0;
    }
    sqlite3* db_;
};
