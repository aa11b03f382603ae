// The request frame against the stand-in web service: the parts on the
// wire, the cleaned answers, and the failure kinds the writers test.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "tests/online/OnlineShell.h"

namespace {

// Sends requests through the web frame and checks both ends: what the peer received and what the
// caller gets back. Ask makes the version request that most of these tests share, and returns the
// cleaned answer or lets the exception through. Scripted faults and rewritten settings then
// separate a service that was reached but failed from one that could not be asked, a difference
// callers read through EsSinConexion.
const std::string kVersion = "/Tallyro_Segur/Selects/Windows_es_ultima_version.php";

std::string Ask(platform::TIdHTTP& http) {
    return web::PeticionFormulario(http, web::kUltimaVersion, {{"frase_clau", web::FraseAcceso(web::kUltimaVersion)},
                                                               {"version", "2"},
                                                               {"id_version", "66"}});
}

}  // namespace

TEST(WebRequest, AnswersAreCleanedBeforeTheyAreCompared) {
    struct Case {
        const char* reply;
        const char* cleaned;
    };
    OnlineShell o;
    platform::TIdHTTP http;
    // Cleaning touches the front alone: a byte order mark, white space, a stray "<" or a quote
    // goes, while the line feed after "CORRECTO" stays. An answer with a trailing line feed
    // therefore does not equal the bare word. Empty and blank replies both become "".
    for (const Case& c : {Case{"\xEF\xBB\xBF" "CORRECTO", "CORRECTO"}, Case{" \r\n\tDESACTUALIZADO;true", "DESACTUALIZADO;true"},
                          Case{"CORRECTO\n", "CORRECTO\n"}, Case{"<html><body>Error</body></html>", "html><body>Error</body></html>"},
                          Case{"", ""}, Case{"  \n ", ""}, Case{"\"[{\"a\":\"1\"}]", "[{\"a\":\"1\"}]"}}) {
        SCOPED_TRACE(c.reply);
        PeerFault(*o.peer, kVersion, "body", QJsonObject{{"text", c.reply}, {"code", 200}});
        EXPECT_EQ(Ask(http), c.cleaned);
    }
}

TEST(WebRequest, FormPartsAreQuotedPrintableAndJsonCarriesItsType) {
    OnlineShell o;
    platform::TIdHTTP http;
    // 103 characters with an equals sign near the start: long enough to pass quoted-printable's
    // limit of 76 per line, and holding a character that must be escaped.
    const std::string largo = "a=b" + std::string(100, 'x');
    web::PeticionFormulario(http, web::kUltimaVersion, {{"frase_clau", "p"}, {"version", "2"}, {"id_version", largo}});
    const auto entry = o.peer->LogOf(kVersion).at(0);
    EXPECT_EQ(entry.Field("id_version"), largo);
    ASSERT_EQ(entry.parts.size(), 3u);
    // Field gives the decoded value, while content holds the part as it was sent, so the encoding
    // itself can be checked. Parts keep the order of the fields, which makes index 2 id_version.
    const std::string raw = entry.parts[2].content;
    EXPECT_EQ(raw.rfind("a=3Db", 0), 0u) << raw;
    // An equals sign at the end of a line is a soft break, which decoding removes again.
    EXPECT_NE(raw.find("=\r\n"), std::string::npos) << raw;
    // rfind with position 0 tests for a prefix; the boundary parameter follows the type.
    EXPECT_EQ(entry.contentType.rfind("multipart/form-data", 0), 0u) << entry.contentType;

    web::PeticionJson(http, web::kErrores, "[{\"VERSION\":\"2\"}]");
    const auto json = o.peer->LogOf("/Tallyro_Segur/Upload/Notificar_errores.php").at(0);
    EXPECT_EQ(json.contentType.rfind("application/json", 0), 0u) << json.contentType;
    EXPECT_EQ(json.jsonText, "[{\"VERSION\":\"2\"}]");
    for (const auto& e : o.peer->Log()) EXPECT_TRUE(e.authOk);
}

TEST(WebRequest, FailuresComeBackAsKinds) {
    OnlineShell o;
    struct Case {
        const char* kind;
        QJsonObject args;
        platform::HttpFallo expected;
        long status;
    };
    // A status failure carries the code received, whereas a stalled read has none and reports 0.
    const Case cases[] = {
        {"status", {{"code", 401}}, platform::HttpFallo::Estado, 401},
        {"status", {{"code", 404}}, platform::HttpFallo::Estado, 404},
        {"status", {{"code", 500}}, platform::HttpFallo::Estado, 500},
        {"stall", {{"ms", 5000}}, platform::HttpFallo::LecturaDetenida, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        platform::TIdHTTP http;
        // Far below the 5000 ms stall, so the read guard ends the request first and the case does
        // not wait out the stall.
        http.Ajustes.readGuardMs = 800;
        PeerFault(*o.peer, kVersion, c.kind, c.args);
        try {
            Ask(http);
            ADD_FAILURE() << "no failure";
        } catch (const platform::EHttpError& e) {
            EXPECT_EQ(e.Tipo, c.expected) << e.what();
            EXPECT_EQ(e.Estado, c.status);
            // The service was reached in each of these cases, so none may count as being without a
            // connection.
            EXPECT_FALSE(web::EsSinConexion(e));
        }
    }
}

TEST(WebRequest, AnUnreachableOrUnconfiguredServiceSendsNothing) {
    OnlineShell o(false);
    const std::string closed = std::to_string(ClosedPort());
    // Four ways of having no usable service: a port nobody listens on, an empty host, an empty
    // phrase and a host with a path and query mark in it. Callers must see them all as the same
    // condition.
    for (const std::string& ini : std::vector<std::string>{"[webservice]\nhost = 127.0.0.1:" + closed + "\n[phrases]\nversion = v\n",
                                  "[webservice]\nhost =\n[phrases]\nversion = v\n",
                                  "[webservice]\nhost = 127.0.0.1:" + closed + "\n[phrases]\nversion =\n",
                                  "[webservice]\nhost = 127.0.0.1:1/x?\n[phrases]\nversion = v\n"}) {
        SCOPED_TRACE(ini);
        o.shell.app.WriteInstallation(ini);
        platform::TIdHTTP http;
        try {
            Ask(http);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_TRUE(web::EsSinConexion(e)) << e.what();
        }
        // The window's own routine turns the failure that Ask throws into an empty answer, so its
        // callers need no handler for this case.
        EXPECT_EQ(MainForm->ConsultarUltimaVersion(&http), "");
    }
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(WebRequest, LoggedFailureTextsHideTheSettingsSecretsAndAreCut) {
    OnlineShell o(false);
    o.shell.app.WriteInstallation("[webservice]\npassword = s3cretpass\n[phrases]\nerrors = PhraseOfErrors\n");
    // The message is 333 characters long. Even without the 24 characters of the two configured
    // values 309 remain, so the expected size of 200 proves the cut as well as the hiding.
    const std::runtime_error e("reply: s3cretpass PhraseOfErrors " + std::string(300, 'z'));
    const std::string t = web::TextoParaRegistro(e);
    EXPECT_EQ(t.find("s3cretpass"), std::string::npos);
    EXPECT_EQ(t.find("PhraseOfErrors"), std::string::npos);
    EXPECT_EQ(t.size(), 200u);
}
