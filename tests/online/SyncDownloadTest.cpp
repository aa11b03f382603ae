// Step 2 against the stand-in service: rows applied and confirmed in
// batches, a local change that waits to be sent kept, values placed in
// their own cells only, a cut answer asked for again, and the answers that
// are not rows.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "tests/online/SyncDownloadFixture.h"

namespace {

const std::string kDescarga = "/Tallyro_Segur/Sincronitza/Select_totes_taules.php";

}  // namespace

// The service offers 252 rows: 251 movements and the account row that SyncAccount puts there. Two
// movements clash with local changes, so 250 are applied and confirmed.
TEST(SyncDownload, AppliesConfirmsInBatchesAndKeepsRowsChangedHere) {
    SyncAccount s;
    // The ids run from M00000 to M00250.
    s.PutRows("MOVIMENTS", SyncAccount::Movements(251));
    // Here: one row already synchronised, one changed and not yet sent, one
    // deleted and its deletion not yet sent.
    s.o.shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_categoria,mov_fecha,sync_mod) "
                   "VALUES('M00001','ACC1','old',7,'C1','2025-01-01',1),('M00002','ACC1','mine',8,'C1','2025-01-01',0)");
    // The row itself is absent from MOVIMENTS; only this queued deletion tells the download that
    // M00003 must not be inserted again.
    s.o.shell.Exec("INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) "
                   "VALUES('Q1','ACC1','MOVIMENTS','M00003','ELIMINAR')");

    EXPECT_EQ(s.Descargar(), "COMPLETA");

    // The 251 movements less M00002, still at 0, and M00003, which stays absent.
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=1"), "249");
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='M00003'"), "0");
    // The amount is stored as a real, which would join the text as "1.0"; the %g format gives "1".
    EXPECT_EQ(s.o.shell.Scalar("SELECT mov_nombre||'/'||printf('%g',mov_cantidad) FROM MOVIMENTS WHERE _id='M00001'"), "item 1/1");
    // sync_mod must stay 0 as well as the values: at 1 the local change would no longer count as
    // waiting to be sent.
    EXPECT_EQ(s.o.shell.Scalar("SELECT mov_nombre||'/'||printf('%g',mov_cantidad)||'/'||sync_mod FROM MOVIMENTS WHERE _id='M00002'"),
              "mine/8/0");
    EXPECT_EQ(s.o.shell.Scalar("SELECT mov_nombre FROM MOVIMENTS WHERE _id='M00249'"), "item 249");
    // The account row came too: 250 applied, the two kept ones left out.
    const auto listas = s.Confirmations();
    // 101 + 100 + 49 makes the 250 applied rows.
    ASSERT_EQ(listas.size(), 3u);
    EXPECT_EQ(Entries(listas[0]), 101);
    EXPECT_EQ(Entries(listas[1]), 100);
    EXPECT_EQ(Entries(listas[2]), 49);
    std::string todas;
    // The added "#" closes the last entry of each list, so the searches below can match a whole
    // "table;id#" wherever the entry stands.
    for (const auto& l : listas) todas += l + "#";
    EXPECT_EQ(todas.find("MOVIMENTS;M00002#"), std::string::npos);
    EXPECT_EQ(todas.find("MOVIMENTS;M00003#"), std::string::npos);
    EXPECT_NE(todas.find("MOVIMENTS;M00001#"), std::string::npos);
    EXPECT_EQ(s.Errors(), std::vector<std::string>{"SYNC DESCARGA|Filas no aplicadas por cambios locales sin subir=2"});

    // Unconfirmed, the kept row is offered again; the rest is done.
    s.o.peer->ClearLog();
    EXPECT_EQ(s.Descargar(), "COMPLETA");
    // The other rows were confirmed in the first pass, and a kept row is not confirmed, so this
    // pass has nothing to send.
    EXPECT_EQ(s.Confirmations().size(), 0u);
    EXPECT_EQ(s.o.shell.Scalar("SELECT mov_nombre FROM MOVIMENTS WHERE _id='M00002'"), "mine");
}

