// Two devices kept in step through the stand-in service: random changes on
// both with synchronisations in between end equal everywhere; the same row
// changed on both is settled by the last device to synchronise, a deletion
// from the service still deletes, and both are logged with their count;
// every kind of value comes back equal on the other device in both locales.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "platform/os/Files.h"
#include "tests/online/ConvergenceRun.h"
#include "tests/online/RandomOperations.h"
#include "tests/online/SyncFixture.h"
#include "tests/online/TwoDevices.h"

TEST(SyncConvergence, RandomChangesOnTwoDevicesEndEqualEverywhere) {
    for (const unsigned semilla : {11u, 22u, 33u}) EXPECT_EQ(Converger(semilla, 200, false), "") << "seed " << semilla;
}

TEST(SyncConvergence, RandomChangesWithAttachmentsEndEqualEverywhere) {
    for (const unsigned semilla : {11u, 22u, 33u}) EXPECT_EQ(Converger(semilla, 200, true), "") << "seed " << semilla;
}

// B attaches a file to a movement A has just deleted: when the deletion
// reaches B, the attachment goes with its movement everywhere, in place of
// an orphan row whose file would never be sent.
TEST(SyncConvergence, AMovementDeletedElsewhereTakesTheAttachmentsAddedHere) {
    DosDispositivos dd;
    OperacionesAleatorias ops(dd, 5);
    dd.Avanzar();
    dd.Usar(dd.a);
    std::string movimiento = ops.AnadirMovimiento(dd.a, "ACC1");
    movimiento = movimiento.substr(movimiento.rfind(' ') + 1);
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    ASSERT_EQ(dd.b.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + movimiento + "'"), "1");

    dd.Avanzar();
    dd.Usar(dd.a);
    ops.EliminarMovimiento(dd.a, movimiento, "ACC1");
    dd.Avanzar();
    dd.Usar(dd.b);
    std::string adjunto = ops.Adjunto(dd.b, "ACC1");
    ASSERT_NE(adjunto.find(" of " + movimiento), std::string::npos) << adjunto;
    adjunto = adjunto.substr(std::string("attachment ").size());
    adjunto = adjunto.substr(0, adjunto.find(' '));
    const std::string fichero = dd.b.Adjuntos() + "/" + adjunto + ".bin";
    ASSERT_TRUE(platform::FileExists(fichero));

    for (Dispositivo* d : {&dd.a, &dd.b, &dd.a, &dd.b}) ASSERT_TRUE(dd.Sincronizar(*d)) << d->nombre;
    EXPECT_EQ(dd.Diferencias(), "");
    for (const Dispositivo* d : {&dd.a, &dd.b}) {
        SCOPED_TRACE(d->nombre);
        EXPECT_EQ(d->Valor("SELECT COUNT(*) FROM FICHEROS WHERE _id='" + adjunto + "'"), "0");
        EXPECT_EQ(d->Valor("SELECT COUNT(*) FROM A_SUBIR"), "0");
    }
    EXPECT_TRUE(FilasServicio(*dd.o.peer, "FICHEROS", "ACC1").value(QString::fromStdString(adjunto)).isUndefined());
    EXPECT_FALSE(platform::FileExists(fichero));
}

// The attachment pass marks a file sent after the rows went. The next
// synchronisation, with nothing else changed anywhere (the device's date
// equals the service's), must still send that mark, or the service keeps
// the file as waiting for good.
TEST(SyncConvergence, AFileMarkedSentTravelsWhenNothingElseChanged) {
    DosDispositivos dd;
    OperacionesAleatorias ops(dd, 7);
    dd.Avanzar();
    dd.Usar(dd.b);
    ASSERT_EQ(ops.AnadirMovimiento(dd.b, "ACC1").rfind("add movement", 0), 0u);
    std::string adjunto = ops.Adjunto(dd.b, "ACC1");
    ASSERT_EQ(adjunto.rfind("attachment ", 0), 0u) << adjunto;
    adjunto = adjunto.substr(std::string("attachment ").size());
    adjunto = adjunto.substr(0, adjunto.find(' '));

    ASSERT_TRUE(dd.Sincronizar(dd.b));
    const auto subido = [&] {
        return FilasServicio(*dd.o.peer, "FICHEROS", "ACC1").value(QString::fromStdString(adjunto)).toObject()
            .value("file_subido").toString().toStdString();
    };
    ASSERT_EQ(dd.b.Valor("SELECT file_subido FROM FICHEROS WHERE _id='" + adjunto + "'"), "1");
    ASSERT_EQ(subido(), "0");
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    EXPECT_EQ(subido(), "1");
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    EXPECT_EQ(dd.a.Valor("SELECT file_subido FROM FICHEROS WHERE _id='" + adjunto + "'"), "1");
    EXPECT_EQ(dd.Diferencias(), "");
}

