// The online-user window against the stand-in service: a new user, an
// existing user with and without online accounts, the answers of the login
// as the window reacts to them, the reset code and the password change, and
// the deletion of an online account.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <fstream>
#include <sstream>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "core/md5.h"
#include "online/Formonline.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/online/OnlineUsersFixture.h"

namespace {

using V = std::vector<std::string>;
// These paths pick out the requests in LogOf and the endpoint a PeerFault is set on, so they have
// to match the paths the window asks for.
const std::string kLogin = "/Tallyro_Segur/Login/login.php";
const std::string kCreate = "/Tallyro_Segur/Login/crear_usuari.php";
const std::string kExists = "/Tallyro_Segur/Selects/Check_user_existe.php";
const std::string kList = "/Tallyro_Segur/Sincronitza/Obtener_cuentas_y_estadisticas.php";
const std::string kCode = "/Tallyro_Segur/Login/pedir_codigo_reset.php";
const std::string kChange = "/Tallyro_Segur/Login/canvi_de_paraula_entrada.php";
const std::string kDelete = "/Tallyro_Segur/Login/eliminar_usuari.php";

// Pages are compared by their Qt object name, so renaming a page on the form means changing the
// tests too.
std::string Active() { return FormOnline->PagerPrincipal->ActivePage()->objectName().toStdString(); }

}  // namespace

TEST_F(OnlineUsers, ANewUserIsCreatedAndTheAccountMarkedForUpload) {
    // The movement starts with sync_mod 1, so the 0 read back further down can only come from the
    // creation.
    o.shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_categoria,mov_fecha,sync_mod) VALUES('m1','LOC','c','2026-01-01',1)");
    ShowWindow();
    EXPECT_EQ(Active(), "PaginaMenu");
    Login(true, "new@example.com", "Pässword 1");
    EXPECT_FALSE(FormOnline->LabelOlvidadoPassword->isVisible());
    // The prompt has to repeat the typed password; a different text ends in
    // ERROR_El_password_no_coincide, as NewUserRefusals shows.
    prompt->confirmations = {std::string("Pässword 1")};
    FormOnline->ButtonLoginLogin->Click();

    // Success shows no box: it is told by Resultado and by the window closing.
    EXPECT_EQ(Boxes(MessageKeys()), V{});
    EXPECT_EQ(FormOnline->Resultado, "USUARIO_CREADO");
    EXPECT_FALSE(FormOnline->isVisible());
    // The "ä" makes this cover non-ASCII input: the typed text has to reach the digest as the same
    // bytes as this literal.
    const std::string md5 = CalcularMD5("Pässword 1");
    // One string checks four columns at once. A NULL in one of them makes the whole concatenation
    // NULL, so a column left unset fails the comparison as well.
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte||' '||compt_user_online||' '||compt_pass_online||' '||sync_mod "
                             "FROM COMPTES WHERE _id='LOC'"),
              "1 new@example.com " + md5 + " 0");
    EXPECT_EQ(o.shell.Scalar("SELECT sync_mod FROM MOVIMENTS WHERE _id='m1'"), "0");

    const auto exists = o.peer->LogOf(kExists);
    ASSERT_EQ(exists.size(), 1u);
    // The names are compared as a vector, so their order counts as well as their presence.
    EXPECT_EQ(exists[0].FieldNames(), (V{"frase_clau", "version", "usuario"}));
    const auto create = o.peer->LogOf(kCreate);
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].FieldNames(),
              (V{"android_email", "android_password", "android_quelto_guapo", "android_version", "android_id"}));
    EXPECT_EQ(create[0].Field("android_password"), md5);
    EXPECT_EQ(create[0].Field("android_version"), "3");
    // The typed password is not kept, and neither it nor its digest is logged.
    EXPECT_EQ(FormOnline->PasswordOnline, md5);
    for (const std::string& line : o.LogLines()) {
        // The digest is searched for on its own, since the request carries it in place of the
        // typed text.
        EXPECT_EQ(line.find(md5), std::string::npos) << line;
        EXPECT_EQ(line.find("Pässword"), std::string::npos) << line;
    }
}

