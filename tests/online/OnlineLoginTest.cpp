// The login against the stand-in service: its fields in order, the answers it
// reads, and the user keys it refuses.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/md5.h"
#include "online/Formonline.h"
#include "tests/online/OnlineShell.h"

namespace {
const std::string kLoginPath = "/Tallyro_Segur/Login/login.php";
}

TEST(OnlineLogin, AnswersAsTheServiceGivesThem) {
    OnlineShell o;
    const std::string md5 = CalcularMD5("secret");
    const std::string key =
        PeerControl(*o.peer, "add_user", {{"user", "ana@example.com"}, {"password", "secret"}}).value("user_key").toString().toStdString();
    ASSERT_FALSE(key.empty());
    platform::TIdHTTP* http = MainForm->IdHTTP1;

    EXPECT_EQ(FormOnline->LoginOnline(http, "ana@example.com", md5, false, ""), key);
    // Asking for the last synchronisation adds a semicolon and its date to the key. This account
    // has none, so the text ends at the semicolon.
    EXPECT_EQ(FormOnline->LoginOnline(http, "ana@example.com", md5, true, "ACC1"), key + ";");
    EXPECT_EQ(FormOnline->LoginOnline(http, "ana@example.com", CalcularMD5("wrong"), false, ""), "PASSWORD_INCORRECTO");

    const auto log = o.peer->Log();
    ASSERT_GE(log.size(), 2u);
    // Compared as a list, so the order counts too. The second request differs in carrying
    // id_cuenta just before android_id.
    EXPECT_EQ(log[0].FieldNames(), (std::vector<std::string>{"android_email", "android_password", "android_quelto_guapo",
                                                             "android_version", "enviar_last_sync", "android_id"}));
    EXPECT_EQ(log[1].Field("id_cuenta"), "ACC1");
    EXPECT_EQ(log[1].FieldNames(), (std::vector<std::string>{"android_email", "android_password", "android_quelto_guapo",
                                               "android_version", "enviar_last_sync", "id_cuenta", "android_id"}));

    struct Case {
        const char* body;
        int code;
        bool ultimaSync;
        const char* expected;
    };
    // A reply that does not begin with CORRECTO in capitals counts as a wrong password, even with
    // the word further inside. One that does but lacks a usable key is an error: "CORRECTOX" has
    // no key, and "a/b" and "../other" contain a slash. A 500 status is an error as well.
    const Case cases[] = {
        {"CORRECTO;K1", 200, false, "K1"},
        {"CORRECTO;K1;2026-03-01 10:00:00", 200, true, "K1;2026-03-01 10:00:00"},
        {"CORRECTO;K1", 200, true, "K1;"},
        {"CORRECTO", 200, false, "ERROR"},
        {"CORRECT", 200, false, "PASSWORD_INCORRECTO"},
        {"correcto;K1", 200, false, "PASSWORD_INCORRECTO"},
        {"CORRECTOX", 200, false, "ERROR"},
        {"<html><body>CORRECTO;K1</body></html>", 200, false, "PASSWORD_INCORRECTO"},
        {"CORRECTO;../other", 200, false, "ERROR"},
        {"CORRECTO;a/b", 200, false, "ERROR"},
        {"Error 500", 500, false, "ERROR"},
    };
    for (const Case& c : cases) {
        // A fault serves one request, so it is set again for each case.
        PeerFault(*o.peer, kLoginPath, "body", {{"text", c.body}, {"code", c.code}});
        EXPECT_EQ(FormOnline->LoginOnline(http, "ana@example.com", md5, c.ultimaSync, "ACC1"), c.expected) << c.body;
    }
    // Neither the password nor its digest reaches the error log.
    for (const std::string& line : o.LogLines()) EXPECT_EQ(line.find(md5), std::string::npos) << line;
}
