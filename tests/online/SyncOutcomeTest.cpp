// What the user is told when a synchronisation they started ends: the status
// bar says it was done and when, or why not; the pending mark (and so the
// question on closing) stays until one completes; the bars end empty.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include <QProgressBar>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/md5.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "tests/online/SyncFixture.h"

namespace {

// A port of 127.0.0.1 held bound but not listening: every connection to it
// is refused, and no other program can take it while the object lives.
class PuertoCerrado {
public:
    // The zeroed address asks for port 0, so the system picks a free port and getsockname reads
    // back which one. If any of the three calls fails, puerto_ stays 0, so a test has to check
    // Puerto() before relying on it.
    PuertoCerrado() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            puerto_ = ntohs(a.sin_port);
    }
    ~PuertoCerrado() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Puerto() const { return puerto_; }

private:
    // -1 means no socket was opened, and the destructor then closes nothing.
    int fd_ = -1;
    int puerto_ = 0;
};

// The installation settings with one line's value replaced.
void CambiarAjuste(const Shell& shell, const std::string& patron, const std::string& linea) {
    const std::string ruta = shell.app.Path("data/installation.ini");
    const std::string antes = platform::ReadFileBytes(ruta);
    const std::string despues = std::regex_replace(antes, std::regex(patron), linea);
    // A pattern that matches nothing would leave the settings untouched and the case would run
    // against the working service; comparing the two texts turns that into a failure.
    ASSERT_NE(antes, despues);
    platform::WriteFileBytes(ruta, despues);
}

// Looks the bar up by its object name and gives null when there is none, so callers assert before
// reading it.
QProgressBar* BarraDeEstado() { return MainForm->StatusBar->findChild<QProgressBar*>("StatusBarProgress"); }

}  // namespace

TEST(SyncOutcome, TheStatusBarTellsHowItEndedAndChangesStayPendingUntilItCompletes) {
    struct Case {
        const char* name;
        // Runs once the changes exist and the account is marked as waiting, just before the click,
        // so the failure meets an account with something to send.
        std::function<void(SyncShell&, PuertoCerrado&)> preparar;
        std::string texto;  // the status text at the end, in English
        bool pendiente;
    };
    const Case cases[] = {
        {"success", [](SyncShell&, PuertoCerrado&) {}, "Synchronised at 14:07", false},
        {"the service answering 500",
         [](SyncShell& o, PuertoCerrado&) { PeerFault(*o.peer, "*", "status", {{"code", 500}, {"count", -1}}); },
         "Not synchronised: the web service is not available", true},
        {"no service listening",
         [](SyncShell& o, PuertoCerrado& cerrado) {
             CambiarAjuste(o.shell, R"(host = 127\.0\.0\.1:\d+)", "host = 127.0.0.1:" + std::to_string(cerrado.Puerto()));
         },
         "Not synchronised: the web service is not available", true},
        {"no internet",
         [](SyncShell& o, PuertoCerrado& cerrado) {
             // The web service stays reachable here and only the check port is closed, which keeps
             // this outcome apart from the one where the service does not answer.
             CambiarAjuste(o.shell, R"(check_port = \d+)", "check_port = " + std::to_string(cerrado.Puerto()));
         },
         "Not synchronised: no internet connection", true},
        {"login refused",
         [](SyncShell& o, PuertoCerrado&) {
             // The local account now holds the hash of another password, while the user on the
             // service is left as it was.
             o.shell.Exec("UPDATE COMPTES SET compt_pass_online='" + CalcularMD5("wrong") + "'");
         },
         "Not synchronised: the online user or password was refused", true},
        {"incomplete",
         [](SyncShell& o, PuertoCerrado&) {
             // Only the upload path gets this answer, and with status 200, so the run gets past
             // the login and fails on the content of the reply. That separates "incomplete" from
             // "not available".
             PeerFault(*o.peer, kSubida, "body", {{"text", "ERRX"}, {"code", 200}});
         },
         "Synchronisation incomplete: some changes are still waiting", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncShell o;
        PuertoCerrado cerrado;
        ASSERT_NE(cerrado.Puerto(), 0);
        // The message shows hours and minutes only: 14:07:30 must appear as 14:07, with the
        // seconds dropped.
        o.shell.app.clock.Set(platform::EncodeDateTime(2026, 3, 7, 14, 7, 30));
        AnadirMovimientos(o.shell, 3);
        // A change made here: the account waits for a synchronisation.
        ASSERT_TRUE(MainForm->MarcarCopiaPendiente(MainForm->LiteQuery1, kCuenta));
        // Without a mark set beforehand, finding it cleared after the success case would prove
        // nothing.
        ASSERT_TRUE(MainForm->SyncPendiente);
        c.preparar(o, cerrado);

        // The checks read the results straight after the click, so they rely on the whole
        // synchronisation ending before Click returns.
        MainForm->ButtonOperacionesSincronizar->Click();
        EXPECT_EQ(MainForm->StatusBar->PanelText(1), c.texto);
        EXPECT_EQ(MainForm->SyncPendiente, c.pendiente);
        // sync_mod=0 marks a movement as still to be sent: all 3 keep it after a failure, and none
        // does after a success.
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), c.pendiente ? "3" : "0");
        QProgressBar* barra = BarraDeEstado();
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->value(), 0);
        EXPECT_EQ(FormEspera->ProgressBar2->Position(), 0);
    }
}

// Two starters with two outcomes give four runs, each on a fresh shell so that no mark or status
// text carries over from the run before.
TEST(SyncOutcome, EveryStarterTellsTheOutcomeAndClearsThePendingMarkOnlyOnCompletion) {
    struct Starter {
        const char* name;
        std::function<void()> click;
    };
    const Starter starters[] = {
        {"general options", [] { MainForm->ButtonOpcionesSincronizar->Click(); }},
        {"accounts list", [] { MainForm->AdvGlowButton6->Click(); }},
    };
    for (const Starter& s : starters) {
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(s.name) + (refused ? ", login refused" : ", success"));
            SyncShell o;
            o.shell.app.clock.Set(platform::EncodeDateTime(2026, 3, 7, 8, 30, 0));
            AnadirMovimientos(o.shell, 2);
            ASSERT_TRUE(MainForm->MarcarCopiaPendiente(MainForm->LiteQuery1, kCuenta));
            if (refused) o.shell.Exec("UPDATE COMPTES SET compt_pass_online='" + CalcularMD5("wrong") + "'");
            s.click();
            EXPECT_EQ(MainForm->StatusBar->PanelText(1),
                      refused ? "Not synchronised: the online user or password was refused" : "Synchronised at 08:30");
            // The flag doubles as the expected mark: still pending after a refused login, cleared
            // after a success.
            EXPECT_EQ(MainForm->SyncPendiente, refused);
            QProgressBar* barra = BarraDeEstado();
            ASSERT_NE(barra, nullptr);
            EXPECT_EQ(barra->value(), 0);
        }
    }
}
