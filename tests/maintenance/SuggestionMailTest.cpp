// The suggestion mail against the stand-in mail server: what arrives, the
// failures the user is told of (no STARTTLS, a refused login, no settings)
// with nothing sent in the clear and the text kept, and the hour between two
// suggestions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/maintenance/SuggestionMailPeer.h"
#include "tests/support/ShellFixture.h"

using platform::BoxIcon;

namespace {

// Sends suggestions from the options page to a local mail server, and checks both sides: what the
// server received, and what the window, the database and the error log show. Each test points the
// installation's mail settings at a server of its own, types a text and sends it. The time of the
// last successful suggestion is a row in OPCIONS, which is what the hour between two suggestions
// is measured from. The clock is pinned, so this row has to be deleted or backdated before another
// suggestion can go.
const std::string kSupport = "support@standin.test";

class SuggestionMail : public ::testing::Test {
protected:
    // Leaves the window on the suggestion page, where the memo, the reply address and the send
    // button are.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
        MainForm->ButtonOpcionesEnviarSugerencias->Click();
    }
    void Type(const std::string& memo, const std::string& reply) {
        MainForm->MemoOpcionesSugerencia->SetText(memo);
        MainForm->EditMailToRespond->SetText(reply);
    }
    // Earlier boxes are cleared first, so the checks after a call see those of this send alone.
    void Send() {
        shell.app.dialogs.shown.clear();
        MainForm->ButtonOpSugerenciaEnviar->Click();
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    // Returns the whole column: an empty list means that no suggestion has been recorded, and a
    // second row would show in the comparison.
    std::vector<std::string> LastSent() const {
        return shell.Column("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_SUG_ENVIADA'");
    }
    // The id is fixed, so the row of an earlier round has to be deleted before this is called
    // again.
    void StoreLastSent(platform::TDateTime when) {
        shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_fecha_hora,sync_mod) VALUES('prev','ULT_SUG_ENVIADA','" +
                   FechaSQL("IGUAL", when) + "',0)");
    }

    Shell shell;
};

TEST_F(SuggestionMail, ASentSuggestionArrivesOverTlsWithItsSubjectRecipientAndBody) {
    for (const char* mode : {"starttls", "implicit"}) {
        SCOPED_TRACE(mode);
        // The first round records its time and the clock does not move, so without this the second
        // would be refused as too soon.
        shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_SUG_ENVIADA'");
        SuggestionMailPeer peer(mode);
        shell.app.WriteInstallation(peer.Ini(kSupport));
        // The text holds what a mail can easily spoil: several lines, letters outside ASCII, and a
        // line that begins with a dot. SMTP doubles such a dot on the way and the receiver takes
        // it off again.
        const std::string memo = "The budgets page is great.\nCould it show weeks too? Ünïcödé ok.\n.a dot line";
        Type(memo, "reader@example.org");
        Send();

        const auto mails = peer.Messages();
        // Fatal, because the next line takes the first element.
        ASSERT_EQ(mails.size(), 1u);
        const ReceivedMail& m = mails[0];
        EXPECT_TRUE(m.tls);
        EXPECT_EQ(m.authUser, peer.user);
        EXPECT_EQ(m.mailFrom, peer.user);
        EXPECT_EQ(m.rcptTos, std::vector<std::string>{kSupport});
        EXPECT_EQ(m.toAddresses, std::vector<std::string>{kSupport});
        EXPECT_EQ(m.toNames, std::vector<std::string>{"SUPPORT Tallyro"});
        EXPECT_NE(m.from.find(peer.user), std::string::npos) << m.from;
        // The pinned day in the en_US short date format.
        EXPECT_EQ(m.subject, "Suggestion Tallyro WIN 3/7/2026");
        EXPECT_EQ(m.body, memo + "\nRESPONDRE A:reader@example.org\n");
        // The reply address travels only in the body.
        for (const auto& h : m.headerNames) EXPECT_NE(h, "Reply-To");
        // The first and last positions are equal when the address occurs no more than once, so a
        // copy in a header as well as in the body would fail.
        EXPECT_EQ(m.raw.find("reader@example.org"), m.raw.rfind("reader@example.org"));

        // No login before TLS.
        for (const auto& c : peer.Commands())
            if (c.name == "AUTH" || c.name == "MAIL" || c.name == "DATA") {
                EXPECT_TRUE(c.tls) << c.name;
            }

        EXPECT_EQ(Boxes(), std::vector<std::string>{Traducir("OPCIONES_Sugerencia_enviada_correctamente")});
        EXPECT_EQ(MainForm->MemoOpcionesSugerencia->Text(), "");
        EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");
        // This is the pinned moment itself, so the stored time comes from the program's clock and
        // not from the system's.
        EXPECT_EQ(LastSent(), std::vector<std::string>{"2026-03-07 09:05:03"});
        EXPECT_TRUE(MainForm->isEnabled());
        // A successful send leaves for the general options, so the next round needs the suggestion
        // page opened again.
        MainForm->ButtonOpcionesEnviarSugerencias->Click();
    }
}

