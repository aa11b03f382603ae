// A query on a TLiteConnection. Its SQL is a list of lines joined with line
// breaks when run. Open() runs a SELECT and fetches every row into memory,
// so no statement stays active between calls and no lock is held;
// OpenEach() hands a long answer over row by row as it is stepped, holding
// none of it; ExecSQL() runs statements that return no rows. Failures throw
// EDatabaseError.
// An answer is kept as one array of cells and one buffer of their texts,
// read once from the statement; no row is an object of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/LiteConnection.h"
#include "platform/os/DateTime.h"
#include "platform/os/StringList.h"

namespace platform {

struct TValue {
    enum Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    int64_t i = 0;
    double r = 0;
    std::string s;  // text and blob bytes
};

class TLiteQuery;

// One column of the current row. Reading past the last row gives NULL values.
class TField {
public:
    TField(const TLiteQuery* query, int column) : query_(query), column_(column) {}
    std::string FieldName() const;
    bool IsNull() const;
    // Stored as an integer or a real, not as a text.
    bool IsNumber() const;
    // Numbers in their general text form with the locale's decimal separator.
    std::string AsString() const;
    int AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    // A day or moment text of the database, or a stored number of days.
    TDateTime AsDateTime() const;
    bool AsBoolean() const { return AsInteger() != 0; }

private:
    // The cell as the answer holds it: a text or blob lies in the query's
    // buffer until the next Open or Close.
    struct Read {
        TValue::Kind kind = TValue::Null;
        int64_t i = 0;
        double r = 0;
        std::string_view s;
    };
    Read Value() const;
    const TLiteQuery* query_;
    int column_;
};

class TParam {
public:
    void SetString(const std::string& v) { value_.kind = TValue::Text; value_.s = v; }
    void SetInteger(int64_t v) { value_.kind = TValue::Integer; value_.i = v; }
    void SetFloat(double v) { value_.kind = TValue::Real; value_.r = v; }
    void SetNull() { value_ = TValue(); }
    const TValue& Value() const { return value_; }

private:
    TValue value_;
};

class TLiteQuery {
public:
    TLiteConnection* Connection = nullptr;
    TStringList SQL;

    // Parameters written ":name" in the SQL; only those the statement names are bound.
    TParam& ParamByName(const std::string& name) { return params_[name]; }
    void ClearParams() { params_.clear(); }

    void Open();
    // Runs a SELECT and calls `onRow` at each row as it is stepped, the
    // query standing on that row (Fields read it; Eof is false). Nothing of
    // the answer is kept: a long answer costs one row's memory. The query
    // is closed afterwards. Answers the number of rows. `onRow` must not
    // open this same query again.
    size_t OpenEach(const std::function<void()>& onRow);
    void ExecSQL();
    void Close();
    bool Active() const { return active_; }

    bool Eof() const { return !active_ || cursor_ >= rowCount_; }
    bool IsEmpty() const { return rowCount_ == 0; }
    void First() { cursor_ = 0; }
    void Next() { if (cursor_ < rowCount_) ++cursor_; }
    int RecordCount() const { return static_cast<int>(rowCount_); }
    int RowsAffected() const { return rowsAffected_; }

    int FieldCount() const { return static_cast<int>(columns_.size()); }
    TField Fields(int index) const;
    TField FieldByName(const std::string& name) const;  // throws when missing
    std::optional<TField> FindField(const std::string& name) const;

private:
    friend class TField;
    TLiteConnection& Db() const;
    void ReadAnswer(sqlite3* db, sqlite3_stmt* stmt);
    // The statement's column names, after its first step.
    void ReadColumns(sqlite3_stmt* stmt);
    // Appends the statement's current row to cells_ and bytes_.
    void ReadRow(sqlite3_stmt* stmt);
    std::vector<std::string> columns_;
    // Row by row, a cell per column; texts and blobs are spans of bytes_.
    // Both keep their storage for the next answer.
    struct Cell {
        union {
            int64_t i;
            double r;
            size_t at;
        };
        uint32_t size;
        uint8_t kind;
    };
    std::vector<Cell> cells_;
    std::string bytes_;
    size_t rowCount_ = 0;
    size_t cursor_ = 0;
    bool active_ = false;
    int rowsAffected_ = 0;
    std::map<std::string, TParam> params_;
};

}  // namespace platform
