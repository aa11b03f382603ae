// CalcularMD5 of 1 MiB against OpenSSL's MD5 of the same bytes, both ending
// in the 32-digit text the program compares.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

// OpenSSL 3 marks the one-shot MD5 deprecated; it is exactly the reference wanted here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/md5.h>
#pragma GCC diagnostic pop

#include "core/md5.h"

namespace {

// 1 MiB without NUL bytes, since CalcularMD5 digests a text up to its first NUL.
const std::string& Datos() {
    static const std::string datos = [] {
        std::string d(1 << 20, '\0');
        uint32_t x = 2463534242u;
        for (auto& c : d) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(1 + x % 255);
        }
        return d;
    }();
    return datos;
}

std::string OpenSslMd5Hex(const std::string& datos) {
    unsigned char digest[MD5_DIGEST_LENGTH];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    MD5(reinterpret_cast<const unsigned char*>(datos.data()), datos.size(), digest);
#pragma GCC diagnostic pop
    char hex[2 * MD5_DIGEST_LENGTH + 1];
    for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

void CalcularMD5_1MiB(benchmark::State& state) {
    const std::string& datos = Datos();
    if (CalcularMD5(datos) != OpenSslMd5Hex(datos)) {
        state.SkipWithError("CalcularMD5 and OpenSSL disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(CalcularMD5(datos));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(datos.size()));
}
BENCHMARK(CalcularMD5_1MiB)->Unit(benchmark::kMillisecond);

void OpenSSL_MD5_1MiB(benchmark::State& state) {
    const std::string& datos = Datos();
    for (auto _ : state) benchmark::DoNotOptimize(OpenSslMd5Hex(datos));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(datos.size()));
}
BENCHMARK(OpenSSL_MD5_1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
