/*
 * Checks the queue of rows waiting for upload, kept in A_SUBIR, and the mark in OPCIONS that
 * records a change. Each test calls the form's methods on a database with one local and one online
 * account, then reads the tables back with SQL. Marking a change on the online account also raises
 * the pending flag and notifies, but only when the flag was not yet up. A write that the database
 * refuses must leave the earlier state as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

namespace {

// Counts the notifications, so that a first notice can be told from a repeated one.
struct CountingForm : MainFormCore {
    int notified = 0;
    void NotificarCambioSync() override { ++notified; }
};

struct QueueDb : TestDb<CountingForm> {
    QueueDb() {
        // EXPECT and not ASSERT, since gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(Open());
        Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte) VALUES('LOCAL','Casa',0),('ONLINE','Nube',1)");
    }
};

}  // namespace

TEST(UploadQueue, OneEntryPerRowIdTheNewestWins) {
    QueueDb db;
    auto* q = db.form.LiteQuery1;
    const std::string first = db.form.AnotarASubir(q, "CATEGORIES", "ROW1", "INSERTAR", "LOCAL");
    // Table and action differ from the first entry; the row id alone decides what is replaced.
    const std::string second = db.form.AnotarASubir(q, "MOVIMENTS", "ROW1", "ELIMINAR", "LOCAL");
    EXPECT_EQ(first.size(), 36u);
    EXPECT_NE(first, second);
    EXPECT_EQ(db.Scalar("SELECT _id || '|' || sub_taula || '|' || sub_accion FROM A_SUBIR"),
              second + "|MOVIMENTS|ELIMINAR");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "1");
}

TEST(UploadQueue, ARefusedNewEntryKeepsTheOldOne) {
    QueueDb db;
    auto* q = db.form.LiteQuery1;
    const std::string first = db.form.AnotarASubir(q, "MOVIMENTS", "ROW1", "ELIMINAR", "LOCAL");
    // Inserts now fail while deletes still work, so removing the old entry without restoring it
    // would show up here.
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON A_SUBIR BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(db.form.AnotarASubir(q, "MOVIMENTS", "ROW1", "INSERTAR", "LOCAL"), "-1");
    EXPECT_EQ(db.Scalar("SELECT _id || '|' || sub_accion FROM A_SUBIR"), first + "|ELIMINAR");
}

TEST(UploadQueue, ApostrophesAreStoredUnchanged) {
    QueueDb db;
    db.form.AnotarASubir(db.form.LiteQuery1, "T'A", "R'1", "ELIMINAR", "C'1");
    EXPECT_EQ(db.Scalar("SELECT sub_taula || sub_id_subir || id_cuenta FROM A_SUBIR"), "T'AR'1C'1");
}

TEST(UploadQueue, ChangeMarkOnLocalAndOnlineAccounts) {
    QueueDb db;
    auto* q = db.form.LiteQuery1;
    EXPECT_TRUE(db.form.MarcarCopiaPendiente(q, "LOCAL"));
    EXPECT_EQ(db.Scalar("SELECT op_dato1_str || '|' || op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"),
              "POR_HACER|2026-03-07 08:05:03");
    EXPECT_FALSE(db.form.SyncPendiente);
    EXPECT_EQ(db.form.notified, 0);

    db.app.clock.AdvanceMs(60000);
    EXPECT_TRUE(db.form.MarcarCopiaPendiente(q, "ONLINE"));
    EXPECT_TRUE(db.form.SyncPendiente);
    EXPECT_EQ(db.form.notified, 1);
    // The query comes back closed, although it was used to look things up and to write.
    EXPECT_FALSE(q->Active());

    // Already pending: only the mark is rewritten, one row remains.
    db.app.clock.AdvanceMs(60000);
    // Two steps of 60000 ms take the time from 08:05:03 to 08:07:03.
    EXPECT_TRUE(db.form.MarcarCopiaPendiente(q, "ONLINE"));
    EXPECT_EQ(db.form.notified, 1);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) || '|' || MAX(op_fecha_hora) FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"),
              "1|2026-03-07 08:07:03");
}

TEST(UploadQueue, UnknownAccountLeavesThePendingFlag) {
    QueueDb db;
    // Pasted into SQL as it is, this id would match every account, the online one included, and
    // raise the flag. Taken as a value it matches none, and the mark is stored all the same.
    EXPECT_TRUE(db.form.MarcarCopiaPendiente(db.form.LiteQuery1, "NOPE' OR '1'='1"));
    EXPECT_FALSE(db.form.SyncPendiente);
}

TEST(UploadQueue, AChangeMarkThatCannotBeStoredAnswersFalseAndIsLogged) {
    QueueDb db;
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON OPCIONS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(db.form.MarcarCopiaPendiente(db.form.LiteQuery1, "ONLINE"));
    // Nothing was marked, so nothing waits for synchronisation.
    EXPECT_FALSE(db.form.SyncPendiente);
    EXPECT_EQ(db.form.notified, 0);
    const auto tipos = db.Column("SELECT err_tipo FROM ERRORES");
    // Only the presence of this entry is required; further rows in ERRORES do not matter.
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), "1.15:191"), tipos.end());
}
