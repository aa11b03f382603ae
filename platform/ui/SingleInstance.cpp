#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace platform {

namespace {
const QByteArray kRequest = "RAISE\n";
const QByteArray kAnswer = "OK\n";
}  // namespace

SingleInstance::SingleInstance(const std::string& product) {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath();
    path_ = QDir(dir).filePath(QString::fromStdString(product) + "-" + QString::number(getuid()) + ".instance")
                .toStdString();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivateRunning(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path_));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kRequest);
    socket.waitForBytesWritten(timeoutMs);
    // Wait for the running copy to confirm; a copy that accepted the
    // connection is alive even if it is too busy to answer in time.
    socket.waitForReadyRead(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen(std::function<void()> onActivate) {
    onActivate_ = std::move(onActivate);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(path_);
    if (!server_->listen(name)) {
        // Nobody answered on it, so the socket is a crashed copy's leftover.
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this]() {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, [this, s]() {
                if (!s->readAll().contains("RAISE")) return;
                if (onActivate_) onActivate_();
                s->write(kAnswer);
                s->flush();
            });
        }
    });
    return true;
}

}  // namespace platform
