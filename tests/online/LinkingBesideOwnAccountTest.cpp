// Linking a local account to an online account whose id another account of
// this device holds already: both devices made their own demonstration
// account, whose id is the same everywhere, and device A put its one online.
// Linking a new account on this device to it keeps this device's own
// demonstration account whole, under a fresh id and local, and the linked
// account gets A's rows through the first synchronisation.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <map>

#include "app/Principalform.h"
#include "core/Records.h"
#include "core/md5.h"
#include "online/Formonline.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/online/OnlineUsersFixture.h"
#include "tests/online/SyncFixture.h"

namespace {

using V = std::vector<std::string>;

// Tables the demonstration account writes rows into, by id_cuenta.
const char* const kTablasDemo[] = {"MOVIMENTS",    "CATEGORIES",    "FORMA_DE_PAGO",          "SALDOS_INICIALES",
                                   "PRESUPUESTOS", "DEUDAS",        "DEUDA_PAGOS",            "CUPONES",
                                   "LISTA_COMPRAS", "LISTA_VALORES", "REL_PRES_FILTR_CUENTAS", "REL_PRES_FILTR_CATEGORIAS",
                                   "OPCIONS_A_GUARDAR", "OPCIONS"};

const std::string& kDemo = IdCuentaDemostracion;

class LinkingBesideOwnAccount : public OnlineUsers {
protected:
    std::string otroDir = o.shell.app.Path("device-a");
    std::string otroDb = otroDir + "/data/Tallyro.db";

    // "table: ids" of an account's rows on one database, with the account's
    // own id inside a row id written as "<account>".
    std::map<std::string, std::string> Filas(const std::string& db, const std::string& cuenta) {
        std::map<std::string, std::string> out;
        for (const char* tabla : kTablasDemo) {
            std::string ids;
            for (std::string id : QueryColumn(db, std::string("SELECT _id FROM ") + tabla + " WHERE id_cuenta='" +
                                                      cuenta + "' ORDER BY _id")) {
                if (const auto p = id.find(cuenta); p != std::string::npos) id.replace(p, cuenta.size(), "<account>");
                ids += id + " ";
            }
            out[tabla] = ids;
        }
        return out;
    }

    // The window works on device A for one synchronisation, as if the
    // program ran there.
    void SincronizarOtro() {
        const std::string dir = MainForm->DirAplicacion, id = MainForm->IdDispositivo;
        MainForm->DirAplicacion = otroDir;
        MainForm->DirAdjuntos = otroDir + "/data/Attach";
        MainForm->DirAdjuntosTemp = otroDir + "/data/Attach/temp";
        MainForm->IdDispositivo = "WINDOWS-1111AAAA";
        EXPECT_TRUE(RunJob("SINCRONIZAR;TODOS;"));
        MainForm->DirAplicacion = dir;
        MainForm->DirAdjuntos = dir + "/data/Attach";
        MainForm->DirAdjuntosTemp = dir + "/data/Attach/temp";
        MainForm->IdDispositivo = id;
        o.shell.app.clock.AdvanceMs(1000);
    }
};

}  // namespace