// Four rows, each carrying values that need their own treatment: columns of the account that
// belong to this device, a quote and a decimal comma, a zero date, and a file kind that is not
// taken in. None of them may leave a line in the error log.
TEST(SyncDownload, ValuesFillOnlyTheirOwnCells) {
    SyncAccount s;
    // A local password that differs from the "x" the service sends, so an overwrite would show.
    s.o.shell.Exec("UPDATE COMPTES SET contrasena='pw' WHERE _id='ACC1'");
    s.PutRow("COMPTES", {{"_id", "ACC1"}, {"nombre", "Theirs"}, {"contrasena", "x"}, {"compt_user_online", "eve@x"},
                         {"compt_tipo_compte", "0"}, {"moneda", "USD"}, {"compt_cant_decimales", "3"}});
    // The quote in the name has to reach the cell intact, "12,5" has to become the number 12.5,
    // and the empty mov_tipo_mov is expected as 0. The row must also be applied although it brings
    // mov_color_nuevo.
    s.PutRow("MOVIMENTS", {{"_id", "A1"}, {"id_cuenta", "ACC1"}, {"mov_nombre", "Joe's"}, {"mov_cantidad", "12,5"},
                           {"mov_categoria", "C1"}, {"mov_fecha", "2026-02-03"}, {"mov_tipo_mov", ""},
                           {"mov_color_nuevo", "red"}});
    // The expiry holds 1899-12-30 00:00:00, which stands for "no date" and is stored as NULL;
    // de_fecha is an ordinary date and is kept as sent.
    s.PutRow("DEUDAS", {{"_id", "D1"}, {"id_cuenta", "ACC1"}, {"de_categoria", "C1"}, {"de_tipo", "1"},
                        {"de_fecha", "2026-01-01 00:00:00"}, {"de_deutor", "Ann"}, {"de_cantidad", "5"},
                        {"de_fecha_expiracion", "1899-12-30 00:00:00"}});
    // The kind is written "42.0", so comparing it as text with "42" would let the row in. It is
    // neither stored nor confirmed.
    s.PutRow("FICHEROS", {{"_id", "F42"}, {"id_cuenta", "ACC1"}, {"file_id_item", "A1"}, {"file_tipo", "42.0"},
                          {"file_nombre", "b"}, {"file_extension", "bck"}, {"file_fecha_creacion", "2026-01-01"}});

    EXPECT_EQ(s.Descargar(), "COMPLETA");

    // The account keeps its name, online user, kind and password.
    EXPECT_EQ(s.o.shell.Scalar("SELECT nombre||'/'||contrasena||'/'||compt_user_online||'/'||compt_tipo_compte||'/'||"
                               "moneda||'/'||compt_cant_decimales||'/'||sync_mod FROM COMPTES"),
              "Mine/pw/" + s.user + "/1/USD/3/1");
    EXPECT_EQ(s.o.shell.Scalar("SELECT mov_nombre||'/'||mov_cantidad||'/'||typeof(mov_cantidad)||'/'||mov_tipo_mov "
                               "FROM MOVIMENTS WHERE _id='A1'"),
              "Joe's/12.5/real/0");
    EXPECT_EQ(s.o.shell.Scalar("SELECT ifnull(de_fecha_expiracion,'NULL')||'/'||de_fecha FROM DEUDAS"),
              "NULL/2026-01-01 00:00:00");
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    const auto listas = s.Confirmations();
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0].find("F42"), std::string::npos);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s.Errors().empty()) << s.Errors().front();
}

