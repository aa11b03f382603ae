// Starting, driving and reading back the stand-in web service.
#include "tests/support/WebServicePeer.h"
#include "tests/support/ChildLine.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Accepts only a JSON object: an array or malformed text throws, with what naming the source and
// the first 200 bytes quoted.
QJsonObject ParseObject(const std::string& text, const char* what) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error(std::string("stand-in web service: bad JSON in ") + what + ": " + text.substr(0, 200));
    return doc.object();
}

// A value that is missing or not a string gives "", so a number is not turned into text here.
std::string Text(const QJsonValue& value) { return value.isString() ? value.toString().toStdString() : ""; }

// Anything but an object gives an empty map, and members that are not strings are kept with the
// value "".
std::map<std::string, std::string> TextMap(const QJsonValue& value) {
    std::map<std::string, std::string> out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) out[it.key().toStdString()] = Text(it.value());
    return out;
}

// A file that cannot be opened gives "", the same as an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The write callback for curl, which may call it several times for one reply. Returning a count
// other than size * n would make curl abort the transfer.
size_t Append(char* data, size_t size, size_t n, void* target) {
    static_cast<std::string*>(target)->append(data, size * n);
    return size * n;
}

}  // namespace

std::string PeerRequest::Field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return "";
}

std::vector<std::string> PeerRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

// Starts the child with pipes on its stdin and stdout, then waits for one line of JSON on stdout
// that tells the port, files and token. The other methods depend on those values.
WebServicePeer::WebServicePeer(const std::string& tls) {
    std::string pattern = (fs::temp_directory_path() / "tallyro-peer-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;

    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 on 0
    // and 1 do not carry the flag. If the child inherited the writing end of its own stdin, it
    // would not see end of file when the parent closes its end.
    int out[2], in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    const std::string errPath = dir_ + "/stderr.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Errors go to a file, so that a failed start can quote them in its exception.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> args = {WEBSERVICE_PYTHON, WEBSERVICE_SCRIPT, "--dir", dir_, "--tls", tls,
                                     "--certs", WEBSERVICE_CERTS_DIR, "--exit-with-stdin"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The vector is filled completely before the pointers are taken below, since growth would move
    // the strings. They must also stay alive until posix_spawn returns.
    std::vector<std::string> env = {"PYTHONDONTWRITEBYTECODE=1"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, WEBSERVICE_PYTHON, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    // This writing end stays open as long as the child should run; Stop closes it.
    stdinFd_ = in[1];
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("the stand-in web service could not be started");
    }
    pid_ = pid;
    // The parent's copy of the writing end is closed by now, so a child that dies early leads to
    // end of file here.
    const std::string line = ReadChildLine(out[0], std::chrono::seconds(20));
    ::close(out[0]);
    // A constructor that throws gets no destructor call, so Stop has to end the child and remove
    // the folder here. The error log is read into the message before that removal.
    try {
        if (line.empty())
            throw std::runtime_error("the stand-in web service did not start: " + ReadFile(errPath).substr(0, 2000));
        ReadReadyLine(line);
    } catch (...) {
        Stop();
        throw;
    }
}

// The ready line gives the paths, and the credentials and phrases come from the settings file it
// names. Malformed JSON in either throws, which the constructor answers with Stop.
void WebServicePeer::ReadReadyLine(const std::string& line) {
    const QJsonObject ready = ParseObject(line, "its ready line");
    port_ = ready.value("port").toInt();
    caFile_ = Text(ready.value("ca_file"));
    pin_ = Text(ready.value("pin"));
    installationIni_ = Text(ready.value("installation_ini"));
    logPath_ = Text(ready.value("log"));
    token_ = Text(ready.value("control_token"));

    const QJsonObject settings = ParseObject(ReadFile(Text(ready.value("settings"))), "settings.json");
    Settings.user = Text(settings.value("user"));
    Settings.password = Text(settings.value("password"));
    Settings.phrases = TextMap(settings.value("phrases"));
}

WebServicePeer::~WebServicePeer() { Stop(); }

// Can be called again without harm: each descriptor, process id and folder name is reset once it
// has been dealt with.
void WebServicePeer::Stop() {
    if (stdinFd_ >= 0) ::close(stdinFd_);
    stdinFd_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // waitpid with WNOHANG returns 0 while the child still runs. It is polled every 10 ms for
        // about 5 seconds, then killed outright and waited for, so that no zombie is left.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
    }
    // Removed last, when the child can no longer be writing its log there.
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        dir_.clear();
    }
}

std::string WebServicePeer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + (path.rfind('/', 0) == 0 ? "" : "/") + path;
}

platform::AjustesHttp WebServicePeer::Ajustes() const {
    platform::AjustesHttp ajustes;
    ajustes.usuario = Settings.user;
    ajustes.clave = Settings.password;
    ajustes.caFile = caFile_;
    return ajustes;
}

// Creates the data folder if needed and replaces an installation.ini already there.
void WebServicePeer::CopyInstallationTo(const std::string& appFolder) const {
    fs::create_directories(fs::path(appFolder) / "data");
    fs::copy_file(installationIni_, fs::path(appFolder) / "data" / "installation.ini",
                  fs::copy_options::overwrite_existing);
}

