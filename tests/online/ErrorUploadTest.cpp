// The error-log upload job against the stand-in web service: what is sent,
// when rows go, and what a failure leaves behind.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "tests/online/OnlineShell.h"

namespace {

const std::string kErrores = "/Tallyro_Segur/Upload/Notificar_errores.php";

// The line break after each entry keeps the end of one and the start of the next from forming a
// false match in a search.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

}  // namespace

TEST(ErrorUpload, NoRowsSendNothing) {
    OnlineShell o;
    ASSERT_TRUE(o.peer->Running());
    RunJob("SUBIR_ERRORES");
    EXPECT_TRUE(o.peer->LogOf(kErrores).empty());
}

TEST(ErrorUpload, TheNewestHundredGoNewestFirstAndAllRowsLeaveAfterCorrecto) {
    OnlineShell o;
    ASSERT_TRUE(o.peer->Running());
    // Of the 150 rows, E150 is the newest: its time of 02:30:00 is 150 minutes after midnight. A
    // hundred are sent, and the 50 oldest are deleted without ever being sent.
    o.AddErrors(150);
    RunJob("SUBIR_ERRORES");
    const auto log = o.peer->LogOf(kErrores);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].value("auth_ok").toBool());
    EXPECT_TRUE(log[0].value("content_type").toString().startsWith("application/json"));
    const std::string body = log[0].value("json_text").toString().toStdString();
    const QJsonObject settings = o.peer->Settings();
    const std::string phrase = settings.value("phrases").toObject().value("errors").toString().toStdString();
    // The body is compared as raw text, because parsing would hide the order of the keys.
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // covering the header object, the first error and the start of the second.
    EXPECT_EQ(body.rfind("[{\"ANDROID_ID\":\"" + MainForm->IdDispositivo + "\",\"PARAULA_CLAU\":\"" + phrase +
                             "\",\"VERSION\":\"2\",\"PROGRAMA\":\"WINDOWS\",\"VERSION_PROGRAMA\":\"66:1.15\"},"
                             "{\"ID\":\"E150\",\"FECHA_ERROR\":\"2026-01-01 02:30:00\",\"TIPO\":\"1.15:T150\","
                             "\"DESCRIPCION\":\"message 150\"},{\"ID\":\"E149\"",
                         0),
              0u)
        << body.substr(0, 400);
    const QJsonArray got = o.peer->Control("errors").value("errors").toArray();
    ASSERT_EQ(got.size(), 100);
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(ErrorUpload, AnyOtherAnswerOrAFailureDeletesNothing) {
    struct Case {
        const char* kind;
        QJsonObject args;
        bool logged;  // a "SERV_01" entry
    };
    // A 200 answer with the wrong text keeps the rows silently, and even a trailing line break
    // after CORRECTO makes it wrong. An HTTP error status keeps them too but adds a log entry.
    const Case cases[] = {
        {"body", {{"text", "CORRECTO\n"}, {"code", 200}}, false},
        {"body", {{"text", "<html>Error</html>"}, {"code", 200}}, false},
        {"status", {{"code", 401}}, true},
        {"status", {{"code", 404}}, true},
        {"status", {{"code", 500}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.args.value("code").toInt()));
        // A new shell for each case keeps the injected fault, the request log and the error rows
        // from carrying over.
        OnlineShell o;
        ASSERT_TRUE(o.peer->Running());
        o.AddErrors(3);
        o.peer->Fault(kErrores, c.kind, c.args);
        RunJob("SUBIR_ERRORES");
        // Exactly one request means that a failed upload is not retried within the same job.
        EXPECT_EQ(o.peer->LogOf(kErrores).size(), 1u);
        // The stored type starts with the program version and a colon, hence the leading wildcard.
        const int serv01 = std::stoi(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:SERV_01'"));
        EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE _id LIKE 'E%'"), "3");
        EXPECT_EQ(serv01, c.logged ? 1 : 0);
        // Nothing secret reaches the log file or the table.
        const QJsonObject s = o.peer->Settings();
        const std::string all = Joined(o.LogLines()) + Joined(o.shell.Column("SELECT err_descripcion FROM ERRORES"));
        EXPECT_EQ(all.find(s.value("password").toString().toStdString()), std::string::npos);
        EXPECT_EQ(all.find(s.value("phrases").toObject().value("errors").toString().toStdString()),
                  std::string::npos);
        EXPECT_EQ(all.find("message 1\",\""), std::string::npos);
    }
}

TEST(ErrorUpload, AnUnreachableOrUnconfiguredServiceIsNotLogged) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        OnlineShell o(false);
        // Variant 0 has a phrase but a port that refuses connections, so the job fails at
        // connecting. Variant 1 leaves the phrase empty, so the configuration itself is
        // incomplete.
        if (variant == 0) o.shell.app.WriteInstallation("[webservice]\nhost = 127.0.0.1:" +
                                                        std::to_string(ClosedPort()) + "\n[phrases]\nerrors = x\n");
        if (variant == 1) o.shell.app.WriteInstallation("[webservice]\nhost = 127.0.0.1:1\n[phrases]\nerrors =\n");
        // variant 2: no installation file at all
        o.AddErrors(2);
        RunJob("SUBIR_ERRORES");
        // The count covers the whole table, so 2 proves both that the seeded rows were kept and
        // that no entry about the failure was added.
        EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "2");
        EXPECT_TRUE(o.LogLines().empty()) << Joined(o.LogLines());
    }
}
