// Comparing texts without regard to case for every letter, not only the 26
// Latin ones the engine's own UPPER, LIKE and NOCASE know: the same folding
// in code and, as the SQL function casefold(x), in statements.
#pragma once
#include <string>

struct sqlite3;

namespace platform {

// The UTF-8 text with every letter in its case-folded form ("CAFÉ" and
// "Café" both give "café").
std::string FoldCase(const std::string& utf8);
// Makes casefold(x) known to the connection: FoldCase of x as text, NULL
// for NULL. TLiteConnection::Connect does it on every connection.
void RegisterCaseFold(sqlite3* db);

}  // namespace platform