// One answer of nine rows, of which only the last, OK1, may be applied. Each of the others breaks
// one rule, and each refusal leaves its reason in the log without stopping the rows after it.
TEST(SyncDownload, WhatTheServiceMustNotDoIsRefusedAndLogged) {
    SyncAccount s;
    s.o.shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_cantidad,mov_categoria,mov_fecha,sync_mod) "
                   "VALUES('E1','ACC1',3,'C1','2025-01-01',1)");
    // ifnull is needed because joining a NULL makes the whole text NULL, and group_concat would
    // then skip the account.
    const std::string antes = s.o.shell.Scalar("SELECT group_concat(_id||nombre||ifnull(contrasena,'-')) FROM COMPTES");
    // E1 exists here and E2 does not, so a bad number is tried on both a known and a new row.
    // Their amounts would change the meaning of a statement if pasted into it as text.
    const char* respuesta =
        "[{\"TAULA\":\"MOVIMENTS\",\"_id\":\"E1\",\"mov_cantidad\":\"1,contrasena=''\",\"id_cuenta\":\"ACC1\"},"
        "{\"TAULA\":\"MOVIMENTS\",\"_id\":\"E2\",\"mov_cantidad\":\"1);DROP TABLE COMPTES;--\",\"id_cuenta\":\"ACC1\","
        "\"mov_categoria\":\"C\",\"mov_fecha\":\"2026-01-01\"},"
        "{\"TAULA\":\"COMPTES;DROP TABLE MOVIMENTS\",\"_id\":\"X1\"},"
        "{\"TAULA\":\"MOVIMENTS\",\"mov_cantidad\":\"4\",\"id_cuenta\":\"ACC1\"},"
        "{\"TAULA\":\"FICHEROS\",\"_id\":\"../../evil\",\"id_cuenta\":\"ACC1\",\"file_id_item\":\"E1\",\"file_tipo\":\"1\","
        "\"file_nombre\":\"a\",\"file_extension\":\"jpg\",\"file_fecha_creacion\":\"2026-01-01\"},"
        "{\"TAULA\":\"FICHEROS\",\"_id\":\"F2\",\"id_cuenta\":\"ACC1\",\"file_id_item\":\"E1\",\"file_tipo\":\"1\","
        "\"file_nombre\":\"a\",\"file_extension\":\"/../x\",\"file_fecha_creacion\":\"2026-01-01\"},"
        "{\"TAULA\":\"MOVIMENTS\",\"_id\":\"E3\",\"sync_mod\":\"0\",\"id_cuenta\":\"ACC1\",\"mov_categoria\":\"C\","
        "\"mov_fecha\":\"2026-01-01\"},"
        "{\"TAULA\":\"MOVIMENTS\",\"_id\":\"E4\",\"id_cuenta\":\"OTHER\",\"mov_categoria\":\"C\",\"mov_fecha\":\"2026-01-01\"},"
        "{\"TAULA\":\"MOVIMENTS\",\"_id\":\"OK1\",\"id_cuenta\":\"ACC1\",\"mov_categoria\":\"C\",\"mov_fecha\":\"2026-01-01\","
        "\"mov_cantidad\":\"2\"}]";
    PeerFault(*s.o.peer, kDescarga, "body", {{"text", respuesta}});

    // Refused rows do not make the step fail; it still ends as complete.
    EXPECT_EQ(s.Descargar(), "COMPLETA");

    EXPECT_EQ(s.o.shell.Scalar("SELECT group_concat(_id||nombre||ifnull(contrasena,'-')) FROM COMPTES"), antes);
    // E1 keeps its local 3, and of the new ids only OK1 has been inserted.
    EXPECT_EQ(s.o.shell.Column("SELECT _id||'='||printf('%g',mov_cantidad) FROM MOVIMENTS ORDER BY _id"),
              (std::vector<std::string>{"E1=3", "OK1=2"}));
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    // A refused row must not be confirmed, since that would tell the service it had arrived.
    EXPECT_EQ(s.Confirmations(), std::vector<std::string>{"MOVIMENTS;OK1"});
    std::string log;
    for (const auto& e : s.Errors()) log += e + "\n";
    // Eight reasons for the eight refused rows. Most name the row's id; the unknown table is
    // reported by its name and a row count, and the row without an id only as "no _id".
    for (const char* motivo : {"E1: not a number in mov_cantidad", "E2: not a number in mov_cantidad", "no _id",
                               "../../evil: a file name that is not safe", "F2: a file name that is not safe",
                               "E3: a sync_mod key", "E4: a row of another account",
                               "Filas de tablas no sincronizadas: COMPTES;DROP TABLE MOVIMENTS=1"})
        EXPECT_NE(log.find(motivo), std::string::npos) << motivo << " not in\n" << log;
}

