// The HTTPS client's progress event during a long transfer, a request on
// another client object made from inside it, and downloads into a file that
// leave no file when they fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "tests/support/WebServicePeer.h"

using platform::EHttpError;
using platform::HttpFallo;
using platform::TIdHTTP;

namespace fs = std::filesystem;

namespace {

class HttpClientProgress : public ::testing::Test {
protected:
    void SetUp() override { client.Ajustes = peer.Ajustes(); }

    // Lists whatever is in the folder, so a partial file left under another name would show up
    // too. The order is unspecified, which does no harm while the tests expect a single name.
    std::vector<std::string> Ficheros(const std::string& carpeta) {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
        return nombres;
    }

    WebServicePeer peer;
    TIdHTTP client;
};

// A file that can't be opened reads as an empty string.
std::string Leer(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST_F(HttpClientProgress, OnWorkRunsDuringTheTransferAndMayUseAnotherClient) {
    TIdHTTP otro;
    otro.Ajustes = peer.Ajustes();
    std::vector<long long> cuentas;
    std::string anidada;
    // Starts as a kind the test does not expect, so a second request that wrongly succeeds is
    // noticed.
    HttpFallo mismoCliente = HttpFallo::Tls;
    client.OnWork = [&](int modo, long long cuenta) {
        if (modo == 0) cuentas.push_back(cuenta);
        // The empty check makes the nested requests run once, not at each progress event.
        if (cuenta > 0 && anidada.empty()) {
            anidada = otro.Get(peer.Url("/_echo?anidada=1"));
            try {
                // The client is in the middle of its own transfer here. The error is caught inside
                // the handler, so it does not run through that transfer.
                client.Get(peer.Url("/_echo"));
            } catch (const EHttpError& e) {
                mismoCliente = e.Tipo;
            }
        }
    };
    // 1,000,000 bytes in pieces of 50,000 make 20 pieces, paced at 30 ms, which leaves room for
    // the ten or more events wanted below.
    const std::string cuerpo = client.Get(peer.Url("/_blob?bytes=1000000&chunk=50000&pace_ms=30"));

    EXPECT_EQ(cuerpo.size(), 1000000u);
    EXPECT_GE(cuentas.size(), 10u);
    for (std::size_t i = 1; i < cuentas.size(); ++i) EXPECT_LE(cuentas[i - 1], cuentas[i]);
    EXPECT_LE(cuentas.back(), 1000000);
    EXPECT_NE(anidada.find("\"anidada\": \"1\""), std::string::npos) << anidada;
    // The busy client refuses a second request rather than mixing two.
    EXPECT_EQ(mismoCliente, HttpFallo::Configuracion);
    // The long download and the nested request on the other client. The refused one did not reach
    // the service.
    EXPECT_EQ(peer.Log().size(), 2u);
}

TEST_F(HttpClientProgress, GetFicheroWritesTheWholeFile) {
    const std::string destino = peer.Dir() + "/descargas/A1.jpg";
    fs::create_directories(peer.Dir() + "/descargas");
    client.GetFichero(peer.Url("/_blob?bytes=200000"), destino);
    const std::string bytes = Leer(destino);
    ASSERT_EQ(bytes.size(), 200000u);
    // Samples every 1,009th byte against the service's repeating pattern of 251: at 1,009 the
    // value is 5, as 4 × 251 is 1,004.
    for (std::size_t i = 0; i < bytes.size(); i += 1009) ASSERT_EQ(static_cast<unsigned char>(bytes[i]), i % 251);
    EXPECT_EQ(Ficheros(peer.Dir() + "/descargas"), std::vector<std::string>{"A1.jpg"});
    // A downloaded attachment is its owner's alone.
    EXPECT_EQ(fs::status(destino).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HttpClientProgress, GetFicheroLeavesNoFileOnFailure) {
    const std::string carpeta = peer.Dir() + "/descargas";
    fs::create_directories(carpeta);
    const std::string anterior = carpeta + "/antes.jpg";
    std::ofstream(anterior) << "old";
    client.Ajustes.readGuardMs = 500;
    const struct {
        const char* fallo;
        const char* args;
        HttpFallo tipo;
    } casos[] = {
        {"status", R"({"code":404})", HttpFallo::Estado},
        {"truncate", "{}", HttpFallo::Transferencia},
        {"stall", "{}", HttpFallo::LecturaDetenida},
    };
    for (const auto& caso : casos) {
        peer.Fault("/_blob", caso.fallo, caso.args);
        // Each failure is tried on a new name and on a file that already exists, whose old content
        // must survive.
        for (const std::string& destino : {carpeta + "/nuevo.jpg", anterior}) {
            try {
                client.GetFichero(peer.Url("/_blob?bytes=100000"), destino);
                ADD_FAILURE() << caso.fallo << " did not fail";
            } catch (const EHttpError& e) {
                EXPECT_EQ(e.Tipo, caso.tipo) << caso.fallo << ": " << e.what();
            }
            // A fault is used up by the request it hits, so it is set again for the second
            // destination.
            peer.Fault("/_blob", caso.fallo, caso.args);
        }
        // The last setting above was not used and would otherwise hit a later request.
        peer.Clear();
        EXPECT_EQ(Ficheros(carpeta), std::vector<std::string>{"antes.jpg"}) << caso.fallo;
        EXPECT_EQ(Leer(anterior), "old");
    }
    try {
        client.GetFichero(peer.Url("/_blob?bytes=10"), peer.Dir() + "/no-such-folder/x.jpg");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.Tipo, HttpFallo::Configuracion);
    }
}
