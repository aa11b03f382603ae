// The online-user window over the main window and the stand-in service: a
// local account "LOC", the password prompt answered from a script, and the
// boxes the window shows, by translation key.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/online/OnlineShell.h"

// Answers the password prompt with the next scripted text (nullopt: the
// user cancelled) and hands everything else to the test's own service.
class PromptScript : public platform::DialogService {
public:
    explicit PromptScript(ScriptedDialogs& inner);
    ~PromptScript() override;
    std::deque<std::optional<std::string>> confirmations;
    int prompts = 0;

    platform::BoxAnswer ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon,
                                    platform::BoxButtons buttons) override;
    bool InputQuery(const std::string& title, const std::string& prompt, std::string& value) override;
    int ShowModal(const std::string& formName, const std::function<int()>& run) override;
    bool OpenFile(const std::string& t, const std::string& f, std::string& p) override { return inner_.OpenFile(t, f, p); }
    bool SaveFile(const std::string& t, const std::string& f, const std::string& s, std::string& p) override {
        return inner_.SaveFile(t, f, s, p);
    }
    bool PrinterSetup(QPrinter& printer) override { return inner_.PrinterSetup(printer); }
    bool ShellOpen(const std::string& target) override { return inner_.ShellOpen(target); }

private:
    ScriptedDialogs& inner_;
};

class OnlineUsers : public ::testing::Test {
protected:
    OnlineUsers();
    ~OnlineUsers() override;

    // Shows the window for account LOC, on its menu page.
    void ShowWindow(const std::string& account = "LOC");
    // The login page in one mode with the fields typed.
    void Login(bool newUser, const std::string& email, const std::string& password);
    // A user of the stand-in; answers its user key.
    std::string AddUser(const std::string& email, const std::string& password);
    // An online account of that user on the stand-in, with `movements` movements.
    void AddOnlineAccount(const std::string& email, const std::string& id, const std::string& name, int movements);
    // The translated texts of the boxes shown since the last call, as keys
    // when one of `keys` gives that text.
    std::vector<std::string> Boxes(const std::vector<std::string>& keys);
    ScriptedDialogs& dialogs() { return o.shell.app.dialogs; }

    OnlineShell o;
    std::optional<PromptScript> prompt;
    size_t seen_ = 0;
};

// The translation of every key the window's messages use.
const std::vector<std::string>& MessageKeys();
