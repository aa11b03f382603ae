/*
 * Decides whether an address is a plain https link and, separately, extracts a short scheme name
 * fit for a log line. The link test goes from cheap text checks to a full URL parse, and the first
 * failure settles it.
 */
#include "maintenance/HttpsLink.h"

#include <QUrl>
#include <algorithm>
#include <cctype>
#include <string_view>

bool EsEnlaceHttps(const std::string& enlace) {
    constexpr std::string_view kPrefijo = "https://";
    // The bare prefix, with nothing after it, is refused here too.
    if (enlace.size() <= kPrefijo.size()) return false;
    for (size_t i = 0; i < kPrefijo.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(enlace[i])) != kPrefijo[i]) return false;
    const bool raro = std::any_of(enlace.begin(), enlace.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // A backslash is refused because some programs read it as a slash and would find another
        // host.
        return u <= 0x20 || u == 0x7f || c == '\\';
    });
    if (raro) return false;
    // StrictMode makes a malformed address invalid where the default mode would repair it.
    const QUrl url(QString::fromStdString(enlace), QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty() && url.userInfo().isEmpty();
}

std::string EsquemaDeEnlace(const std::string& enlace) {
    const auto dos = enlace.find(':');
    // At most 16 characters before the colon, so a long text never reaches the log as a scheme.
    if (dos == std::string::npos || dos == 0 || dos > 16) return "";
    const std::string esquema = enlace.substr(0, dos);
    const bool legible = std::all_of(esquema.begin(), esquema.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    return legible ? esquema : "";
}
