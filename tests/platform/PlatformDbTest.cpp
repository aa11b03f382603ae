/*
 * Checks how doubles are written as text and how a query over SQLite binds values, reads fields
 * and steps through rows. In the database tests a connection is given a path and connected, the
 * query is pointed at it, and its SQL lines are filled before ExecSQL runs a statement or Open
 * reads an answer. SQL keeps its lines between runs, so it is cleared before a new statement.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/db/FloatText.h"
#include "platform/db/LiteQuery.h"
#include "tests/support/TestApp.h"

TEST(PlatformDb, FloatToTextIsTheGeneralForm) {
    // Texts stop at 15 significant digits: 0.1 + 0.2 is really 0.30000000000000004 yet must give
    // 0.3, while 123456789012345 keeps all its digits. The exponent carries no plus sign or
    // padding.
    const struct { double value; const char* point; const char* comma; } cases[] = {
        {0, "0", "0"}, {100, "100", "100"}, {12.5, "12.5", "12,5"}, {-1234.5, "-1234.5", "-1234,5"},
        {0.1 + 0.2, "0.3", "0,3"}, {1e20, "1E20", "1E20"}, {1.5e-7, "1.5E-7", "1,5E-7"},
        {123456789012345.0, "123456789012345", "123456789012345"}, {66, "66", "66"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FloatToText(c.value, "."), c.point);
        EXPECT_EQ(platform::FloatToText(c.value, ","), c.comma);
    }
}

TEST(PlatformDb, QueryFieldsParametersAndMissingFile) {
    TestApp app;
    platform::TLiteConnection missing;
    missing.SetDatabase(app.Path("data/none.db"));
    EXPECT_THROW(missing.Connect(), platform::EDatabaseError);
    // SQLite by default creates a missing file on opening, so the refusal must also leave no empty
    // database behind.
    EXPECT_FALSE(std::filesystem::exists(app.Path("data/none.db")));

    platform::TLiteConnection con;
    con.SetDatabase(app.DatabasePath());
    con.Connect();
    platform::TLiteQuery q;
    q.Connection = &con;
    q.SQL.Add("CREATE TABLE T(a INTEGER, b DOUBLE, c VARCHAR(10), d DATE);");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("INSERT INTO T VALUES(1, 2, :c, '2026-03-07'), (2, 0.5, NULL, '2026-03-07 10:11:12')");
    q.ParamByName("c").SetString("it's");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    q.SQL.Clear();
    q.SQL.Add("SELECT a, b, c, d FROM T");
    // The lines must be joined with a separator, or T and ORDER would run together as TORDER.
    q.SQL.Add("ORDER BY a");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    // Field names match in either case. The DOUBLE column stores the 2 as 2.0, which still reads
    // back without a decimal part.
    EXPECT_EQ(q.FieldByName("B").AsString(), "2");
    EXPECT_EQ(q.FieldByName("c").AsString(), "it's");
    EXPECT_THROW(q.FieldByName("c").AsFloat(), platform::EDatabaseError);
    EXPECT_EQ(q.FieldByName("d").AsDateTime(), platform::EncodeDate(2026, 3, 7));
    q.Next();
    EXPECT_EQ(q.FieldByName("b").AsString(), "0.5");
    EXPECT_TRUE(q.FieldByName("c").IsNull());
    EXPECT_EQ(q.FieldByName("d").AsDateTime(), platform::EncodeDateTime(2026, 3, 7, 10, 11, 12));
    EXPECT_THROW(q.FieldByName("zz"), platform::EDatabaseError);
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("a").AsString(), "");  // past the last row: NULL
}

// A query on the database of a fresh test folder.
struct QueryOnFreshDatabase {
    QueryOnFreshDatabase() {
        con.SetDatabase(app.DatabasePath());
        con.Connect();
        q.Connection = &con;
    }
    // Members are destroyed in reverse order: the query first, then its connection, then the app
    // whose folder holds the file.
    TestApp app;
    platform::TLiteConnection con;
    platform::TLiteQuery q;
};

TEST(PlatformDb, DateTextsOfTheDatabase) {
    QueryOnFreshDatabase db;
    platform::TLiteQuery& q = db.q;
    using platform::EncodeDateTime;
    // 29 February passes in 2024 but not in 2026, fractions of a second and the Z are dropped, and
    // an hour without minutes is refused.
    const struct {
        const char* text;
        double expected;  // -1: not a date
    } cases[] = {
        {"2026-03-07", EncodeDateTime(2026, 3, 7, 0, 0, 0)},
        {"2026-03-07 10:11:12", EncodeDateTime(2026, 3, 7, 10, 11, 12)},
        {"2026-03-07T10:11:12.345Z", EncodeDateTime(2026, 3, 7, 10, 11, 12)},
        {"2026-03-07 10:11", EncodeDateTime(2026, 3, 7, 10, 11, 0)},
        {"2024-02-29 23:59:59", EncodeDateTime(2024, 2, 29, 23, 59, 59)},
        {"2026-02-29", -1},
        {"2026-13-01", -1},
        {"2026-03-07 24:00:00", -1},
        {"2026-03-07 10", -1},
        {"2026-03-07x", -1},
        {"2026-03", -1},
        {"07/03/2026", -1},
        {"not a date", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        q.SQL.Clear();
        q.SQL.Add("SELECT :d");
        q.ParamByName("d").SetString(c.text);
        q.Open();
        // A bad date is refused only when read as a date: Open has already succeeded outside the
        // EXPECT_THROW.
        if (c.expected < 0)
            EXPECT_THROW(q.Fields(0).AsDateTime(), platform::EDatabaseError);
        else
            EXPECT_EQ(q.Fields(0).AsDateTime(), c.expected);
    }
}

// A query reused for answers of other shapes answers each one whole: no
// value, column or row of an earlier answer shows through.
TEST(PlatformDb, ReusedQueryAnswersOnlyItsOwnRows) {
    QueryOnFreshDatabase db;
    platform::TLiteQuery& q = db.q;
    q.SQL.Add("SELECT 'a long text that does not fit in place' AS t, 2.5 AS r, 7 AS i, NULL AS n UNION ALL "
              "SELECT 'x', 1, 2, 3 UNION ALL SELECT 'y', 1, 2, 3");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    q.SQL.Clear();
    // The NULL now stands where the long text was, and with fewer rows and columns than before, so
    // a leftover would show.
    q.SQL.Add("SELECT NULL AS z, 'b' UNION ALL SELECT 5, 'c'");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.Fields(0).FieldName(), "z");
    EXPECT_TRUE(q.Fields(0).IsNull());
    EXPECT_EQ(q.Fields(1).AsString(), "b");
    q.Next();
    EXPECT_EQ(q.Fields(0).AsString(), "5");
    q.Next();
    EXPECT_TRUE(q.Eof());
    // A failing statement leaves no answer behind.
    q.SQL.Clear();
    q.SQL.Add("SELECT * FROM no_such_table");
    EXPECT_THROW(q.Open(), platform::EDatabaseError);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.FieldCount(), 0);
    // An answer longer than the slots kept is read whole, then given back.
    q.SQL.Clear();
    q.SQL.Add("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 5000) SELECT v FROM n");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 5000);
    // Open already stands on row 1, so 4999 steps end on row 5000, not past it.
    for (int i = 1; i < 5000; ++i) q.Next();
    EXPECT_EQ(q.Fields(0).AsInteger(), 5000);
    q.Close();
    EXPECT_TRUE(q.IsEmpty());
}
