// Step 1 against the stand-in service: deletions made on other devices
// applied here and confirmed once, deletions queued here sent 75 at a time
// and taken off the queue only when the service said "CORRECTO".
#include <gtest/gtest.h>

#include "platform/os/Files.h"
#include "tests/online/SyncDownloadFixture.h"

namespace {

const std::string kSelectTotal = "/Tallyro_Segur/Sincronitza/Select_total.php";
const std::string kEliminaciones = "/Tallyro_Segur/Upload/Notificar_eliminaciones.php";

}  // namespace

TEST(SyncDeletions, OtherDevicesDeletionsAreAppliedAndConfirmedOnce) {
    SyncAccount s;
    for (const char* id : {"M1", "M2", "M3"})
        s.PutRow("MOVIMENTS", {{"_id", id}, {"id_cuenta", "ACC1"}, {"mov_categoria", "C"}, {"mov_fecha", "2026-01-01"}});
    s.PutRow("FICHEROS", {{"_id", "F1"}, {"id_cuenta", "ACC1"}, {"file_id_item", "M1"}, {"file_tipo", "1"},
                          {"file_nombre", "a"}, {"file_extension", "jpg"}, {"file_fecha_creacion", "2026-01-01"}});
    // Here: M1 and M2 synchronised, M3 changed and not yet sent, F1 with its file.
    s.o.shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_categoria,mov_fecha,sync_mod) VALUES"
                   "('M1','ACC1','C','2026-01-01',1),('M2','ACC1','C','2026-01-01',1),('M3','ACC1','C','2026-01-01',0),"
                   "('M9','ACC9','C','2026-01-01',1)");
    s.o.shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,"
                   "file_fecha_creacion,sync_mod) VALUES('F1','ACC1','M1',1,'a','jpg','2026-01-01',1)");
    const std::string fichero = s.o.shell.app.Path("data/Attach/F1.jpg");
    platform::WriteFileBytes(fichero, "picture");
    for (const auto& [t, id] : std::vector<std::pair<const char*, const char*>>{
             {"MOVIMENTS", "M1"}, {"MOVIMENTS", "M3"}, {"FICHEROS", "F1"}, {"MOVIMENTS", "NOT_HERE"}})
        PeerControl(*s.o.peer, "delete_row", {{"account", "ACC1"}, {"table", t}, {"id", id}});
    s.o.peer->ClearLog();

    EXPECT_EQ(s.w.SincronizarEliminaciones(s.user, s.md5, s.cuenta), 0);

    // A deletion from the service deletes, a local change or not.
    EXPECT_EQ(s.o.shell.Column("SELECT _id FROM MOVIMENTS ORDER BY _id"), (std::vector<std::string>{"M2", "M9"}));
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    EXPECT_FALSE(platform::FileExists(fichero));
    const auto listas = s.Confirmations();
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(Entries(listas[0]), 4);  // NOT_HERE is not here: nothing to delete, confirmed all the same
    EXPECT_NE(listas[0].find("ELIMINACIONES;M3"), std::string::npos);
    // The local change that the deletion overruled is told, with its count.
    EXPECT_EQ(s.Errors(), std::vector<std::string>{"SYNC|Filas con cambios locales sin subir borradas por el servicio=1"});

    // Confirmed: the next synchronisation is told of nothing.
    s.o.peer->ClearLog();
    s.w.SincronizarEliminaciones(s.user, s.md5, s.cuenta);
    EXPECT_EQ(s.o.peer->LogOf(kSelectTotal).back().reply, "VACIO");
    EXPECT_TRUE(s.Confirmations().empty());
}

