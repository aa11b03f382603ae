// The main window started over a database with the schema and English
// texts, for the tests of the accounts list and the account editor; a dialog
// service that answers the password prompt with scripted texts; helpers to
// make accounts, type into fields and find rows.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "tests/support/ShellFixture.h"

namespace platform {
class TEdit;
}

// Passes everything to the test's scripted service, except that each modal
// showing of the password prompt is answered by typing the next text and
// accepting (std::nullopt cancels).
class PromptAnswers : public platform::DialogService {
public:
    explicit PromptAnswers(ScriptedDialogs& inner);
    ~PromptAnswers() override;
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> modes;  // the prompt's mode at each showing

    platform::BoxAnswer ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon,
                                    platform::BoxButtons buttons) override;
    bool InputQuery(const std::string& title, const std::string& prompt, std::string& value) override;
    int ShowModal(const std::string& formName, const std::function<int()>& run) override;
    bool OpenFile(const std::string& title, const std::string& filter, std::string& path) override {
        return inner_.OpenFile(title, filter, path);
    }
    bool SaveFile(const std::string& title, const std::string& filter, const std::string& defaultSuffix,
                  std::string& path) override {
        return inner_.SaveFile(title, filter, defaultSuffix, path);
    }
    bool PrinterSetup(QPrinter& printer) override { return inner_.PrinterSetup(printer); }
    bool ShellOpen(const std::string& target) override { return inner_.ShellOpen(target); }

private:
    ScriptedDialogs& inner_;
};

struct AccountsPage {
    Shell shell;
    std::optional<PromptAnswers> prompt;
    explicit AccountsPage(const std::string& language = "ingles");

    ScriptedDialogs& dialogs() { return shell.app.dialogs; }
    std::vector<std::string> Column(const std::string& sql) const { return shell.Column(sql); }
    // One COMPTES row written directly; contrasena is stored as given.
    void AddAccount(const std::string& id, const std::string& nombre, const std::string& moneda = "€",
                    int decimales = 2, const std::string& contrasena = "", int tipo = 0, int verSaldo = 1,
                    int seleccionar = 1);
    // A movement of the pinned year (type 0 expense, 1 income).
    void AddMovement(const std::string& idCuenta, double cantidad, int tipo, const std::string& fecha = "2026-02-01");
    // The grid row of the account named so, -1 when it is not listed.
    int RowOf(const std::string& nombre) const;
    void Select(const std::string& nombre);
    // Opens the empty editor and fills the name and the currency.
    void NewAccountInEditor(const std::string& nombre, const std::string& moneda = "€");
    // The texts of the boxes shown so far.
    std::vector<std::string> Boxes() const;
};

// Types the text key by key, as a user would.
void TypeInto(platform::TEdit* edit, const std::string& text);
