// Decoding of language files and the one-line entry parser.
#include "core/LanguageFile.h"

#include <cstdint>

namespace {

void AnadirUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 code units to UTF-8; an unpaired surrogate or a trailing odd byte
// becomes U+FFFD rather than being dropped silently.
std::string DesdeUtf16(const std::string& bytes, size_t inicio, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads the bytes at i and i + 1, so each caller checks first that both exist.
    auto unidad = [&](size_t i) -> uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t i = inicio;
    while (i + 1 < bytes.size()) {
        uint32_t u = unidad(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const uint32_t bajo = unidad(i);
                if (bajo >= 0xDC00 && bajo <= 0xDFFF) {
                    i += 2;
                    // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 +
                    // 0x200 = 0x1F600.
                    AnadirUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (bajo - 0xDC00));
                    continue;
                }
            }
            // The unit after a lone high surrogate has not been consumed, so the next turn decodes
            // it by itself and no valid character is lost.
            u = 0xFFFD;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        AnadirUtf8(out, u);
    }
    if (i < bytes.size()) AnadirUtf8(out, 0xFFFD);
    return out;
}

bool EsUtf8Valido(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        // i + n is the last byte of the sequence; a character cut off at the end of the data makes
        // the whole text invalid.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses values written with more bytes than they need (E0 80 80 would be 0), those above
        // 0x10FFFF and surrogates. Two-byte forms need no check, since a lead of C2 already gives
        // 0x80 or more.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Windows-1252 to UTF-8; the five unassigned bytes map as Latin-1 does.
std::string DesdeWindows1252(const std::string& bytes) {
    static const uint16_t alto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Only bytes 80 to 9F need the table; for the others the byte value is the code point.
        AnadirUtf8(out, c >= 0x80 && c < 0xA0 ? alto[c - 0x80] : c);
    }
    return out;
}

std::string DecodificarArchivoIdioma(const std::string& bytes) {
    auto empiezaPor = [&](std::initializer_list<unsigned char> marca) {
        if (bytes.size() < marca.size()) return false;
        size_t i = 0;
        for (unsigned char m : marca)
            if (static_cast<unsigned char>(bytes[i++]) != m) return false;
        return true;
    };
    if (empiezaPor({0xEF, 0xBB, 0xBF})) return bytes.substr(3);
    if (empiezaPor({0xFF, 0xFE})) return DesdeUtf16(bytes, 2, false);
    if (empiezaPor({0xFE, 0xFF})) return DesdeUtf16(bytes, 2, true);
    // One bad sequence decides for the whole file: a single accented letter stored as one byte
    // before plain text sends every byte through Windows-1252.
    return EsUtf8Valido(bytes) ? bytes : DesdeWindows1252(bytes);
}

// Position (from 1) of the first occurrence, 0 when absent.
size_t Pos(const std::string& buscado, const std::string& linea) {
    const size_t p = linea.find(buscado);
    return p == std::string::npos ? 0 : p + 1;
}

// The run of n characters from position p (from 1); empty when n < 1 or p
// lies beyond the end, cut short at the end.
std::string Tramo(const std::string& s, long p, long n) {
    // The arguments are signed so that markers in the wrong order, which give a negative length,
    // end in an empty text and not in a huge unsigned count.
    if (n < 1 || p < 1 || p > static_cast<long>(s.size())) return "";
    return s.substr(static_cast<size_t>(p - 1), static_cast<size_t>(n));
}

std::string SinComillas(std::string s) {
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    // Checked again after the first cut, because a lone quote leaves the string empty.
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

}  // namespace

std::vector<std::string> LineasArchivoIdioma(const std::string& bytes) {
    const std::string texto = DecodificarArchivoIdioma(bytes);
    std::vector<std::string> lineas;
    std::string actual;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(std::move(actual));
            // A moved-from string has unspecified contents, so it is emptied before the next line
            // is gathered.
            actual.clear();
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            actual += c;
        }
    }
    // Keeps a last line that has no line end; a file that does end with one gets no extra empty
    // line.
    if (!actual.empty()) lineas.push_back(std::move(actual));
    return lineas;
}

bool AnalizarLineaIdioma(const std::string& linea, std::string& clave, std::string& texto) {
    // Positions are counted in bytes; every marker is ASCII, so the cuts fall
    // where they would with characters.
    const long c = static_cast<long>(Pos("</string>", linea));
    if (c == 0) return false;
    const long k = static_cast<long>(Pos("name=", linea)) + 5;
    // Never 0 here, since the closing tag itself holds a ">". The first one counts, so a later ">"
    // within the text is kept.
    const long g = static_cast<long>(Pos(">", linea));
    clave = SinComillas(Tramo(linea, k, g - k));
    texto = SinComillas(Tramo(linea, g + 1, c - g - 1));
    return true;
}
