// The bulk change mark: by account (the account's own row for COMPTES), by
// ids whatever their account, everything, and a refused table name.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "tests/online/OnlineShell.h"

TEST(SyncMarks, ByAccountByIdsAndEverything) {
    OnlineShell o(false);
    Shell& s = o.shell;
    s.Exec("INSERT INTO COMPTES(_id,nombre,sync_mod) VALUES('X','x',1),('Y','y',1)");
    s.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_categoria,mov_fecha,sync_mod) VALUES('m1','X','c','2026-01-01',1),"
           "('m2','X','c','2026-01-01',1),('m3','Y','c','2026-01-01',1),('m4','Y','c','2026-01-01',1)");
    TMainForm* f = MainForm;
    auto marks = [&](const std::string& table) {
        std::string out;
        for (const auto& v : s.Column("SELECT _id||'='||sync_mod FROM " + table + " ORDER BY _id")) out += v + " ";
        return out;
    };

    ASSERT_TRUE(f->CambiarSyncMod(f->LiteQuery1, "X", "COMPTES", "", "0"));
    EXPECT_EQ(marks("COMPTES"), "X=0 Y=1 ");
    ASSERT_TRUE(f->CambiarSyncMod(f->LiteQuery1, "X", "MOVIMENTS", "", "0"));
    EXPECT_EQ(marks("MOVIMENTS"), "m1=0 m2=0 m3=1 m4=1 ");
    ASSERT_TRUE(f->CambiarSyncMod(f->LiteQuery1, "", "MOVIMENTS", "m1,m3,nobody", "1"));
    EXPECT_EQ(marks("MOVIMENTS"), "m1=1 m2=0 m3=1 m4=1 ");
    ASSERT_TRUE(f->CambiarSyncMod(f->LiteQuery1, "", "MOVIMENTS", "", "0"));
    EXPECT_EQ(marks("MOVIMENTS"), "m1=0 m2=0 m3=0 m4=0 ");
    // An id with an apostrophe stays a value.
    ASSERT_TRUE(f->CambiarSyncMod(f->LiteQuery1, "", "MOVIMENTS", "x' OR '1'='1", "1"));
    EXPECT_EQ(marks("MOVIMENTS"), "m1=0 m2=0 m3=0 m4=0 ");
    // A table or value that is not plain is refused and logged.
    EXPECT_FALSE(f->CambiarSyncMod(f->LiteQuery1, "", "MOVIMENTS;DROP TABLE COMPTES", "", "1"));
    EXPECT_FALSE(f->CambiarSyncMod(f->LiteQuery1, "", "MOVIMENTS", "", "1,compt_nombre='z'"));
    EXPECT_EQ(marks("MOVIMENTS"), "m1=0 m2=0 m3=0 m4=0 ");
    EXPECT_EQ(marks("COMPTES"), "X=0 Y=1 ");
}
