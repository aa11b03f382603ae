// How requests of the HTTPS client fail: each kind of failure from the
// stand-in web service or a local socket, its opening words, the time it
// takes, requests refused before anything is sent, and replies past the cap.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "tests/support/WebServicePeer.h"

using platform::EHttpError;
using platform::HttpFallo;
using platform::TIdHTTP;

namespace {

using Reloj = std::chrono::steady_clock;

// Runs a request that must fail; answers its error and the seconds it took.
std::pair<EHttpError, double> Falla(const std::function<void()>& peticion) {
    const auto inicio = Reloj::now();
    try {
        peticion();
    } catch (const EHttpError& e) {
        return {e, std::chrono::duration<double>(Reloj::now() - inicio).count()};
    }
    ADD_FAILURE() << "the request did not fail";
    return {EHttpError(HttpFallo::Configuracion, ""), 0};
}

platform::ParteFormulario Campo(const std::string& nombre, const std::string& valor) {
    platform::ParteFormulario p;
    p.nombre = nombre;
    p.valor = valor;
    return p;
}

bool Empieza(const std::string& texto, const std::string& prefijo) { return texto.rfind(prefijo, 0) == 0; }


class HttpClientFailure : public ::testing::Test {
protected:
    void SetUp() override { client.Ajustes = peer.Ajustes(); }
    WebServicePeer peer;
    TIdHTTP client;
};

}  // namespace

TEST_F(HttpClientFailure, StatusNotSuccessIsEstadoWithTheCode) {
    const std::vector<std::pair<long, std::function<void()>>> casos = {
        {401, [&] { client.PostFormulario(peer.Url("/_echo"), {Campo("a", "1")}); }},
        {404, [&] { client.PostJson(peer.Url("/_echo"), "{}"); }},
        {500, [&] { client.Get(peer.Url("/_echo")); }},
        {302, [&] { client.Get(peer.Url("/_echo")); }},
    };
    for (const auto& [codigo, peticion] : casos) {
        peer.Fault("/_echo", "status", R"({"code":)" + std::to_string(codigo) + "}");
        const auto [error, segundos] = Falla(peticion);
        EXPECT_EQ(error.Tipo, HttpFallo::Estado) << codigo;
        EXPECT_EQ(error.Estado, codigo);
        EXPECT_TRUE(Empieza(error.what(), "HTTP/1.1 " + std::to_string(codigo) + " ")) << error.what();
        EXPECT_EQ(client.UltimoEstado(), codigo);
    }
    client.Get(peer.Url("/_echo"));
    EXPECT_EQ(client.UltimoEstado(), 200);
}

TEST_F(HttpClientFailure, BrokenConnectionsMapToTheirKinds) {
    struct Caso {
        const char* fallo;
        HttpFallo tipo;
        const char* empieza;
    } casos[] = {
        {"drop_before", HttpFallo::ConexionRechazada, "Connection refused"},
        {"drop_after", HttpFallo::ConexionRechazada, "Connection refused"},
        {"truncate", HttpFallo::Transferencia, "Connection closed during the transfer"},
    };
    for (const auto& caso : casos) {
        // A fresh client each time: curl sends a request again by itself when
        // a reused connection closes before a reply.
        TIdHTTP nuevo;
        nuevo.Ajustes = peer.Ajustes();
        peer.Fault("/_blob", caso.fallo);
        const auto [error, segundos] = Falla([&] { nuevo.Get(peer.Url("/_blob?bytes=5000")); });
        EXPECT_EQ(error.Tipo, caso.tipo) << caso.fallo << ": " << error.what();
        EXPECT_TRUE(Empieza(error.what(), caso.empieza)) << error.what();
    }
    EXPECT_EQ(client.Get(peer.Url("/_blob?bytes=5000")).size(), 5000u);
}

// On a kept-alive connection curl would send a request again by itself when
// the connection closes without a reply; a POST the service may have acted
// on fails instead of going twice.
TEST_F(HttpClientFailure, PostNotSentAgainAfterADroppedKeptAliveConnection) {
    client.Get(peer.Url("/_echo"));
    peer.Fault("/_echo", "drop_after");
    const auto [error, segundos] = Falla([&] { client.PostJson(peer.Url("/_echo"), R"({"fila":"1"})"); });
    EXPECT_EQ(error.Tipo, HttpFallo::ConexionRechazada) << error.what();
    client.PostJson(peer.Url("/_echo"), R"({"fila":"2"})");

    const auto log = peer.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].jsonText, R"({"fila":"1"})");
    EXPECT_EQ(log[1].fault, "drop_after");
    EXPECT_EQ(log[1].clientPort, log[0].clientPort);
    EXPECT_EQ(log[2].jsonText, R"({"fila":"2"})");

    // A GET, which changes nothing, may go again on a fresh connection.
    peer.Fault("/_echo", "drop_before");
    EXPECT_FALSE(client.Get(peer.Url("/_echo")).empty());
}

TEST_F(HttpClientFailure, RefusedPortFailsAtOnce) {
    const auto [error, segundos] = Falla([&] { client.Get("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/"); });
    EXPECT_EQ(error.Tipo, HttpFallo::ConexionRechazada) << error.what();
    EXPECT_TRUE(Empieza(error.what(), "Connection refused"));
    EXPECT_LT(segundos, 1.0);
    EXPECT_EQ(client.UltimoEstado(), 0);
}

