#include "platform/net/HttpClient.h"

namespace platform {

struct TIdHTTP::Impl {};

TIdHTTP::TIdHTTP() : impl_(std::make_unique<Impl>()) {}
TIdHTTP::~TIdHTTP() = default;

std::string TextoFallo(HttpFallo) { return "Host not found"; }

std::string TIdHTTP::PostFormulario(const std::string&, const std::vector<ParteFormulario>&) {
    throw EHttpError(HttpFallo::Configuracion, "not built yet");
}
std::string TIdHTTP::PostJson(const std::string&, const std::string&) {
    throw EHttpError(HttpFallo::Configuracion, "not built yet");
}
std::string TIdHTTP::Get(const std::string&) { throw EHttpError(HttpFallo::Configuracion, "not built yet"); }
void TIdHTTP::GetFichero(const std::string&, const std::string&) {
    throw EHttpError(HttpFallo::Configuracion, "not built yet");
}
std::string CodificarQuotedPrintable(const std::string& t) { return t; }

}  // namespace platform
