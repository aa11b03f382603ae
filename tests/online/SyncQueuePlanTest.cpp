// The upload queue's statements seek on their indexes: queueing a pass,
// reading and counting an account's entries, and removing accepted ones
// would otherwise walk the whole queue or table once per pass.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/md5.h"
#include "online/Thread_general.h"
#include "platform/net/HttpClient.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "tests/online/SyncFixture.h"
#include "tests/support/StatementTrace.h"

namespace {

// Each step of the plan ends in a line break, the last one too, so a search can include the break
// to match a step that has nothing after the table name.
std::string Plan(const std::string& db, const std::string& sql) {
    std::string out;
    for (const auto& l : QueryPlan(db, sql)) out += l + "\n";
    return out;
}

}  // namespace

TEST(SyncQueuePlan, QueueingReadingAndClearingSeekOnIndexes) {
    SyncShell o;
    // Both tables get more changed rows than one call queues: 400 movements against 300 taken, and
    // 250 debts against 200. The limit and the date order therefore both come into play.
    AnadirMovimientos(o.shell, 400);
    o.shell.Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<250) INSERT INTO DEUDAS(_id,"
                 "id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,sync_mod) SELECT printf('D%03d',i),'ACC1','C',0,"
                 "date('2025-01-01','+'||i||' days'),'P',0 FROM k");
    const std::string db = o.shell.app.DatabasePath();
    platform::TLiteConnection conexion;
    conexion.SetDatabase(db);
    conexion.Connect();
    platform::TLiteQuery q;
    q.Connection = &conexion;
    Thread_general hilo("", true);
    hilo.LiteConnectionThread = &conexion;
    hilo.LiteQueryThread = &q;

    // The trace has to be in place before the calls below, because the plans are taken from the
    // statements it records rather than from copies written in the test.
    StatementTrace trace(&conexion);
    EXPECT_EQ(hilo.EncolarPendientes("MOVIMENTS", kCuenta, false), 300);
    EXPECT_EQ(hilo.EncolarPendientes("DEUDAS", kCuenta, false), 200);
    // The newest 300 by date went.
    EXPECT_EQ(o.Count("SELECT MIN(sub_id_subir) FROM A_SUBIR WHERE sub_taula='MOVIMENTS'"), "M0101");
    // 300 movements and 200 debts make 500 entries, and the read below must return the same number
    // as this count.
    EXPECT_EQ(hilo.ContarASubir(&q, "", "", "INSERTAR", kCuenta), 500);
    hilo.SeleccionarASubir(&q, "", "", "INSERTAR", true, kCuenta, false);
    EXPECT_EQ(q.RecordCount(), 500);
    q.Close();
    // Two ids with no table or action given: each has one entry in the queue, so 500 becomes 498.
    MainForm->EliminarDeASubir(&q, "", "M0400,M0399", "", kCuenta);
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "498");

    struct Case {
        const char* statement;  // start of the statement as run
        const char* planHas;
    };
    // The count leaves out "USING INDEX" because SQLite may report a covering index there. The
    // last entry names only the common start of the index names, so either queue index will do.
    const Case cases[] = {
        {"SELECT * FROM MOVIMENTS", "USING INDEX IDX_MOVIMENTS_CAMBIADOS (id_cuenta=?)"},
        {"SELECT * FROM DEUDAS", "USING INDEX IDX_DEUDAS_CAMBIADAS (id_cuenta=?)"},
        {"DELETE FROM A_SUBIR WHERE sub_id_subir IN", "USING INDEX IDX_A_SUBIR_FILA (sub_id_subir=?)"},
        {"SELECT COUNT(_id) FROM A_SUBIR", "IDX_A_SUBIR_CUENTA (id_cuenta=? AND sub_accion=?)"},
        {"SELECT * FROM A_SUBIR", "USING INDEX IDX_A_SUBIR_CUENTA (id_cuenta=? AND sub_accion=?)"},
        {"DELETE FROM A_SUBIR WHERE 1=1", "USING INDEX IDX_A_SUBIR_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        std::string sentencia;
        // Keeps the last recorded statement that begins with the given text. If none does, the
        // string stays empty and the assertion below stops the test instead of explaining an empty
        // statement.
        for (const auto& s : trace.expanded)
            if (s.rfind(c.statement, 0) == 0) sentencia = s;
        ASSERT_FALSE(sentencia.empty());
        const std::string plan = Plan(db, sentencia);
        EXPECT_NE(plan.find(c.planHas), std::string::npos) << plan;
        // SQLite reports a temporary B-tree when it has to sort rows itself; its absence means the
        // order comes from the index.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        // The line break limits this to a scan with no index, since a scan through an index has
        // more text after the table name.
        EXPECT_EQ(plan.find("SCAN A_SUBIR\n"), std::string::npos) << plan;
    }
}