TEST_F(LinkingBesideOwnAccount, KeepsThisDevicesAccountThatHeldTheOnlineId) {
    Shell& s = o.shell;
    const std::string md5 = CalcularMD5("pw");
    AddUser("ana@example.com", "pw");

    // Device A: a first start's demonstration account, put online under the
    // id it has (a new online user keeps the account's id).
    s.Exec("DELETE FROM COMPTES");
    MainForm->CrearCuentaDemostracion(MainForm->LiteQuery1);
    for (const char* sub : {"data/Attach/temp", "data/Lang", "Logs", "Temp"})
        std::filesystem::create_directories(otroDir + "/" + sub);
    o.peer->CopyInstallationTo(otroDir);
    s.Exec("VACUUM INTO '" + otroDb + "'");
    ExecOnFile(otroDb, "UPDATE COMPTES SET compt_tipo_compte=1,compt_user_online='ana@example.com',"
                       "compt_pass_online='" + md5 + "',sync_mod=0");
    for (const char* tabla : kTablasDemo)
        if (std::string(tabla) != "OPCIONS")
            ExecOnFile(otroDb, std::string("UPDATE ") + tabla + " SET sync_mod=0 WHERE id_cuenta='" + kDemo + "'");
    const auto deA = Filas(otroDb, kDemo);
    ASSERT_NE(deA.at("MOVIMENTS"), "");

    // This device: its own demonstration account, made the same way (other
    // row ids, the same account id), and a new local account.
    MainForm->EliminarDatosCuenta(kDemo, MainForm->LiteQuery1);
    MainForm->CrearCuentaDemostracion(MainForm->LiteQuery1);
    s.Exec("INSERT INTO COMPTES(_id,nombre,moneda,compt_tipo_compte,sync_mod) VALUES('LOC','Home','EUR',0,1)");
    // Each device's last change is an old one, so the pinned clock cannot
    // make it equal to the service's.
    for (const std::string& db : {s.app.DatabasePath(), otroDb})
        ExecOnFile(db, "DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION';"
                       "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_fecha_hora) "
                       "VALUES('U1','ULT_INSERCION','HECHO','2026-01-01 00:00:00')");
    const auto propias = Filas(s.app.DatabasePath(), kDemo);
    ASSERT_NE(propias.at("MOVIMENTS"), "");
    ASSERT_NE(propias.at("MOVIMENTS"), deA.at("MOVIMENTS"));

    SincronizarOtro();
    ASSERT_EQ(DiferenciasConServicio(otroDb, *o.peer, kDemo), "");
    ASSERT_EQ(Boxes(MessageKeys()), V{});

    // The new account is linked to A's online account from the editor.
    MainForm->CargarCuentaEnEditor("LOC", MainForm->LiteQuery1);
    QTimer::singleShot(0, [this] {
        Login(false, "ana@example.com", "pw");
        FormOnline->ButtonLoginLogin->Click();
        FormOnline->GridCuentasOnlineDisp->SelectRow(1);
        if (FormOnline->GridCuentasOnlineDisp->Cell(TFormOnline::kColIdOnline, 1) == kDemo) {
            dialogs().answers = {platform::BoxAnswer::Yes};
            FormOnline->ButtonCuentaDispSeleccionar->Click();
        }
        if (FormOnline->isVisible()) FormOnline->Close();
    });
    MainForm->ButtonCuentasBotonCambiarOnline->Click();
    EXPECT_EQ(Boxes(MessageKeys()), (V{"ONLINE_Desea_sincr_con_usuario", "CUENTAS_SYNC_Enlazada_correctamente"}));
    EXPECT_EQ(MainForm->IdCuentaActual, kDemo);
    // The first synchronisation completed: the status bar says so, and
    // nothing waits any more.
    EXPECT_EQ(MainForm->StatusBar->PanelText(1).rfind("Synchronised at ", 0), 0u) << MainForm->StatusBar->PanelText(1);
    EXPECT_FALSE(MainForm->SyncPendiente);

    // This device's demonstration account is whole under a fresh id, local.
    const V otras = s.Column("SELECT _id FROM COMPTES WHERE _id NOT IN ('" + kDemo + "')");
    ASSERT_EQ(otras.size(), 1u);
    const std::string apartada = otras.front();
    EXPECT_NE(apartada, "LOC");
    EXPECT_EQ(Filas(s.app.DatabasePath(), apartada), propias);
    EXPECT_EQ(s.Scalar("SELECT compt_tipo_compte||'|'||compt_user_online FROM COMPTES WHERE _id='" + apartada + "'"),
              "0|");

    // The linked account holds A's movements, and A gets nothing of this
    // device's demonstration account.
    EXPECT_EQ(Filas(s.app.DatabasePath(), kDemo).at("MOVIMENTS"), deA.at("MOVIMENTS"));
    SincronizarOtro();
    EXPECT_EQ(Filas(otroDb, kDemo).at("MOVIMENTS"), deA.at("MOVIMENTS"));
}
