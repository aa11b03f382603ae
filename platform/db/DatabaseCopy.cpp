// Whole-database copies, checks and restores on the engine's backup API.
#include "platform/db/DatabaseCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sqlite3.h>

#include "platform/db/LiteConnection.h"
#include "platform/os/Files.h"

namespace platform {

namespace {

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Owns one engine connection for the length of a routine.
class Handle {
public:
    Handle(const std::string& path, int flags) {
        rc_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (db_) sqlite3_busy_timeout(db_, 3000);
    }
    ~Handle() { sqlite3_close_v2(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    sqlite3* db() const { return db_; }
    bool ok() const { return rc_ == SQLITE_OK; }
    std::string Error() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc_); }
    // The first column of the first row, or nullopt-like "" with the error in `error`.
    bool Text(const std::string& sql, std::string& out, std::string& error) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            error = Error();
            return false;
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(stmt, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
        } else if (rc == SQLITE_DONE) {
            out.clear();
        } else {
            error = Error();
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    bool Exec(const std::string& sql, std::string& error) const {
        char* message = nullptr;
        const bool done = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!done) error = message ? message : Error();
        sqlite3_free(message);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Copies every page of `from` into `to`; "" or why not.
std::string Pages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy) return sqlite3_errmsg(to);
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) return sqlite3_errstr(rc);
    const int end = sqlite3_errcode(to);
    return end == SQLITE_OK || end == SQLITE_DONE ? "" : sqlite3_errmsg(to);
}

void RemoveSideFiles(const std::string& path) {
    for (const char* side : kSideFiles) ::unlink((path + side).c_str());
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string CopyDatabase(TLiteConnection& source, const std::string& target) {
    const std::string temporal = target + ".part";
    ::unlink(temporal.c_str());
    RemoveSideFiles(temporal);
    // Made here first, so the engine finds it owner-only when it opens it.
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + temporal + ": " + std::strerror(errno);
    ::close(fd);
    std::string error;
    {
        Handle destino(temporal, SQLITE_OPEN_READWRITE);
        if (!destino.ok()) {
            error = destino.Error();
        } else {
            // The temporary file is thrown away on any failure: no journal needed.
            destino.Exec("PRAGMA journal_mode=OFF", error);
            error = Pages(source.Handle(), destino.db());
            // The copied header names the source's log mode; a backup file
            // must open alone, so it takes a rollback journal.
            std::string modo;
            if (error.empty() && destino.Text("PRAGMA journal_mode=DELETE", modo, error) && modo != "delete")
                error = "the copy keeps journal mode " + modo;
        }
    }
    if (error.empty() && !SyncPath(temporal, O_RDONLY)) error = "cannot sync " + temporal;
    if (error.empty()) {
        RemoveSideFiles(target);
        if (std::rename(temporal.c_str(), target.c_str()) != 0)
            error = "cannot rename " + temporal + ": " + std::strerror(errno);
        else
            SyncPath(Folder(target), O_RDONLY | O_DIRECTORY);
    }
    if (!error.empty()) {
        ::unlink(temporal.c_str());
        RemoveSideFiles(temporal);
    }
    return error;
}

std::string CheckDatabaseFile(const std::string& path, const std::vector<std::string>& tables) {
    {
        char cabecera[100] = {};
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return "cannot read " + path + ": " + std::strerror(errno);
        const size_t leidos = std::fread(cabecera, 1, sizeof cabecera, f);
        std::fclose(f);
        if (leidos < sizeof cabecera || std::memcmp(cabecera, "SQLite format 3", 16) != 0)
            return "not a database file";
        // Page size: bytes 16-17, big-endian, 1 meaning 65536.
        unsigned pagina = (static_cast<unsigned char>(cabecera[16]) << 8) | static_cast<unsigned char>(cabecera[17]);
        if (pagina == 1) pagina = 65536;
        if (pagina < 512 || (pagina & (pagina - 1)) != 0) return "not a database file (page size)";
        const int64_t largo = FileSize(path);
        if (largo <= 0 || largo % pagina != 0) return "the file is cut short";
        // The page count the header gives, when its check value says it is
        // current (bytes 24-27 equal to 92-95): a shorter file lost pages.
        const auto numero = [&](int desde) {
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(cabecera[desde + i]);
            return v;
        };
        if (numero(24) == numero(92) && static_cast<int64_t>(numero(28)) * pagina > largo)
            return "the file is cut short";
    }
    Handle base(path, SQLITE_OPEN_READONLY);
    if (!base.ok()) return base.Error();
    std::string resultado, error;
    if (!base.Text("PRAGMA quick_check", resultado, error)) return error;
    if (resultado != "ok") return "quick_check: " + resultado;
    for (const std::string& tabla : tables) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(base.db(), "SELECT 1 FROM sqlite_schema WHERE type='table' AND name=?1 COLLATE NOCASE", -1,
                           &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, tabla.c_str(), -1, SQLITE_TRANSIENT);
        const bool hay = stmt && sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        if (!hay) return "the table " + tabla + " is missing";
    }
    return "";
}

std::string RestoreDatabase(const std::string& source, const std::string& target) {
    if (!FileExists(target)) return "the database file " + target + " does not exist";
    Handle origen(source, SQLITE_OPEN_READONLY);
    if (!origen.ok()) return origen.Error();
    Handle destino(target, SQLITE_OPEN_READWRITE);
    if (!destino.ok()) return destino.Error();
    std::string error, modo, paginaOrigen, paginaDestino;
    if (!destino.Text("PRAGMA journal_mode", modo, error) || !origen.Text("PRAGMA page_size", paginaOrigen, error) ||
        !destino.Text("PRAGMA page_size", paginaDestino, error))
        return error;
    // Into a log-mode file the engine copies only between equal page sizes;
    // otherwise the copy runs under a rollback journal, as atomic, and the
    // file goes back to its log afterwards.
    const bool cambiarModo = modo == "wal" && paginaOrigen != paginaDestino;
    if (cambiarModo) {
        std::string nuevo;
        if (!destino.Text("PRAGMA journal_mode=DELETE", nuevo, error)) return error;
        if (nuevo != "delete") return "the database is in use";
    }
    error = Pages(origen.db(), destino.db());
    if (cambiarModo) {
        std::string otro;
        destino.Text("PRAGMA journal_mode=WAL", modo, otro);
    }
    return error;
}

void RemoveDatabaseFile(const std::string& path) {
    ::unlink(path.c_str());
    RemoveSideFiles(path);
}

}  // namespace platform