TEST(SyncQueuePlan, NothingToSendIsFoundWithOneStatementOnIndexes) {
    SyncShell o;
    // The 1 stores every movement as already sent, and the debts below get the same value, so
    // nothing waits in either table or in the queue.
    AnadirMovimientos(o.shell, 400, 1);
    o.shell.Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<250) INSERT INTO DEUDAS(_id,"
                 "id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,sync_mod) SELECT printf('D%03d',i),'ACC1','C',0,"
                 "date('2025-01-01','+'||i||' days'),'P',1 FROM k");
    const std::string db = o.shell.app.DatabasePath();
    platform::TLiteConnection conexion;
    conexion.SetDatabase(db);
    conexion.Connect();
    platform::TLiteQuery q;
    q.Connection = &conexion;
    platform::TIdHTTP http;
    Thread_general hilo("", true);
    hilo.LiteConnectionThread = &conexion;
    hilo.LiteQueryThread = &q;
    hilo.IdHTTPThread = &http;
    const std::string clave = CalcularMD5("clave");

    {
        // The inner block ends the trace before the second pass, which has rows to send and is not
        // held to one statement.
        StatementTrace trace(&conexion);
        EXPECT_EQ(hilo.PasoSubida(kUsuario, clave, kCuenta, "COMPLETA"), "COMPLETA");
        // The whole answer must come from a single query; asking table by table would record more
        // than one.
        ASSERT_EQ(trace.expanded.size(), 1u);
        EXPECT_EQ(trace.expanded[0].rfind("SELECT EXISTS(SELECT 1 FROM A_SUBIR WHERE id_cuenta=", 0), 0u);
        const std::string plan = Plan(db, trace.expanded[0]);
        for (const char* indice : {"IDX_A_SUBIR_CUENTA (id_cuenta=?)", "IDX_MOVIMENTS_CAMBIADOS (id_cuenta=?)",
                                   "IDX_DEUDAS_CAMBIADAS (id_cuenta=?)"})
            EXPECT_NE(plan.find(indice), std::string::npos) << indice << "\n" << plan;
        // COMPTES has no index named above, but it must not be scanned either.
        for (const char* tabla : {"SCAN A_SUBIR", "SCAN MOVIMENTS", "SCAN DEUDAS", "SCAN COMPTES"})
            EXPECT_EQ(plan.find(tabla), std::string::npos) << tabla << "\n" << plan;
        // With nothing to send, the pass reports completion without making any upload request.
        EXPECT_TRUE(o.peer->LogOf(kSubida).empty());
    }

    // One changed row is enough for the pass to run and send it.
    o.shell.Exec("UPDATE DEUDAS SET sync_mod=0 WHERE _id='D007'; UPDATE COMPTES SET sync_mod=0");
    // The return value is the same as for the empty pass, so only the row on the service and its
    // local mark show that something was sent.
    EXPECT_EQ(hilo.PasoSubida(kUsuario, clave, kCuenta, "COMPLETA"), "COMPLETA");
    EXPECT_FALSE(FilasServicio(*o.peer, "DEUDAS").value("D007").isUndefined());
    // The mark goes from 0 to 1 once the row has been sent, so a later pass does not count it as
    // changed.
    EXPECT_EQ(o.Count("SELECT sync_mod FROM DEUDAS WHERE _id='D007'"), "1");
    hilo.LiteConnectionThread = nullptr;
    hilo.LiteQueryThread = nullptr;
    hilo.IdHTTPThread = nullptr;
}
