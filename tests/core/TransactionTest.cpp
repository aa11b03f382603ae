// The scoped transaction: commit and rollback, inner scopes joining the
// outer one, failures anywhere inside undoing the whole, and work held
// until the transactions on a file have ended.
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "platform/db/LiteQuery.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestApp.h"

using platform::TLiteConnection;
using platform::TLiteQuery;
using platform::TTransaction;

namespace {

struct Db {
    TestApp app;
    TLiteConnection con;
    TLiteQuery q;
    Db() {
        con.SetDatabase(app.DatabasePath());
        con.Connect();
        q.Connection = &con;
        Run("CREATE TABLE T(a INTEGER PRIMARY KEY)");
    }
    void Run(const std::string& sql) {
        q.SQL.Clear();
        q.SQL.Add(sql);
        q.ExecSQL();
    }
    void Insert(int a) { Run("INSERT INTO T VALUES(" + std::to_string(a) + ")"); }
    // What another connection sees: only committed rows.
    std::vector<std::string> Rows() const { return QueryColumn(app.DatabasePath(), "SELECT a FROM T ORDER BY a"); }
};

using V = std::vector<std::string>;

}  // namespace

TEST(Transaction, CommitKeepsAndLeavingTheScopeUndoes) {
    Db db;
    {
        TTransaction t(&db.con);
        db.Insert(1);
        db.Insert(2);
        EXPECT_TRUE(db.con.InTransaction());
        EXPECT_EQ(db.Rows(), V{});  // nothing is visible before the commit
        EXPECT_TRUE(t.Commit());
        EXPECT_TRUE(t.Commit());  // a second call answers the first result
    }
    EXPECT_FALSE(db.con.InTransaction());
    {
        TTransaction t(&db.con);
        db.Insert(3);
    }
    EXPECT_FALSE(db.con.InTransaction());
    {
        TTransaction t(&db.con);
        db.Insert(3);
        t.Rollback();  // ends it at once, before the scope does
        EXPECT_FALSE(db.con.InTransaction());
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(db.Rows(), (V{"1", "2"}));
    // Statements after the transaction commit on their own again.
    db.Insert(4);
    EXPECT_EQ(db.Rows(), (V{"1", "2", "4"}));
}

TEST(Transaction, AnInnerScopeJoinsAndAnyFailureInsideUndoesTheWhole) {
    const struct {
        const char* name;
        std::function<void(Db&)> inner;  // runs inside the outer transaction
        bool committed;
    } cases[] = {
        {"inner committed", [](Db& db) { TTransaction t(&db.con); db.Insert(2); EXPECT_TRUE(t.Commit()); }, true},
        {"inner left without commit", [](Db& db) { TTransaction t(&db.con); db.Insert(2); }, false},
        {"inner rolled back",
         [](Db& db) {
             TTransaction t(&db.con);
             db.Insert(2);
             t.Rollback();
             EXPECT_TRUE(db.con.InTransaction());  // the outer one goes on, failed
         },
         false},
        {"failing statement caught by its caller",
         [](Db& db) {
             TTransaction t(&db.con);
             db.Insert(2);
             EXPECT_THROW(db.Insert(1), platform::EDatabaseError);  // duplicate key
             EXPECT_FALSE(t.Commit());
         },
         false},
        {"failing read", [](Db& db) {
             db.q.SQL.Clear();
             db.q.SQL.Add("SELECT * FROM missing");
             EXPECT_THROW(db.q.Open(), platform::EDatabaseError);
         }, false},
        {"failure declared", [](Db& db) { db.Insert(2); db.con.FailTransaction(); }, false},
        {"connection closed inside", [](Db& db) { db.Insert(2); db.con.Disconnect(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Db db;
        bool committed = false;
        {
            TTransaction outer(&db.con);
            db.Insert(1);
            c.inner(db);
            // The action goes on after its part failed; on a closed and
            // reopened connection nothing may run outside the transaction.
            db.con.Connect();
            try {
                db.Insert(3);
            } catch (const platform::EDatabaseError&) {
                EXPECT_FALSE(db.con.Connected() && c.committed);
            }
            committed = outer.Commit();
        }
        EXPECT_EQ(committed, c.committed);
        EXPECT_FALSE(db.con.InTransaction());
        EXPECT_EQ(db.Rows(), c.committed ? (V{"1", "2", "3"}) : V{});
        // The connection is usable afterwards and begins afresh.
        TTransaction next(&db.con);
        db.Insert(9);
        EXPECT_TRUE(next.Commit());
    }
}

TEST(Transaction, NothingRunsOnceTheEngineEndedTheTransactionBehindItsBack) {
    Db db;
    TTransaction t(&db.con);
    db.Insert(1);
    db.Run("ROLLBACK");
    // Without the guard this row would commit on its own, outside the action.
    EXPECT_THROW(db.Insert(2), platform::EDatabaseError);
    EXPECT_FALSE(t.Commit());
    EXPECT_EQ(db.Rows(), V{});
}

TEST(Transaction, BeginningNeedsAnOpenConnection) {
    TestApp app;
    TLiteConnection closed;
    closed.SetDatabase(app.DatabasePath());
    EXPECT_THROW(TTransaction t(&closed), platform::EDatabaseError);
    EXPECT_THROW(TTransaction t(nullptr), platform::EDatabaseError);
    EXPECT_FALSE(closed.InTransaction());
}

TEST(Transaction, WorkHeldUntilTheTransactionsOnTheFileEnd) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "failed and rolled back");
        Db db;
        TLiteConnection other, elsewhere;
        other.SetDatabase(db.app.DatabasePath());  // the same file, not yet open
        elsewhere.SetDatabase(db.app.Path("data/other.db"));
        elsewhere.ForceCreateDatabase = true;
        elsewhere.Connect();

        int ran = 0;
        platform::AfterTransactionsOn(other, [&] { ++ran; });
        EXPECT_EQ(ran, 1);  // no transaction: at once
        {
            TTransaction t(&db.con);
            EXPECT_TRUE(platform::TransactionOpenOn(db.con));
            EXPECT_TRUE(platform::TransactionOpenOn(other));
            EXPECT_FALSE(platform::TransactionOpenOn(elsewhere));
            other.Connect();
            EXPECT_TRUE(platform::TransactionOpenOn(other));
            platform::AfterTransactionsOn(other, [&] {
                ++ran;
                // The write lock is free again: the other connection can write.
                TLiteQuery q;
                q.Connection = &other;
                q.SQL.Add("INSERT INTO T VALUES(100)");
                q.ExecSQL();
            });
            platform::AfterTransactionsOn(elsewhere, [&] { ran += 10; });
            platform::AfterTransactionsOn(db.con, [] { throw std::runtime_error("ignored"); });
            EXPECT_EQ(ran, 11);
            db.Insert(1);
            {
                TTransaction inner(&db.con);
                EXPECT_TRUE(inner.Commit());
            }
            EXPECT_EQ(ran, 11);  // an inner end is not the end
            if (commit) {
                EXPECT_TRUE(t.Commit());
            } else {
                // A failure reported through another connection of the file.
                platform::FailTransactionsOn(other);
                EXPECT_TRUE(db.con.TransactionFailed());
            }
        }
        EXPECT_EQ(ran, 12);
        EXPECT_FALSE(platform::TransactionOpenOn(other));
        EXPECT_EQ(db.Rows(), commit ? (V{"1", "100"}) : V{"100"});
    }
}

TEST(Transaction, ACommitTheEngineRefusesRollsBackAndSaysWhy) {
    Db db;
    db.Run("PRAGMA foreign_keys=ON");
    db.Run("CREATE TABLE Child(p INTEGER REFERENCES T(a) DEFERRABLE INITIALLY DEFERRED)");
    int ran = 0;
    {
        TTransaction t(&db.con);
        db.Insert(1);
        db.Run("INSERT INTO Child VALUES(7)");  // checked only at the commit
        platform::AfterTransactionsOn(db.con, [&] { ++ran; });
        EXPECT_THROW(t.Commit(), platform::EDatabaseError);
        EXPECT_FALSE(db.con.InTransaction());
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(db.Rows(), V{});
    EXPECT_EQ(QueryColumn(db.app.DatabasePath(), "SELECT COUNT(*) FROM Child"), V{"0"});
}