// Runs answers without usable rows through one account and checks the result, the log tags and the
// number of requests for each.
TEST(SyncDownload, AnswersThatHoldNoRows) {
    struct Caso {
        const char* nombre;
        const char* fallo;  // fault kind on the download
        const char* texto;
        int veces;
        const char* resultado;
        std::vector<std::string> etiquetas;
        size_t peticiones;
    };
    // A bad body is final after one request, while a dropped connection is tried again, up to
    // three requests. Two drops are therefore made good by the third request and log nothing;
    // three drops use up the attempts and log SERV_35, then SERV_10.
    const Caso casos[] = {
        {"VACIO", "body", "VACIO", 1, "COMPLETA", {}, 1},
        {"ERROR=x", "body", "ERROR=x", 1, "ERROR_PASO_2", {"SERV_10"}, 1},
        {"Tallyro", "body", "Tallyro", 1, "ERROR_PASO_2", {"SERV_10"}, 1},
        {"short", "body", "[{}]", 1, "ERROR_PASO_2", {"SERV_10"}, 1},
        {"three failures", "drop_before", "", 3, "ERROR_PASO_2", {"SERV_35", "SERV_10"}, 3},
        {"two failures", "drop_before", "", 2, "COMPLETA", {}, 3},
    };
    // The account is shared by the cases, so the error log and the request log are emptied before
    // each one to keep its counts its own.
    SyncAccount s;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        s.o.shell.Exec("DELETE FROM ERRORES");
        s.o.peer->ClearLog();
        PeerFault(*s.o.peer, kDescarga, c.fallo, {{"text", c.texto}, {"count", c.veces}});
        EXPECT_EQ(s.Descargar("TODOS"), c.resultado);
        std::vector<std::string> etiquetas;
        // Errors() gives "tag|text"; only the part before the bar is compared.
        for (const auto& e : s.Errors()) etiquetas.push_back(e.substr(0, e.find('|')));
        EXPECT_EQ(etiquetas, c.etiquetas);
        const auto pedidas = s.o.peer->LogOf(kDescarga);
        ASSERT_EQ(pedidas.size(), c.peticiones);
        EXPECT_EQ(pedidas.back().Field("Todos"), "SI");
        EXPECT_EQ(pedidas.back().FieldNames(), (std::vector<std::string>{"frase_clau", "version", "usuario_ry",
                                                                        "password_ry", "PROGRAMA", "id_cuenta",
                                                                        "Android_id", "Todos"}));
    }
}

// The answer is too long to come in one piece, so the step has to go on asking by itself within a
// single call.
TEST(SyncDownload, ACutAnswerIsAskedForAgainUntilAllIsHere) {
    SyncAccount s;
    s.PutRows("MOVIMENTS", SyncAccount::Movements(1500));

    EXPECT_EQ(s.Descargar(), "COMPLETA");

    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=1"), "1500");
    EXPECT_GE(s.o.peer->LogOf(kDescarga).size(), 3u);
    int confirmadas = 0;
    for (const auto& l : s.Confirmations()) confirmadas += Entries(l);
    // The 1500 movements and the account row. A row confirmed twice would raise the sum and one
    // left out would lower it, whichever request brought it.
    EXPECT_EQ(confirmadas, 1501);
    // Cut answers are the service's paging: nothing to log, their filler included.
    EXPECT_EQ(s.Errors(), std::vector<std::string>{});
}