TEST_F(OnlineUsers, NewUserRefusals) {
    // The last case below needs this user on the service before its address is tried.
    AddUser("taken@example.com", "pw");
    struct Case {
        const char* email;
        const char* password;
        std::optional<std::string> confirmation;
        V boxes;
    };
    // The cases follow the order of the checks: missing data, the form of the address, the prompt,
    // then the service. The first three script a cancelled prompt, so if the prompt came before
    // those checks the expected box would be missing. A password of two blanks counts as missing.
    const Case cases[] = {
        {"", "pw", std::nullopt, {"ERROR_Faltan_datos"}},
        {"a@example.com", "  ", std::nullopt, {"ERROR_Faltan_datos"}},
        {"not-an-address", "pw", std::nullopt, {"ERROR_Email_incorrectamente_intr"}},
        // A cancelled prompt says nothing and stays.
        {"a@example.com", "pw", std::nullopt, {}},
        {"a@example.com", "pw", std::string("other"), {"ERROR_El_password_no_coincide"}},
        {"taken@example.com", "pw", std::string("pw"), {"ERROR_El_usuario_ya_existe"}},
    };
    // One showing serves all the cases, because a refusal leaves the window open on the login
    // page.
    ShowWindow();
    for (const Case& c : cases) {
        Login(true, c.email, c.password);
        // Assigning replaces the whole queue, so an answer that the previous case never asked for
        // cannot slip into this one.
        prompt->confirmations = {c.confirmation};
        FormOnline->ButtonLoginLogin->Click();
        EXPECT_EQ(Boxes(MessageKeys()), c.boxes) << c.email;
        EXPECT_EQ(Active(), "PaginaLogin");
        EXPECT_TRUE(FormOnline->Resultado.empty());
    }
    // The user-exists question failing is taken as an existing user.
    Login(true, "b@example.com", "pw");
    // The prompt is answered correctly, so the refusal can only come from the failed question to
    // the service.
    prompt->confirmations = {std::string("pw")};
    PeerFault(*o.peer, kExists, "drop_before");
    FormOnline->ButtonLoginLogin->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_El_usuario_ya_existe"});
    // A creation the service refuses.
    prompt->confirmations = {std::string("pw")};
    PeerFault(*o.peer, kCreate, "body", {{"text", "USUARIO_YA_EXISTE"}});
    FormOnline->ButtonLoginLogin->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_al_crear_usuario"});
    // A successful creation sets the type to 1, so 0 shows that none of the refusals touched the
    // local account.
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte FROM COMPTES WHERE _id='LOC'"), "0");
}

TEST_F(OnlineUsers, LoginAnswersAsTheWindowTakesThem) {
    AddUser("ana@example.com", "pw");
    AddOnlineAccount("ana@example.com", "ONL1", "Travel", 3);
    struct Case {
        const char* body;
        int code;
        V boxes;
        bool listed;  // the account list was asked for and shown
    };
    // Only "CORRECTO;" followed by a key is a login, in exactly that case and at the start of the
    // answer; a third part such as the date is accepted. "CORRECTO" without a key, a key like
    // "../../etc" and status 500 give the general error, while a different beginning, the HTML
    // page included, reads as a wrong password.
    const Case cases[] = {
        {"CORRECTO;K", 200, {}, true},
        {"CORRECTO;K;2026-03-01 10:00:00", 200, {}, true},
        {"CORRECTO", 200, {"ERROR_GENERAL"}, false},
        {"correcto;K", 200, {"ERROR_Password_incorrecto"}, false},
        {"CORRECT", 200, {"ERROR_Password_incorrecto"}, false},
        {"<html><body>CORRECTO;K</body></html>", 200, {"ERROR_Password_incorrecto"}, false},
        {"Internal error", 500, {"ERROR_GENERAL"}, false},
        {"CORRECTO;../../etc", 200, {"ERROR_GENERAL"}, false},
    };
    ShowWindow();
    for (const Case& c : cases) {
        // An accepted case leaves the window on the account list, so each case starts again from
        // the menu; otherwise the page checked at the end could be left over from the case before.
        FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaMenu);
        Login(false, "ana@example.com", "pw");
        // The log keeps the requests of earlier cases, so the count is taken before the click and
        // only the difference belongs to this case.
        const size_t lists = o.peer->LogOf(kList).size();
        PeerFault(*o.peer, kLogin, "body", {{"text", c.body}, {"code", c.code}});
        FormOnline->ButtonLoginLogin->Click();
        EXPECT_EQ(Boxes(MessageKeys()), c.boxes) << c.body;
        EXPECT_EQ(o.peer->LogOf(kList).size() - lists, c.listed ? 1u : 0u) << c.body;
        EXPECT_EQ(Active(), c.listed ? "PaginaCuentasOnline" : "PaginaLogin") << c.body;
    }
    // The real answers: a wrong password, an unknown user.
    FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaMenu);
    Login(false, "ana@example.com", "wrong");
    FormOnline->ButtonLoginLogin->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_Password_incorrecto"});
    Login(false, "nobody@example.com", "pw");
    FormOnline->ButtonLoginLogin->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_Usuario_no_existe"});
    // Logging in and listing link nothing: the local account is still type 0 under its own id.
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte||_id FROM COMPTES"), "0LOC");
}

