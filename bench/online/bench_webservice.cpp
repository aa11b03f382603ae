// bench_webservice: requests of the HTTPS client to the stand-in web service
// on 127.0.0.1 over one kept-alive TLS connection, per request: a GET round
// trip and 1,000 small form posts, each against plain libcurl
// (curl_easy_perform) sending the same bytes, with the ratios at the end.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "platform/net/HttpClient.h"
#include "tests/support/WebServicePeer.h"

namespace {

// Four cases send requests to the peer's /_echo address, a GET and a form post each through
// TIdHTTP and through a bare libcurl handle. Each case creates its client before its loop, so
// later iterations can reuse the connection the first one opened. main creates the peer before the
// cases run, since they use it unchecked, and destroys it once they are done.
std::unique_ptr<WebServicePeer> peer;

// Both post cases send these fields. The values must stay printable ASCII without "=", as the
// libcurl case labels them quoted-printable but sends them unencoded.
std::vector<platform::ParteFormulario> Campos() {
    std::vector<platform::ParteFormulario> campos(3);
    campos[0].nombre = "version";
    campos[0].valor = "2";
    campos[1].nombre = "frase_clau";
    campos[1].valor = "abcdefghijklmnopqrstu";
    campos[2].nombre = "email";
    campos[2].valor = "someone@example.org";
    return campos;
}

// libcurl may call this several times for one response, hence the append. Returning a smaller
// count than the bytes received makes the transfer fail.
size_t Anadir(char* datos, size_t tam, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(datos, tam * n);
    return tam * n;
}

// A plain easy handle with the same trust, credentials and kept-alive connection.
struct CurlSimple {
    CURL* curl = curl_easy_init();
    std::string respuesta;
    CurlSimple() {
        // libcurl copies string options, so these pointers need not outlive the call.
        curl_easy_setopt(curl, CURLOPT_CAINFO, peer->CaFile().c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, peer->Settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, peer->Settings.password.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Anadir);
        // The handle keeps the address of respuesta, so a CurlSimple must not be copied or moved.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &respuesta);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    }
    ~CurlSimple() { curl_easy_cleanup(curl); }
    // An HTTP error status still counts as CURLE_OK for curl_easy_perform, so the status is read
    // apart and only 200 is a success.
    bool Ejecutar() {
        respuesta.clear();
        long estado = 0;
        return curl_easy_perform(curl) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estado) == CURLE_OK &&
               estado == 200;
    }
};

void TIdHTTP_Get_keepalive(benchmark::State& state) {
    platform::TIdHTTP cliente;
    cliente.Ajustes = peer->Ajustes();
    const std::string url = peer->Url("/_echo");
    for (auto _ : state) benchmark::DoNotOptimize(cliente.Get(url));
}
BENCHMARK(TIdHTTP_Get_keepalive)->Unit(benchmark::kMillisecond)->UseRealTime();

void Curl_Get_keepalive(benchmark::State& state) {
    CurlSimple c;
    const std::string url = peer->Url("/_echo");
    curl_easy_setopt(c.curl, CURLOPT_URL, url.c_str());
    for (auto _ : state)
        if (!c.Ejecutar()) state.SkipWithError("the request failed");
}
BENCHMARK(Curl_Get_keepalive)->Unit(benchmark::kMillisecond)->UseRealTime();

void TIdHTTP_PostFormulario_1000(benchmark::State& state) {
    platform::TIdHTTP cliente;
    cliente.Ajustes = peer->Ajustes();
    const std::string url = peer->Url("/_echo");
    const auto campos = Campos();
    for (auto _ : state) benchmark::DoNotOptimize(cliente.PostFormulario(url, campos));
}
// One request per iteration, so the reported time is that of a single post, not of the 1,000.
BENCHMARK(TIdHTTP_PostFormulario_1000)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void Curl_mime_post_1000(benchmark::State& state) {
    CurlSimple c;
    const std::string url = peer->Url("/_echo");
    curl_easy_setopt(c.curl, CURLOPT_URL, url.c_str());
    const auto campos = Campos();
    for (auto _ : state) {
        // The form is rebuilt inside the timed loop, as PostFormulario too is given the bare
        // fields on each call.
        curl_mime* mime = curl_mime_init(c.curl);
        for (const auto& campo : campos) {
            curl_mimepart* p = curl_mime_addpart(mime);
            curl_mime_name(p, campo.nombre.c_str());
            curl_mime_data(p, campo.valor.c_str(), CURL_ZERO_TERMINATED);  // plain ASCII: the same bytes as quoted-printable
            curl_mime_type(p, "text/plain");
            // The final 1 hands the header list to the part, and curl_mime_free releases it with
            // the rest.
            curl_mime_headers(p, curl_slist_append(nullptr, "Content-Transfer-Encoding: quoted-printable"), 1);
        }
        curl_easy_setopt(c.curl, CURLOPT_MIMEPOST, mime);
        if (!c.Ejecutar()) state.SkipWithError("the request failed");
        // Detached before the free so that the handle keeps no pointer to a released form.
        curl_easy_setopt(c.curl, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(mime);
    }
}
BENCHMARK(Curl_mime_post_1000)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    peer = std::make_unique<WebServicePeer>();
    RatioReporter reporter;
    // The last two arguments repeat the names of the benchmark functions and have to change with
    // them.
    reporter.AddRatio("round trip (TIdHTTP::Get / curl_easy_perform, TLS kept alive)", "TIdHTTP_Get_keepalive",
                      "Curl_Get_keepalive");
    reporter.AddRatio("small form post (TIdHTTP::PostFormulario / curl mime post, 1000 requests)",
                      "TIdHTTP_PostFormulario_1000", "Curl_mime_post_1000");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    peer.reset();
    return 0;
}
