/*
 * Makes GUID text from 16 random bytes, two of which are stamped with the version and variant
 * bits. An installed source replaces all of this, and its text is returned unchecked.
 */
#include "platform/os/Guid.h"

#include <array>
#include <cstdio>
#include <random>
#include <sys/random.h>

namespace platform {
namespace {

std::function<std::string()> source;

std::array<unsigned char, 16> RandomBytes() {
    std::array<unsigned char, 16> b{};
    // getrandom: no file to open per id, which matters when thousands are made.
    if (getrandom(b.data(), b.size(), 0) != static_cast<ssize_t>(b.size())) {
        // Used when getrandom fails or gives too few bytes; seeded once and then kept for later
        // calls.
        static std::mt19937_64 gen{std::random_device{}()};
        for (auto& c : b) c = static_cast<unsigned char>(gen());
    }
    return b;
}

}  // namespace

std::string NewGuidText() {
    if (source) return source();
    auto b = RandomBytes();
    // Keeps the low four bits: 0xAB becomes 0x4B, so the third group starts with 4.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // Room for the 38 characters and the closing zero.
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

void SetGuidSource(std::function<std::string()> s) { source = std::move(s); }

}  // namespace platform
