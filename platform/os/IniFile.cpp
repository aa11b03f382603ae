/*
 * Reads settings text into a flat map whose keys carry their section as a prefix. Parse goes line
 * by line and remembers the latest header; Value then looks up the joined key, with exact case.
 */
#include "platform/os/IniFile.h"

#include "platform/os/Files.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

IniFile IniFile::Load(const std::string& path) {
    try {
        return Parse(ReadFileBytes(path));
    } catch (const std::exception&) {
        return IniFile();
    }
}

IniFile IniFile::Parse(const std::string& text) {
    IniFile ini;
    std::string section;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        // Splits at the first "=", so a value may contain more of them. A line without one is
        // skipped.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        // Quotes come off after trimming, so they protect outer spaces in a value. The size check
        // leaves a lone quote alone.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // A key that appears twice keeps its last value.
        ini.values_[section.empty() ? key : section + "." + key] = value;
    }
    return ini;
}

std::string IniFile::Value(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace platform
