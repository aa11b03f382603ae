#include <filesystem>

#include <gtest/gtest.h>

#include "platform/db/FloatText.h"
#include "platform/db/LiteQuery.h"
#include "tests/support/TestApp.h"

TEST(PlatformDb, FloatToTextIsTheGeneralForm) {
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
    q.SQL.Add("ORDER BY a");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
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
