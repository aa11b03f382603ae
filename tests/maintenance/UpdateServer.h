// The stand-in update server (tests/peers/ftps_server.py) for one test: FTP
// over TLS on a free port of 127.0.0.1, serving its own temporary folder,
// stopped and removed when the object goes. Also the test's signing key, so
// a test can put a signed (or tampered) updater on it.
#pragma once
#include <QProcess>
#include <string>
#include <vector>

class UpdateServer {
public:
    // fault: "none", "plain" (no TLS offered) or "cut" (downloads stop half way).
    explicit UpdateServer(const std::string& fault = "none");
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Puts a file in the served folder.
    void Put(const std::string& name, const std::string& bytes) const;
    // The [updater] settings of an installation that uses this server and
    // trusts the test's public key.
    std::string InstallationIni() const;
    // The commands the server received, in order ("AUTH", "PROT P tls", ...).
    std::vector<std::string> Commands() const;

    // The test's Ed25519 key: a detached signature of `bytes`.
    std::string Sign(const std::string& bytes) const;

    static constexpr const char* kUser = "updates";
    static constexpr const char* kPassword = "s3cret-update-pass";

private:
    std::string dir_;
    std::string publicKeyFile_;
    std::string privateKeyPem_;
    int port_ = 0;
    QProcess process_;
};
