// An answer is read once into the query's own arrays: every kind of value
// comes back as stored, row after row, whatever the texts' lengths. Read row
// by row as it is stepped, the query stands on each row in turn and holds
// nothing afterwards.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/db/LiteQuery.h"
#include "tests/support/TestApp.h"

// A query on a fresh database of its own.
class QueryAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        con.SetDatabase(app.DatabasePath());
        con.Connect();
        q.Connection = &con;
    }
    TestApp app;
    platform::TLiteConnection con;
    platform::TLiteQuery q;
};

TEST_F(QueryAnswer, EveryKindOfValueComesBackAsStoredInEveryRow) {
    q.SQL.Add("CREATE TABLE V(i INTEGER, r REAL, t TEXT, b BLOB)");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 3000) "
              "INSERT INTO V SELECT v, v / 4.0, CASE WHEN v % 7 = 0 THEN NULL WHEN v % 5 = 0 THEN '' "
              "ELSE printf('%.*c', v % 300 + 1, 'x') || v END, CASE WHEN v % 2 = 0 THEN x'00ff00' END FROM n");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("SELECT i, r, t, b FROM V ORDER BY i");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3000);
    int v = 0;
    for (; !q.Eof(); q.Next()) {
        ++v;
        SCOPED_TRACE(v);
        EXPECT_EQ(q.Fields(0).AsInteger(), v);
        EXPECT_DOUBLE_EQ(q.Fields(1).AsFloat(), v / 4.0);
        if (v % 7 == 0) {
            EXPECT_TRUE(q.Fields(2).IsNull());
        } else if (v % 5 == 0) {
            EXPECT_FALSE(q.Fields(2).IsNull());
            EXPECT_EQ(q.Fields(2).AsString(), "");
        } else {
            EXPECT_EQ(q.Fields(2).AsString(), std::string(size_t(v % 300 + 1), 'x') + std::to_string(v));
        }
        if (v % 2 == 0)
            EXPECT_EQ(q.Fields(3).AsString(), std::string("\0\xff\0", 3));
        else
            EXPECT_TRUE(q.Fields(3).IsNull());
    }
    EXPECT_EQ(v, 3000);
    q.First();
    EXPECT_EQ(q.Fields(2).AsString(), "xx1");
    q.Close();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(QueryAnswer, RowsStepThroughOneByOneAndTheQueryEndsClosed) {
    q.SQL.Add("CREATE TABLE V(i INTEGER, t TEXT)");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 500) "
              "INSERT INTO V SELECT v, CASE WHEN v % 3 = 0 THEN NULL ELSE printf('%.*c', v, 'y') END FROM n");
    q.ExecSQL();

    // The connection's page cache is held small only while a streamed
    // answer is read; its own size comes back, whatever ends the read.
    auto cache = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(con.Handle(), "PRAGMA cache_size", -1, &st, nullptr);
        const int64_t size = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return size;
    };
    const int64_t cacheDeLaConexion = cache();
    ASSERT_NE(cacheDeLaConexion, 0);

    // With a bound parameter the statement is one the connection keeps, so
    // the same text is run three times: streamed, stopped by a throw, opened.
    q.SQL.Clear();
    q.SQL.Add("SELECT i, t FROM V WHERE i > :desde ORDER BY i");
    q.ParamByName("desde").SetInteger(100);
    int esperado = 100;
    const size_t filas = q.OpenEach([&] {
        ++esperado;
        SCOPED_TRACE(esperado);
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("i").AsInteger(), esperado);
        if (esperado % 3 == 0)
            EXPECT_TRUE(q.Fields(1).IsNull());
        else
            EXPECT_EQ(q.Fields(1).AsString(), std::string(size_t(esperado), 'y'));
    });
    EXPECT_EQ(filas, 400u);
    EXPECT_EQ(esperado, 500);
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(cache(), cacheDeLaConexion);

    int vistas = 0;
    EXPECT_THROW(q.OpenEach([&] {
        if (++vistas == 10) throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(vistas, 10);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(cache(), cacheDeLaConexion);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 400);
    EXPECT_EQ(q.Fields(0).AsInteger(), 101);
    q.Close();

    // A statement that cannot run throws before any row.
    q.SQL.Clear();
    q.ClearParams();
    q.SQL.Add("SELECT missing FROM V");
    vistas = 0;
    EXPECT_THROW(q.OpenEach([&] { ++vistas; }), platform::EDatabaseError);
    EXPECT_EQ(vistas, 0);
    EXPECT_FALSE(q.Active());
}
