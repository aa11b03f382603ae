// A row the user deletes while the upload is under way: its deletion waits
// in the queue for the next synchronisation, whatever run the row was in.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "tests/online/SyncFixture.h"

namespace {

const std::string kTrabajo = "SINCRONIZAR;" + kCuenta + ";TODOS";

}  // namespace

TEST(SyncUpload, ADeletionMadeWhileAnEarlierRunIsOnItsWayIsKeptAndSent) {
    struct Case {
        const char* name;
        int movements;  // changed movements, all after the first run
    };
    const Case cases[] = {{"the deleted row alone in its group", 1}, {"the deleted row among others", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncShell o;
        AnadirMovimientos(o.shell, c.movements);
        ASSERT_TRUE(RunJob(kTrabajo));
        ASSERT_TRUE(FilasServicio(*o.peer, "MOVIMENTS").contains("M0001"));
        o.peer->ClearLog();

        // 49 changed categories and the account's own row fill the first run;
        // the movements, changed again, come in the second.
        o.shell.Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<49) "
                     "INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,sync_mod) "
                     "SELECT printf('C%03d',i),'Cat '||i,'ACC1',0 FROM k");
        o.shell.Exec("UPDATE MOVIMENTS SET mov_nombre='Edited',sync_mod=0");
        const int total = 49 + c.movements;
        bool borrado = false;
        // The first run's rows are read and its request is next: the user
        // deletes a movement of the second run from the window meanwhile.
        QObject::connect(FormEspera->ProgressBar2, &QProgressBar::valueChanged, [&](int v) {
            if (borrado || v == 0 || FormEspera->ProgressBar2->maximum() != total ||
                !FormEspera->Label2->text().endsWith(QString::fromStdString(" 3:" + kUsuario)))
                return;
            borrado = true;
            EXPECT_TRUE(MainForm->EliminarMovimiento(MainForm->LiteQuery1, "M0001", kCuenta));
        });
        EXPECT_TRUE(RunJob(kTrabajo));
        ASSERT_TRUE(borrado);
        QObject::disconnect(FormEspera->ProgressBar2, &QProgressBar::valueChanged, nullptr, nullptr);
        ASSERT_EQ(o.peer->LogOf(kSubida).size(), 2u);
        EXPECT_EQ(o.Count("SELECT group_concat(sub_accion) FROM A_SUBIR WHERE sub_id_subir='M0001'"), "ELIMINAR");
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR WHERE sub_accion='INSERTAR'"), "0");

        // The next synchronisation sends the deletion; the row does not come back.
        EXPECT_TRUE(RunJob(kTrabajo));
        EXPECT_FALSE(FilasServicio(*o.peer, "MOVIMENTS").contains("M0001"));
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='M0001'"), "0");
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "0");
        EXPECT_EQ(DiferenciasConServicio(o.shell.app.DatabasePath(), *o.peer), "");
    }
}