TEST_F(OnlineUsers, TheAccountListFillsTheGridOrFails) {
    AddUser("ana@example.com", "pw");
    AddOnlineAccount("ana@example.com", "ONL1", "Travel", 3);
    AddOnlineAccount("ana@example.com", "ONL2", "Car", 0);
    ShowWindow();
    Login(false, "ana@example.com", "pw");
    FormOnline->ButtonLoginLogin->Click();
    ASSERT_EQ(Active(), "PaginaCuentasOnline");
    platform::TAdvStringGrid* g = FormOnline->GridCuentasOnlineDisp;
    // Row 0 is the header, so two accounts make three rows.
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Cell(0, 0), Traducir("GENERAL_Nombre"));
    // Cell takes the column first, then the row. Columns 0 to 2 hold name, currency and number of
    // movements, and column 25 holds the account's id, which the deletion reads.
    EXPECT_EQ(g->Cell(0, 1) + "|" + g->Cell(1, 1) + "|" + g->Cell(2, 1) + "|" + g->Cell(25, 1), "Travel|USD|3|ONL1");
    EXPECT_EQ(g->Cell(0, 2) + "|" + g->Cell(2, 2) + "|" + g->Cell(25, 2), "Car|0|ONL2");
    const auto list = o.peer->LogOf(kList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].FieldNames(), (V{"version", "usuario_ry", "password_ry", "frase_clau", "filtro_ids"}));

    // Answers that are no list: an error, an empty answer, the product name,
    // a dropped connection. A short answer is a list with no object.
    const struct {
        const char* kind;
        const char* text;
        V boxes;
    } answers[] = {{"body", "ERROR=LOGIN", {"ERROR_GENERAL"}},
                   {"body", "  Tallyro ", {"ERROR_GENERAL"}},
                   {"body", "", {"ERROR_GENERAL"}},
                   {"drop_before", "", {"ERROR_GENERAL"}},
                   {"body", "[]", {}}};
    for (const auto& a : answers) {
        // The fields keep what was typed, so going back to the page and clicking repeats the same
        // login, with only the list answer changed.
        FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaLogin);
        PeerFault(*o.peer, kList, a.kind, {{"text", a.text}});
        FormOnline->ButtonLoginLogin->Click();
        EXPECT_EQ(Boxes(MessageKeys()), a.boxes) << a.kind << " " << a.text;
    }
    // After the last answer, the empty list, the grid has its header and one blank row. Deleting
    // the last account ends differently, with the header alone.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 1) + g->Cell(25, 1), "");
    EXPECT_EQ(o.shell.Scalar("SELECT compt_tipo_compte||_id FROM COMPTES"), "0LOC");
}