TEST_F(HttpClientFailure, ConnectTimeOutWithinItsLimit) {
    FullBacklogListener cola;
    client.Ajustes.connectTimeoutMs = 700;
    const auto [error, segundos] = Falla([&] { client.Get("https://127.0.0.1:" + std::to_string(cola.Port()) + "/"); });
    EXPECT_EQ(error.Tipo, HttpFallo::ConexionAgotada) << error.what();
    EXPECT_TRUE(Empieza(error.what(), "Connect timed out")) << error.what();
    EXPECT_GE(segundos, 0.65);
    EXPECT_LT(segundos, 2.0);
}

TEST_F(HttpClientFailure, ReadGuardEndsAStalledReply) {
    client.Ajustes.readGuardMs = 600;
    peer.Fault("/_blob", "stall");
    const auto [error, segundos] = Falla([&] { client.Get(peer.Url("/_blob?bytes=4000")); });
    EXPECT_EQ(error.Tipo, HttpFallo::LecturaDetenida) << error.what();
    EXPECT_TRUE(Empieza(error.what(), "Read timed out"));
    EXPECT_GE(segundos, 0.55);
    EXPECT_LT(segundos, 3.0);
    EXPECT_EQ(client.UltimoEstado(), 200);  // the status line came before the stall

    // A slow answer that keeps moving is not stalled.
    EXPECT_EQ(client.Get(peer.Url("/_blob?bytes=40000&chunk=4000&pace_ms=200")).size(), 40000u);
}

TEST_F(HttpClientFailure, RequestsRefusedBeforeAnythingIsSent) {
    const std::string http = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/_echo";
    const std::vector<std::function<void()>> peticiones = {
        [&] { client.Get(http); },
        [&] { client.PostJson("ftp://127.0.0.1/x", "{}"); },
        [&] { client.PostFormulario("127.0.0.1/_echo", {}); },
        [&] {
            platform::ParteFormulario p;
            p.nombre = "f";
            p.fichero = peer.Dir() + "/no-such-file";
            client.PostFormulario(peer.Url("/_echo"), {p});
        },
        [&] {
            client.Ajustes.caFile = peer.Dir() + "/no-such-ca.pem";
            client.Get(peer.Url("/_echo"));
        },
    };
    for (const auto& peticion : peticiones) {
        const auto [error, segundos] = Falla(peticion);
        EXPECT_EQ(error.Tipo, HttpFallo::Configuracion) << error.what();
    }
    EXPECT_TRUE(peer.Log().empty());
}

TEST_F(HttpClientFailure, NoSecretInAnyMessage) {
    client.Ajustes.clave = "secret-password-123";
    peer.Fault("*", "status", R"({"code":500,"count":-1})");
    const std::string frase = "frase-de-acceso-456";
    const auto [e1, s1] = Falla([&] { client.PostFormulario(peer.Url("/_echo"), {Campo("frase_clau", frase)}); });
    const auto [e2, s2] = Falla([&] { client.PostJson(peer.Url("/_echo"), "{\"0:PARAULA_CLAU\":\"" + frase + "\"}"); });
    for (const std::string& texto : {std::string(e1.what()), std::string(e2.what())}) {
        EXPECT_EQ(texto.find("secret-password"), std::string::npos) << texto;
        EXPECT_EQ(texto.find(frase), std::string::npos) << texto;
        EXPECT_EQ(texto.find(peer.Settings.user), std::string::npos) << texto;
    }
}

// A reply longer than the cap ends the request as it streams in, for every
// kind of request, and a download leaves no file behind; a reply of exactly
// the cap still arrives whole.
TEST_F(HttpClientFailure, ReplyPastTheCapEndsTheRequest) {
    constexpr std::uint64_t kTope = 256 * 1024;
    const std::string carpeta = peer.Dir() + "/bajada";
    ASSERT_TRUE(std::filesystem::create_directory(carpeta));
    const std::string destino = carpeta + "/adjunto.jpg";
    const std::vector<std::pair<const char*, std::function<void(TIdHTTP&)>>> peticiones = {
        {"Get", [&](TIdHTTP& c) { c.Get(peer.Url("/_echo")); }},
        {"PostJson", [&](TIdHTTP& c) { c.PostJson(peer.Url("/_echo"), "{}"); }},
        {"PostFormulario", [&](TIdHTTP& c) { c.PostFormulario(peer.Url("/_echo"), {Campo("a", "1")}); }},
        {"GetFichero", [&](TIdHTTP& c) { c.GetFichero(peer.Url("/_echo"), destino); }},
    };
    for (const auto& [nombre, peticion] : peticiones) {
        SCOPED_TRACE(nombre);
        TIdHTTP nuevo;
        nuevo.Ajustes = peer.Ajustes();
        nuevo.Ajustes.maxRespuesta = kTope;
        // Far more than the cap, but bounded, so a client that keeps it all
        // fails here instead of filling the memory.
        peer.Fault("/_echo", "huge", R"({"bytes":16777216})");
        const auto [error, segundos] = Falla([&] { peticion(nuevo); });
        EXPECT_EQ(error.Tipo, HttpFallo::RespuestaExcesiva) << error.what();
        EXPECT_TRUE(Empieza(error.what(), "Reply too large")) << error.what();
        EXPECT_TRUE(std::filesystem::is_empty(carpeta));
    }

    client.Ajustes.maxRespuesta = kTope;
    EXPECT_EQ(client.Get(peer.Url("/_blob?bytes=" + std::to_string(kTope))).size(), kTope);
    client.GetFichero(peer.Url("/_blob?bytes=" + std::to_string(kTope)), destino);
    EXPECT_EQ(std::filesystem::file_size(destino), kTope);
    const auto [error, segundos] = Falla([&] { client.Get(peer.Url("/_blob?bytes=" + std::to_string(kTope + 1))); });
    EXPECT_EQ(error.Tipo, HttpFallo::RespuestaExcesiva) << error.what();
}
