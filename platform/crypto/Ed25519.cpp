/*
 * Checks Ed25519 signatures with OpenSSL's one-shot verify and takes the raw key for that check
 * out of a PEM text; every OpenSSL object sits in a unique_ptr, so each early return frees what
 * was made so far.
 */
#include "platform/crypto/Ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace platform {

namespace {

struct LiberarClave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LiberarContexto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct LiberarBio {
    void operator()(BIO* b) const { BIO_free(b); }
};

constexpr std::size_t kLongitudClave = 32;
constexpr std::size_t kLongitudFirma = 64;

}  // namespace

bool FirmaEd25519Valida(const std::string& datos, const std::string& firma, const std::string& clave) {
    if (clave.size() != kLongitudClave || firma.size() != kLongitudFirma) return false;
    std::unique_ptr<EVP_PKEY, LiberarClave> k(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(clave.data()), clave.size()));
    if (!k) return false;
    std::unique_ptr<EVP_MD_CTX, LiberarContexto> ctx(EVP_MD_CTX_new());
    if (!ctx) return false;
    // Ed25519 hashes the message itself: no digest is named.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1) return false;
    // The result is 1 for a match, 0 for a mismatch and may be negative for other errors, so only
    // an exact 1 counts as valid.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(firma.data()), firma.size(),
                            reinterpret_cast<const unsigned char*>(datos.data()), datos.size()) == 1;
}

std::string ClaveEd25519DePem(const std::string& pem) {
    std::unique_ptr<BIO, LiberarBio> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return "";
    std::unique_ptr<EVP_PKEY, LiberarClave> k(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A PEM public key may be of another kind, such as RSA, and is refused here.
    if (!k || EVP_PKEY_get_base_id(k.get()) != EVP_PKEY_ED25519) return "";
    std::string crudo(kLongitudClave, '\0');
    // n goes in as the room in crudo and comes back as the bytes written.
    std::size_t n = crudo.size();
    if (EVP_PKEY_get_raw_public_key(k.get(), reinterpret_cast<unsigned char*>(crudo.data()), &n) != 1 ||
        n != kLongitudClave)
        return "";
    return crudo;
}

}  // namespace platform
