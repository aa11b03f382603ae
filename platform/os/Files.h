// File and folder operations on UTF-8 paths. Failures answer false or throw
// std::runtime_error where noted; nothing here knows what the files hold.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

std::string CurrentDirectory();
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
bool DeleteFile(const std::string& path);
int64_t FileSize(const std::string& path);  // -1 when missing
// Takes every permission of the group and of other users away from the file.
// True when the file is missing or only its owner may use it afterwards.
bool RestrictToOwner(const std::string& path);

// Throw std::runtime_error when the file cannot be read or written.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Lines without their CR LF or LF ends.
std::vector<std::string> ReadLines(const std::string& path);
// Writes every line followed by CR LF, replacing the file.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Joins two path parts with one "/".
std::string PathJoin(const std::string& a, const std::string& b);

}  // namespace platform