TEST_F(OnlineUsers, DeletingOnlineAccountsUntilNoneIsLeft) {
    AddUser("ana@example.com", "pw");
    AddOnlineAccount("ana@example.com", "ONL1", "Travel", 1);
    AddOnlineAccount("ana@example.com", "ONL2", "Car", 0);
    ShowWindow();
    Login(false, "ana@example.com", "pw");
    FormOnline->ButtonLoginLogin->Click();
    ASSERT_EQ(Active(), "PaginaCuentasOnline");
    platform::TAdvStringGrid* g = FormOnline->GridCuentasOnlineDisp;
    // Row 1 is the first account, as row 0 is the header.
    g->SelectRow(1);
    dialogs().answers = {platform::BoxAnswer::No};
    FormOnline->ButtonEliminarCuentaOnline->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"LISTA_COMPRAS_VAL_Eliminar"});
    // Refusing the question still counts as one box shown, but no request may leave the window.
    EXPECT_EQ(o.peer->LogOf(kDelete).size(), 0u);

    dialogs().answers = {platform::BoxAnswer::Yes};
    FormOnline->ButtonEliminarCuentaOnline->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"LISTA_COMPRAS_VAL_Eliminar"});
    // The deleted row is gone and "Car" has moved up from row 2 to row 1, without a new login.
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 1) + "|" + g->Cell(25, 1), "Car|ONL2");
    const auto del = o.peer->LogOf(kDelete);
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].FieldNames(), (V{"android_email", "android_password", "android_quelto_guapo", "android_version",
                                      "id_cuenta_del", "android_id"}));
    // The id sent is the one in column 25 of the selected row, which the next step makes use of.
    EXPECT_EQ(del[0].Field("id_cuenta_del"), "ONL1");

    // The service's refusal (an account that is not the user's) keeps the row.
    g->SelectRow(1);
    // Overwriting the hidden id makes the window ask for an account the user does not have, while
    // the row itself still shows "Car".
    g->SetCell(25, 1, "NOT-HERS");
    dialogs().answers = {platform::BoxAnswer::Yes};
    FormOnline->ButtonEliminarCuentaOnline->Click();
    EXPECT_EQ(Boxes(MessageKeys()), (V{"LISTA_COMPRAS_VAL_Eliminar", "ERROR_GENERAL"}));
    // The log also keeps the raw reply, so the service's refusal is checked apart from the general
    // box the window makes of it.
    EXPECT_EQ(o.peer->LogOf(kDelete).back().reply, "ERROR=CUENTA");
    EXPECT_EQ(g->RowCount(), 2);
    // The real id is put back, or the last deletion would be refused like the one before.
    g->SetCell(25, 1, "ONL2");

    dialogs().answers = {platform::BoxAnswer::Yes};
    FormOnline->ButtonEliminarCuentaOnline->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"LISTA_COMPRAS_VAL_Eliminar"});
    EXPECT_EQ(o.peer->LogOf(kDelete).back().reply, "CORRECTO");
    // With no account left only the header remains, and what acts on a row is hidden; creating an
    // online account is still offered.
    EXPECT_EQ(g->RowCount(), 1);
    EXPECT_TRUE(g->isHidden());
    EXPECT_TRUE(FormOnline->ButtonCuentaDispSeleccionar->isHidden());
    EXPECT_TRUE(FormOnline->ButtonEliminarCuentaOnline->isHidden());
    EXPECT_FALSE(FormOnline->ButtonCuentaOnlineDispCrear->isHidden());
    EXPECT_TRUE(FormOnline->ButtonCuentaOnlineDispCrear->isEnabled());
    const QJsonObject state = PeerControl(*o.peer, "state");
    EXPECT_TRUE(state.value("accounts").toArray().isEmpty());
}

