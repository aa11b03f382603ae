// A language file of resources/lang/ as the program ships it: whether it is
// there yet, put into a test's application folder, and its texts read by the
// program's own reader (the first entry of a key wins, letter case ignored).
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "core/LanguageFile.h"
#include "platform/os/Files.h"
#include "tests/support/ShellFixture.h"

inline std::string ShippedLanguagePath(const std::string& file) {
    return std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + file + ".xml";
}

inline bool LanguageShipped(const std::string& file) { return std::filesystem::exists(ShippedLanguagePath(file)); }

inline void InstallLanguage(Shell& shell, const std::string& file) {
    std::filesystem::copy_file(ShippedLanguagePath(file), shell.app.Path("data/Lang/" + file + ".xml"),
                               std::filesystem::copy_options::overwrite_existing);
}

class LanguageTexts {
public:
    explicit LanguageTexts(const std::string& file) {
        for (const auto& line : LineasArchivoIdioma(platform::ReadFileBytes(ShippedLanguagePath(file)))) {
            std::string key, text;
            if (AnalizarLineaIdioma(line, key, text)) texts_.emplace(Upper(key), text);
        }
    }
    // "???" for a key the file lacks, as a lookup gives.
    std::string operator[](const std::string& key) const {
        const auto it = texts_.find(Upper(key));
        return it == texts_.end() ? "???" : it->second;
    }

private:
    static std::string Upper(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    }
    std::map<std::string, std::string> texts_;
};
