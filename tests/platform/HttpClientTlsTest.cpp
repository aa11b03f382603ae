// The HTTPS client's trust: a server whose certificate is for another host,
// expired, self-signed, or that speaks plain HTTP fails as Tls; the CA file
// and the public-key pin of the settings are what decide.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/HttpClient.h"
#include "tests/support/WebServicePeer.h"

using platform::EHttpError;
using platform::HttpFallo;
using platform::TIdHTTP;

namespace {

HttpFallo FalloDe(TIdHTTP& client, const std::string& url, std::string* mensaje = nullptr) {
    try {
        client.Get(url);
    } catch (const EHttpError& e) {
        if (mensaje) *mensaje = e.what();
        return e.Tipo;
    }
    ADD_FAILURE() << "the request to " << url << " did not fail";
    return HttpFallo::Configuracion;
}

}  // namespace

// Plain HTTP on the port: the server's answer to the TLS hello is not TLS,
// which curl reports as a TLS failure.
TEST(HttpClientTls, BrokenServersFailAsTls) {
    for (const std::string modo : {"wrong-host", "expired", "self-signed", "plain"}) {
        WebServicePeer peer(modo);
        TIdHTTP client;
        client.Ajustes = peer.Ajustes();
        std::string mensaje;
        EXPECT_EQ(FalloDe(client, peer.Url("/_echo"), &mensaje), HttpFallo::Tls) << modo << ": " << mensaje;
        EXPECT_EQ(mensaje.rfind("TLS handshake failed", 0), 0u) << mensaje;
        EXPECT_TRUE(peer.Log().empty()) << modo;
    }
}

TEST(HttpClientTls, TrustComesFromTheCaFileOrThePin) {
    WebServicePeer peer;
    TIdHTTP client;
    client.Ajustes = peer.Ajustes();
    client.Ajustes.pin = peer.Pin();
    EXPECT_FALSE(client.Get(peer.Url("/_echo")).empty());

    // Another key's pin.
    TIdHTTP otro;
    otro.Ajustes = peer.Ajustes();
    otro.Ajustes.pin = "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    EXPECT_EQ(FalloDe(otro, peer.Url("/_echo")), HttpFallo::Tls);

    // The system's store does not hold the stand-in's CA.
    TIdHTTP sinCa;
    sinCa.Ajustes = peer.Ajustes();
    sinCa.Ajustes.caFile.clear();
    EXPECT_EQ(FalloDe(sinCa, peer.Url("/_echo")), HttpFallo::Tls);

    // "localhost" is in the certificate too; the host name is checked, not skipped.
    EXPECT_FALSE(client.Get("https://localhost:" + std::to_string(peer.Port()) + "/_echo").empty());
    EXPECT_EQ(peer.Log().size(), 2u);
}
