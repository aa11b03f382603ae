/*
 * Runs a Python web service as a child process and lets a test steer it and read back what it
 * received. The constructor waits for one JSON line on the child's output and takes from it the
 * port, the control token and the paths of the log, certificate and settings files. Control
 * requests depend on those values, so a test should see Running() true first; the port stays 0
 * when the start fails. The log and settings are read from disk again at each call, so they show
 * what the service has written by then.
 */
#include "tests/online/StandIn.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <filesystem>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/HttpClient.h"

namespace {

// A file that cannot be opened reads as empty, so the callers below end up with an empty object or
// list.
std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "";
    return f.readAll().toStdString();
}

}  // namespace

StandIn::StandIn(TestApp& app) {
    dir_ = app.Path("peer");
    std::filesystem::create_directories(dir_);
    process_.setProgram("/usr/bin/python3");
    process_.setArguments({QString(TALLYRO_SOURCE_DIR) + "/tests/peers/webservice.py", "--dir",
                           QString::fromStdString(dir_)});
    // Keeps error output apart, so a Python warning cannot get into the line parsed below.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(5000)) return;
    // The line may come in pieces, so they are joined up to the first newline. The 15 seconds
    // apply to each wait, not to the whole start.
    QByteArray line;
    while (!line.contains('\n') && process_.waitForReadyRead(15000)) line += process_.readAllStandardOutput();
    const QJsonObject ready = QJsonDocument::fromJson(line.left(line.indexOf('\n'))).object();
    port_ = ready.value("port").toInt();
    token_ = ready.value("control_token").toString().toStdString();
    log_ = ready.value("log").toString().toStdString();
    ca_ = ready.value("ca_file").toString().toStdString();
    ini_ = ReadAll(ready.value("installation_ini").toString().toStdString());
    app.WriteInstallation(ini_);
}

// Asks the service to end, forces it after 3 seconds, and waits again so that the process is gone
// before its QProcess is destroyed.
StandIn::~StandIn() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
}

// The arguments are a copy, and insert replaces a key already there, so a caller's own "token" or
// "command" is overwritten. The service's certificate file is given to the client for the HTTPS
// call. A reply that is not a JSON object gives an empty one.
QJsonObject StandIn::Control(const std::string& command, QJsonObject args) {
    args.insert("token", QString::fromStdString(token_));
    args.insert("command", QString::fromStdString(command));
    platform::TIdHTTP http;
    http.Ajustes.caFile = ca_;
    http.Ajustes.basicAuth = false;
    const std::string answer = http.PostJson("https://127.0.0.1:" + std::to_string(port_) + "/_control",
                                             QJsonDocument(args).toJson(QJsonDocument::Compact).toStdString());
    return QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
}

void StandIn::Fault(const std::string& path, const std::string& kind, QJsonObject args, int count) {
    args.insert("path", QString::fromStdString(path));
    args.insert("kind", QString::fromStdString(kind));
    args.insert("count", count);
    Control("fault", args);
}

// The log holds one JSON object per line; the newline at its end yields an empty last piece, which
// is skipped.
std::vector<QJsonObject> StandIn::Log() const {
    std::vector<QJsonObject> out;
    for (const QByteArray& line : QByteArray::fromStdString(ReadAll(log_)).split('\n'))
        if (!line.trimmed().isEmpty()) out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

std::vector<QJsonObject> StandIn::LogOf(const std::string& path) const {
    std::vector<QJsonObject> out;
    for (const QJsonObject& e : Log())
        if (e.value("path").toString().toStdString() == path) out.push_back(e);
    return out;
}

// Fields are logged as [name, value] pairs in an array, which keeps their order and any repeated
// name.
std::vector<std::string> StandIn::FieldNames(const QJsonObject& entry) {
    std::vector<std::string> out;
    for (const QJsonValue& f : entry.value("fields").toArray()) out.push_back(f.toArray().at(0).toString().toStdString());
    return out;
}

std::string StandIn::FieldValue(const QJsonObject& entry, const std::string& name) {
    for (const QJsonValue& f : entry.value("fields").toArray())
        if (f.toArray().at(0).toString().toStdString() == name) return f.toArray().at(1).toString().toStdString();
    return "<none>";
}

QJsonObject StandIn::Settings() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(ReadAll(dir_ + "/settings.json"))).object();
}

// Binding to port 0 makes the system choose a free port, and getsockname tells which. The socket
// never listens, and closing it frees the number.
int ClosedPort() {
    // A port the system just gave out and that nobody listens on now.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), n);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}
