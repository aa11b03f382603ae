// What the HTTPS client puts on the wire, read back from the stand-in web
// service's request log: multipart parts in order with their encodings, the
// file part first, JSON, Basic credentials on every request, extra headers,
// cookies per client object and kept-alive connections.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "tests/support/WebServicePeer.h"

using platform::ParteFormulario;
using platform::TIdHTTP;

namespace {

// Sends real requests through the client to a local peer and checks them against what the peer
// logged, so the assertions concern the bytes that arrived. Each test gets its own fixture object,
// and so a new peer with an empty log and a new client. SetUp hands the peer's settings to the
// client before the test body runs; a second client made inside a test must be given them too.
// Tests with one request read it through Last, the others index the log in the order of sending.
class HttpClientWire : public ::testing::Test {
protected:
    void SetUp() override { client.Ajustes = peer.Ajustes(); }

    // Throws on an empty log because back() on an empty vector is undefined; gtest turns the
    // exception into a test failure.
    PeerRequest Last() {
        const auto log = peer.Log();
        if (log.empty()) throw std::runtime_error("nothing logged");
        return log.back();
    }

    // Declared before the client, so it is destroyed after it and the peer outlives the client's
    // open connections.
    WebServicePeer peer;
    TIdHTTP client;
};

// An empty juego gives a bare "text/plain" part; "utf-8" adds "; charset=utf-8" to the type, as
// the first test checks.
ParteFormulario Texto(const std::string& nombre, const std::string& valor, const std::string& juego = "") {
    ParteFormulario p;
    p.nombre = nombre;
    p.valor = valor;
    p.juegoCaracteres = juego;
    return p;
}

}  // namespace

TEST_F(HttpClientWire, FormPartsInOrderQuotedPrintableAndTheFileFirst) {
    std::string bytes;
    // Runs through all 256 byte values, NUL, CR, LF and "=" included, so any text encoding of the
    // file part would show.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i % 256);
    const std::string ruta = peer.Dir() + "/foto.bin";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the client reads it.
    std::ofstream(ruta, std::ios::binary) << bytes;

    std::string largo(70, 'a');
    largo.append("=").append(40, 'b');
    ParteFormulario fichero;
    fichero.nombre = "uploadedfile";
    fichero.fichero = ruta;
    fichero.nombreFichero = "A1B2.jpg";
    fichero.tipoContenido = "image/jpeg";
    // The file is listed last here and yet expected as parts[0]; the texts keep their order behind
    // it.
    const std::vector<ParteFormulario> partes = {
        Texto("zeta", "a=b"), Texto("largo", largo), Texto("utf", "\xC3\xB1" "and\xC3\xBA"),
        Texto("vacio", ""), Texto("conjuego", "x", "utf-8"), fichero,
    };
    client.PostFormulario(peer.Url("/_echo"), partes);

    const PeerRequest r = Last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.contentType.rfind("multipart/form-data; boundary=", 0), 0u) << r.contentType;
    EXPECT_EQ(client.ContentType, r.contentType);
    // Fields hold the decoded values and leave the file out; the raw encoded contents are checked
    // through parts below.
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"zeta", "a=b"}, {"largo", largo}, {"utf", "\xC3\xB1" "and\xC3\xBA"}, {"vacio", ""}, {"conjuego", "x"}};
    EXPECT_EQ(r.fields, esperados);

    ASSERT_EQ(r.parts.size(), 6u);
    const auto& f = r.parts[0];
    EXPECT_TRUE(f.isFile);
    EXPECT_EQ(f.name, "uploadedfile");
    EXPECT_EQ(f.filename, "A1B2.jpg");
    EXPECT_EQ(f.headers.at("content-type"), "image/jpeg");
    EXPECT_EQ(f.headers.at("content-transfer-encoding"), "binary");
    EXPECT_EQ(f.content, bytes);

    const auto& zeta = r.parts[1];
    EXPECT_EQ(zeta.headers.at("content-disposition"), "form-data; name=\"zeta\"");
    EXPECT_EQ(zeta.headers.at("content-type"), "text/plain");
    EXPECT_EQ(zeta.headers.at("content-transfer-encoding"), "quoted-printable");
    EXPECT_EQ(zeta.content, "a=3Db");
    std::string largoQp(70, 'a');  // 75 characters and the soft break's "="
    // 70 "a", the three characters of "=3D" and two "b" make 75, and the soft break's "=" is the
    // 76th; 38 of the 40 "b" go to the next line.
    largoQp.append("=3Dbb=\r\n").append(38, 'b');
    EXPECT_EQ(r.parts[2].content, largoQp);
    EXPECT_EQ(r.parts[3].content, "=C3=B1and=C3=BA");
    // An empty value still travels as a part with its headers; it is not dropped.
    EXPECT_EQ(r.parts[4].size, 0);
    EXPECT_EQ(r.parts[4].headers.at("content-transfer-encoding"), "quoted-printable");
    EXPECT_EQ(r.parts[5].headers.at("content-type"), "text/plain; charset=utf-8");
}

