/*
 * Starts the main window over a prepared database and gives the account tests short ways to write
 * rows, use the editor and read the grid. Rows are written directly with SQL, so the grid shows
 * them only after it is filled again, which Select does before it looks for a name. While a page
 * lives, its prompt answerer stands in as the dialog service: it types the queued texts into the
 * password prompt and passes the other calls to the scripted service.
 */
#include "tests/accounts/AccountsPageFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include "accounts/Forminputs.h"
#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

// Replaces the current dialog service until destruction, which puts inner back. inner must outlive
// this object; AccountsPage ensures it by declaring prompt after shell, so prompt is destroyed
// first.
PromptAnswers::PromptAnswers(ScriptedDialogs& inner) : inner_(inner) { platform::SetDialogs(this); }
PromptAnswers::~PromptAnswers() { platform::SetDialogs(&inner_); }

platform::BoxAnswer PromptAnswers::ShowMessage(const std::string& text, const std::string& title,
                                               platform::BoxIcon icon, platform::BoxButtons buttons) {
    return inner_.ShowMessage(text, title, icon, buttons);
}

bool PromptAnswers::InputQuery(const std::string& title, const std::string& prompt, std::string& value) {
    return inner_.InputQuery(title, prompt, value);
}

int PromptAnswers::ShowModal(const std::string& formName, const std::function<int()>& run) {
    if (formName == "FormInputs") {
        modes.push_back(FormInputs->Modo);
        std::optional<std::string> answer;
        // An empty queue leaves answer unset, so a prompt the test did not plan for is cancelled
        // just like a queued std::nullopt.
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        // Queued before the dialog runs, because the call below does not return until the dialog
        // closes; the zero timer fires inside its event loop. The answer is captured by copy since
        // the variable ends with this block.
        QTimer::singleShot(0, [answer] {
            if (answer) {
                TypeInto(FormInputs->EditConfPassEdit, *answer);
                FormInputs->ButtonConfPassBoton->Click();
            } else {
                FormInputs->ButtonCancelar->Click();
            }
        });
    }
    return inner_.ShowModal(formName, run);
}

// The schema must exist before the language is stored, and both before the window starts. The
// prompt answerer is installed last, over the scripted service.
AccountsPage::AccountsPage(const std::string& language) {
    shell.CreateSchema();
    shell.StoreLanguage(language);
    shell.Start();
    prompt.emplace(shell.app.dialogs);
}

// The values are joined into the statement as they are, so they must not contain an apostrophe. A
// nonzero tipo also gets an online user.
void AccountsPage::AddAccount(const std::string& id, const std::string& nombre, const std::string& moneda,
                              int decimales, const std::string& contrasena, int tipo, int verSaldo, int seleccionar) {
    shell.Exec("INSERT INTO COMPTES(_id,nombre,contrasena,moneda,formato_fecha,compt_cant_decimales,"
               "compt_tipo_compte,compt_user_online,compt_sec_saldo_fin,compt_sec_select) VALUES('" +
               id + "','" + nombre + "','" + contrasena + "','" + moneda + "','dd/MM/yyyy'," +
               std::to_string(decimales) + "," + std::to_string(tipo) + ",'" + (tipo ? "user@example.org" : "") +
               "'," + std::to_string(verSaldo) + "," + std::to_string(seleccionar) + ")");
}

void AccountsPage::AddMovement(const std::string& idCuenta, double cantidad, int tipo, const std::string& fecha) {
    // Shared by all pages of the process, so each movement id is new: the first one for account A
    // is M1A.
    static int n = 0;
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_tipo_mov,mov_fecha,mov_categoria,id_cuenta) VALUES('M" +
               std::to_string(++n) + idCuenta + "'," + std::to_string(cantidad) + "," + std::to_string(tipo) + ",'" +
               fecha + "','C1','" + idCuenta + "')");
}

int AccountsPage::RowOf(const std::string& nombre) const {
    // Row 0 holds the headers, so a found account is always at 1 or above.
    for (int r = 1; r < MainForm->GridCuentas->RowCount(); ++r)
        if (MainForm->GridCuentas->Cell(0, r) == nombre) return r;
    return -1;
}

void AccountsPage::Select(const std::string& nombre) {
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    const int r = RowOf(nombre);
    // A failed ASSERT leaves only this helper; the calling test goes on without the selection.
    ASSERT_GT(r, 0) << nombre;
    MainForm->GridCuentas->SelectRow(r);
}

void AccountsPage::NewAccountInEditor(const std::string& nombre, const std::string& moneda) {
    MainForm->ButtonCuentasAnadir->Click();
    MainForm->EditEditCuentaNombre->SetText(nombre);
    MainForm->CBEditCuentaDivisa->SetText(moneda);
}

std::vector<std::string> AccountsPage::Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
    return out;
}

void TypeInto(platform::TEdit* edit, const std::string& text) {
    // Sends real key presses instead of SetText, so the field's key handling runs for each
    // character.
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}
