// The update button and the updater: a check only when no newer version is
// known; a signed updater fetched over FTP with TLS, put in place and started
// at the window's destruction with the application folder as its one
// argument; and every way the download can go wrong leaving nothing
// runnable and the program open with a way back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDeadlineTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/os/DetachedStart.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"
#include "tests/maintenance/UpdateServer.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/WebServicePeer.h"

namespace fs = std::filesystem;

namespace {

// Records each start and then really starts the program.
struct RecordingStarter : platform::ProcessStarter {
    struct Start {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<Start> starts;
    bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir) override {
        starts.push_back({program, args});
        return platform::StartDetachedProcess(program, args, workDir);
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Every application folder of these tests has blanks in its name: the
// temporary folder they are made in is one.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* antes = std::getenv("TMPDIR");
        if (antes) tmpdirAntes_ = antes;
        std::string pattern = (fs::temp_directory_path() / "tallyro updater XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        fs::create_directories(base_ + "/app folder with blanks");
        ::setenv("TMPDIR", (base_ + "/app folder with blanks").c_str(), 1);
        platform::SetProcessStarter(&starter);
    }
    void TearDown() override {
        shell.reset();
        platform::SetProcessStarter(nullptr);
        if (tmpdirAntes_) ::setenv("TMPDIR", tmpdirAntes_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    // The window over a fresh application folder, installation settings
    // written first; the timers stay off so only the button acts.
    void StartWindow(const std::string& installation) {
        shell = std::make_unique<Shell>();
        if (!installation.empty()) shell->app.WriteInstallation(installation);
        shell->CreateSchema();
        shell->StoreLanguage();
        shell->Start();
        MainForm->TimerIniciaServicio->SetEnabled(false);
        MainForm->TimerCompruebaAct->SetEnabled(false);
    }

    // A stand-in updater: a script that writes how many arguments it got
    // and each of them to the record file.
    std::string StandInUpdater() const {
        const std::string rec = Record();
        return "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + rec + ".part' && mv '" + rec + ".part' '" + rec + "'\n";
    }
    std::string Record() const { return base_ + "/updater-arguments.txt"; }

    std::string App(const char* name) const { return shell->app.Path(name); }
    bool NothingRunnableLeft() const {
        return !fs::exists(App("AutoUpdate.exe")) && !fs::exists(App("AutoUpdate.lck")) &&
               !fs::exists(App("AutoUpdate.exe.sig"));
    }
    std::vector<std::string> Errors() const {
        return shell->Column("SELECT err_tipo || ' ' || err_descripcion FROM ERRORES ORDER BY err_fecha");
    }

    // Clicks the update button as a user would; true when the program closed.
    bool ClickUpdate() {
        try {
            MainForm->ButtonActComprobar->Click();
        } catch (const platform::HaltRequested&) {
            return true;
        }
        return false;
    }

    // Destroys the window as the program's end does.
    void DestroyWindow() {
        const auto dialogos = MainForm->DialogosEnOrden();
        for (auto it = dialogos.rbegin(); it != dialogos.rend(); ++it) (*it)->liberar();
        delete MainForm;
        MainForm = nullptr;
    }

    RecordingStarter starter;
    std::unique_ptr<Shell> shell;
    std::string base_;

private:
    std::optional<std::string> tmpdirAntes_;
};

TEST_F(UpdaterTest, WithNoNewerVersionKnownTheButtonOnlyChecks) {
    WebServicePeer peer;
    StartWindow(ReadAll(peer.InstallationIni()));
    peer.Control("set_version", R"({"answer":"DESACTUALIZADO;true"})");
    auto* activa = MainForm->PagerPrincipal->ActivePage();
    MainForm->ButtonActComprobar->Tag = 0;

    EXPECT_FALSE(ClickUpdate());

    EXPECT_EQ(peer.LogOf("/Tallyro_Segur/Selects/Windows_es_ultima_version.php").size(), 1u);
    EXPECT_EQ(MainForm->ButtonActComprobar->Tag, 1);  // the check's answer shows
    EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), activa);
    EXPECT_FALSE(MainForm->PaginaActualizar->TabVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_TRUE(MainForm->PagerPrincipal->isEnabled());
    EXPECT_FALSE(MainForm->LanzarActualizador);
    EXPECT_TRUE(NothingRunnableLeft());
    DestroyWindow();
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(UpdaterTest, ASignedUpdaterIsFetchedOverTlsAndStartedWithTheFolderAsItsOneArgument) {
    UpdateServer server;
    const std::string updater = StandInUpdater();
    server.Put("AutoUpdate.exe", updater);
    server.Put("AutoUpdate.exe.sig", server.Sign(updater));
    StartWindow(server.InstallationIni());
    MainForm->SyncPendiente = true;
    MainForm->ButtonActComprobar->Tag = 1;

    EXPECT_TRUE(ClickUpdate());
    EXPECT_EQ(shell->haltCode, 0);
    EXPECT_TRUE(MainForm->LanzarActualizador);
    EXPECT_FALSE(MainForm->SyncPendiente);  // no synchronisation question at the close
    EXPECT_EQ(ReadAll(App("AutoUpdate.exe")), updater);
    EXPECT_FALSE(fs::exists(App("AutoUpdate.lck")));
    struct stat st {};
    ASSERT_EQ(::stat(App("AutoUpdate.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(MainForm->ProgressBarAct->Position(), MainForm->ProgressBarAct->Max());
    EXPECT_EQ(MainForm->ProgressBarAct->Max(), static_cast<int>(updater.size()));

    // TLS before the login, and both transfers on protected data connections.
    const auto commands = server.Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], "AUTH");
    EXPECT_NE(std::find(commands.begin(), commands.end(), "PROT P tls"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "RETR AutoUpdate.exe tls"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "RETR AutoUpdate.exe.sig tls"), commands.end());

    const std::string carpeta = shell->app.Dir();
    ASSERT_NE(carpeta.find(' '), std::string::npos);
    EXPECT_TRUE(starter.starts.empty());  // nothing starts before the window goes
    DestroyWindow();
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, App("AutoUpdate.exe"));
    EXPECT_EQ(starter.starts[0].args, std::vector<std::string>{carpeta});

    // The updater itself ran and saw exactly one argument: the folder.
    QDeadlineTimer limite(20000);
    while (!fs::exists(Record()) && !limite.hasExpired()) Shell::Pump(50);
    ASSERT_TRUE(fs::exists(Record()));
    EXPECT_EQ(ReadAll(Record()), "1\n" + carpeta + "\n");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UpdaterTest, EveryFailedDownloadLeavesNothingRunnableAndTheProgramOpen) {
    struct Case {
        const char* name;
        const char* fault;
        bool settings;
        bool signature;
        bool tampered;
    };
    for (const Case& c : {Case{"tampered file", "none", true, true, true},
                          Case{"missing signature", "none", true, false, false},
                          Case{"server without TLS", "plain", true, true, false},
                          Case{"download cut short", "cut", true, true, false},
                          Case{"no update server set", "none", false, true, false}}) {
        SCOPED_TRACE(c.name);
        starter.starts.clear();
        UpdateServer server(c.fault);
        const std::string updater = StandInUpdater() + "# " + std::string(40000, 'x') + "\n";
        server.Put("AutoUpdate.exe", c.tampered ? updater + "rm -rf \"$1\"\n" : updater);
        if (c.signature) server.Put("AutoUpdate.exe.sig", server.Sign(updater));
        StartWindow(c.settings ? server.InstallationIni() : "");
        MainForm->ButtonActComprobar->Tag = 1;

        EXPECT_FALSE(ClickUpdate());
        EXPECT_FALSE(shell->haltCode.has_value());
        EXPECT_TRUE(NothingRunnableLeft());
        EXPECT_FALSE(MainForm->LanzarActualizador);
        EXPECT_TRUE(MainForm->isEnabled());
        EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaActualizar);
        EXPECT_EQ(MainForm->LabelActInfo->Caption(), Traducir("GENERAL_Actualizador_no_disponible"));
        const auto errores = Errors();
        if (c.settings) {
            ASSERT_EQ(errores.size(), 1u);
            EXPECT_NE(errores[0].find(":40 "), std::string::npos) << errores[0];
            EXPECT_EQ(errores[0].find(UpdateServer::kPassword), std::string::npos);
            // Without TLS the login is never sent.
            const auto commands = server.Commands();
            // A cut download is caught by its size, before any signature check.
            if (std::string(c.fault) == "cut") {
                EXPECT_NE(errores[0].find("bytes"), std::string::npos) << errores[0];
            }
            if (std::string(c.fault) == "plain") {
                EXPECT_EQ(std::find(commands.begin(), commands.end(), "USER"), commands.end());
            }
        } else {
            EXPECT_TRUE(server.Commands().empty());  // nothing was asked of any server
        }

        // The way back gives the ribbon its tabs again.
        ASSERT_FALSE(MainForm->ButtonActVolver->isHidden());
        MainForm->ButtonActVolver->Click();
        EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaOpciones);
        EXPECT_FALSE(MainForm->PaginaActualizar->TabVisible());
        EXPECT_TRUE(MainForm->PaginaCuentas->TabVisible());

        DestroyWindow();
        EXPECT_TRUE(starter.starts.empty());
        shell.reset();
    }
}

TEST_F(UpdaterTest, AnUpdaterAlreadyInPlaceStartsOnlyWhenItsSignatureVerifies) {
    UpdateServer keys;  // only its key is used: no download is asked for
    const std::string updater = StandInUpdater();

    // Unsigned, as if someone put it there: it is never started.
    StartWindow(keys.InstallationIni());
    std::ofstream(App("AutoUpdate.exe"), std::ios::binary) << updater;
    MainForm->ButtonActComprobar->Tag = 1;
    EXPECT_FALSE(ClickUpdate());
    EXPECT_FALSE(MainForm->LanzarActualizador);
    MainForm->LanzarActualizador = true;  // even when asked to at the end
    DestroyWindow();
    EXPECT_TRUE(starter.starts.empty());
    const auto errores = Errors();
    EXPECT_TRUE(std::any_of(errores.begin(), errores.end(),
                            [](const std::string& e) { return e.find(":38 ") != std::string::npos; }));
    shell.reset();

    // Signed with the installation's key: the program closes at once and the
    // updater starts, without asking the update server for anything.
    StartWindow(keys.InstallationIni());
    std::ofstream(App("AutoUpdate.exe"), std::ios::binary) << updater;
    std::ofstream(App("AutoUpdate.exe.sig"), std::ios::binary) << keys.Sign(updater);
    ::chmod(App("AutoUpdate.exe").c_str(), 0700);
    MainForm->ButtonActComprobar->Tag = 1;
    EXPECT_TRUE(ClickUpdate());
    EXPECT_TRUE(keys.Commands().empty());
    const std::string carpeta = shell->app.Dir();
    DestroyWindow();
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].args, std::vector<std::string>{carpeta});
}

}  // namespace
