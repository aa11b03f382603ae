// Linking a local account to an online user: every row of the account
// follows it to its online id and is marked for upload, rows of other
// accounts that name it follow too, default data nothing uses goes, and a
// failure anywhere leaves the account whole and local.
#include <gtest/gtest.h>

#include <QTimer>
#include <map>

#include "app/Principalform.h"
#include "online/Formonline.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/online/OnlineUsersFixture.h"

namespace {

using V = std::vector<std::string>;

// Tables that keep rows of an account by id_cuenta, and whether the first
// synchronisation uploads them.
const std::map<std::string, bool> kTables = {
    {"CATEGORIES", true},   {"FORMA_DE_PAGO", true},   {"MOVIMENTS", true},         {"PRESUPUESTOS", true},
    {"REL_PRES_FILTR_CUENTAS", true}, {"REL_PRES_FILTR_CATEGORIAS", true}, {"OBJETIVOS", true},
    {"REL_OBJ_FILTR_CAT", true}, {"REL_OBJ_FILTR_CUE", true}, {"FICHEROS", true}, {"PLANTILLAS", true},
    {"CAMPOS_AUXILIARES", true}, {"LISTA_COMPRAS", true}, {"LISTA_VALORES", true}, {"REPETICIONES", true},
    {"DEUDAS", true}, {"CUPONES", true}, {"OPCIONS", false}, {"A_SUBIR", false},
};

// Seeds a local account LOC with rows in every table of kTables and a second account OTH whose
// rows name LOC. Tests link LOC through the online-user window, then compare the tables with the
// snapshot taken at the end of the constructor. The base fixture has already inserted LOC itself,
// so only OTH is added here.
class Linking : public OnlineUsers {
protected:
    Linking() {
        Shell& s = o.shell;
        s.Exec("INSERT INTO COMPTES(_id,nombre,sync_mod) VALUES('OTH','Other',1)");
        // Ids starting with +++ are default data. +++used is referenced by m1, +++forlist by the
        // shopping list value lv1, and +++unused by no row, so only that one may be dropped. The
        // 666777888- ids end in the account id, so a move has to rename them and the rows that
        // refer to them.
        s.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,sync_mod) VALUES('+++used','Food','LOC',1),"
               "('+++unused','Pets','LOC',1),('+++forlist','Fruit','LOC',1),('CUSER','Mine','LOC',1),"
               "('666777888-LOC','Transfer','LOC',1),('666777888-OTH','Transfer','OTH',1)");
        // The same split for payment methods: +++fpused is referenced by m1 and m2, +++fpunused by
        // nothing.
        s.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,sync_mod) VALUES('+++fpused','LOC','Cash',1),"
               "('+++fpunused','LOC','Card',1),('666777888-LOC','LOC','Transfer',1)");
        // m3 and o1 are the two sides of one transfer. Each names the other's account in
        // mov_trans_cuenta_ori_dest, so moving LOC must also change o1, a row that belongs to OTH.
        s.Exec("INSERT INTO MOVIMENTS(_id,mov_categoria,mov_fecha,id_cuenta,mov_id_forma_pago,mov_trans_cuenta_ori_dest,"
               "sync_mod) VALUES('m1','+++used','2026-01-01','LOC','+++fpused',NULL,1),"
               "('m2','CUSER','2026-01-02','LOC','+++fpused',NULL,1),"
               "('m3','666777888-LOC','2026-01-03','LOC','666777888-LOC','OTH',1),"
               "('o1','666777888-OTH','2026-01-03','OTH','666777888-OTH','LOC',1)");
        // p2 belongs to OTH but lists LOC in its filter, so its text must follow the move. p3
        // lists OTH alone and is the control that must not change.
        s.Exec("INSERT INTO PRESUPUESTOS(_id,pres_nombre,pres_maximo,pres_tipo,id_cuenta,pres_text_filtro_cuentas,"
               "sync_mod) VALUES('p1','Mine',10,1,'LOC','LOC',1),('p2','Theirs',10,1,'OTH','OTH,LOC',1),"
               "('p3','Apart',10,1,'OTH','OTH',1)");
        s.Exec("INSERT INTO REL_PRES_FILTR_CUENTAS(_id,id_filtr_cu_presupuesto,id_cuenta,sync_mod) VALUES('r1','p1','LOC',1)");
        s.Exec("INSERT INTO REL_PRES_FILTR_CATEGORIAS(_id,id_filtr_cat_presupuesto,id_filtr_cat_categoria,id_cuenta,"
               "sync_mod) VALUES('rc1','p1','CUSER','LOC',1)");
        // ob2 has LOC first in its list while p2 has it last, so the replacement is tried at both
        // ends of a comma-separated text.
        s.Exec("INSERT INTO OBJETIVOS(_id,obj_nombre,obj_fecha_inicial,obj_fecha_final,obj_cant_objetivo,"
               "obj_cuentas_texto,id_cuenta,sync_mod) VALUES('ob1','Bike','2026-01-01','2026-12-31',500,'LOC',"
               "'LOC',1),('ob2','Trip','2026-01-01','2026-12-31',500,'LOC,OTH','OTH',1)");
        s.Exec("INSERT INTO REL_OBJ_FILTR_CAT(_id,id_filtr_cat_objetivos,id_filtr_obj_cat_categoria,id_cuenta,sync_mod) "
               "VALUES('oc1','ob1','CUSER','LOC',1)");
        s.Exec("INSERT INTO REL_OBJ_FILTR_CUE(_id,id_filtr_cu_objetivos,id_cuenta,sync_mod) VALUES('ou1','ob1','LOC',1)");
        s.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_fecha_creacion,sync_mod) "
               "VALUES('f1','LOC','m1',0,'ticket','2026-01-01',1)");
        s.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,sync_mod) VALUES('t1','LOC','MOVIMIENTO',1)");
        s.Exec("INSERT INTO CAMPOS_AUXILIARES(_id,id_cuenta,sync_mod) VALUES('a1','LOC',1)");
        // This table and SALDOS_INICIALES are not in kTables, so snapshots do not cover them. The
        // tests count their rows separately.
        s.Exec("INSERT INTO OPCIONS_A_GUARDAR(_id,id_cuenta,sync_mod) VALUES('g1','LOC',1)");
        s.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,id_cuenta,sync_mod) VALUES('s1',2026,'LOC',1)");
        s.Exec("INSERT INTO OPCIONS(_id,op_tipus,id_cuenta,sync_mod) VALUES('op1','ULT_SYNC','LOC',1)");
        // One queued deletion for each account, to tell clearing the queue of the linked account
        // from clearing the whole queue.
        s.Exec("INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) VALUES('q1','LOC','MOVIMENTS','x',"
               "'ELIMINAR'),('q2','OTH','MOVIMENTS','y','ELIMINAR')");
        s.Exec("INSERT INTO LISTA_COMPRAS(_id,id_cuenta,lista_nombre,sync_mod) VALUES('l1','LOC','Market',1)");
        // The sole reference to +++forlist. If the search for used categories skipped this table,
        // the category would be deleted and the snapshot would differ.
        s.Exec("INSERT INTO LISTA_VALORES(_id,lista_id,lista_val_nombre,lista_val_categoria,id_cuenta,sync_mod) "
               "VALUES('lv1','l1','Apples','+++forlist','LOC',1)");
        s.Exec("INSERT INTO REPETICIONES(_id,rep_valor,rep_proxima_rep,id_cuenta,sync_mod) VALUES('rp1',1,'2026-05-01','LOC',1)");
        s.Exec("INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,sync_mod) "
               "VALUES('d1','LOC','CUSER',0,'2026-01-01','Bob',1)");
        s.Exec("INSERT INTO CUPONES(_id,id_cuenta,cup_fabricante,cup_tipo_valor,cup_categoria,sync_mod) "
               "VALUES('c1','LOC','Shop','%','CUSER',1)");
        // Has to stay last, since rows inserted above must be in it and rows that a test adds
        // later must not.
        before = Snapshot("LOC");
    }

    // "table: ids|marks" of the rows an account holds.
    std::map<std::string, std::string> Snapshot(const std::string& account) {
        // Holds ids alone, sorted and each followed by a space, so PRESUPUESTOS of LOC reads "p1 "
        // and a table without rows gives an empty text. Marks are left to Unmarked. The COMPTES
        // entry is the id and the account type, "LOC 0" while local and "ONL1 1" once linked.
        std::map<std::string, std::string> out;
        for (const auto& [table, marked] : kTables) {
            std::string ids;
            for (const auto& v : o.shell.Column("SELECT _id FROM " + table + " WHERE id_cuenta='" + account +
                                                "' ORDER BY _id"))
                ids += v + " ";
            out[table] = ids;
        }
        out["COMPTES"] = o.shell.Scalar("SELECT _id||' '||compt_tipo_compte FROM COMPTES WHERE _id='" + account + "'");
        return out;
    }
    // Rows of the account in the uploaded tables not marked 0.
    std::string Unmarked(const std::string& account) {
        // An empty result means that everything is waiting for upload. Otherwise it names the
        // offenders, as in "MOVIMENTS:m1 ", so a failed comparison shows which rows were missed.
        // Tables flagged false in kTables are skipped.
        std::string out;
        for (const auto& [table, marked] : kTables)
            if (marked)
                for (const auto& v : o.shell.Column("SELECT _id FROM " + table + " WHERE id_cuenta='" + account +
                                                    "' AND sync_mod<>0"))
                    out += table + ":" + v + " ";
        if (o.shell.Scalar("SELECT sync_mod FROM COMPTES WHERE _id='" + account + "'") != "0") out += "COMPTES";
        return out;
    }
    // Goes as far as the page of online accounts with the first one selected, row 0 being the
    // header. Nothing is linked yet: the test still has to queue its answer and click. The ASSERT
    // leaves this helper only, not the test that called it.
    void LoginWithAccounts() {
        AddUser("ana@example.com", "pw");
        AddOnlineAccount("ana@example.com", "ONL1", "Travel", 2);
        ShowWindow();
        Login(false, "ana@example.com", "pw");
        FormOnline->ButtonLoginLogin->Click();
        ASSERT_EQ(FormOnline->PagerPrincipal->ActivePage(), FormOnline->PaginaCuentasOnline);
        FormOnline->GridCuentasOnlineDisp->SelectRow(1);
    }
    // Every row the account had is the new account's, and nothing is left
    // under the old id.
    void ExpectMovedTo(const std::string& id) {
        // Starts from the snapshot of LOC and edits just the entries that linking to an existing
        // online account should change. Called with "LOC", it checks the case where the id stays
        // and no move takes place.
        auto now = Snapshot(id);
        auto expected = before;
        expected["COMPTES"] = id + " 1";
        // Unused default data goes; what a row uses stays.
        expected["CATEGORIES"] = "+++forlist +++used 666777888-" + id + " CUSER ";
        // The ids are in the byte order of the query, plus sign before digits before letters, and
        // the texts here must keep that order and the trailing space.
        expected["FORMA_DE_PAGO"] = "+++fpused 666777888-" + id + " ";
        // The queued deletion q1 is dropped with a move, not carried to the new id. When the id
        // stays, the entry from before, "q1 ", is still expected.
        if (id != "LOC") expected["A_SUBIR"] = "";
        EXPECT_EQ(now, expected);
        // Two counts joined as text, so "00" means that both tables are empty. There is no account
        // filter, so rows left under either id would fail the check.
        EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM SALDOS_INICIALES") + o.shell.Scalar("SELECT COUNT(*) FROM OPCIONS_A_GUARDAR"), "00");
        EXPECT_EQ(Unmarked(id), "");
        // The movement must point at the renamed transfer category and payment method, or it would
        // refer to ids that no longer exist.
        EXPECT_EQ(o.shell.Scalar("SELECT mov_categoria||' '||mov_id_forma_pago FROM MOVIMENTS WHERE _id='m3'"),
                  "666777888-" + id + " 666777888-" + id);
        // The other side of a transfer, the filters of other accounts.
        EXPECT_EQ(o.shell.Scalar("SELECT mov_trans_cuenta_ori_dest||' '||sync_mod FROM MOVIMENTS WHERE _id='o1'"),
                  id + (id == "LOC" ? " 1" : " 0"));
        // Rows of OTH are marked for upload just when their text changes: for ONL1 "OTH,LOC 1"
        // becomes "OTH,ONL1 0", while for LOC both the text and the mark 1 stay.
        EXPECT_EQ(o.shell.Scalar("SELECT pres_text_filtro_cuentas||' '||sync_mod FROM PRESUPUESTOS WHERE _id='p2'"),
                  "OTH," + id + (id == "LOC" ? " 1" : " 0"));
        EXPECT_EQ(o.shell.Scalar("SELECT pres_text_filtro_cuentas FROM PRESUPUESTOS WHERE _id='p1'"), id);
        EXPECT_EQ(o.shell.Scalar("SELECT obj_cuentas_texto FROM OBJETIVOS WHERE _id='ob2'"), id + ",OTH");
        // The queue of the other account is left alone.
        EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM A_SUBIR WHERE id_cuenta='OTH'"), "1");
        // Applies to a real move only, because with an unchanged id the LOC row is the linked
        // account itself.
        if (id != "LOC") {
            EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM COMPTES WHERE _id='LOC'"), "0");
            EXPECT_EQ(o.shell.Scalar("SELECT pres_text_filtro_cuentas FROM PRESUPUESTOS WHERE _id='p3'"), "OTH");
        }
        // The account row must hold the user and the password value that the window kept from the
        // login, in the same form.
        EXPECT_EQ(o.shell.Scalar("SELECT compt_user_online||' '||compt_pass_online FROM COMPTES WHERE _id='" + id + "'"),
                  "ana@example.com " + FormOnline->PasswordOnline);
    }

    // Snapshot of LOC before any linking; the tests copy it and adjust the copy to get what they
    // expect.
    std::map<std::string, std::string> before;
};

}  // namespace

