// An answer is read once into the query's own arrays: every kind of value
// comes back as stored, row after row, whatever the texts' lengths.
#include <gtest/gtest.h>

#include "platform/db/LiteQuery.h"
#include "tests/support/TestApp.h"

TEST(QueryAnswer, EveryKindOfValueComesBackAsStoredInEveryRow) {
    TestApp app;
    platform::TLiteConnection con;
    con.SetDatabase(app.DatabasePath());
    con.Connect();
    platform::TLiteQuery q;
    q.Connection = &con;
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
