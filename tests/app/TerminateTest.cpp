// The program binary run as a process over its own application folder: a
// termination request from the session closes the main window through its
// close handler, and the process ends with exit code 0.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "platform/os/Files.h"
#include "platform/ui/SingleInstance.h"
#include "tests/support/ShellFixture.h"

namespace {

bool WaitForFile(const std::string& path, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QFileInfo::exists(QString::fromStdString(path))) return true;
        Shell::Pump(20);
    }
    return false;
}

}  // namespace

TEST(Terminate, SignalsCloseTheMainWindowAndTheProcessEndsWithZero) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString runtime = root.filePath("run");
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const std::string folder = platform::PathJoin(root.path().toStdString(), "app");
        platform::ForceDirectories(platform::PathJoin(folder, "data"));
        platform::WriteFileBytes(platform::PathJoin(folder, "data/Tallyro.db"), "");
        platform::SingleInstance key("Tallyro");  // only for the socket's path
        const std::string socket =
            QDir(runtime).filePath(QFileInfo(QString::fromStdString(key.SocketPath())).fileName()).toStdString();

        QProcess program;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(folder));
        program.setProgram(TALLYRO_BIN);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        ASSERT_TRUE(program.waitForStarted(5000));
        // The socket listens once the windows are made, just before the loop runs.
        ASSERT_TRUE(WaitForFile(socket, 10000)) << socket;
        // The database is filled by the main window's start-up sequence.
        QElapsedTimer t;
        t.start();
        while (platform::FileSize(platform::PathJoin(folder, "data/Tallyro.db")) == 0 && t.elapsed() < 10000)
            Shell::Pump(20);
        Shell::Pump(200);

        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
}