TEST(SyncDeletions, ListsNamingOtherTablesOrAccountsDeleteNothing) {
    SyncAccount s;
    s.o.shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_categoria,mov_fecha,sync_mod) VALUES"
                   "('M1','ACC1','C','2026-01-01',1),('M9','ACC9','C','2026-01-01',1)");
    s.o.shell.Exec("INSERT INTO COMPTES(_id,nombre,sync_mod) VALUES('ACC9','other',1)");
    PeerFault(*s.o.peer, kSelectTotal, "body",
              {{"text", "[{\"TAULA\":\"MOVIMENTS WHERE 1=1;--\",\"_ID\":\"M1\",\"ID_CUENTA\":\"ACC1\"},"
                        "{\"TAULA\":\"MOVIMENTS\",\"_ID\":\"M9\",\"ID_CUENTA\":\"ACC9\"},"
                        "{\"TAULA\":\"COMPTES\",\"_ID\":\"ACC9\",\"ID_CUENTA\":\"ACC9\"},"
                        "{\"TAULA\":\"movimens\",\"_ID\":\"x' OR '1'='1\",\"ID_CUENTA\":\"ACC1\"}]"}});

    s.w.SincronizarEliminaciones(s.user, s.md5, s.cuenta);

    EXPECT_EQ(s.o.shell.Column("SELECT _id FROM MOVIMENTS ORDER BY _id"), (std::vector<std::string>{"M1", "M9"}));
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM COMPTES"), "2");
    ASSERT_EQ(s.Confirmations().size(), 1u);
    EXPECT_EQ(Entries(s.Confirmations()[0]), 4);
    const auto errores = s.Errors();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0].rfind("SYNC|Eliminaciones no aplicadas", 0), 0u) << errores[0];
}

TEST(SyncDeletions, QueuedDeletionsGoSeventyFiveAtATime) {
    SyncAccount s;
    // 80 entries of two tables, and one of another account.
    s.o.shell.Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<80) "
                   "INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) "
                   "SELECT 'Q'||i,'ACC1',CASE WHEN i<=10 THEN 'MOVIMENTS' ELSE 'CATEGORIES' END,'R'||i,'ELIMINAR' FROM k");
    s.o.shell.Exec("INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) VALUES"
                   "('Z1','ACC9','MOVIMENTS','Z1','ELIMINAR'),('Z2','ACC1','MOVIMENTS','R5','INSERTAR')");

    // Refusals leave the queue as it was.
    for (const char* respuesta : {"CORRECTO ", "correcto", "ERROR=LOGIN"}) {
        PeerFault(*s.o.peer, kEliminaciones, "body", {{"text", respuesta}});
        EXPECT_EQ(s.w.SincronizarEliminaciones(s.user, s.md5, s.cuenta), 0) << respuesta;
        EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "82");
    }
    s.o.peer->ClearLog();
    EXPECT_EQ(s.w.SincronizarEliminaciones(s.user, s.md5, s.cuenta), 1);
    const auto enviadas = s.o.peer->LogOf(kEliminaciones);
    ASSERT_EQ(enviadas.size(), 1u);
    const std::string& cuerpo = enviadas[0].jsonText;
    EXPECT_EQ(cuerpo.rfind("[{\"ANDROID_ID\":", 0), 0u) << cuerpo.substr(0, 80);
    EXPECT_EQ(std::count(cuerpo.begin(), cuerpo.end(), '{'), 76);  // the header and 75 entries
    // By table: the 70 CATEGORIES entries went, and 5 of the 10 MOVIMENTS.
    EXPECT_EQ(s.o.shell.Column("SELECT sub_taula||'/'||COUNT(*) FROM A_SUBIR WHERE _id GLOB 'Q*' GROUP BY sub_taula"),
              std::vector<std::string>{"MOVIMENTS/5"});
    EXPECT_EQ(s.o.shell.Scalar("SELECT group_concat(_id) FROM A_SUBIR WHERE _id GLOB 'Z*'"), "Z1,Z2");
    for (const std::string& id : s.o.shell.Column("SELECT sub_id_subir FROM A_SUBIR WHERE _id GLOB 'Q*'"))
        EXPECT_EQ(cuerpo.find("\"" + id + "\""), std::string::npos) << id;
}
