/*
 * Derives a 32-bit number from the first file that holds a valid machine id. MachineSerial tries
 * the files in order, ReadId turns the hexadecimal text into 16 bytes, and those bytes key a hash
 * over the caller's text. A different appKey therefore gives an unrelated number on the same
 * machine.
 */
#include "platform/os/MachineId.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <array>
#include <fstream>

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
    // Trailing blanks are already gone, so the length must match exactly; an id written with
    // dashes is refused.
    if (line.size() != 32) return std::nullopt;
    std::array<unsigned char, 16> id{};
    bool allZero = true;
    for (size_t i = 0; i < 16; ++i) {
        const int hi = HexValue(line[2 * i]);
        const int lo = HexValue(line[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "a3" gives 10 * 16 + 3 = 163.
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
        // A missing or malformed file is passed over, and the next one gets its chance.
        if (!id) continue;
        // HMAC-SHA256 keyed by the machine's id. Qt's own digest, not the TLS
        // library: loading that at start costs megabytes the window never uses.
        const QByteArray digest = QMessageAuthenticationCode::hash(
            QByteArray(appKey.data(), static_cast<qsizetype>(appKey.size())),
            QByteArray(reinterpret_cast<const char*>(id->data()), static_cast<qsizetype>(id->size())),
            QCryptographicHash::Sha256);
        if (digest.size() < 4) return std::nullopt;
        // Goes through unsigned char because plain char may be signed; a byte such as 0xF0 would
        // otherwise spread ones over the higher bits.
        const auto byte = [&](int i) { return uint32_t{static_cast<unsigned char>(digest[i])}; };
        // First byte highest, whatever the machine's byte order: 12 34 56 78 becomes 0x12345678.
        // Changing this order would change every serial.
        return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    }
    return std::nullopt;
}

void SetMachineIdFiles(std::vector<std::string> f) { files = std::move(f); }

}  // namespace platform
