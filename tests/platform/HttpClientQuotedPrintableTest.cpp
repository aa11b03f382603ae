// The quoted-printable encoder of form values: escapes, soft line breaks
// within 76 characters, and values that come back byte for byte.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"

using platform::CodificarQuotedPrintable;

namespace {

// Joins pieces (GCC 12 warns falsely on chains of std::string +).
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (auto p : pieces) out.append(p);
    return out;
}

// An independent decoder, as a receiver would read the value.
std::string Decode(const std::string& qp) {
    std::string out;
    for (std::size_t i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            out += qp[i];
        } else if (qp.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;
        } else {
            out += static_cast<char>(std::stoi(qp.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

std::size_t LongestLine(const std::string& qp) {
    std::size_t longest = 0, start = 0;
    while (true) {
        const auto end = qp.find("\r\n", start);
        longest = std::max(longest, (end == std::string::npos ? qp.size() : end) - start);
        if (end == std::string::npos) return longest;
        start = end + 2;
    }
}

}  // namespace

TEST(HttpClientQuotedPrintable, EncodesAsTheStandardSays) {
    const std::string x75(75, 'x'), x76(76, 'x');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"abc DEF 123", "abc DEF 123"},
        {"a=b", "a=3Db"},
        {"\xC3\xB1" "and\xC3\xBA", "=C3=B1and=C3=BA"},
        {"a\r\nb\nc", "a=0D=0Ab=0Ac"},
        {"fin ", "fin=20"},
        {"tab\t", "tab=09"},
        {"\x7F\x01", "=7F=01"},
        {x76, x76},                                 // a last line may be 76 long
        {Cat({x76, "y"}), Cat({x75, "=\r\nxy"})},      // else 75 and the "="
        {Cat({x75.substr(1), "=="}), Cat({x75.substr(1), "=\r\n=3D=3D"})},  // never splits an escape
        {Cat({x75, " z"}), Cat({x75, "=\r\n z"})},
    };
    for (const auto& [value, wire] : cases) {
        EXPECT_EQ(CodificarQuotedPrintable(value), wire) << value;
    }
}

TEST(HttpClientQuotedPrintable, LongValuesKeepLinesShortAndComeBackWhole) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const std::string values[] = {
        std::string(1000, 'a'),
        Cat({all, all}),
        std::string(300, ' '),
        Cat({"mixed ", std::string(80, '='), " \xE2\x82\xAC end "}),
    };
    for (const auto& value : values) {
        const std::string wire = CodificarQuotedPrintable(value);
        EXPECT_LE(LongestLine(wire), 76u);
        EXPECT_EQ(Decode(wire), value);
        for (char c : wire) EXPECT_TRUE((c >= 32 && c < 127) || c == '\r' || c == '\n' || c == '\t');
    }
}
