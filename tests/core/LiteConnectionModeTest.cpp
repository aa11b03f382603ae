// The journal every connection opens with: a write-ahead log synced at each
// commit, and what that asks of a copy of the file.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/db/LiteQuery.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestApp.h"

namespace {

std::string One(platform::TLiteQuery& q, const std::string& sql) {
    q.SQL.Clear();
    q.SQL.Add(sql);
    q.Open();
    return q.Fields(0).AsString();
}

void Exec(platform::TLiteQuery& q, const std::string& sql) {
    q.SQL.Clear();
    q.SQL.Add(sql);
    q.ExecSQL();
}

}  // namespace

TEST(LiteConnectionMode, AWriteAheadLogSyncedAtEveryCommit) {
    TestApp app;
    platform::TLiteConnection con;
    con.SetDatabase(app.DatabasePath());
    con.Connect();
    platform::TLiteQuery q;
    q.Connection = &con;
    EXPECT_EQ(One(q, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(One(q, "PRAGMA synchronous"), "2");  // FULL
}

TEST(LiteConnectionMode, ACopyOfTheFileAloneIsWholeOnlyAfterACheckpoint) {
    TestApp app;
    platform::TLiteConnection con;
    con.SetDatabase(app.DatabasePath());
    con.Connect();
    platform::TLiteQuery q;
    q.Connection = &con;
    Exec(q, "CREATE TABLE T(a INTEGER)");
    Exec(q, "PRAGMA wal_checkpoint(TRUNCATE)");
    {
        platform::TTransaction t(&con);
        Exec(q, "INSERT INTO T VALUES(1),(2)");
        ASSERT_TRUE(t.Commit());
    }
    const auto copia = [&app](const std::string& nombre) {
        const std::string destino = app.Path(nombre);
        std::filesystem::copy_file(app.DatabasePath(), destino);
        return QueryColumn(destino, "SELECT COUNT(*) FROM T");
    };
    // The committed rows are still in the log beside the file.
    EXPECT_EQ(copia("before.db"), std::vector<std::string>{"0"});
    Exec(q, "PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(copia("after.db"), std::vector<std::string>{"2"});
}
