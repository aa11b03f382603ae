#include "tests/online/OnlineUsersFixture.h"

#include "accounts/Forminputs.h"
#include "core/Unitgeneral.h"
#include "online/Formonline.h"
#include "platform/ui/Controls.h"

// Takes the place of the wrapped dialogs for as long as this object lives and gives it back at the
// end, so the wrapped object must outlive this one.
PromptScript::PromptScript(ScriptedDialogs& inner) : inner_(inner) { platform::SetDialogs(this); }
PromptScript::~PromptScript() { platform::SetDialogs(&inner_); }

platform::BoxAnswer PromptScript::ShowMessage(const std::string& text, const std::string& title,
                                              platform::BoxIcon icon, platform::BoxButtons buttons) {
    return inner_.ShowMessage(text, title, icon, buttons);
}

bool PromptScript::InputQuery(const std::string& title, const std::string& p, std::string& value) {
    return inner_.InputQuery(title, p, value);
}

int PromptScript::ShowModal(const std::string& formName, const std::function<int()>& run) {
    // Only the input form is answered here, without ever running it; other modal windows go
    // through the wrapped dialogs.
    if (formName != "FormInputs") return inner_.ShowModal(formName, run);
    ++prompts;
    std::optional<std::string> answer;
    // Each prompt uses up one queued text, and an empty queue means that the user cancels. With
    // "pw2" queued, the first prompt returns mrOk and "pw2", a second one mrCancel and an empty
    // text.
    if (!confirmations.empty()) {
        answer = confirmations.front();
        confirmations.pop_front();
    }
    FormInputs->Resultado = answer.value_or("");
    return answer ? platform::mrOk : platform::mrCancel;
}

OnlineUsers::OnlineUsers() {
    o.shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,compt_tipo_compte,sync_mod) VALUES('LOC','Home','EUR',0,1)");
    // Done once the shell exists, because its dialogs are what gets wrapped.
    prompt.emplace(o.shell.app.dialogs);
}

OnlineUsers::~OnlineUsers() {
    // The body runs before the members are destroyed, so the window closes while the shell and the
    // dialogs are still there.
    if (FormOnline && FormOnline->isVisible()) FormOnline->Close();
}

void OnlineUsers::ShowWindow(const std::string& account) {
    // Mode and account are set before Show, so the window opens with them; pumping then handles
    // the events that showing it has queued.
    FormOnline->Modo = "LOGIN_ONLINE";
    FormOnline->IdCuenta = account;
    FormOnline->Show();
    Shell::Pump(0);
}

// Fills in the page without submitting it, which leaves room to set a fault or a confirmation
// before the click. The menu page must be reachable, as its button selects new or existing user.
void OnlineUsers::Login(bool newUser, const std::string& email, const std::string& password) {
    (newUser ? FormOnline->ButtonMenuNuevoUsuario : FormOnline->ButtonMenuUserExistente)->Click();
    FormOnline->EditEmail->SetText(email);
    FormOnline->EditLoginPassword->SetText(password);
}

std::string OnlineUsers::AddUser(const std::string& email, const std::string& password) {
    return PeerControl(*o.peer, "add_user", {{"user", QString::fromStdString(email)}, {"password", QString::fromStdString(password)}})
        .value("user_key")
        .toString()
        .toStdString();
}

// Stores the account first and then its movements, with ids such as ONL1-M0 and ONL1-M1 for two of
// them. The user must already exist at the service. A refused row ends this helper with the
// service's error text.
void OnlineUsers::AddOnlineAccount(const std::string& email, const std::string& id, const std::string& name,
                                   int movements) {
    const QString cuenta = QString::fromStdString(id);
    QJsonObject r = PeerControl(*o.peer, "put_row",
                                {{"user", QString::fromStdString(email)},
                                 {"table", "COMPTES"},
                                 {"columns", QJsonObject{{"_id", cuenta}, {"nombre", QString::fromStdString(name)},
                                                         {"moneda", "USD"}}}});
    ASSERT_TRUE(r.value("ok").toBool()) << r.value("error").toString().toStdString();
    for (int i = 0; i < movements; ++i) {
        r = PeerControl(*o.peer, "put_row",
                        {{"user", QString::fromStdString(email)},
                         {"table", "MOVIMENTS"},
                         {"columns", QJsonObject{{"_id", cuenta + "-M" + QString::number(i)}, {"id_cuenta", cuenta},
                                                 {"mov_cantidad", "1"}, {"mov_categoria", "C"},
                                                 {"mov_fecha", "2026-01-01"}}}});
        ASSERT_TRUE(r.value("ok").toBool()) << r.value("error").toString().toStdString();
    }
}

const std::vector<std::string>& MessageKeys() {
    static const std::vector<std::string> keys = {
        "ERROR_Faltan_datos", "ERROR_Email_incorrectamente_intr", "ERROR_El_password_no_coincide",
        "ERROR_es_necesario_tener_conexion_a_internet", "ERROR_El_usuario_ya_existe", "ERROR_al_crear_usuario",
        "ERROR_Usuario_no_existe", "ERROR_Password_incorrecto", "ERROR_GENERAL", "ERROR_Web_caida",
        "ONLINE_Email_enviado", "ONLINE_Email_ya_fue_enviado", "ONLINE_Reseteo_ok", "LISTA_COMPRAS_VAL_Eliminar",
        "ONLINE_Desea_sincr_con_usuario", "CUENTAS_Convertir_a_local_seguro",
        "CUENTAS_SYNC_El_usuario_ha_sido_creado_y_enlazado", "CUENTAS_SYNC_Enlazada_correctamente"};
    return keys;
}

std::vector<std::string> OnlineUsers::Boxes(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    // The position is kept between calls, so each message is returned once. A text that matches
    // none of the keys is passed on as shown, which makes an unexpected message readable in the
    // failure.
    for (; seen_ < dialogs().shown.size(); ++seen_) {
        std::string text = dialogs().shown[seen_].text;
        for (const std::string& k : keys)
            if (Traducir(k) == text) text = k;
        out.push_back(text);
    }
    return out;
}
