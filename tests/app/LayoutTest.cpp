// The application folder that `make run` lays out: the database file and the
// installation settings are readable by their owner only, also in a folder
// laid out before.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/os/Files.h"

namespace fs = std::filesystem;

namespace {

bool RunLayout(const std::string& build) {
    QProcess script;
    script.setWorkingDirectory(TALLYRO_SOURCE_DIR);
    script.start("bash", {"scripts/layout-app.sh", QString::fromStdString(build)});
    return script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

fs::perms OthersAndGroup(const std::string& path) {
    return fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all);
}

}  // namespace

TEST(Layout, TheDatabaseAndTheSettingsAreTheOwnersAlone) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string build = root.path().toStdString();
    platform::ForceDirectories(build + "/bin");
    platform::WriteFileBytes(build + "/bin/tallyro", "program");
    const std::string db = build + "/app/data/Tallyro.db", ini = build + "/app/data/installation.ini";

    ASSERT_TRUE(RunLayout(build));
    for (const auto& path : {db, ini}) {
        ASSERT_TRUE(platform::FileExists(path)) << path;
        EXPECT_EQ(OthersAndGroup(path), fs::perms::none) << path;
    }

    // A folder laid out by an earlier version, with open files, is closed.
    for (const auto& path : {db, ini}) fs::permissions(path, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    platform::WriteFileBytes(db, "kept");
    ASSERT_TRUE(RunLayout(build));
    for (const auto& path : {db, ini}) EXPECT_EQ(OthersAndGroup(path), fs::perms::none) << path;
    EXPECT_EQ(platform::ReadFileBytes(db), "kept");
}

// Attachments are the user's papers: every folder of data/ and every file of
// data/Attach/ is the owner's alone, also when an earlier layout left them open.
TEST(Layout, TheDataFoldersAndTheAttachmentsAreTheOwnersAlone) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string build = root.path().toStdString();
    platform::ForceDirectories(build + "/bin");
    platform::WriteFileBytes(build + "/bin/tallyro", "program");
    const std::string data = build + "/app/data";
    const auto mode = [](const std::string& p) { return fs::status(p).permissions() & fs::perms::mask; };

    ASSERT_TRUE(RunLayout(build));
    for (const char* folder : {"", "/Lang", "/Attach", "/Attach/temp"})
        EXPECT_EQ(mode(data + folder), fs::perms::owner_all) << folder;

    for (const char* folder : {"", "/Attach", "/Attach/temp"}) fs::permissions(data + folder, fs::perms(0755));
    for (const char* file : {"/Attach/A.jpg", "/Attach/temp/B.png"}) {
        platform::WriteFileBytes(data + file, "photo");
        fs::permissions(data + file, fs::perms(0755));
    }
    ASSERT_TRUE(RunLayout(build));
    for (const char* folder : {"", "/Attach", "/Attach/temp"}) EXPECT_EQ(mode(data + folder), fs::perms::owner_all) << folder;
    for (const char* file : {"/Attach/A.jpg", "/Attach/temp/B.png"})
        EXPECT_EQ(mode(data + file), fs::perms::owner_read | fs::perms::owner_write) << file;
}

TEST(Layout, MakeRunBuildsTheProgramAlone) {
    QProcess make;
    make.setWorkingDirectory(TALLYRO_SOURCE_DIR);
    // Dry run: the commands it would run, none of them run.
    make.start("make", {"-n", "-s", "run", "BUILD=/nonexistent-build"});
    ASSERT_TRUE(make.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(make.readAllStandardOutput()).split('\n');
    QStringList builds;
    for (const QString& line : lines)
        if (line.contains("cmake --build")) builds << line.trimmed();
    ASSERT_EQ(builds.size(), 1) << builds.join("\n").toStdString();
    EXPECT_TRUE(builds[0].endsWith("--target tallyro")) << builds[0].toStdString();
}