TEST_F(Linking, ToAChosenOnlineAccount) {
    // A copy of that online account linked earlier on this computer.
    o.shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte,compt_user_online) "
                 "VALUES('ONL1','Old copy',1,'ana@example.com')");
    // This row is under ONL1 but not in the snapshot of LOC. ExpectMovedTo therefore also proves
    // that it has left ONL1, since MOVIMENTS must read exactly "m1 m2 m3 " there.
    o.shell.Exec("INSERT INTO MOVIMENTS(_id,mov_categoria,mov_fecha,id_cuenta) VALUES('old1','C','2026-01-01','ONL1')");
    LoginWithAccounts();
    // Queued before the click, because the question is asked while Click is still running.
    dialogs().answers = {platform::BoxAnswer::Yes};
    FormOnline->ButtonCuentaDispSeleccionar->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ONLINE_Desea_sincr_con_usuario"});
    EXPECT_EQ(FormOnline->Resultado, "USUARIO_ENLAZADO");
    EXPECT_EQ(FormOnline->IdCuenta, "ONL1");
    EXPECT_FALSE(FormOnline->isVisible());
    ExpectMovedTo("ONL1");
    // The earlier copy is not deleted: it steps aside with its rows, local.
    EXPECT_EQ(o.shell.Scalar("SELECT c.nombre||'|'||c.compt_tipo_compte||'|'||c.compt_user_online||'|'||"
                             "(c._id<>'ONL1') FROM MOVIMENTS m JOIN COMPTES c ON c._id=m.id_cuenta "
                             "WHERE m._id='old1'"),
              "Old copy|0||1");
}

