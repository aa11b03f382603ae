/*
 * Tests the connection by opening and closing a TCP connection to the configured host, with
 * settings read afresh on each call.
 */
#include "core/NetHelpers.h"

#include "core/Installation.h"

namespace {

constexpr int kEsperaMs = 2000;
constexpr int kPuertoWeb = 80;

// The configured port; 0 when it is not a plain number from 1 to 65535.
int PuertoComprobacion() {
    const std::string texto = AjusteInstalacion("internet.check_port");
    if (texto.empty()) return kPuertoWeb;
    // At most five digits reach std::stoi, so it cannot overflow; "70000" passes here and is
    // turned into 0 by the range test below.
    if (texto.size() > 5 || texto.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int puerto = std::stoi(texto);
    return puerto <= 65535 ? puerto : 0;
}

}  // namespace

bool HayInternet(platform::TTcpClient* cliente) {
    if (!cliente) return false;
    try {
        const std::string host = AjusteInstalacion("internet.check_host");
        const int puerto = PuertoComprobacion();
        if (host.empty() || puerto == 0) return false;
        // Time-outs and target must be set before Connect, which uses them.
        cliente->ReadTimeout = kEsperaMs;
        cliente->ConnectTimeout = kEsperaMs;
        cliente->Port = puerto;
        cliente->Host = host;
        cliente->Connect();
        cliente->Disconnect();
        return true;
    } catch (...) {
        cliente->Disconnect();
        return false;
    }
}
