// A backup put back on a device whose accounts are online: the next
// synchronisation exchanges everything, so rows made elsewhere since come
// back, rows deleted since stay deleted, and the device ends equal to the
// service and to the other device.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "platform/db/DatabaseCopy.h"
#include "tests/online/RandomOperations.h"
#include "tests/online/SyncFixture.h"
#include "tests/online/TwoDevices.h"

namespace {

const std::string kEliminaciones = "/Tallyro_Segur/Sincronitza/Select_total.php";
const std::string kDescarga = "/Tallyro_Segur/Sincronitza/Select_totes_taules.php";

std::string Id(const std::string& hecho) { return hecho.substr(hecho.rfind(' ') + 1); }

// The "Todos" field of every request to a path since the log was cleared.
std::vector<std::string> Todos(WebServicePeer& peer, const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : peer.LogOf(path)) out.push_back(r.Field("Todos"));
    return out;
}

}  // namespace

TEST(SyncRestore, TheNextSynchronisationAfterARestoreExchangesEverything) {
    DosDispositivos dd;
    OperacionesAleatorias ops(dd, 5);
    dd.Usar(dd.a);
    const std::string borrada = Id(ops.AnadirMovimiento(dd.a, "ACC1"));
    const std::string editada = Id(ops.AnadirMovimiento(dd.a, "ACC1"));
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    const std::string copia = dd.o.shell.app.Path("before.bck");
    ASSERT_EQ(platform::CopyDatabase(*MainForm->LiteConnection1, copia), "");

    // Since the backup: B deleted one row, edited another and added one; A took it all.
    dd.Avanzar();
    dd.Usar(dd.b);
    ops.EliminarMovimiento(dd.b, borrada, "ACC1");
    ops.EditarMovimiento(dd.b, editada, "ACC1");
    const std::string nueva = Id(ops.AnadirMovimiento(dd.b, "ACC2"));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    ASSERT_EQ(dd.a.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + nueva + "'"), "1");

    dd.Usar(dd.a);
    ASSERT_EQ(MainForm->RestaurarBackup(copia), MainFormBackups::Restauracion::Hecha);
    ASSERT_EQ(dd.a.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id IN ('" + borrada + "','" + nueva + "')"), "1");
    // Every row of both accounts waits to be sent; each account owes a full exchange.
    EXPECT_EQ(dd.a.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=1"), "0");
    EXPECT_EQ(dd.a.Valor("SELECT group_concat(id_cuenta) FROM (SELECT id_cuenta FROM OPCIONS WHERE "
                         "op_tipus='SYNC_INTERCAMBIO_COMPLETO' ORDER BY 1)"),
              "ACC1,ACC2");

    dd.o.peer->ClearLog();
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    EXPECT_EQ(Todos(*dd.o.peer, kEliminaciones), (std::vector<std::string>{"SI", "SI"}));
    ASSERT_FALSE(Todos(*dd.o.peer, kDescarga).empty());
    EXPECT_EQ(Todos(*dd.o.peer, kDescarga).front(), "SI");
    // The row deleted since stays deleted, the row added since came back,
    // and the restored copy of the edited row is what everyone now holds.
    EXPECT_EQ(dd.a.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + borrada + "'"), "0")
        << dd.o.peer->LogOf(kEliminaciones).front().reply << "\n"
        << testing::PrintToString(dd.a.Columna("SELECT err_tipo||'|'||err_descripcion FROM ERRORES"));
    EXPECT_EQ(dd.a.Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE _id='" + nueva + "'"), "1");
    for (const std::string& cuenta : kCuentasDosDispositivos)
        EXPECT_EQ(DiferenciasConServicio(dd.a.Db(), *dd.o.peer, cuenta), "") << cuenta;
    EXPECT_EQ(dd.a.Valor("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='SYNC_INTERCAMBIO_COMPLETO'"), "0");

    // The exchange is done once: the next synchronisation asks for news only.
    dd.Avanzar();
    dd.Usar(dd.a);
    ops.EditarMovimiento(dd.a, editada, "ACC1");
    dd.o.peer->ClearLog();
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    EXPECT_EQ(Todos(*dd.o.peer, kEliminaciones), (std::vector<std::string>{"NO", "NO"}));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    EXPECT_EQ(dd.Diferencias(), "");
}