// With no online account to choose from, the login click alone completes the link: no question is
// asked and no page of accounts is used.
TEST_F(Linking, AsANewOnlineAccountWhenTheUserHasNone) {
    AddUser("ana@example.com", "pw");
    ShowWindow();
    Login(false, "ana@example.com", "pw");
    FormOnline->ButtonLoginLogin->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{});
    EXPECT_EQ(FormOnline->Resultado, "USUARIO_ENLAZADO");
    const std::string id = FormOnline->IdCuenta;
    // The id is generated, so the test reads it from the window and fixes only its length. A wrong
    // length stops the test before the id goes into the queries below.
    ASSERT_EQ(id.size(), 36u);
    // Default data stays and goes up with the rest.
    auto now = Snapshot(id);
    auto expected = before;
    expected["COMPTES"] = id + " 1";
    // Unlike a link to an existing online account, +++unused and +++fpunused are expected here
    // too, with the transfer ids renamed as usual.
    expected["CATEGORIES"] = "+++forlist +++unused +++used 666777888-" + id + " CUSER ";
    expected["FORMA_DE_PAGO"] = "+++fpunused +++fpused 666777888-" + id + " ";
    expected["A_SUBIR"] = "";
    EXPECT_EQ(now, expected);
    EXPECT_EQ(Unmarked(id), "");
    // The initial balance moves to the new id, where a link to an existing account would have
    // emptied the table.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM SALDOS_INICIALES WHERE id_cuenta='" + id + "'"), "1");
}

