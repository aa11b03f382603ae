// An error logged while an action's transaction is open: the line is written
// at once, the action rolls back, and the ERRORES row is written when the
// transaction ends, whichever connection it was logged through.
#include <chrono>

#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDb.h"

namespace {

using V = std::vector<std::string>;

struct LogDb : CoreDb {
    LogDb() { EXPECT_TRUE(Open()); }
    // The action's own write on the main connection.
    void WriteInAction() {
        LimpiarSQL(form.LiteQuery1);
        form.LiteQuery1->SQL.Add("INSERT INTO COMPTES(_id,nombre) VALUES('NEW','New')");
        ASSERT_EQ(EjecutarSQL(form.LiteQuery1), "");
    }
    V Rows() const { return Column("SELECT err_tipo||'|'||err_descripcion||'|'||err_fecha FROM ERRORES"); }
};

}  // namespace

TEST(ErrorLogInTransaction, TheRowWaitsForTheEndAndTheActionRollsBack) {
    // Through the error log's own connection, whose write would wait for the
    // action's lock, and through the action's query, whose row would be
    // undone with it; ended by Commit() or by leaving the scope.
    for (const bool propia : {true, false}) {
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(std::string(propia ? "own connection" : "action's query") + (commit ? ", Commit()" : ", scope"));
            LogDb db;
            {
                platform::TTransaction accion(db.form.LiteConnection1);
                db.WriteInAction();
                const auto antes = std::chrono::steady_clock::now();
                GuardarError("7", "broken", propia ? db.form.LiteQueryErrores : db.form.LiteQuery1, "1.15");
                EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(1000));
                // The line at once; the row not yet.
                EXPECT_EQ(FileLines(RutaLogErrores()).size(), 1u);
                EXPECT_EQ(db.Rows(), V{});
                EXPECT_TRUE(db.form.LiteConnection1->TransactionFailed());
                db.app.clock.AdvanceMs(60000);
                if (commit) {
                    EXPECT_FALSE(accion.Commit());
                }
            }
            EXPECT_EQ(db.Rows(), V{"1.15:7|broken|2026-03-07 09:05:03"});
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM COMPTES"), "0");
        }
    }
}

TEST(ErrorLogInTransaction, AFailedStatementInsideIsLoggedAfterTheRollback) {
    LogDb db;
    auto* q = db.form.LiteQuery1;
    {
        platform::TTransaction accion(db.form.LiteConnection1);
        db.WriteInAction();
        LimpiarSQL(q);
        q->SQL.Add("INSERT INTO NO_TABLE VALUES(1)");
        EXPECT_EQ(EjecutarSQL(q), FalloSQL);
        // Two failures in one action: both rows, in order.
        RegistroOpcion malo{};
        malo[0] = "X";
        malo[2] = "1;DROP TABLE OPCIONS";
        EXPECT_EQ(db.form.GuardarOpcion(q, malo, false), "");
        EXPECT_FALSE(accion.Commit());
    }
    EXPECT_EQ(db.Column("SELECT err_tipo||'|'||substr(err_descripcion,1,20) FROM ERRORES ORDER BY rowid"),
              (V{"??:UG_01|no such table: NO_TA", "??:UG_01|1;DROP TABLE OPCIONS"}));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM COMPTES"), "0");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='X'"), "0");
    // Outside a transaction the row is written at once, as before.
    GuardarError("8", "now", db.form.LiteQueryErrores, "1.15");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "3");
}
