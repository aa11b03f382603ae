// Starting and reading back the stand-in mail server.
#include "tests/maintenance/SuggestionMailPeer.h"
#include "tests/support/ChildLine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Runs a Python mail server as a child process for one test and turns the files it writes into
// structs. The constructor makes a temporary folder, starts the child with pipes on its input and
// output, and waits for a line of JSON that gives the port and the CA file. Commands and Messages
// read the child's files anew at each call, so they show what has arrived up to then. The
// destructor ends the child and removes the folder, so results have to be read while the object
// lives.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A file that is missing gives an empty text and no error. Commands relies on this when no client
// has connected yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Throws for text that is broken, empty or not an object, and quotes at most its first 200
// characters.
QJsonObject Parse(const std::string& text) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (!doc.isObject()) throw std::runtime_error("stand-in mail server: bad JSON: " + text.substr(0, 200));
    return doc.object();
}

// A key that is missing or not a string gives an empty text, so a wrong key shows up as a failed
// comparison and not as an exception.
std::string Text(const QJsonObject& o, const char* key) { return o.value(key).toString().toStdString(); }

std::vector<std::string> Texts(const QJsonObject& o, const char* key) {
    std::vector<std::string> out;
    for (const auto& v : o.value(key).toArray()) out.push_back(v.toString().toStdString());
    return out;
}

}  // namespace

SuggestionMailPeer::SuggestionMailPeer(const std::string& mode) : mode_(mode) {
    // mkdtemp replaces the six X in place, so it needs a writable string, and pattern holds the
    // real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "tallyro-mail-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;

    int out[2], in[2];
    // With O_CLOEXEC the child keeps just the copies made on descriptors 0 and 1. If it inherited
    // the writing end of its own input, closing stdinFd_ would not bring it to the end of that
    // input.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // The child's error output goes to a file, so the exception for a failed start can quote it.
    const std::string errPath = dir_ + "/stderr.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {"/usr/bin/python3", SMTP_STANDIN_SCRIPT, "--dir", dir_ + "/server", "--certs",
                                     PEER_CERTS_DIR, "--mode", mode, "--user", user, "--password", password,
                                     "--exit-with-stdin"};
    // These are bare pointers into args, so args must stay unchanged until the spawn call. The
    // list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"PYTHONDONTWRITEBYTECODE=1"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, "/usr/bin/python3", &actions, nullptr, argv.data(), envp.data());
    // The parent also gives up the child's ends of both pipes. If it kept the writing end of the
    // output, the read below would not see the end when the child dies early.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    stdinFd_ = in[1];
    // posix_spawn returns its error number directly, and pid is not to be used then. pid_ stays
    // -1.
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("the stand-in mail server could not be started");
    }
    pid_ = pid;
    // The server's first line says that it is ready, so a test cannot connect too early. An empty
    // line stands for a failed start.
    const std::string line = ReadChildLine(out[0], std::chrono::seconds(30));
    ::close(out[0]);
    if (line.empty()) throw std::runtime_error("the stand-in mail server did not start: " + ReadFile(errPath));
    const QJsonObject ready = Parse(line);
    port_ = ready.value("port").toInt();
    caFile_ = Text(ready, "ca_file");
}

SuggestionMailPeer::~SuggestionMailPeer() {
    if (stdinFd_ >= 0) ::close(stdinFd_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // waitpid with WNOHANG returns 0 while the child still runs. It is asked every 10 ms for
        // up to 5 seconds, then killed and waited for, so no zombie process remains.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // With an error code remove_all reports a failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

// An empty override means the right password, so an empty password cannot be asked for. Modes
// other than "implicit" give "starttls", including "no-starttls", where the client asks for TLS
// that the server does not offer.
std::string SuggestionMailPeer::Ini(const std::string& support, const std::string& passwordOverride) const {
    return "[mail]\nserver = 127.0.0.1\nport = " + std::to_string(port_) +
           "\nsecurity = " + (mode_ == "implicit" ? "tls" : "starttls") + "\nuser = " + user +
           "\npassword = " + (passwordOverride.empty() ? password : passwordOverride) + "\nsupport = " + support +
           "\nca_file = " + caFile_ + "\n";
}

std::vector<MailCommand> SuggestionMailPeer::Commands() const {
    std::vector<MailCommand> out;
    std::istringstream in(ReadFile(dir_ + "/server/commands.jsonl"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const QJsonObject o = Parse(line);
        out.push_back({Text(o, "name"), o.value("tls").toBool(), Text(o, "user")});
    }
    return out;
}

std::vector<ReceivedMail> SuggestionMailPeer::Messages() const {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code a folder that does not exist yet gives an empty loop, so no mail
    // received is an empty list.
    for (const auto& entry : fs::directory_iterator(dir_ + "/server/messages", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // A directory is read in no fixed order; sorting by path makes the result the same each time.
    std::sort(files.begin(), files.end());
    std::vector<ReceivedMail> out;
    for (const auto& f : files) {
        const QJsonObject o = Parse(ReadFile(f));
        ReceivedMail m;
        m.mailFrom = Text(o, "mail_from");
        m.rcptTos = Texts(o, "rcpt_tos");
        m.from = Text(o, "from");
        m.toAddresses = Texts(o, "to_addresses");
        m.toNames = Texts(o, "to_names");
        m.subject = Text(o, "subject");
        m.headerNames = Texts(o, "header_names");
        m.body = Text(o, "body");
        m.raw = Text(o, "raw");
        m.authUser = Text(o, "auth_user");
        m.tls = o.value("tls").toBool();
        out.push_back(std::move(m));
    }
    return out;
}
