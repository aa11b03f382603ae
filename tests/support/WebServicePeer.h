// The stand-in web service (tests/peers/webservice.py) for one test: started
// in a temporary folder on a free port of 127.0.0.1, stopped and removed
// when the object goes. Gives the addresses, trust and settings a client
// needs, sets faults, and reads back the request log.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

// The Basic credentials and the access phrase of each [phrases] key.
struct PeerSettings {
    std::string user;
    std::string password;
    std::map<std::string, std::string> phrases;
};

// One line of the stand-in's request log.
struct PeerRequest {
    struct Part {
        std::string name;
        std::string filename;  // empty for a text part
        bool isFile = false;
        std::map<std::string, std::string> headers;  // lower-case names
        std::string content;  // the bytes on the wire (first 2000)
        long long size = 0;
    };
    int clientPort = 0;  // the client's port: the same on a kept-alive connection
    std::string method;
    std::string path;
    std::string contentType;
    std::map<std::string, std::string> headers;  // lower-case names, no Authorization
    std::vector<std::pair<std::string, std::string>> fields;  // decoded, in wire order
    std::vector<Part> parts;
    std::string jsonText;
    bool authOk = false;
    long status = 0;     // 0 when the connection was dropped
    std::string reply;   // first 2000 characters
    std::string fault;   // the fault applied, "" for none

    // The value of the first field of that name; "" when there is none.
    std::string Field(const std::string& name) const;
    // The field names in wire order.
    std::vector<std::string> FieldNames() const;
};

class WebServicePeer {
public:
    // tls: "ok", "wrong-host", "expired", "self-signed" or "plain".
    explicit WebServicePeer(const std::string& tls = "ok");
    ~WebServicePeer();
    WebServicePeer(const WebServicePeer&) = delete;
    WebServicePeer& operator=(const WebServicePeer&) = delete;

    // "https://127.0.0.1:<port>/" and the path (with or without its slash).
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    const std::string& CaFile() const { return caFile_; }
    // The public-key pin of the certificate served ("sha256//...").
    const std::string& Pin() const { return pin_; }
    const std::string& InstallationIni() const { return installationIni_; }
    const std::string& Dir() const { return dir_; }
    PeerSettings Settings;

    // Credentials and trust of this stand-in for a client object.
    platform::AjustesHttp Ajustes() const;
    // Writes <appFolder>/data/installation.ini pointing at this stand-in.
    void CopyInstallationTo(const std::string& appFolder) const;

    // A fault on a path ("*": every path) for the next request; argsJson may
    // hold "count" (-1: until cleared) and the kind's own arguments.
    void Fault(const std::string& path, const std::string& kind, const std::string& argsJson = "{}");
    void Clear();
    void ClearLog();
    std::vector<PeerRequest> Log() const;
    // The logged requests to one path ("/Tallyro_Segur/..."), oldest first.
    std::vector<PeerRequest> LogOf(const std::string& path) const;
    // Any control command; answers the reply's JSON text. Throws when the
    // stand-in refuses it.
    std::string Control(const std::string& command, const std::string& argsJson = "{}");

private:
    void ReadReadyLine(const std::string& line);
    void Stop();

    std::string dir_;
    std::string caFile_;
    std::string pin_;
    std::string installationIni_;
    std::string logPath_;
    std::string token_;
    int port_ = 0;
    int pid_ = -1;
    int stdinFd_ = -1;  // closing it ends the stand-in, even if this process dies
};

// A port on 127.0.0.1 that the system just gave out and nobody listens on.
int ClosedPort();

// A listener on 127.0.0.1 whose queue is full: a new connection gets no
// answer at all, so a client's connect time-out runs out.
class FullBacklogListener {
public:
    FullBacklogListener();
    ~FullBacklogListener();
    FullBacklogListener(const FullBacklogListener&) = delete;
    FullBacklogListener& operator=(const FullBacklogListener&) = delete;
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};
