#include "platform/os/MachineId.h"

#include <array>
#include <fstream>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {
namespace {

std::vector<std::string> files;

const std::vector<std::string>& Files() {
    static const std::vector<std::string> system = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    return files.empty() ? system : files;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 16 bytes of a file whose first line is 32 hexadecimal digits, not all zero.
std::optional<std::array<unsigned char, 16>> ReadId(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.size() != 32) return std::nullopt;
    std::array<unsigned char, 16> id{};
    bool allZero = true;
    for (size_t i = 0; i < 16; ++i) {
        const int hi = HexValue(line[2 * i]);
        const int lo = HexValue(line[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        id[i] = static_cast<unsigned char>(hi * 16 + lo);
        if (id[i]) allZero = false;
    }
    if (allZero) return std::nullopt;
    return id;
}

}  // namespace

std::optional<uint32_t> MachineSerial(const std::string& appKey) {
    for (const auto& path : Files()) {
        const auto id = ReadId(path);
        if (!id) continue;
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!HMAC(EVP_sha256(), id->data(), static_cast<int>(id->size()),
                  reinterpret_cast<const unsigned char*>(appKey.data()), appKey.size(), digest, &length) ||
            length < 4)
            return std::nullopt;
        return (uint32_t{digest[0]} << 24) | (uint32_t{digest[1]} << 16) | (uint32_t{digest[2]} << 8) |
               uint32_t{digest[3]};
    }
    return std::nullopt;
}

void SetMachineIdFiles(std::vector<std::string> f) { files = std::move(f); }

}  // namespace platform