TEST_F(OnlineUsers, AResetCodeAndANewPassword) {
    AddUser("ana@example.com", "old");
    // Two linked accounts of different users, both with sync_mod 1 and a dummy digest, let the end
    // of the test tell which rows a password change reaches.
    o.shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte,compt_user_online,compt_pass_online,sync_mod) "
                 "VALUES('ON1','Linked',1,'ana@example.com','x',1),('ON2','Other',1,'bob@example.com','y',1)");
    ShowWindow();
    // With the login fields empty the code page has no address either, which the first click below
    // relies on.
    Login(false, "", "");
    FormOnline->LabelOlvidadoPassword->setVisible(true);
    FormOnline->LabelOlvidadoPasswordClick(FormOnline->LabelOlvidadoPassword);
    ASSERT_EQ(Active(), "PaginaPedirCodigoConf");

    FormOnline->ButtonPedirCodigoPedir->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_Faltan_datos"});
    FormOnline->EditEmailPedirCodigo->SetText("nobody@example.com");
    FormOnline->ButtonPedirCodigoPedir->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_Usuario_no_existe"});
    // The blanks around the address must be trimmed before sending; the logged field is compared
    // without them.
    FormOnline->EditEmailPedirCodigo->SetText(" ana@example.com ");
    FormOnline->ButtonPedirCodigoPedir->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ONLINE_Email_enviado"});
    EXPECT_EQ(Active(), "PaginaResetearPassword");
    const auto code = o.peer->LogOf(kCode);
    ASSERT_EQ(code.size(), 2u);
    EXPECT_EQ(code[1].FieldNames(), (V{"version", "android_email", "frase_clau", "sujeto", "texto", "str_codigo_conf",
                                       "explicacion_inicial"}));
    EXPECT_EQ(code[1].Field("android_email"), "ana@example.com");
    EXPECT_EQ(code[1].Field("sujeto"), "Tallyro:" + Traducir("ONLINE_Confirmation_code"));
    EXPECT_EQ(code[1].Field("str_codigo_conf"), Traducir("ONLINE_Confirmation_code") + " :");
    // Asked again: the code already sent stands.
    FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaPedirCodigoConf);
    // The address is still in its field, so this is the same request once more.
    FormOnline->ButtonPedirCodigoPedir->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ONLINE_Email_ya_fue_enviado"});

    // The code as the stand-in's mail holds it.
    const std::string right =
        PeerControl(*o.peer, "reset_code", {{"user", "ana@example.com"}}).value("code").toString().toStdString();
    ASSERT_EQ(right.size(), 6u);
    std::ifstream mail(o.peer->Dir() + "/reset_codes.txt");
    std::stringstream text;
    text << mail.rdbuf();
    // The mail line is built from the label the window sent in str_codigo_conf, which ends in "
    // :", then a space and the code.
    EXPECT_NE(text.str().find(Traducir("ONLINE_Confirmation_code") + " : " + right), std::string::npos) << text.str();

    FormOnline->ButtonResetPassReset->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ERROR_Faltan_datos"});
    // A wrong code must differ from the real one whatever that is: "000000" serves unless it is
    // the real code, and then "111111" does.
    const std::string wrong = right == "000000" ? "111111" : "000000";
    FormOnline->EditResetPassConfCodigo->SetText(wrong);
    FormOnline->EditResetPassNuevoPass->SetText("n3w secret");
    FormOnline->ButtonResetPassReset->Click();
    // The service's refusal is no known answer: nothing is said, nothing changes.
    EXPECT_EQ(Boxes(MessageKeys()), V{});
    EXPECT_EQ(Active(), "PaginaResetearPassword");
    EXPECT_EQ(o.shell.Scalar("SELECT compt_pass_online FROM COMPTES WHERE _id='ON1'"), "x");
    // "CORRECTO" is no success for this request.
    PeerFault(*o.peer, kChange, "body", {{"text", "CORRECTO"}});
    // The wrong code is still typed, but the canned reply replaces the service's verdict on it.
    FormOnline->ButtonResetPassReset->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{});
    EXPECT_EQ(o.shell.Scalar("SELECT compt_pass_online FROM COMPTES WHERE _id='ON1'"), "x");

    // The new password is still in its field; only the code changes. The earlier wrong attempt has
    // not used up the right code.
    FormOnline->EditResetPassConfCodigo->SetText(right);
    FormOnline->ButtonResetPassReset->Click();
    EXPECT_EQ(Boxes(MessageKeys()), V{"ONLINE_Reseteo_ok"});
    EXPECT_EQ(Active(), "PaginaLogin");
    const auto change = o.peer->LogOf(kChange);
    // Three requests were sent: the wrong code, the canned reply and the right code. The click
    // with empty fields sent none.
    ASSERT_EQ(change.size(), 3u);
    EXPECT_EQ(change[2].FieldNames(), (V{"version", "android_email", "frase_clau", "codi_confirmacio", "nova_contrasena"}));
    EXPECT_EQ(change[2].Field("nova_contrasena"), "n3w secret");
    // The linked account takes the digest of the new password and sync_mod 0, while the other
    // user's row keeps both its values.
    EXPECT_EQ(o.shell.Scalar("SELECT compt_pass_online||' '||sync_mod FROM COMPTES WHERE _id='ON1'"),
              CalcularMD5("n3w secret") + " 0");
    EXPECT_EQ(o.shell.Scalar("SELECT compt_pass_online||' '||sync_mod FROM COMPTES WHERE _id='ON2'"), "y 1");
    // The new password logs in.
    FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaMenu);
    const std::string key =
        FormOnline->LoginOnline(FormOnline->IdHTTPLogin, "ana@example.com", CalcularMD5("n3w secret"), false, "");
    EXPECT_TRUE(key != "PASSWORD_INCORRECTO" && key != "ERROR" && !key.empty()) << key;
    for (const std::string& line : o.LogLines()) EXPECT_EQ(line.find("n3w secret"), std::string::npos) << line;
}

TEST_F(OnlineUsers, EachShowingStartsOnTheMenuAndAnEmptyAccountClosesAtOnce) {
    ShowWindow();
    Login(false, "a@example.com", "pw");
    // isVisibleTo asks whether the label would show whenever the form does, so the form's own
    // visibility does not affect the answer.
    EXPECT_TRUE(FormOnline->LabelOlvidadoPassword->isVisibleTo(FormOnline));
    // A leftover result is planted by hand, so that the next showing has something to clear.
    FormOnline->Resultado = "USUARIO_ENLAZADO";
    FormOnline->ButtonLoginAtras->Click();
    EXPECT_FALSE(FormOnline->isVisible());
    ShowWindow();
    EXPECT_EQ(Active(), "PaginaMenu");
    EXPECT_TRUE(FormOnline->Resultado.empty());
    FormOnline->AdvGlowButton1->Click();
    EXPECT_FALSE(FormOnline->isVisible());
    ShowWindow("");
    // Pending events run first, so a close that is queued during the showing, and not done at
    // once, has taken place before the check.
    Shell::Pump(20);
    EXPECT_FALSE(FormOnline->isVisible());
    EXPECT_TRUE(FormOnline->Resultado.empty());
}
