/*
 * Turns doubles into text and back through std::to_chars and std::from_chars, which ignore the C
 * locale; the caller's decimal separator is put in after writing and replaced by a point before
 * reading.
 */
#include "platform/db/FloatText.h"

#include <charconv>
#include <cmath>

namespace platform {

std::string FloatToText(double value, const std::string& decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative zero also compares equal to 0, so it never shows a sign.
    if (value == 0) return "0";
    // Written with a point whatever the C library's locale; the separator
    // asked for goes in afterwards.
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    const auto fin = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    std::string s(buf, fin);
    std::string mantissa = s, exponent;
    const auto e = s.find('e');
    if (e != std::string::npos) {
        mantissa = s.substr(0, e);
        // The exponent arrives as "+20" or "-07" and leaves as "E20" or "E-7".
        std::string exp = s.substr(e + 1);
        bool negative = false;
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
            negative = exp[0] == '-';
            exp.erase(0, 1);
        }
        while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
        exponent = std::string("E") + (negative ? "-" : "") + exp;
    }
    // Only a mantissa with a point may lose zeros; 100 must keep its own.
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    const auto dot = mantissa.find('.');
    if (dot != std::string::npos) mantissa.replace(dot, 1, decimalSeparator);
    return mantissa + exponent;
}

// Rebuilds the number in s with a point as separator, then has from_chars parse it. out is written
// only on success.
bool TextToFloat(const std::string& text, const std::string& decimalSeparator, double& out) {
    std::string s;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t end = text.size();
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    const std::string body = text.substr(i, end - i);
    if (body.empty()) return false;
    size_t pos = 0;
    if (body[pos] == '+' || body[pos] == '-') s += body[pos++];
    // The separator may be several bytes long and counts once; with ",", the text "1.234,5" stops
    // at the point and is refused.
    bool digits = false, point = false;
    while (pos < body.size()) {
        if (body[pos] >= '0' && body[pos] <= '9') {
            s += body[pos++];
            digits = true;
        } else if (!point && !decimalSeparator.empty() && body.compare(pos, decimalSeparator.size(), decimalSeparator) == 0) {
            s += '.';
            pos += decimalSeparator.size();
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        s += 'e';
        ++pos;
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) s += body[pos++];
        bool expDigits = false;
        while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9') {
            s += body[pos++];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (pos != body.size()) return false;
    const char* first = s.data();
    // from_chars takes a leading minus but no plus.
    if (*first == '+') ++first;
    double v = 0;
    const auto res = std::from_chars(first, s.data() + s.size(), v);
    // A value beyond the range of a double, such as "1e999", also ends here.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace platform
