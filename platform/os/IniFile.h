// A small reader of "key = value" files with optional [section] headers;
// a key inside a section is addressed as "section.key". Lines starting with
// '#' or ';' are comments.
#pragma once
#include <map>
#include <string>

namespace platform {

class IniFile {
public:
    IniFile() = default;
    // A missing or unreadable file gives an empty set of values.
    static IniFile Load(const std::string& path);
    static IniFile Parse(const std::string& text);
    std::string Value(const std::string& key, const std::string& fallback = "") const;
    bool Empty() const { return values_.empty(); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
