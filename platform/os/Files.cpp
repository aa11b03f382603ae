/*
 * Wraps std::filesystem and the file streams. The queries use the error_code overloads, so a
 * failure becomes a plain answer instead of an exception, while reading and writing contents throw
 * std::runtime_error. ReadLines and WriteLines are built on ReadFileBytes and WriteFileBytes and
 * pass on their exceptions.
 */
#include "platform/os/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace platform {

std::string CurrentDirectory() {
    std::error_code ec;
    auto p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool RestrictToOwner(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return true;
    const auto otros = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & otros) == fs::perms::none) return true;
    // Only the named bits are removed and the owner's stay as they were: 0644 becomes 0600.
    fs::permissions(path, otros, fs::perm_options::remove, ec);
    return !ec;
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Folders the program makes hold the user's data (attachments, logs,
// exports): each one it makes is its owner's alone (0700).
bool ForceDirectories(const std::string& path) {
    std::error_code ec;
    std::vector<fs::path> faltan;
    // Walks up from the wanted folder and collects what is missing, innermost first, until it
    // meets a folder that exists.
    for (fs::path p = fs::path(path).lexically_normal(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        faltan.push_back(p);
        // The root is its own parent, so without this stop the walk could go on forever.
        if (p == p.parent_path()) break;
    }
    // Parents have to be made before their children, hence the reverse order. The result of mkdir
    // is not looked at; the check below decides, so a folder that something else made in the
    // meantime still counts.
    for (auto it = faltan.rbegin(); it != faltan.rend(); ++it) ::mkdir(it->c_str(), 0700);
    return DirectoryExists(path);
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

int64_t FileSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open file \"" + path + "\"");
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it passes this check and comes back as
    // an empty string.
    if (in.bad()) throw std::runtime_error("Cannot read file \"" + path + "\"");
    return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // The system's reason goes with the failure: callers tell a full disk
    // from the rest by it.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create file \"" + path + "\": " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes the buffered bytes out now, so that a write error shows up while errno still holds
    // its reason.
    out.flush();
    // Kept before close, which may change errno; the message uses the later value only when this
    // one is 0.
    const int reason = errno;
    out.close();
    if (!out) throw std::runtime_error("Cannot write file \"" + path + "\": " + std::strerror(reason ? reason : errno));
}

std::vector<std::string> ReadLines(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    // The strict comparison means a final line end adds no empty line: "a\nb\n" gives two lines
    // and an empty file gives none.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    WriteFileBytes(path, bytes);
}

std::string PathJoin(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const bool aSlash = a.back() == '/';
    const bool bSlash = b.front() == '/';
    // Both sides bring a slash, so one is dropped: "a/" and "/b" give "a/b". A leading slash in b
    // does not make the result start over at the root.
    if (aSlash && bSlash) return a + b.substr(1);
    if (aSlash || bSlash) return a + b;
    return a + "/" + b;
}

}  // namespace platform