// The path and kind are inserted last, so they replace members of the same name in argsJson. With
// {"count":2} the message holds count, path and kind, to which Control adds the command and the
// token.
void WebServicePeer::Fault(const std::string& path, const std::string& kind, const std::string& argsJson) {
    QJsonObject args = ParseObject(argsJson, "the fault's arguments");
    args.insert("path", QString::fromStdString(path));
    args.insert("kind", QString::fromStdString(kind));
    Control("fault", QJsonDocument(args).toJson(QJsonDocument::Compact).toStdString());
}

void WebServicePeer::Clear() { Control("clear"); }
void WebServicePeer::ClearLog() { Control("log_clear"); }

// Posts one JSON object to /_control and returns the body of the reply. A transport error, the
// 20-second limit or a status other than 200 throws.
std::string WebServicePeer::Control(const std::string& command, const std::string& argsJson) {
    QJsonObject message = ParseObject(argsJson, "the command's arguments");
    message.insert("command", QString::fromStdString(command));
    message.insert("token", QString::fromStdString(token_));
    const std::string body = QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();

    // A plain blocking request of its own, apart from the client under test.
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("curl_easy_init failed");
    std::string reply;
    const std::string url = Url("/_control");
    // Replaces the form content type that curl sends by default with POSTFIELDS.
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Setting this makes the request a POST. Curl keeps only the pointer, so body must live until
    // the transfer is over; the same holds for the header list, freed afterwards.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 in the error text when no response arrived.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK || status != 200)
        throw std::runtime_error("stand-in control \"" + command + "\" failed: " + std::to_string(status) + " " +
                                 reply.substr(0, 200));
    return reply;
}

// Reads the whole file again at each call, one JSON object per line, so a result is a snapshot and
// does not grow with later requests.
std::vector<PeerRequest> WebServicePeer::Log() const {
    std::vector<PeerRequest> entries;
    std::istringstream lines(ReadFile(logPath_));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const QJsonObject o = ParseObject(line, "the request log");
        PeerRequest r;
        r.clientPort = o.value("client_port").toInt();
        r.method = Text(o.value("method"));
        r.path = Text(o.value("path"));
        r.contentType = Text(o.value("content_type"));
        r.headers = TextMap(o.value("headers"));
        // Fields are logged as [name, value] pairs and not as an object, which keeps their order
        // and repeated names.
        for (const QJsonValue& f : o.value("fields").toArray()) {
            const QJsonArray pair = f.toArray();
            r.fields.emplace_back(Text(pair.at(0)), Text(pair.at(1)));
        }
        for (const QJsonValue& value : o.value("parts").toArray()) {
            const QJsonObject p = value.toObject();
            PeerRequest::Part part;
            part.name = Text(p.value("name"));
            // Decided by the presence of a filename string: an empty filename still marks a file,
            // a null or missing one a text part.
            part.isFile = p.value("filename").isString();
            part.filename = Text(p.value("filename"));
            part.headers = TextMap(p.value("headers"));
            // Logged as Latin-1 text: one character per byte on the wire.
            part.content = p.value("content").toString().toLatin1().toStdString();
            // Read as a double because toInt gives 0 for numbers beyond the range of int.
            part.size = static_cast<long long>(p.value("size").toDouble());
            r.parts.push_back(std::move(part));
        }
        r.jsonText = Text(o.value("json_text"));
        r.authOk = o.value("auth_ok").toBool();
        r.status = o.value("status").toInt();
        r.reply = Text(o.value("reply"));
        r.fault = Text(o.value("fault"));
        entries.push_back(std::move(r));
    }
    return entries;
}

std::vector<PeerRequest> WebServicePeer::LogOf(const std::string& path) const {
    std::vector<PeerRequest> entries;
    // Log returns a temporary that lives until the loop ends, so its entries can be moved out.
    for (PeerRequest& r : Log())
        if (r.path == path) entries.push_back(std::move(r));
    return entries;
}

// Binding to port 0 lets the system choose a port, and getsockname reads it back. The socket
// closes without ever listening, so a connection to that port is refused while no one else takes
// it.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), n) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    ::close(fd);
    if (!bound) throw std::runtime_error("no free loopback port");
    return ntohs(a.sin_port);
}

FullBacklogListener::FullBacklogListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname writes the chosen port into the address, which the filling connections below
    // then use as their target.
    socklen_t n = sizeof a;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        // The destructor does not run after a throw here, so the socket is closed by hand.
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("no loopback listener");
    }
    port_ = ntohs(a.sin_port);
    // Connections that are never accepted fill the queue.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a connect to a full queue would otherwise hang the constructor.
        // Its result is not needed: some attempts complete and others stay pending.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Kept open until the destructor, so that the connections go on holding their places in
        // the queue.
        fillers_.push_back(fd);
    }
}

FullBacklogListener::~FullBacklogListener() {
    for (int fd : fillers_) ::close(fd);
    ::close(listener_);
}
