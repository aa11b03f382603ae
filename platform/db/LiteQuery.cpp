#include "platform/db/LiteQuery.h"

#include <cmath>
#include <memory>

#include "platform/db/FloatText.h"
#include "platform/db/Statement.h"
#include "platform/os/Locale.h"

namespace platform {
namespace detail {

void ForEachStatement(sqlite3* db, const std::string& sql, const std::map<std::string, TParam>* params,
                      const std::function<void(sqlite3_stmt*)>& onStatement, bool firstOnly) {
    const char* tail = sql.c_str();
    const char* end = tail + sql.size();
    while (tail < end) {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &raw, &next) != SQLITE_OK)
            throw EDatabaseError(sqlite3_errmsg(db));
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        tail = next;
        if (!raw) continue;  // only blanks or comments
        if (params) {
            for (const auto& [name, param] : *params) {
                const std::string key = name.empty() || name[0] != ':' ? ":" + name : name;
                const int index = sqlite3_bind_parameter_index(raw, key.c_str());
                if (index == 0) continue;
                const TValue& v = param.Value();
                switch (v.kind) {
                    case TValue::Null: sqlite3_bind_null(raw, index); break;
                    case TValue::Integer: sqlite3_bind_int64(raw, index, v.i); break;
                    case TValue::Real: sqlite3_bind_double(raw, index, v.r); break;
                    case TValue::Text:
                        sqlite3_bind_text(raw, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
                        break;
                    case TValue::Blob:
                        sqlite3_bind_blob(raw, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
                        break;
                }
            }
        }
        onStatement(raw);
        if (firstOnly) break;
    }
}

void StepToEnd(sqlite3* db, sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
}

void RunOnConnection(TLiteConnection& connection, const std::function<void(sqlite3*)>& body) {
    sqlite3* db = connection.Handle();
    if (connection.InTransaction() && sqlite3_get_autocommit(db)) {
        connection.FailTransaction();
        throw EDatabaseError("The transaction has been rolled back");
    }
    try {
        body(db);
    } catch (...) {
        connection.FailTransaction();
        throw;
    }
}

}  // namespace detail

namespace {

TValue ReadColumn(sqlite3_stmt* stmt, int col) {
    TValue v;
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: v.kind = TValue::Integer; v.i = sqlite3_column_int64(stmt, col); break;
        case SQLITE_FLOAT: v.kind = TValue::Real; v.r = sqlite3_column_double(stmt, col); break;
        case SQLITE_TEXT: {
            v.kind = TValue::Text;
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            v.s.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
            break;
        }
        case SQLITE_BLOB: {
            v.kind = TValue::Blob;
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
            v.s.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
            break;
        }
        default: break;
    }
    return v;
}

const TValue kNull{};

bool ParseInteger(const std::string& text, int64_t& out) {
    double d = 0;
    if (!TextToFloat(text, ".", d) && !TextToFloat(text, CurrentLocale().decimalSeparator, d)) return false;
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return false;
    out = static_cast<int64_t>(std::nearbyint(d));
    return true;
}

bool ParseDbDate(const std::string& s, TDateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    char tail = 0;
    const int n = std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &tail, &h, &mi, &se);
    if (n != 3 && n < 6) return false;
    if (!IsValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return false;
    out = EncodeDateTime(y, mo, d, h, mi, se);
    return true;
}

}  // namespace

TLiteConnection& TLiteQuery::Db() const {
    if (!Connection) throw EDatabaseError("Query has no connection");
    return *Connection;
}

void TLiteQuery::Open() {
    Close();
    std::vector<std::string> columns;
    std::vector<std::vector<TValue>> rows;
    detail::RunOnConnection(Db(), [&](sqlite3* db) {
        detail::ForEachStatement(db, SQL.Text(), &params_, [&](sqlite3_stmt* stmt) {
            const int count = sqlite3_column_count(stmt);
            columns.clear();
            for (int c = 0; c < count; ++c) {
                const char* name = sqlite3_column_name(stmt, c);
                columns.emplace_back(name ? name : "");
            }
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                std::vector<TValue> row;
                row.reserve(static_cast<size_t>(count));
                for (int c = 0; c < count; ++c) row.push_back(ReadColumn(stmt, c));
                rows.push_back(std::move(row));
            }
            if (rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
        }, true);
    });
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    cursor_ = 0;
    active_ = true;
}

void TLiteQuery::ExecSQL() {
    Close();
    int changes = 0;
    detail::RunOnConnection(Db(), [&](sqlite3* db) {
        detail::ForEachStatement(db, SQL.Text(), &params_, [&](sqlite3_stmt* stmt) {
            detail::StepToEnd(db, stmt);
            changes = sqlite3_changes(db);
        }, false);
    });
    rowsAffected_ = changes;
}

void TLiteQuery::Close() {
    active_ = false;
    rows_.clear();
    columns_.clear();
    cursor_ = 0;
}

TField TLiteQuery::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return TField(this, index);
}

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

const TValue& TField::Value() const {
    if (query_->Eof()) return kNull;
    return query_->rows_[query_->cursor_][static_cast<size_t>(column_)];
}

std::string TField::FieldName() const { return query_->columns_[static_cast<size_t>(column_)]; }

bool TField::IsNull() const { return Value().kind == TValue::Null; }

std::string TField::AsString() const {
    const TValue& v = Value();
    switch (v.kind) {
        case TValue::Null: return "";
        case TValue::Integer: return std::to_string(v.i);
        case TValue::Real: return FloatToText(v.r, CurrentLocale().decimalSeparator);
        default: return v.s;
    }
}

int64_t TField::AsLargeInt() const {
    const TValue& v = Value();
    switch (v.kind) {
        case TValue::Null: return 0;
        case TValue::Integer: return v.i;
        case TValue::Real:
            if (!std::isfinite(v.r) || std::fabs(v.r) > 9.2e18) throw EDatabaseError("Value out of range");
            return static_cast<int64_t>(std::nearbyint(v.r));
        default: {
            if (v.s.empty()) return 0;
            int64_t out = 0;
            if (!ParseInteger(v.s, out)) throw EDatabaseError("'" + v.s + "' is not a valid integer value");
            return out;
        }
    }
}

int TField::AsInteger() const {
    const int64_t v = AsLargeInt();
    if (v > INT32_MAX || v < INT32_MIN) throw EDatabaseError("Value out of range");
    return static_cast<int>(v);
}

double TField::AsFloat() const {
    const TValue& v = Value();
    switch (v.kind) {
        case TValue::Null: return 0;
        case TValue::Integer: return static_cast<double>(v.i);
        case TValue::Real: return v.r;
        default: {
            if (v.s.empty()) return 0;
            double d = 0;
            if (TextToFloat(v.s, ".", d) || TextToFloat(v.s, CurrentLocale().decimalSeparator, d)) return d;
            throw EDatabaseError("'" + v.s + "' is not a valid floating point value");
        }
    }
}

TDateTime TField::AsDateTime() const {
    const TValue& v = Value();
    switch (v.kind) {
        case TValue::Null: return 0;
        case TValue::Integer: return static_cast<double>(v.i);
        case TValue::Real: return v.r;
        default: {
            if (v.s.empty()) return 0;
            TDateTime out = 0;
            if (!ParseDbDate(v.s, out)) throw EDatabaseError("'" + v.s + "' is not a valid date and time");
            return out;
        }
    }
}

}  // namespace platform
