/*
 * Runs a Python FTPS server as a child process over a fresh temporary folder and makes an Ed25519
 * key pair for signing what it serves. The constructor returns only once the child has printed its
 * port, which InstallationIni then hands out with the login and the public key's path. Put writes
 * into the served folder, Commands reads back the child's log, and Sign uses the private key, kept
 * only in memory. The destructor ends the child before removing the folder.
 */
#include "tests/maintenance/UpdateServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QDeadlineTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as an empty string, so Commands gives an empty list while
// there is no log.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string PemOf(EVP_PKEY* key, bool isPrivate) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (isPrivate) PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    else PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The data pointer belongs to the BIO, so the text is copied before the BIO is freed.
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    return pem;
}

}  // namespace

UpdateServer::UpdateServer(const std::string& fault) {
    std::string pattern = (fs::temp_directory_path() / "tallyro-ftps-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    fs::create_directories(dir_ + "/root");

    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!key) throw std::runtime_error("no Ed25519 key");
    privateKeyPem_ = PemOf(key, true);
    publicKeyFile_ = dir_ + "/updater-public.pem";
    Write(publicKeyFile_, PemOf(key, false));
    EVP_PKEY_free(key);

    process_.setProgram("/usr/bin/python3");
    process_.setArguments({QString(TALLYRO_SOURCE_DIR) + "/tests/peers/ftps_server.py", "--root",
                           QString::fromStdString(dir_ + "/root"), "--certs", QString::fromStdString(dir_ + "/certs"),
                           "--user", kUser, "--password", kPassword, "--fault", QString::fromStdString(fault),
                           "--log", QString::fromStdString(dir_ + "/commands.log")});
    process_.setStandardErrorFile(QString::fromStdString(dir_ + "/stderr.log"));
    process_.start();
    // The certificates are made on the first start: a generous ceiling.
    QDeadlineTimer limite(30000);
    std::string linea;
    // Output may arrive in pieces, so it is gathered until a newline, the child's exit or the
    // deadline. Reading before the state check keeps what a child wrote just before exiting.
    while (!limite.hasExpired() && linea.find('\n') == std::string::npos) {
        process_.waitForReadyRead(200);
        linea += process_.readAllStandardOutput().toStdString();
        if (process_.state() == QProcess::NotRunning) break;
    }
    if (linea.rfind("READY ", 0) != 0)
        throw std::runtime_error("the update server did not start: " + Read(dir_ + "/stderr.log").substr(0, 2000));
    // With "READY 40123\n", substr(6) leaves "40123\n" and stoi stops at the newline, giving
    // 40123.
    port_ = std::stoi(linea.substr(6));
}

UpdateServer::~UpdateServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void UpdateServer::Put(const std::string& name, const std::string& bytes) const { Write(dir_ + "/root/" + name, bytes); }

std::string UpdateServer::InstallationIni() const {
    return "[updater]\nhost = 127.0.0.1\nport = " + std::to_string(port_) + "\nuser = " + kUser +
           "\npassword = " + kPassword + "\nca_file = " + dir_ + "/certs/ca.pem\npublic_key_file = " +
           publicKeyFile_ + "\n";
}

std::vector<std::string> UpdateServer::Commands() const {
    std::vector<std::string> lines;
    std::istringstream in(Read(dir_ + "/commands.log"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string UpdateServer::Sign(const std::string& bytes) const {
    BIO* bio = BIO_new_mem_buf(privateKeyPem_.data(), static_cast<int>(privateKeyPem_.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::string firma(64, '\0');
    size_t n = firma.size();
    // Ed25519 takes no separate digest, hence the null type, and signs the whole message in one
    // call. n goes in as the buffer's size and comes back as the signature's length, 64.
    const bool ok = key && ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(firma.data()), &n,
                                   reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    if (!ok || n != 64) throw std::runtime_error("signing failed");
    return firma;
}
