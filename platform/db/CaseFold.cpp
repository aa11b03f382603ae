// The case folding of texts, in code and as an SQL function.
#include "platform/db/CaseFold.h"

#include <QString>
#include <sqlite3.h>

namespace platform {

std::string FoldCase(const std::string& utf8) {
    // Most texts are plain ASCII: folded in place, without a round trip
    // through UTF-16 for every row a search reads.
    std::string out = utf8;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toCaseFolded().toStdString();
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

namespace {

void CaseFoldFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const int bytes = sqlite3_value_bytes(args[0]);
    const std::string folded = FoldCase(std::string(text ? text : "", size_t(bytes)));
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegisterCaseFold(sqlite3* db) {
    sqlite3_create_function_v2(db, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               CaseFoldFunction, nullptr, nullptr, nullptr);
}

}  // namespace platform
