// The plan the engine picks for a statement on a connection, one detail line
// per step (EXPLAIN QUERY PLAN), and the checks the plan tests share.
#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

inline std::vector<std::string> PlanOf(sqlite3* db, const std::string& sql) {
    std::vector<std::string> lines;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        lines.push_back(std::string("cannot prepare: ") + sqlite3_errmsg(db));
        return lines;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* texto = sqlite3_column_text(st, 3);
        lines.emplace_back(texto ? reinterpret_cast<const char*>(texto) : "");
    }
    sqlite3_finalize(st);
    return lines;
}

inline std::string PlanText(const std::vector<std::string>& plan) {
    std::string out;
    for (const auto& l : plan) out += "  " + l + "\n";
    return out;
}

// True when some line of the plan starts with `start`.
inline bool PlanHas(const std::vector<std::string>& plan, const std::string& start) {
    for (const auto& l : plan)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

// A table (or its alias) read whole: a SCAN line for it, however it is read.
inline bool PlanScans(const std::vector<std::string>& plan, const std::string& table) {
    for (const auto& l : plan)
        if (l == "SCAN " + table || l.rfind("SCAN " + table + " ", 0) == 0) return true;
    return false;
}
