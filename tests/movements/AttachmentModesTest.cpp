// The attachment folders are the user's own papers: however an earlier
// version or another tool left them, the program's start closes data/, its
// folders and every attachment file to other users, and makes the waiting
// folder when missing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "movements/AttachFolders.h"
#include "platform/os/Files.h"
#include "tests/support/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

unsigned Mode(const std::string& path) {
    return static_cast<unsigned>(fs::symlink_status(path).permissions() & fs::perms::mask);
}

void Write(const std::string& path, unsigned mode) {
    fs::create_directories(fs::path(path).parent_path());
    platform::WriteFileBytes(path, "data");
    fs::permissions(path, fs::perms(mode));
}

}  // namespace

TEST(AttachmentModes, TheStartClosesTheDataFoldersAndEveryAttachment) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    const auto p = [&](const std::string& r) { return shell.app.Path(r); };
    const std::string outside = p("home/photo.jpg");
    Write(outside, 0644);
    Write(p("data/Attach/A.jpg"), 0755);
    Write(p("data/Attach/B.pdf"), 0664);
    Write(p("data/Attach/temp/C.png"), 0444);
    Write(p("data/Backups/old/copy.bck"), 0644);
    fs::create_directories(p("data/Lang"));
    fs::create_symlink(outside, p("data/Attach/link.jpg"));
    for (const char* folder : {"data", "data/Attach", "data/Lang", "data/Backups", "data/Backups/old"})
        fs::permissions(p(folder), fs::perms(0755));

    shell.Start();

    const struct {
        const char* path;
        unsigned mode;
    } expected[] = {
        {"data", 0700},        {"data/Attach", 0700},  {"data/Attach/temp", 0700}, {"data/Lang", 0700},
        {"data/Backups", 0700}, {"data/Backups/old", 0700}, {"data/Attach/A.jpg", 0600}, {"data/Attach/B.pdf", 0600},
        // Rights are only taken away: a read-only file stays read-only.
        {"data/Attach/temp/C.png", 0400},
        // Not an attachment: another file keeps its mode.
        {"data/Backups/old/copy.bck", 0644},
    };
    for (const auto& e : expected) EXPECT_EQ(Mode(p(e.path)), e.mode) << e.path;
    // A link is never followed out of the folder.
    EXPECT_EQ(Mode(outside), 0644u);
}

TEST(AttachmentModes, FoldersMadeForAttachmentsAreTheOwnersAloneWhateverTheUmask) {
    Shell shell;
    const mode_t before = ::umask(022);
    CerrarCarpetasAdjuntos(shell.app.Dir() + "/fresh");
    platform::ForceDirectories(shell.app.Path("made/by/an/editor"));
    ::umask(before);
    for (const char* folder : {"fresh/data", "fresh/data/Attach", "fresh/data/Attach/temp", "made", "made/by/an/editor"})
        EXPECT_EQ(Mode(shell.app.Path(folder)), 0700u) << folder;
}
