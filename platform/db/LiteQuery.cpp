/*
 * Runs SQL with named parameters on a connection and hands out the answer as typed fields. Open
 * reads the whole answer into memory, OpenEach holds one row at a time, and ExecSQL runs every
 * statement of the text. All three pass through RunOnConnection, which ties errors to the open
 * transaction, and RunStatements, which picks a kept statement or prepares afresh. Rows lie in one
 * flat vector of cells, their text and blob bytes in one shared string. A TField is just a query
 * and a column number, so it reads whatever row the cursor is on.
 */
#include "platform/db/LiteQuery.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "platform/db/FloatText.h"
#include "platform/db/SmallCache.h"
#include "platform/db/Statement.h"
#include "platform/os/Locale.h"

namespace platform {
namespace detail {

// Each statement is prepared only after the one before it has run, so a text may create a table
// and then insert into it.
void ForEachStatement(sqlite3* db, const std::string& sql, const std::map<std::string, TParam>* params,
                      const std::function<void(sqlite3_stmt*)>& onStatement, bool firstOnly) {
    const char* tail = sql.c_str();
    const char* end = tail + sql.size();
    while (tail < end) {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &raw, &next) != SQLITE_OK)
            throw EDatabaseError(sqlite3_errmsg(db));
        // Owned from here on, so a throw while binding or running still finalizes it.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        tail = next;
        if (!raw) continue;  // only blanks or comments
        if (params) BindParams(raw, *params);
        onStatement(raw);
        if (firstOnly) break;
    }
}

// Names work with or without their leading colon. A parameter this statement does not mention is
// skipped, since in a text of several statements each may use only some of them.
void BindParams(sqlite3_stmt* stmt, const std::map<std::string, TParam>& params) {
    for (const auto& [name, param] : params) {
        const std::string key = name.empty() || name[0] != ':' ? ":" + name : name;
        const int index = sqlite3_bind_parameter_index(stmt, key.c_str());
        if (index == 0) continue;
        const TValue& v = param.Value();
        switch (v.kind) {
            case TValue::Null: sqlite3_bind_null(stmt, index); break;
            case TValue::Integer: sqlite3_bind_int64(stmt, index, v.i); break;
            case TValue::Real: sqlite3_bind_double(stmt, index, v.r); break;
            case TValue::Text:
                // SQLITE_TRANSIENT makes the engine take its own copy, so the statement does not
                // depend on the parameter's string staying unchanged.
                sqlite3_bind_text(stmt, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
                break;
            case TValue::Blob:
                sqlite3_bind_blob(stmt, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
                break;
        }
    }
}

// Rows are stepped over and dropped: a statement that answers with rows has finished its work only
// at SQLITE_DONE.
void StepToEnd(sqlite3* db, sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
}

void RunOnConnection(TLiteConnection& connection, const std::function<void(sqlite3*)>& body) {
    sqlite3* db = connection.Handle();
    // Some errors make the engine roll back by itself, which turns autocommit on again while the
    // connection still counts a transaction. Running on would commit each further statement alone,
    // so the body is refused.
    if (connection.InTransaction() && sqlite3_get_autocommit(db)) {
        connection.FailTransaction();
        throw EDatabaseError("The transaction has been rolled back");
    }
    try {
        body(db);
    } catch (...) {
        // Any exception, a row handler's included, dooms the open transaction; outside one this
        // does nothing.
        connection.FailTransaction();
        throw;
    }
}

}  // namespace detail

namespace {

// Answers whose cells or bytes take more than these give their storage
// back on closing; smaller ones keep it for the next answer.
constexpr size_t kCellsKept = 2048 * 16;
constexpr size_t kBytesKept = 1 << 20;

// Goes through a double, so "1e3" gives 1000 and "2.7" gives 3. The point is tried before the
// locale's separator.
bool ParseInteger(const std::string& text, int64_t& out) {
    double d = 0;
    if (!TextToFloat(text, ".", d) && !TextToFloat(text, CurrentLocale().decimalSeparator, d)) return false;
    // The limit lies just under 2^63, about 9.22e18; casting a double beyond int64_t would be
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return false;
    out = static_cast<int64_t>(std::nearbyint(d));
    return true;
}

// "YYYY-MM-DD", "YYYY-MM-DD hh:mm[:ss]" or with a "T"; what follows the
// seconds (a fraction, a zone) is left out. Read by hand: a list reads one
// per row.
bool ParseDbDate(std::string_view s, TDateTime& out) {
    size_t i = 0;
    // Reads an optional minus and at most nine digits, so the value fits an int; false when there
    // is no digit.
    auto numero = [&](int& valor) {
        const bool negativo = i < s.size() && s[i] == '-';
        if (negativo) ++i;
        const size_t inicio = i;
        long v = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && i - inicio < 9; ++i) v = v * 10 + (s[i] - '0');
        valor = static_cast<int>(negativo ? -v : v);
        return i > inicio;
    };
    auto separador = [&](char c) { return i < s.size() && s[i] == c ? (++i, true) : false; };
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!numero(y) || !separador('-') || !numero(mo) || !separador('-') || !numero(d)) return false;
    // A date alone ends here with time 00:00:00. Once anything follows the day, hour and minute
    // are required, so "2024-05-01 10" is refused.
    if (i < s.size()) {
        ++i;  // the character between day and time
        if (!numero(h) || !separador(':') || !numero(mi)) return false;
        if (separador(':')) numero(se);  // seconds may be left out
    }
    // numero accepts a minus, hence the checks below zero. out stays untouched on failure.
    if (!IsValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return false;
    out = EncodeDateTime(y, mo, d, h, mi, se);
    return true;
}

// Tells whether anything but blanks and semicolons is left. A trailing comment counts as more
// text, so such a statement is not kept.
bool OnlyBlanks(const char* p, const char* end) {
    for (; p < end; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
    return true;
}

// A text of one statement with parameters comes back with new values (every
// insert of a store routine), so it runs on a statement the connection keeps
// prepared; any other text is prepared statement by statement and finalized.
void RunStatements(TLiteConnection& connection, sqlite3* db, const std::string& sql,
                   const std::map<std::string, TParam>& params,
                   const std::function<void(sqlite3_stmt*)>& onStatement, bool firstOnly) {
    if (params.empty()) return detail::ForEachStatement(db, sql, &params, onStatement, firstOnly);
    // Taking removes the statement from the connection's list, so a row handler that runs the same
    // text meanwhile gets one of its own instead of disturbing this one.
    sqlite3_stmt* raw = connection.TakeStatement(sql);
    if (!raw) {
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                               &tail) != SQLITE_OK)
            throw EDatabaseError(sqlite3_errmsg(db));
        // The text is blank or goes on after its first statement. Nothing has run yet, so
        // ForEachStatement can start again from the beginning.
        if (!raw || !OnlyBlanks(tail, sql.data() + sql.size())) {
            sqlite3_finalize(raw);
            return detail::ForEachStatement(db, sql, &params, onStatement, firstOnly);
        }
    }
    // A statement that fails is finalized, not kept.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    detail::BindParams(raw, params);
    onStatement(raw);
    // Resetting ends the read but leaves the bindings in place. They are cleared as well, or a
    // parameter not given in the next run would keep this run's value.
    sqlite3_reset(raw);
    sqlite3_clear_bindings(raw);
    connection.KeepStatement(sql, stmt.release());
}

}  // namespace

