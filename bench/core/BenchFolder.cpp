/*
 * Makes a uniquely named folder under the system's temporary directory and writes an empty
 * database file where DatabasePath points. The core works in it only after MakeCurrent, so several
 * folders can exist side by side.
 */
#include "bench/core/BenchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/Installation.h"
#include "platform/os/Files.h"

namespace fs = std::filesystem;

BenchFolder::BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tallyro-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = buf.data();
    fs::create_directories(fs::path(dir_) / "data");
    fs::create_directories(fs::path(dir_) / "Logs");
    platform::WriteFileBytes(DatabasePath(), "");
}

BenchFolder::~BenchFolder() {
    // Resets the core only while it still points here, so a folder made current later stays set.
    if (CarpetaAplicacion() == dir_) EstablecerCarpetaAplicacion("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string BenchFolder::DatabasePath() const { return platform::PathJoin(dir_, "data/Tallyro.db"); }

void BenchFolder::MakeCurrent() const { EstablecerCarpetaAplicacion(dir_); }
