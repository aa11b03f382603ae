// The committed picture atlases: 333 cells of 48 and of 32 pixels, RGBA.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "accounts/IconCatalogue.h"

namespace {

// Starts as not valid, so a file that is missing, too short or not a PNG gives a header that fails
// the first check.
struct CabeceraPng {
    bool valida = false;
    uint32_t ancho = 0, alto = 0;
    int profundidad = 0, tipoColor = 0;
};

// Reads the signature and the IHDR chunk that every PNG file starts with.
CabeceraPng LeerCabeceraPng(const std::string& ruta) {
    CabeceraPng c;
    std::ifstream f(ruta, std::ios::binary);
    // 29 bytes reach to the end of the IHDR data: 8 of signature, 4 of length, 4 of type and 13 of
    // data.
    unsigned char b[29] = {};
    if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return c;
    static const unsigned char firma[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(firma, firma + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return c;
    // PNG stores numbers with the highest byte first. Each byte is widened before the shift, since
    // 24 places could overflow a signed int.
    auto be32 = [&](int i) { return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3]; };
    c.valida = be32(8) == 13;
    c.ancho = be32(16);
    c.alto = be32(20);
    c.profundidad = b[24];
    c.tipoColor = b[25];
    return c;
}

}  // namespace

TEST(IconAtlas, BothAtlasesHold333CellsOfTheirSize) {
    // The grid must have room for every picture, and one row fewer must be too small, so no row is
    // left entirely spare.
    static_assert(ColumnasAtlasIconos * FilasAtlasIconos >= NumImagenesIconos);
    static_assert(ColumnasAtlasIconos * (FilasAtlasIconos - 1) < NumImagenesIconos);
    const struct { int lado; const char* archivo; } atlas[] = {{48, "iconos-48.png"}, {32, "iconos-32.png"}};
    for (const auto& [lado, archivo] : atlas) {
        SCOPED_TRACE(archivo);
        std::string ruta = TALLYRO_SOURCE_DIR;
        ruta += "/resources/icons/";
        ruta += archivo;
        const auto c = LeerCabeceraPng(ruta);
        ASSERT_TRUE(c.valida);
        EXPECT_EQ(c.ancho, uint32_t(ColumnasAtlasIconos * lado));
        EXPECT_EQ(c.alto, uint32_t(FilasAtlasIconos * lado));
        EXPECT_EQ(c.profundidad, 8);
        EXPECT_EQ(c.tipoColor, 6);  // RGBA: 32-bit colour with alpha
    }
}
