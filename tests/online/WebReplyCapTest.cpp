// The installation's cap on a web-service reply: it reaches every request
// of the frame, and a longer reply is a failure of its own kind.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <filesystem>

#include "core/Installation.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Files.h"
#include "tests/online/OnlineShell.h"

namespace {

const std::string kVersion = "/Tallyro_Segur/Selects/Windows_es_ultima_version.php";

// The stand-in's own settings with one more line in [webservice].
void WriteCap(OnlineShell& o, const std::string& value) {
    // Read anew from the peer's file on every call, so repeated calls replace the cap and do not
    // stack up several lines.
    std::string ini = platform::ReadFileBytes(o.peer->InstallationIni());
    const auto section = ini.find("[webservice]\n");
    ASSERT_NE(section, std::string::npos);
    // 13 is the length of "[webservice]" plus its line feed, which puts the new line first in that
    // section.
    ini.insert(section + 13, "max_reply_bytes = " + value + "\n");
    o.shell.app.WriteInstallation(ini);
}

}  // namespace

TEST(WebReplyCap, ALongerReplyFailsAsTooLargeAndLeavesNoFile) {
    OnlineShell o;
    WriteCap(o, "65536");
    platform::TIdHTTP http;
    // 8 << 20 is 8388608 bytes, 128 times the cap of 65536 but well below the 64 MiB default, so
    // the failure can come only from the configured value.
    PeerFault(*o.peer, kVersion, "huge", QJsonObject{{"bytes", 8 << 20}});
    try {
        web::PeticionFormulario(http, web::kUltimaVersion,
                                {{"frase_clau", web::FraseAcceso(web::kUltimaVersion)}, {"version", "2"}, {"id_version", "66"}});
        ADD_FAILURE() << "no failure";
    } catch (const platform::EHttpError& e) {
        EXPECT_EQ(e.Tipo, platform::HttpFallo::RespuestaExcesiva) << e.what();
        EXPECT_FALSE(web::EsSinConexion(e));
    }

    const std::string folder = o.shell.app.Path("data/Attach/temp");
    std::filesystem::create_directories(folder);
    PeerFault(*o.peer, "/Tallyro_Segur/Files/x.jpg", "huge", QJsonObject{{"bytes", 8 << 20}});
    try {
        web::DescargarFichero(http, "Files/x.jpg", folder + "/x.jpg");
        ADD_FAILURE() << "no failure";
    } catch (const platform::EHttpError& e) {
        EXPECT_EQ(e.Tipo, platform::HttpFallo::RespuestaExcesiva) << e.what();
    }
    // The folder was empty before the download, so a partly written or temporary file left by the
    // failure would show here.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(WebReplyCap, OnlyAPlainWholeNumberOfAtLeast1024SetsTheCap) {
    OnlineShell o;
    const std::uint64_t byDefault = 64ull << 20;
    // A rejected value falls back to the default and is not clamped: "1023" gives 67108864, not
    // 1024. "200000000" lies above the default and is still accepted, so the default is no upper
    // limit.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"1024", 1024},       {"65536", 65536},       {"200000000", 200000000}, {"", byDefault},
        {"1023", byDefault},  {"0", byDefault},       {"-4096", byDefault},     {"64k", byDefault},
        {"1e6", byDefault},   {"4096.5", byDefault},  {"99999999999999999999999", byDefault},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        WriteCap(o, text);
        EXPECT_EQ(TopeRespuestaWeb(), expected);
    }
}
