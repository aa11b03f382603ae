// One running copy per user session, tested with the program binary run as
// real processes over their own application folders and runtime folder.
// Every wait is for an event, under a ceiling generous enough for a loaded
// machine: none asserts how fast the event came.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/os/Files.h"
#include "platform/ui/SingleInstance.h"
#include "tests/support/ShellFixture.h"

namespace {

// A ceiling that only a hung process reaches.
constexpr int kTecho = 120000;

// An application folder with an empty database file.
std::string MakeAppFolder(const QTemporaryDir& root, const std::string& name) {
    const std::string dir = platform::PathJoin(root.path().toStdString(), name);
    platform::ForceDirectories(platform::PathJoin(dir, "data"));
    platform::WriteFileBytes(platform::PathJoin(dir, "data/Tallyro.db"), "");
    return dir;
}

void Prepare(QProcess& p, const std::string& folder, const QString& runtime) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(folder));
    p.setProgram(TALLYRO_BIN);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

bool WaitForFile(const std::string& path, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QFileInfo::exists(QString::fromStdString(path))) return true;
        Shell::Pump(20);
    }
    return false;
}

// Handles this process's events until `hecho` holds; false at the ceiling.
template <typename F>
bool PumpUntil(F hecho, int ms) {
    QElapsedTimer t;
    t.start();
    while (!hecho()) {
        if (t.elapsed() >= ms) return false;
        Shell::Pump(10);
    }
    return true;
}

// Waits for a process while this process keeps handling its own events.
bool WaitFinished(QProcess& p, int ms) {
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < ms) {
        p.waitForFinished(10);
        Shell::Pump(0);
    }
    return p.state() == QProcess::NotRunning;
}

}  // namespace

TEST(SingleInstance, SecondStartEndsWithZeroAndLeavesTheFirstRunning) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString runtime = root.filePath("run");
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::string first = MakeAppFolder(root, "first");
    const std::string second = MakeAppFolder(root, "second");
    platform::SingleInstance key("Tallyro");  // only for the socket's path
    const std::string socket =
        QDir(runtime).filePath(QFileInfo(QString::fromStdString(key.SocketPath())).fileName()).toStdString();

    QProcess one;
    Prepare(one, first, runtime);
    one.start();
    ASSERT_TRUE(one.waitForStarted(kTecho));
    ASSERT_TRUE(WaitForFile(socket, kTecho)) << socket;

    QProcess two;
    Prepare(two, second, runtime);
    two.start();
    ASSERT_TRUE(two.waitForStarted(kTecho));
    ASSERT_TRUE(two.waitForFinished(kTecho));
    EXPECT_EQ(two.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(two.exitCode(), 0);
    // The second copy never opened its database nor wrote a log.
    EXPECT_EQ(platform::FileSize(platform::PathJoin(second, "data/Tallyro.db")), 0);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(second, "Logs/Errors.log")));

    // The first copy goes on with its start: a loaded machine may take a
    // while to bring it to its database.
    const std::string base = platform::PathJoin(first, "data/Tallyro.db");
    EXPECT_TRUE(PumpUntil([&] { return platform::FileSize(base) > 0; }, kTecho));
    EXPECT_EQ(one.state(), QProcess::Running);
    one.kill();
    one.waitForFinished(kTecho);
}

TEST(SingleInstance, TheRunningCopyIsAskedToComeToTheFront) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string folder = MakeAppFolder(root, "second");
    qputenv("XDG_RUNTIME_DIR", root.path().toUtf8());
    platform::SingleInstance running("Tallyro");
    qunsetenv("XDG_RUNTIME_DIR");
    int raised = 0;
    ASSERT_TRUE(running.Listen([&]() { ++raised; }));

    QProcess two;
    Prepare(two, folder, root.path());
    two.start();
    ASSERT_TRUE(two.waitForStarted(kTecho));
    ASSERT_TRUE(WaitFinished(two, kTecho));
    EXPECT_EQ(two.exitCode(), 0);
    // The request may still be on its way when the second copy has ended.
    EXPECT_TRUE(PumpUntil([&] { return raised > 0; }, kTecho));
    Shell::Pump(50);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(platform::FileSize(platform::PathJoin(folder, "data/Tallyro.db")), 0);
}

TEST(SingleInstance, ASocketLeftByACrashedCopyIsCleanedUp) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    qputenv("XDG_RUNTIME_DIR", root.path().toUtf8());
    platform::SingleInstance instance("Tallyro");
    qunsetenv("XDG_RUNTIME_DIR");
    // A bound socket that nobody listens on, as a crash leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = instance.SocketPath();
    ASSERT_LT(path.size(), sizeof(addr.sun_path));
    std::copy(path.begin(), path.end(), addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));

    EXPECT_FALSE(instance.ActivateRunning(500));
    EXPECT_TRUE(instance.Listen({}));
    qputenv("XDG_RUNTIME_DIR", root.path().toUtf8());
    platform::SingleInstance again("Tallyro");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(again.SocketPath(), path);
}