// The online account carries the local id, as after an earlier link that was turned back to local.
// Source and target are then the same row, and a move that cleared the target first would destroy
// the account.
TEST_F(Linking, ToTheOnlineAccountThatAlreadyHasItsId) {
    AddUser("ana@example.com", "pw");
    AddOnlineAccount("ana@example.com", "LOC", "Home", 0);
    ShowWindow();
    Login(false, "ana@example.com", "pw");
    FormOnline->ButtonLoginLogin->Click();
    FormOnline->GridCuentasOnlineDisp->SelectRow(1);
    dialogs().answers = {platform::BoxAnswer::Yes};
    FormOnline->ButtonCuentaDispSeleccionar->Click();
    EXPECT_EQ(FormOnline->Resultado, "USUARIO_ENLAZADO");
    // No move and no queue clearing; default data still goes, rows are marked.
    ExpectMovedTo("LOC");
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM A_SUBIR WHERE id_cuenta='LOC'"), "1");
}

// Three ways of linking are made to fail in turn, and the seeded account must look untouched after
// each. RAISE(ABORT) undoes just the statement that fired the trigger, so earlier changes
// disappear only if the link runs as one transaction that is rolled back.
TEST_F(Linking, AFailureAnywhereLeavesTheAccountWholeAndLocal) {
    LoginWithAccounts();
    // A statement late in the move fails.
    o.shell.Exec("CREATE TRIGGER stop BEFORE UPDATE ON LISTA_VALORES BEGIN SELECT RAISE(ABORT,'disk full'); END");
    dialogs().answers = {platform::BoxAnswer::Yes};
    FormOnline->ButtonCuentaDispSeleccionar->Click();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(Boxes(MessageKeys()), (V{"ONLINE_Desea_sincr_con_usuario", "ERROR_GENERAL"}));
    EXPECT_TRUE(FormOnline->Resultado.empty());
    // The window must fall back to the local id and stay open, so that the user can try again; the
    // second attempt below relies on it.
    EXPECT_EQ(FormOnline->IdCuenta, "LOC");
    EXPECT_TRUE(FormOnline->isVisible());
    auto expected = before;
    expected["COMPTES"] = "LOC 0";
    EXPECT_EQ(Snapshot("LOC"), expected);
    // Every seeded movement starts with mark 1, so a single 0, even on o1 of the other account,
    // would show that part of the marking survived.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "0");
    // The link empties this table when it succeeds, so the one row shows that the deletion was
    // undone as well.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM SALDOS_INICIALES"), "1");
    EXPECT_EQ(o.shell.Scalar("SELECT pres_text_filtro_cuentas FROM PRESUPUESTOS WHERE _id='p2'"), "OTH,LOC");

    // The same for a new online account, and for a new user's registration.
    FormOnline->ButtonCuentaOnlineDispCrear->Click();
    // Boxes returns what was shown since its last call, so the messages of the first attempt do
    // not appear again. Creating an account asks no question.
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_GENERAL"});
    EXPECT_EQ(Snapshot("LOC"), expected);
    o.shell.Exec("DROP TRIGGER stop");
    // This trigger fires only when sync_mod is among the updated columns, so the failure now comes
    // from marking a coupon for upload.
    o.shell.Exec("CREATE TRIGGER stop BEFORE UPDATE OF sync_mod ON CUPONES BEGIN SELECT RAISE(ABORT,'disk full'); END");
    FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaMenu);
    Login(true, "fresh@example.com", "pw2");
    // Answers the prompt that asks for the password again; it has to equal the one typed, or the
    // registration would stop before the link.
    prompt->confirmations = {std::string("pw2")};
    FormOnline->ButtonLoginLogin->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_GENERAL"});
    EXPECT_TRUE(FormOnline->Resultado.empty());
    EXPECT_EQ(Snapshot("LOC"), expected);
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "0");
}