TEST(SyncConvergence, TheLastDeviceToSynchroniseWinsAndADeletionStillDeletes) {
    DosDispositivos dd;
    OperacionesAleatorias ops(dd, 7);
    // Four movements both devices hold.
    std::string ids[4];
    dd.Avanzar();
    dd.Usar(dd.a);
    for (std::string& id : ids) {
        id = ops.AnadirMovimiento(dd.a, "ACC1");
        id = id.substr(id.rfind(' ') + 1);
    }
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    ASSERT_EQ(dd.b.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE id_cuenta='ACC1'"), "4");
    const std::string editado = ids[0], editadoBorrado = ids[1], borradoEditado = ids[2], borradoDoble = ids[3];

    // Both edit ids[0]; A edits ids[1] that B deletes; A deletes ids[2] that
    // B edits; both delete ids[3].
    dd.Avanzar();
    dd.Usar(dd.a);
    ops.EditarMovimiento(dd.a, editado, "ACC1");
    ops.EditarMovimiento(dd.a, editadoBorrado, "ACC1");
    ops.EliminarMovimiento(dd.a, borradoEditado, "ACC1");
    ops.EliminarMovimiento(dd.a, borradoDoble, "ACC1");
    dd.Avanzar();
    dd.Usar(dd.b);
    ops.EditarMovimiento(dd.b, editado, "ACC1");
    ops.EliminarMovimiento(dd.b, editadoBorrado, "ACC1");
    ops.EditarMovimiento(dd.b, borradoEditado, "ACC1");
    ops.EliminarMovimiento(dd.b, borradoDoble, "ACC1");
    const std::string sql = "SELECT mov_nombre||'/'||mov_cantidad||'/'||substr(mov_fecha,1,10) FROM MOVIMENTS WHERE _id='";
    const std::string filaB = dd.b.Valor(sql + editado + "'");
    ASSERT_NE(filaB, dd.a.Valor(sql + editado + "'"));

    // A first, then B: B's copy of the row both edited is the one kept.
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    EXPECT_EQ(dd.Diferencias(), "");

    EXPECT_EQ(dd.a.Valor(sql + editado + "'"), filaB);
    EXPECT_EQ(dd.b.Valor(sql + editado + "'"), filaB);
    // Edit against delete and delete against delete: the deletion holds
    // whichever side deleted, and nothing of the row is left queued.
    for (const std::string& id : {editadoBorrado, borradoEditado, borradoDoble}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dd.a.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + id + "'"), "0");
        EXPECT_EQ(dd.b.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + id + "'"), "0");
        EXPECT_TRUE(FilasServicio(*dd.o.peer, "MOVIMENTS", "ACC1").value(QString::fromStdString(id)).isUndefined());
    }
    for (const Dispositivo* d : {&dd.a, &dd.b}) EXPECT_EQ(d->Valor("SELECT COUNT(*) FROM A_SUBIR"), "0") << d->nombre;

    // Each overruled change was told in B's log with its count: its edit of
    // a row A deleted went with the service's deletion, and its own edit
    // was kept over A's download. A, whose changes were all sent, lost none.
    EXPECT_EQ(dd.Errores(dd.b, "SYNC"),
              (std::vector<std::string>{"SYNC|Filas con cambios locales sin subir borradas por el servicio=1",
                                        "SYNC DESCARGA|Filas no aplicadas por cambios locales sin subir=1"}));
    EXPECT_EQ(dd.Errores(dd.a, "SYNC"), std::vector<std::string>{});
}

