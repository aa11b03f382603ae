// The bulk change mark: by account (the account's own row for COMPTES), by
// ids whatever their account, everything, and a refused table name.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "online/Thread_general.h"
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

TEST(SyncMarks, QueueEntriesLeaveByEveryConditionGiven) {
    OnlineShell o(false);
    Shell& s = o.shell;
    s.Exec("INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) VALUES"
           "('q1','X','MOVIMENTS','m1','INSERTAR'),('q2','X','MOVIMENTS','m2','ELIMINAR'),"
           "('q3','X','CATEGORIES','c1','INSERTAR'),('q4','Y','MOVIMENTS','m1','INSERTAR'),"
           "('q5','Y','MOVIMENTS','m5','INSERTAR')");
    TMainForm* f = MainForm;
    auto left = [&] {
        std::string out;
        for (const auto& v : s.Column("SELECT _id FROM A_SUBIR ORDER BY _id")) out += v + " ";
        return out;
    };
    // The accepted ids of one account, whatever their table.
    EXPECT_EQ(f->EliminarDeASubir(f->LiteQuery1, "", "m1,m2", "", "X"), 1);
    EXPECT_EQ(left(), "q3 q4 q5 ");
    // The action and the table narrow it; an id with an apostrophe stays a value.
    EXPECT_EQ(f->EliminarDeASubir(f->LiteQuery1, "MOVIMENTS", "x') OR ('1'='1", "INSERTAR", ""), 1);
    EXPECT_EQ(left(), "q3 q4 q5 ");
    EXPECT_EQ(f->EliminarDeASubir(f->LiteQuery1, "MOVIMENTS", "", "INSERTAR", "Y"), 1);
    EXPECT_EQ(left(), "q3 ");
    // Nothing given empties the queue.
    EXPECT_EQ(f->EliminarDeASubir(f->LiteQuery1, "", "", "", ""), 1);
    EXPECT_EQ(left(), "");
}

TEST(SyncMarks, WireTypesByColumnNameAlone) {
    const struct {
        const char* column;
        const char* type;
    } cases[] = {{"mov_fecha", "FECHA"},   {"MOV_FECHA", "FECHA"},          {"aux_fecha", "CADENA"},
                 {"mov_gasofa_volum", "CADENA"}, {"mov_cantidad", "INT"}, {"compt_forma_pago_def", "INT"},
                 {"lista_val_posicio", "CADENA"}, {"lista_posicio", "INT"}, {"sync_mod", "CADENA"},
                 {"", "CADENA"},             {"mov_fecha ", "CADENA"},       {"obj_fecha_final", "FECHA"}};
    for (const auto& c : cases) EXPECT_EQ(Thread_general::TipoColumna(c.column), c.type) << c.column;
}