TEST_F(SuggestionMail, AFailedSendIsShownKeepsTheTextSendsNothingInClearAndStartsNoHour) {
    // One way for a send to fail. The cases run in one window without a reset, so each also shows
    // that the failure before it did not block the next try.
    struct Case {
        const char* name;
        const char* mode;  // nullptr: no mail settings at all
        bool wrongPassword;
        bool untrustedCertificate = false;
    };
    for (const Case& c : {Case{"no STARTTLS offered", "no-starttls", false},
                          Case{"login refused", "starttls", true},
                          Case{"certificate not trusted", "starttls", false, true}, Case{"no settings", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SuggestionMailPeer> peer;
        if (c.mode) {
            // An empty override keeps the right password, so in each case just one thing is wrong.
            peer = std::make_unique<SuggestionMailPeer>(c.mode);
            std::string ini = peer->Ini(kSupport, c.wrongPassword ? "not-the-password" : "");
            // The system's trust store does not hold the stand-in's CA.
            if (c.untrustedCertificate) ini.replace(ini.find(peer->CaFile()), peer->CaFile().size(), "");
            shell.app.WriteInstallation(ini);
        } else {
            shell.app.WriteInstallation("[mail]\nserver =\nuser =\n");
        }
        // The beginning is the same in each case, so one search in the logs finds the user's text
        // whichever case wrote it.
        const std::string memo = std::string("Private idea number ") + c.name;
        Type(memo, "reader@example.org");
        Send();

        ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(shell.app.dialogs.shown[0].text, Traducir("OPCIONES_Sugerencia_no_enviada"));
        EXPECT_EQ(shell.app.dialogs.shown[0].icon, BoxIcon::Error);
        EXPECT_EQ(MainForm->MemoOpcionesSugerencia->Text(), memo);
        EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesEnviarSugerencia");
        EXPECT_TRUE(MainForm->isEnabled());
        // No time is recorded for a failed send, or the user would have to wait an hour before
        // trying again.
        EXPECT_TRUE(LastSent().empty());
        // In the case without settings there is no server to ask.
        if (peer) {
            EXPECT_TRUE(peer->Messages().empty());
            for (const auto& cmd : peer->Commands()) {
                // Nothing but the greeting's EHLO (and a STARTTLS) in the clear.
                if (!cmd.tls) {
                    EXPECT_TRUE(cmd.name == "EHLO" || cmd.name == "STARTTLS") << cmd.name;
                }
                // This holds over TLS too: with a refused login the connection is encrypted, and
                // still no mail may be started.
                EXPECT_NE(cmd.name, "MAIL");
                EXPECT_NE(cmd.name, "DATA");
            }
        }
        // Logged under its tag, without the user's text or the password.
        const auto logged = shell.Column("SELECT err_tipo || ' ' || err_descripcion FROM ERRORES");
        // Fatal, because back() on an empty list is undefined. The rows of earlier cases stay in
        // the table, so the last one is taken for this failure.
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(":194 "), std::string::npos) << logged.back();
        std::vector<std::string> everything = logged;
        // Errors go to a table and to a log file, so both are searched for the user's text and for
        // the right and the wrong password.
        for (const auto& line : FileLines(RutaLogErrores())) everything.push_back(line);
        for (const auto& line : everything) {
            EXPECT_EQ(line.find("Private idea"), std::string::npos) << line;
            EXPECT_EQ(line.find("mail-S3cret-pass"), std::string::npos) << line;
            EXPECT_EQ(line.find("not-the-password"), std::string::npos) << line;
        }
    }

    // The failures started no hour: with a working server it goes at once.
    SuggestionMailPeer good;
    shell.app.WriteInstallation(good.Ini(kSupport));
    // Nothing is typed again: the memo still holds the text of the last case, which is why the
    // body below ends its first line with "no settings".
    Send();
    ASSERT_EQ(good.Messages().size(), 1u);
    EXPECT_EQ(good.Messages()[0].body, "Private idea number no settings\nRESPONDRE A:reader@example.org\n");
    EXPECT_EQ(Boxes(), std::vector<std::string>{Traducir("OPCIONES_Sugerencia_enviada_correctamente")});
}

TEST_F(SuggestionMail, ANewSuggestionGoesOnlyMoreThanSixtyWholeMinutesAfterTheLast) {
    const platform::TDateTime now = TestApp::DefaultNow();
    // A TDateTime counts days, so one second is 1/86400 of it.
    const double second = 1.0 / 86400;
    struct Case {
        const char* name;
        // Negative values lie in the past: with the clock at 09:05:03, -3660 gives 08:04:03.
        double offsetSeconds;  // of the last suggestion, from now
        bool accepted;
    };
    // Whole minutes are compared and more than 60 are needed. 3659 seconds are 60 whole minutes,
    // so that is refused, while 3660 make 61 and pass. The distance counts in both directions, so
    // a stored time 30 minutes ahead is refused and one 61 minutes ahead is accepted; a clock set
    // far back does not block the user until it catches up.
    for (const Case& c : {Case{"60 min 59 s ago", -(3600 + 59), false}, Case{"61 min ago", -3660, true},
                          Case{"a day ago", -86400, true}, Case{"30 min ahead (clock set back)", 1800, false},
                          Case{"61 min ahead", 3660, true}}) {
        SCOPED_TRACE(c.name);
        shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_SUG_ENVIADA'");
        StoreLastSent(now + c.offsetSeconds * second);
        SuggestionMailPeer peer;
        shell.app.WriteInstallation(peer.Ini(kSupport));
        // An accepted case leaves the suggestion page, so it is opened again for each one.
        MainForm->ButtonOpcionesEnviarSugerencias->Click();
        // The reply address is left empty, which does not stop a suggestion from being sent.
        Type("Another idea", "");
        Send();
        if (c.accepted) {
            EXPECT_EQ(peer.Messages().size(), 1u);
            EXPECT_EQ(Boxes(), std::vector<std::string>{Traducir("OPCIONES_Sugerencia_enviada_correctamente")});
            EXPECT_EQ(LastSent(), std::vector<std::string>{"2026-03-07 09:05:03"});
        } else {
            EXPECT_TRUE(peer.Messages().empty());
            // The wait is checked before the server is contacted, so not even a greeting arrives.
            EXPECT_TRUE(peer.Commands().empty());
            ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
            EXPECT_EQ(shell.app.dialogs.shown[0].text, Traducir("ERROR_Demasiadas_sugerencias_en_poco_tiempo"));
            EXPECT_EQ(shell.app.dialogs.shown[0].icon, BoxIcon::Warning);
            EXPECT_EQ(MainForm->MemoOpcionesSugerencia->Text(), "Another idea");
            // A refused try must not move the stored time, or each new click would make the wait
            // longer.
            EXPECT_EQ(LastSent(), std::vector<std::string>{FechaSQL("IGUAL", now + c.offsetSeconds * second)});
        }
    }
}

TEST_F(SuggestionMail, AnEmptyMemoDoesNothing) {
    SuggestionMailPeer peer;
    shell.app.WriteInstallation(peer.Ini(kSupport));
    Type("", "reader@example.org");
    Send();
    // Neither a success nor an error is shown, and the page stays open for the user to write.
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
    EXPECT_TRUE(peer.Commands().empty());
    EXPECT_TRUE(LastSent().empty());
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesEnviarSugerencia");
}

}  // namespace
