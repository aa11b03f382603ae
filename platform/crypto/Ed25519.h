// Ed25519 signature checks on OpenSSL, for files that must come from their
// publisher before anything runs them.
#pragma once
#include <string>

namespace platform {

// True when `firma` (64 bytes) is a valid Ed25519 signature of `datos` by
// the public key `clave` (its 32 raw bytes). Any malformed input is false.
bool FirmaEd25519Valida(const std::string& datos, const std::string& firma, const std::string& clave);

// The 32 raw bytes of the Ed25519 public key in a PEM text
// ("-----BEGIN PUBLIC KEY-----"); "" when it holds no such key.
std::string ClaveEd25519DePem(const std::string& pem);

}  // namespace platform
