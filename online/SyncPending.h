// Whether an account has anything waiting to reach the web service: a
// queued deletion or a row changed here and not yet sent.
#pragma once
#include <string>

#include "platform/db/LiteQuery.h"

// One statement; each branch stops at its first row, through the
// changed-row indexes of the large tables. A failed count answers true: it
// is no reason to skip sending.
bool HayAlgoQueSubir(platform::TLiteQuery* q, const std::string& cuenta);
