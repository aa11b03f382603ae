// Statements with parameters are kept prepared by their connection between
// runs: each run sees only its own values, the current schema and the
// current file, and a failed or multi-statement text behaves as before.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/LiteQuery.h"
#include "tests/support/TestApp.h"

namespace {

struct Base {
    TestApp app;
    platform::TLiteConnection con;
    platform::TLiteQuery q;
    explicit Base(const std::string& file = "data/Tallyro.db") {
        con.SetDatabase(app.Path(file));
        con.ForceCreateDatabase = true;
        con.Connect();
        q.Connection = &con;
        Run("CREATE TABLE T(a INTEGER PRIMARY KEY, b VARCHAR(10))");
    }
    void Run(const std::string& sql) {
        q.SQL.Clear();
        q.ClearParams();
        q.SQL.Add(sql);
        q.ExecSQL();
    }
    void Insert(int a, const char* b) {
        q.SQL.Clear();
        q.ClearParams();
        q.SQL.Add("INSERT INTO T(a,b) VALUES(:a,:b)");
        q.ParamByName("a").SetInteger(a);
        if (b) q.ParamByName("b").SetString(b);
        q.ExecSQL();
    }
    // Every row as "a=b" (NULL as "-"), by a, through a statement with a parameter.
    std::string Rows(platform::TLiteQuery& query) {
        query.SQL.Clear();
        query.ClearParams();
        query.SQL.Add("SELECT * FROM T WHERE a>=:desde ORDER BY a");
        query.ParamByName("desde").SetInteger(0);
        query.Open();
        std::string out;
        for (; !query.Eof(); query.Next()) {
            for (int c = 0; c < query.FieldCount(); ++c) {
                out += c ? "=" : (out.empty() ? "" : " ");
                out += query.Fields(c).IsNull() ? "-" : query.Fields(c).AsString();
            }
        }
        return out;
    }
};

}  // namespace

TEST(StatementReuse, EachRunBindsOnlyItsOwnValues) {
    Base db;
    db.Insert(1, "x");
    db.Insert(2, nullptr);  // b not given this time: NULL, not the last run's "x"
    db.Insert(3, "it's");
    EXPECT_EQ(db.Rows(db.q), "1=x 2=- 3=it's");
    // Another query on the same connection runs the same text.
    platform::TLiteQuery otra;
    otra.Connection = &db.con;
    EXPECT_EQ(db.Rows(otra), "1=x 2=- 3=it's");
    db.Insert(4, "y");
    EXPECT_EQ(db.Rows(otra), "1=x 2=- 3=it's 4=y");
    // More texts than the connection keeps: each still runs as written.
    for (int i = 0; i < 40; ++i) {
        db.q.SQL.Clear();
        db.q.ClearParams();
        db.q.SQL.Add("UPDATE T SET b=:b WHERE a=" + std::to_string(i % 5));
        db.q.ParamByName("b").SetString("v" + std::to_string(i));
        db.q.ExecSQL();
    }
    EXPECT_EQ(db.Rows(db.q), "1=v36 2=v37 3=v38 4=v39");
}

TEST(StatementReuse, AFailedRunIsNotKeptAndSeveralStatementsAllRun) {
    Base db;
    db.Insert(1, "x");
    EXPECT_THROW(db.Insert(1, "duplicate"), platform::EDatabaseError);
    db.Insert(2, "y");
    EXPECT_EQ(db.Rows(db.q), "1=x 2=y");

    db.q.SQL.Clear();
    db.q.ClearParams();
    db.q.SQL.Add("INSERT INTO T(a,b) VALUES(3,:b);");
    db.q.SQL.Add("INSERT INTO T(a,b) VALUES(4,:b);");
    db.q.ParamByName("b").SetString("z");
    db.q.ExecSQL();
    EXPECT_EQ(db.Rows(db.q), "1=x 2=y 3=z 4=z");
}

TEST(StatementReuse, KeptStatementsFollowTheSchemaAndLockNothing) {
    Base db;
    db.Insert(1, "x");
    EXPECT_EQ(db.Rows(db.q), "1=x");
    db.Run("ALTER TABLE T ADD COLUMN c INTEGER DEFAULT 7");
    EXPECT_EQ(db.Rows(db.q), "1=x=7");
    // A kept statement does not hold the table.
    db.Run("DROP TABLE T");
    EXPECT_THROW(db.Rows(db.q), platform::EDatabaseError);
    db.Run("CREATE TABLE T(a INTEGER PRIMARY KEY, b VARCHAR(10))");
    db.Insert(5, "new");
    EXPECT_EQ(db.Rows(db.q), "5=new");
}

TEST(StatementReuse, AnotherFileGetsItsOwnStatements) {
    Base db;
    db.Insert(1, "first file");
    EXPECT_EQ(db.Rows(db.q), "1=first file");
    db.con.Disconnect();
    // Closing finalized what was kept, so the file is really closed.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        EXPECT_NE(std::filesystem::read_symlink(fd.path(), ec), std::filesystem::path(db.app.DatabasePath()));
    }
    std::filesystem::remove(db.app.DatabasePath());
    db.con.SetDatabase(db.app.Path("data/other.db"));
    db.con.Connect();
    db.Run("CREATE TABLE T(a INTEGER PRIMARY KEY, b VARCHAR(10))");
    db.Insert(2, "second file");
    EXPECT_EQ(db.Rows(db.q), "2=second file");
}