// Cuts the connection at the login and at the list of accounts, both before and after the service
// handles the request, which makes four rounds. In each one the account must stay as it was.
TEST_F(Linking, ADroppedConnectionLeavesTheAccountLocal) {
    AddUser("ana@example.com", "pw");
    AddOnlineAccount("ana@example.com", "ONL1", "Travel", 1);
    ShowWindow();
    const std::string paths[] = {"/Tallyro_Segur/Login/login.php",
                                 "/Tallyro_Segur/Sincronitza/Obtener_cuentas_y_estadisticas.php"};
    for (const std::string& path : paths) {
        for (const char* kind : {"drop_before", "drop_after"}) {
            // Login clicks a button of the menu page, so each round goes back there first.
            FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaMenu);
            Login(false, "ana@example.com", "pw");
            // Set just before the click that sends the request. For the second path the login
            // itself succeeds and the list that follows it is cut off.
            PeerFault(*o.peer, path, kind);
            FormOnline->ButtonLoginLogin->Click();
            EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_GENERAL"}) << path << " " << kind;
            auto expected = before;
            expected["COMPTES"] = "LOC 0";
            EXPECT_EQ(Snapshot("LOC"), expected);
        }
    }
    // A new user whose creation is cut off.
    FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaMenu);
    Login(true, "fresh@example.com", "pw2");
    prompt->confirmations = {std::string("pw2")};
    PeerFault(*o.peer, "/Tallyro_Segur/Login/crear_usuari.php", "drop_before");
    FormOnline->ButtonLoginLogin->Click();
    // Creating a user has its own message, unlike the general error of the rounds above.
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_al_crear_usuario"});
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte FROM COMPTES WHERE _id='LOC'"), "0");
}