TEST(SyncConvergence, EveryKindOfValueComesBackEqualOnTheOtherDeviceInBothLocales) {
    for (const bool coma : {false, true}) {
        SCOPED_TRACE(coma ? "es_ES" : "en_US");
        DosDispositivos dd;
        if (coma) dd.o.shell.app.UseLocale(platform::LocaleEsES());
        dd.Avanzar();
        ExecOnFile(dd.a.Db(),
                   "INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,"
                   "mov_fecha_creacion,id_cuenta,mov_gasofa_volum,mov_notas,sync_mod) VALUES('RT1','Joe''s \"café\" ñ €',"
                   "1234.75,'C1',1,'2026-03-04','2026-03-04 18:30:15','ACC1',1.5,'a,b;c#d\\x',0);"
                   "INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_fecha_expiracion,de_deutor,"
                   "de_cantidad,sync_mod) VALUES('DE1','ACC1','C1',1,'2026-02-01 00:00:00',NULL,'Łukasz',0.01,0),"
                   "('DE2','ACC1','C1',0,'2026-02-01',"
                   "'2026-12-31 23:59:59','x',42.5,0)");
        ASSERT_TRUE(dd.Sincronizar(dd.a));
        ASSERT_TRUE(dd.Sincronizar(dd.b));

        struct Caso {
            const char* sql;
            const char* esperado;
        };
        const Caso casos[] = {
            {"SELECT mov_nombre FROM MOVIMENTS WHERE _id='RT1'", "Joe's \"café\" ñ €"},
            {"SELECT mov_notas FROM MOVIMENTS WHERE _id='RT1'", "a,b;c#d\\x"},
            {"SELECT typeof(mov_cantidad)||' '||printf('%.2f',mov_cantidad) FROM MOVIMENTS WHERE _id='RT1'", "real 1234.75"},
            {"SELECT substr(mov_fecha,1,10) FROM MOVIMENTS WHERE _id='RT1'", "2026-03-04"},
            {"SELECT mov_fecha_creacion FROM MOVIMENTS WHERE _id='RT1'", "2026-03-04 18:30:15"},
            {"SELECT mov_tipo_mov FROM MOVIMENTS WHERE _id='RT1'", "1"},
            {"SELECT mov_gasofa_volum FROM MOVIMENTS WHERE _id='RT1'", "1.5"},
            {"SELECT coalesce(de_fecha_expiracion,'<null>') FROM DEUDAS WHERE _id='DE1'", "<null>"},
            {"SELECT de_deutor||' '||printf('%.2f',de_cantidad) FROM DEUDAS WHERE _id='DE1'", "Łukasz 0.01"},
            {"SELECT de_fecha_expiracion||' '||printf('%.2f',de_cantidad) FROM DEUDAS WHERE _id='DE2'",
             "2026-12-31 23:59:59 42.50"},
        };
        for (const Caso& c : casos) EXPECT_EQ(dd.b.Valor(c.sql), c.esperado) << c.sql;
        EXPECT_EQ(dd.Diferencias(), "");
    }
}

TEST(SyncConvergence, AChangeDatedBeforeTheServicesDateStillReachesTheOtherDevice) {
    DosDispositivos dd;
    OperacionesAleatorias ops(dd, 3);
    // A changes first, B later; B synchronises first, so the service's date is B's own.
    dd.Avanzar();
    dd.Usar(dd.a);
    std::string deA = ops.AnadirMovimiento(dd.a, "ACC1");
    deA = deA.substr(deA.rfind(' ') + 1);
    dd.Avanzar();
    dd.Usar(dd.b);
    ops.AnadirMovimiento(dd.b, "ACC1");
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    // A's older change went up: B's date no longer equals the service's, so
    // B does not skip its synchronisation and takes it.
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    EXPECT_EQ(dd.b.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + deA + "'"), "1");
    EXPECT_EQ(dd.Diferencias(), "");
}
