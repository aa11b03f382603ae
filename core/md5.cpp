// Our own MD5, written from RFC 1321: initialise, update, finalise.
#include "core/md5.h"

#include <cassert>
#include <cstring>

namespace {

// Computes an MD5 digest over a byte buffer and returns it as hexadecimal text. Md5Contexto
// carries the state between steps: the four running words, the number of bits taken in so far and
// the bytes of a block not yet full. The order is fixed: Iniciar, then Actualizar, then Finalizar,
// which pads the message through Actualizar itself. Transformar does the mixing, one 64-byte block
// at a time. MD5Hex runs the whole sequence on a local context, so calls share nothing.
struct Md5Contexto {
    uint32_t estado[4];
    uint64_t bits;
    unsigned char bloque[64];
};

constexpr uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must be from 1 to 31, since shifting a 32-bit value by 32 is undefined; the amounts in kS run
// from 4 to 23.
inline uint32_t Rotar(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Words to little-endian bytes and back; whole words only.
void Codificar(unsigned char* salida, const uint32_t* entrada, size_t longitud) {
    assert(longitud % 4 == 0);
    for (size_t i = 0, j = 0; j < longitud; ++i, j += 4) {
        salida[j] = static_cast<unsigned char>(entrada[i]);
        salida[j + 1] = static_cast<unsigned char>(entrada[i] >> 8);
        salida[j + 2] = static_cast<unsigned char>(entrada[i] >> 16);
        salida[j + 3] = static_cast<unsigned char>(entrada[i] >> 24);
    }
}

void Decodificar(uint32_t* salida, const unsigned char* entrada, size_t longitud) {
    assert(longitud % 4 == 0);
    for (size_t i = 0, j = 0; j < longitud; ++i, j += 4)
        salida[i] = static_cast<uint32_t>(entrada[j]) | (static_cast<uint32_t>(entrada[j + 1]) << 8) |
                    (static_cast<uint32_t>(entrada[j + 2]) << 16) | (static_cast<uint32_t>(entrada[j + 3]) << 24);
}

// Mixes one block into the running state. The bytes are first read as sixteen little-endian words,
// so the result does not depend on the machine's byte order.
void Transformar(uint32_t estado[4], const unsigned char bloque[64]) {
    uint32_t x[16];
    Decodificar(x, bloque, 64);
    uint32_t a = estado[0], b = estado[1], c = estado[2], d = estado[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // g picks the message word for the step. Step 16 reads word (5*16+1)%16 = 1 and step 17
        // reads word 6; each group of sixteen steps uses every word once.
        if (i < 16) { f = (b & c) | (~b & d); g = i; }
        else if (i < 32) { f = (b & d) | (c & ~d); g = (5 * i + 1) % 16; }
        else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
        else { f = c ^ (b | ~d); g = (7 * i) % 16; }
        // The old d is kept because the next lines overwrite it. The new b needs the old a and b,
        // so a is replaced last.
        const uint32_t tmp = d;
        d = c;
        c = b;
        b = b + Rotar(a + f + kT[i] + x[g], kS[i]);
        a = tmp;
    }
    // Added to the old state, not assigned, so that each block's result depends on all the blocks
    // before it.
    estado[0] += a;
    estado[1] += b;
    estado[2] += c;
    estado[3] += d;
    std::memset(x, 0, sizeof x);
}

void Iniciar(Md5Contexto& ctx) {
    ctx.estado[0] = 0x67452301;
    ctx.estado[1] = 0xefcdab89;
    ctx.estado[2] = 0x98badcfe;
    ctx.estado[3] = 0x10325476;
    ctx.bits = 0;
}

void Actualizar(Md5Contexto& ctx, const unsigned char* datos, size_t longitud) {
    // Bytes waiting in bloque, worked out from the bit count: after 70 bytes, 560 >> 3 is 70 and
    // 70 & 63 is 6. It must be read before the count grows.
    size_t usado = static_cast<size_t>((ctx.bits >> 3) & 63);
    ctx.bits += static_cast<uint64_t>(longitud) << 3;
    size_t i = 0;
    if (usado) {
        const size_t falta = 64 - usado;
        if (longitud < falta) {
            std::memcpy(ctx.bloque + usado, datos, longitud);
            return;
        }
        std::memcpy(ctx.bloque + usado, datos, falta);
        Transformar(ctx.estado, ctx.bloque);
        i = falta;
    }
    // Whole blocks are digested straight from the input; the 0 to 63 bytes left over wait in
    // bloque for the next call.
    for (; i + 64 <= longitud; i += 64) Transformar(ctx.estado, datos + i);
    std::memcpy(ctx.bloque, datos + i, longitud - i);
}

void Finalizar(Md5Contexto& ctx, unsigned char digesto[16]) {
    unsigned char longitud[8];
    // The length is taken before padding, because Actualizar also counts the padding bytes. The
    // low word goes first, as the format wants.
    const uint32_t bits[2] = {static_cast<uint32_t>(ctx.bits), static_cast<uint32_t>(ctx.bits >> 32)};
    Codificar(longitud, bits, 8);
    static const unsigned char relleno[64] = {0x80};
    const size_t usado = static_cast<size_t>((ctx.bits >> 3) & 63);
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. With 3 bytes waiting it
    // adds 53; with 60 it adds 60, running into a further block. At least one byte is always
    // added, and at most 64.
    Actualizar(ctx, relleno, usado < 56 ? 56 - usado : 120 - usado);
    Actualizar(ctx, longitud, 8);
    Codificar(digesto, ctx.estado, 16);
    std::memset(&ctx, 0, sizeof ctx);
}

}  // namespace

std::string MD5Hex(const void* datos, size_t longitud) {
    Md5Contexto ctx;
    Iniciar(ctx);
    Actualizar(ctx, static_cast<const unsigned char*>(datos), longitud);
    unsigned char digesto[16];
    Finalizar(ctx, digesto);
    static const char hex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // High half first: the byte 0x4f is written as "4f".
        out[2 * i] = hex[digesto[i] >> 4];
        out[2 * i + 1] = hex[digesto[i] & 15];
    }
    return out;
}

std::string CalcularMD5(const char* texto) {
    // A null pointer is digested as a text of length zero, so strlen never sees it.
    return MD5Hex(texto ? texto : "", texto ? std::strlen(texto) : 0);
}