// Runs the link from the account editor of the main window, including the synchronisation that
// follows it, and then turns the account back to local.
TEST_F(Linking, TheAccountEditorsButtonLinksAndTurnsBack) {
    AddUser("ana@example.com", "pw");
    MainForm->CargarCuentaEnEditor("LOC", MainForm->LiteQuery1);
    // The button's Tag tells the direction: 0 for a local account that can be linked, 1 for an
    // online one that can be made local.
    ASSERT_EQ(MainForm->ButtonCuentasBotonCambiarOnline->Tag, 0);
    // The window runs modally: the user logs in as an existing user without
    // online accounts, so the account becomes a new online account at once.
    QTimer::singleShot(0, [this] {
        // Runs inside the event loop of the modal window. It had to be scheduled beforehand, since
        // the click below does not return until that window closes.
        Login(false, "ana@example.com", "pw");
        FormOnline->ButtonLoginLogin->Click();
    });
    MainForm->ButtonCuentasBotonCambiarOnline->Click();
    const std::string id = FormOnline->IdCuenta;
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(Boxes(MessageKeys()), V{"CUENTAS_SYNC_Enlazada_correctamente"});
    // The main window must follow the account to its new id; the old one no longer exists.
    EXPECT_EQ(MainForm->IdCuentaActual, id);
    EXPECT_FALSE(MainForm->SyncPendiente);
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte FROM COMPTES WHERE _id='" + id + "'"), "1");

    // The synchronisation started by the link sent every movement.
    const std::string marcas =
        "SELECT COUNT(*)||'/'||TOTAL(sync_mod) FROM MOVIMENTS WHERE id_cuenta='" + id + "'";
    // Row count and sum of marks in one text. Three movements marked 1 give "3/3.0", as TOTAL
    // yields a floating-point number.
    const std::string antes = o.shell.Scalar(marcas);
    // Linking sets the marks to 0 and sending sets them to 1, so no other value may remain.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE id_cuenta='" + id + "' AND sync_mod<>1"), "0");

    // Back to local: the online user goes, the id and the marks stay.
    MainForm->CargarCuentaEnEditor(id, MainForm->LiteQuery1);
    ASSERT_EQ(MainForm->ButtonCuentasBotonCambiarOnline->Tag, 1);
    // Refusing must leave the account online; the second click, answered with yes, converts it.
    dialogs().answers = {platform::BoxAnswer::No};
    MainForm->ButtonCuentasBotonCambiarOnline->Click();
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte FROM COMPTES WHERE _id='" + id + "'"), "1");
    dialogs().answers = {platform::BoxAnswer::Yes};
    MainForm->ButtonCuentasBotonCambiarOnline->Click();
    // Read once after both clicks, hence the same question twice.
    EXPECT_EQ(Boxes(MessageKeys()), (V{"CUENTAS_Convertir_a_local_seguro", "CUENTAS_Convertir_a_local_seguro"}));
    // Joining with a NULL would make the whole text NULL, so "0||" also requires user and password
    // to be empty texts.
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte||'|'||compt_user_online||'|'||compt_pass_online FROM COMPTES "
                             "WHERE _id='" + id + "'"),
              "0||");
    // The marks read before the conversion must be unchanged, so nothing is queued for upload
    // again.
    EXPECT_EQ(o.shell.Scalar(marcas), antes);
}