TEST_F(HttpClientWire, BasicCredentialsOnEveryRequestAndHeadersAndJson) {
    // Set once on the client and expected on all four requests that follow.
    client.Cabeceras = {"Accept: text/plain", "X-Prueba: 7"};
    client.PostFormulario(peer.Url("/_echo"), {Texto("a", "1")});
    const std::string json = R"([{"0:VERSION":"2","0:PARAULA_CLAU":"x"}])";
    client.PostJson(peer.Url("/_echo"), json);
    // ContentType follows the latest post, so the multipart type of the form before it is gone.
    EXPECT_EQ(client.ContentType, "application/json");
    client.Get(peer.Url("/_echo"));
    client.GetFichero(peer.Url("/_blob?bytes=10"), peer.Dir() + "/b.bin");

    const auto log = peer.Log();
    ASSERT_EQ(log.size(), 4u);
    for (const auto& r : log) {
        EXPECT_TRUE(r.authOk) << r.method << " " << r.path;
        EXPECT_EQ(r.status, 200);
        // The log reports the outcome of the credentials in authOk and does not hold the header
        // itself.
        EXPECT_EQ(r.headers.count("authorization"), 0u);
        EXPECT_EQ(r.headers.at("x-prueba"), "7");
        EXPECT_EQ(r.headers.at("accept"), "text/plain");
    }
    EXPECT_EQ(log[1].contentType, "application/json");
    EXPECT_EQ(log[1].jsonText, json);
    EXPECT_EQ(log[2].method, "GET");

    // Settings changed between requests count from the next one, even on a client that has already
    // connected.
    client.Ajustes.clave = "not the password";
    try {
        client.Get(peer.Url("/_echo"));
        FAIL() << "wrong credentials were accepted";
    } catch (const platform::EHttpError& e) {
        EXPECT_EQ(e.Tipo, platform::HttpFallo::Estado);
        EXPECT_EQ(e.Estado, 401);
        // The error text can end up in front of a user or in a log, so it must not carry the
        // password.
        EXPECT_EQ(std::string(e.what()).find("not the password"), std::string::npos);
    }
    EXPECT_FALSE(peer.Log().back().authOk);
}

TEST_F(HttpClientWire, CookiesKeptPerClientObjectAndConnectionsKeptAlive) {
    // The %3D is an encoded "=", so the cookie set by the answer is sesion=abc; the first request
    // itself goes out without one.
    client.Get(peer.Url("/_echo?set_cookie=sesion%3Dabc"));
    client.Get(peer.Url("/_echo"));
    client.PostJson(peer.Url("/_echo"), "{}");
    client.PostFormulario(peer.Url("/_echo"), {Texto("a", "1")});
    TIdHTTP otro;
    otro.Ajustes = peer.Ajustes();
    otro.Get(peer.Url("/_echo"));

    const auto log = peer.Log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].headers.count("cookie"), 0u);
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(log[i].headers.at("cookie"), "sesion=abc") << i;
        // One connection for all of the first object's requests.
        EXPECT_EQ(log[i].clientPort, log[0].clientPort) << i;
    }
    EXPECT_EQ(log[3].Field("a"), "1");  // a form after a JSON post is a form again
    EXPECT_EQ(log[4].headers.count("cookie"), 0u);
    // The first client still holds its connection open, so a connection of the second one must
    // have another port.
    EXPECT_NE(log[4].clientPort, log[0].clientPort);
}

TEST_F(HttpClientWire, AnswerBodyComesBackAsItsBytes) {
    peer.Fault("/_echo", "body", R"({"text":"\ufeffCORRECTO\r\n"})");
    EXPECT_EQ(client.PostFormulario(peer.Url("/_echo"), {Texto("a", "1")}), "\xEF\xBB\xBF" "CORRECTO\r\n");
    EXPECT_EQ(client.UltimoEstado(), 200);
    const std::string blob = client.Get(peer.Url("/_blob?bytes=300000"));
    ASSERT_EQ(blob.size(), 300000u);
    // Samples 301 places. A step of 997 moves the expected value by 244 modulo 251, so
    // neighbouring samples differ and shifted data is noticed. The cast matters because char may
    // be signed and bytes above 127 would compare as negative.
    for (std::size_t i = 0; i < blob.size(); i += 997) ASSERT_EQ(static_cast<unsigned char>(blob[i]), i % 251);
}
