// The opening words of each kind of failure of the HTTPS client.
#include "platform/net/HttpClient.h"

namespace platform {

std::string TextoFallo(HttpFallo tipo) {
    switch (tipo) {
        case HttpFallo::HostNoEncontrado: return "Host not found";
        case HttpFallo::ConexionAgotada: return "Connect timed out";
        case HttpFallo::ConexionRechazada: return "Connection refused";
        case HttpFallo::Tls: return "TLS handshake failed";
        // Fixed text whatever protocol version the peer spoke. The status number is not known
        // here, so the caller appends it to get a message like "HTTP/1.1 404 ...".
        case HttpFallo::Estado: return "HTTP/1.1";
        case HttpFallo::LecturaDetenida: return "Read timed out";
        case HttpFallo::Transferencia: return "Connection closed during the transfer";
        case HttpFallo::Configuracion: return "Request not possible";
        case HttpFallo::RespuestaExcesiva: return "Reply too large";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the type.
    return "Request failed";
}

}  // namespace platform