TLiteConnection& TLiteQuery::Db() const {
    if (!Connection) throw EDatabaseError("Query has no connection");
    return *Connection;
}

// Runs only the first statement of the text and copies its answer, so no statement stays open
// while the caller walks the rows.
void TLiteQuery::Open() {
    Close();
    TLiteConnection& connection = Db();
    try {
        detail::RunOnConnection(connection, [&](sqlite3* db) {
            RunStatements(connection, db, SQL.Text(), params_, [&](sqlite3_stmt* stmt) { ReadAnswer(db, stmt); }, true);
        });
    } catch (...) {
        // A read may break off after some rows; with no row count and no columns, that partial
        // answer cannot be reached.
        rowCount_ = 0;
        columns_.clear();
        throw;
    }
    cursor_ = 0;
    active_ = true;
}

// Held across a whole read: each column call takes the connection's lock
// again, which then costs no atomic operation.
struct DbLock {
    // The connection's mutex is recursive, so the engine's calls on this thread pass while other
    // threads wait.
    explicit DbLock(sqlite3* db) : m(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m); }
    ~DbLock() { sqlite3_mutex_leave(m); }
    sqlite3_mutex* m;
};

// The names are copied because the engine's pointers last no longer than the statement or its next
// preparation.
void TLiteQuery::ReadColumns(sqlite3_stmt* stmt) {
    const size_t count = static_cast<size_t>(sqlite3_column_count(stmt));
    columns_.resize(count);
    for (size_t c = 0; c < count; ++c) {
        const char* name = sqlite3_column_name(stmt, static_cast<int>(c));
        columns_[c] = name ? name : "";
    }
}

