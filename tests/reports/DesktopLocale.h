// The process's C locale set as a desktop would set it (LC_ALL), and put
// back when the scope ends: what reads numbers through the C library reads
// "12.50" differently under a comma-decimal locale such as de_DE.
#pragma once
#include <clocale>
#include <string>

class DesktopLocale {
public:
    explicit DesktopLocale(const char* name) {
        const char* before = std::setlocale(LC_ALL, nullptr);
        before_ = before ? before : "C";
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~DesktopLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;
    // False when the machine has no such locale (generate it with locale-gen).
    bool Set() const { return ok_; }

private:
    std::string before_;
    bool ok_ = false;
};
