/*
 * Checks CalcularMD5 against known lowercase hex digests, then at the points where its input
 * handling could go wrong: bytes above 7F, lengths around the padding edge, and an embedded NUL.
 */
#include <gtest/gtest.h>

#include "core/md5.h"

TEST(Md5, Rfc1321Suite) {
    const struct { const char* text; const char* digest; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(CalcularMD5(c.text), c.digest) << c.text;
}

TEST(Md5, Utf8BytesAndBlockBoundaries) {
    // "contraseña" as UTF-8 bytes (ñ = C3 B1).
    EXPECT_EQ(CalcularMD5("contrase\xc3\xb1" "a"), MD5Hex("contrase\xc3\xb1" "a", 11));
    // The literal is split because "\xb1a" would read 'a' as another hex digit.
    EXPECT_EQ(CalcularMD5("contrase\xc3\xb1" "a"), "4c882dcb24bcb1bc225391a602feca7c");
    // Lengths around the 55/56/64-byte padding edges.
    EXPECT_EQ(CalcularMD5(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // Padding adds at least nine bytes, so 55 still fits one 64-byte block while 56 needs a
    // second.
    EXPECT_EQ(CalcularMD5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(CalcularMD5(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    // Input stops at the first NUL.
    EXPECT_EQ(CalcularMD5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
    // A repeated call must give the same digest, so no state may carry over.
    EXPECT_EQ(CalcularMD5("abc"), CalcularMD5("abc"));
}