void TLiteQuery::ReadAnswer(sqlite3* db, sqlite3_stmt* stmt) {
    DbLock lock(db);
    // The columns are read after the first step: a kept statement is
    // prepared again there when the schema changed since ("*" then names
    // the columns there are now).
    int rc = sqlite3_step(stmt);
    ReadColumns(stmt);
    rowCount_ = 0;
    cells_.clear();
    bytes_.clear();
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        ReadRow(stmt);
        ++rowCount_;
    }
    // Still under the lock, so no other thread's call on this connection can replace the message
    // first.
    if (rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
}

// Appends exactly one cell per column, NULLs included. Value relies on this to find a cell by
// arithmetic.
void TLiteQuery::ReadRow(sqlite3_stmt* stmt) {
    const size_t count = columns_.size();
    for (size_t c = 0; c < count; ++c) {
        const int col = static_cast<int>(c);
        Cell& cell = cells_.emplace_back();
        cell.size = 0;
        switch (sqlite3_column_type(stmt, col)) {
            case SQLITE_INTEGER:
                cell.kind = TValue::Integer;
                cell.i = sqlite3_column_int64(stmt, col);
                break;
            case SQLITE_FLOAT:
                cell.kind = TValue::Real;
                cell.r = sqlite3_column_double(stmt, col);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const bool text = sqlite3_column_type(stmt, col) == SQLITE_TEXT;
                // The pointer is asked for before the length: fetching text may convert it to
                // UTF-8, and the byte count must be that of the converted form.
                const void* p = text ? static_cast<const void*>(sqlite3_column_text(stmt, col))
                                     : sqlite3_column_blob(stmt, col);
                const auto n = static_cast<size_t>(sqlite3_column_bytes(stmt, col));
                if (n > UINT32_MAX) throw EDatabaseError("string or blob too big");
                cell.kind = text ? TValue::Text : TValue::Blob;
                // An offset, not a pointer: bytes_ may move as later cells make it grow.
                cell.at = bytes_.size();
                cell.size = static_cast<uint32_t>(n);
                // An empty blob comes as a null pointer; it stays a blob of size 0 and does not
                // become NULL.
                if (p) bytes_.append(static_cast<const char*>(p), n);
                else cell.size = 0;
                break;
            }
            default:
                cell.kind = TValue::Null;
                cell.i = 0;
                break;
        }
    }
}

// Overwrites the same cells for each row, so memory does not grow with the answer. A view from
// Value lasts only until the handler returns, and the handler must not close or reopen this query,
// because ReadRow counts by its columns.
size_t TLiteQuery::OpenEach(const std::function<void()>& onRow) {
    Close();
    TLiteConnection& connection = Db();
    size_t rows = 0;
    // Closed however it ends: a row's handler may throw too.
    struct Closer {
        TLiteQuery* q;
        ~Closer() { q->Close(); }
    } closer{this};
    detail::RunOnConnection(connection, [&](sqlite3* db) {
        RunStatements(connection, db, SQL.Text(), params_, [&](sqlite3_stmt* stmt) {
            DbLock lock(db);
            SmallCacheWhileReading smallCache(db);
            int rc = sqlite3_step(stmt);
            ReadColumns(stmt);
            for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
                cells_.clear();
                bytes_.clear();
                ReadRow(stmt);
                // The one row held is posed as the whole answer, so the fields work as they do
                // after Open.
                rowCount_ = 1;
                cursor_ = 0;
                active_ = true;
                onRow();
                ++rows;
            }
            if (rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
        }, true);
    });
    // Reached only when every row was read and handled; errors leave by exception.
    return rows;
}

void TLiteQuery::ExecSQL() {
    Close();
    int changes = 0;
    TLiteConnection& connection = Db();
    detail::RunOnConnection(connection, [&](sqlite3* db) {
        RunStatements(connection, db, SQL.Text(), params_, [&](sqlite3_stmt* stmt) {
            detail::StepToEnd(db, stmt);
            // Overwritten after each statement, so the last reading stands. The engine's count
            // moves only with an INSERT, UPDATE or DELETE: a CREATE after an UPDATE still shows
            // the update's rows.
            changes = sqlite3_changes(db);
        }, false);
    });
    // After an exception this keeps the count of the last run that succeeded.
    rowsAffected_ = changes;
}

void TLiteQuery::Close() {
    active_ = false;
    rowCount_ = 0;
    cells_.clear();
    bytes_.clear();
    // clear() keeps the capacity; swapping with an empty vector gives it back. The limit is 32768
    // cells, or 3276 full rows of ten columns.
    if (cells_.capacity() > kCellsKept) std::vector<Cell>().swap(cells_);
    if (bytes_.capacity() > kBytesKept) std::string().swap(bytes_);
    columns_.clear();
    cursor_ = 0;
}

