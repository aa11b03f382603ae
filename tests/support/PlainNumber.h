// A number as a file, the wire or the database holds it ("-12.5", "3",
// "1e-7"), read with a point whatever the C library's locale: the checks of
// tests that also run on a comma-decimal desktop read numbers this way.
#pragma once
#include <charconv>
#include <stdexcept>
#include <string>

inline double PlainNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a plain number: '" + text + "'");
    return value;
}
