// A connection's page cache held small for one long read: the pages a
// statement walks once are not kept, so they do not fill memory beside what
// the caller builds from its rows. The size the connection had comes back
// when the holder goes.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace platform {

class SmallCacheWhileReading {
public:
    // `kib`: the cache while reading, in KiB (8 MiB unless said).
    explicit SmallCacheWhileReading(sqlite3* db, int64_t kib = 8192) : db_(db) {
        sqlite3_stmt* st = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            kept_ = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (kept_ != 0) Set(-kib);
    }
    ~SmallCacheWhileReading() {
        if (kept_ != 0) Set(kept_);
    }
    SmallCacheWhileReading(const SmallCacheWhileReading&) = delete;
    SmallCacheWhileReading& operator=(const SmallCacheWhileReading&) = delete;

private:
    void Set(int64_t size) {
        sqlite3_exec(db_, ("PRAGMA cache_size=" + std::to_string(size)).c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3* db_;
    int64_t kept_ = 0;
};

}  // namespace platform