// The field points back to this query, which must outlive it.
TField TLiteQuery::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return TField(this, index);
}

// Names match without regard to case, byte by byte. When two columns share a name, as in "SELECT
// a.id, b.id", the first one wins.
std::optional<TField> TLiteQuery::FindField(const std::string& name) const {
    for (size_t c = 0; c < columns_.size(); ++c) {
        const std::string& col = columns_[c];
        if (col.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < col.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(col[k])) == std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return TField(this, static_cast<int>(c));
    }
    return std::nullopt;
}

TField TLiteQuery::FieldByName(const std::string& name) const {
    auto f = FindField(name);
    if (!f) throw EDatabaseError("Field '" + name + "' not found");
    return *f;
}

// Past the last row this is a default Read. Text and blobs come as views into the query's bytes,
// valid until it is closed or moves to another answer.
TField::Read TField::Value() const {
    Read v;
    if (query_->Eof()) return v;
    // With 3 columns, row 2 and column 1, both counted from 0, give cell 2 * 3 + 1 = 7.
    const auto& cell = query_->cells_[query_->cursor_ * query_->columns_.size() + static_cast<size_t>(column_)];
    v.kind = static_cast<TValue::Kind>(cell.kind);
    switch (v.kind) {
        case TValue::Integer: v.i = cell.i; break;
        case TValue::Real: v.r = cell.r; break;
        case TValue::Text:
        case TValue::Blob: v.s = std::string_view(query_->bytes_).substr(cell.at, cell.size); break;
        default: break;
    }
    return v;
}

std::string TField::FieldName() const { return query_->columns_[static_cast<size_t>(column_)]; }

bool TField::IsNull() const { return Value().kind == TValue::Null; }

// Goes by the stored type: a text "12" is not a number here, though AsInteger reads it.
bool TField::IsNumber() const { return Value().kind == TValue::Integer || Value().kind == TValue::Real; }

std::string TField::AsString() const {
    const Read v = Value();
    switch (v.kind) {
        case TValue::Null: return "";
        case TValue::Integer: return std::to_string(v.i);
        // Uses the locale's separator: 1.5 reads "1,5" where that is a comma.
        case TValue::Real: return FloatToText(v.r, CurrentLocale().decimalSeparator);
        default: return std::string(v.s);
    }
}

// NULL and empty text count as 0. Reals are rounded, not cut: 2.7 gives 3.
int64_t TField::AsLargeInt() const {
    const Read v = Value();
    switch (v.kind) {
        case TValue::Null: return 0;
        case TValue::Integer: return v.i;
        case TValue::Real:
            if (!std::isfinite(v.r) || std::fabs(v.r) > 9.2e18) throw EDatabaseError("Value out of range");
            return static_cast<int64_t>(std::nearbyint(v.r));
        default: {
            if (v.s.empty()) return 0;
            int64_t out = 0;
            if (!ParseInteger(std::string(v.s), out))
                throw EDatabaseError("'" + std::string(v.s) + "' is not a valid integer value");
            return out;
        }
    }
}

int TField::AsInteger() const {
    // Checked rather than wrapped: 3000000000 throws.
    const int64_t v = AsLargeInt();
    if (v > INT32_MAX || v < INT32_MIN) throw EDatabaseError("Value out of range");
    return static_cast<int>(v);
}

double TField::AsFloat() const {
    const Read v = Value();
    switch (v.kind) {
        case TValue::Null: return 0;
        case TValue::Integer: return static_cast<double>(v.i);
        case TValue::Real: return v.r;
        default: {
            if (v.s.empty()) return 0;
            double d = 0;
            const std::string text(v.s);
            // The point goes first, so "1.234" is a little over one even where the locale writes a
            // comma; "1,5" is left to the second try.
            if (TextToFloat(text, ".", d) || TextToFloat(text, CurrentLocale().decimalSeparator, d)) return d;
            throw EDatabaseError("'" + text + "' is not a valid floating point value");
        }
    }
}

// A stored number is taken as the date value itself; only text is parsed. NULL and empty text give
// 0.
TDateTime TField::AsDateTime() const {
    const Read v = Value();
    switch (v.kind) {
        case TValue::Null: return 0;
        case TValue::Integer: return static_cast<double>(v.i);
        case TValue::Real: return v.r;
        default: {
            if (v.s.empty()) return 0;
            TDateTime out = 0;
            if (!ParseDbDate(v.s, out))
                throw EDatabaseError("'" + std::string(v.s) + "' is not a valid date and time");
            return out;
        }
    }
}

}  // namespace platform
