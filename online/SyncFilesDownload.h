// The attachment download's shared pieces: the cap on one file and the
// escaping of the parts of its address.
#pragma once
#include <string>

// No attachment file larger than this is fetched (bytes).
inline constexpr long long kTamanoMaximoAdjunto = 64LL * 1024 * 1024;

// One part of a URL path: every byte but letters, digits and "-_.~" as %XX.
std::string SegmentoUrl(const std::string& texto);
