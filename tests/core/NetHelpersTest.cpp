// The internet check, against listeners of this test on 127.0.0.1 only.
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/NetHelpers.h"
#include "tests/support/TestApp.h"

namespace {

using Reloj = std::chrono::steady_clock;

// A TCP socket on 127.0.0.1 and a free port; listening when asked.
class Enchufe {
public:
    // The port in dir stays 0 from the zero initialisation, so bind lets the kernel pick a free
    // one and parallel runs never fight over a fixed number.
    explicit Enchufe(bool escuchar, int cola = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
        // An in and out argument: it must hold the size of the buffer before getsockname fills in
        // the address with the port the kernel chose.
        socklen_t largo = sizeof dir;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&dir), &largo);
        puerto_ = ntohs(dir.sin_port);
        if (escuchar) {
            EXPECT_EQ(::listen(fd_, cola), 0);
        }
    }
    ~Enchufe() { Cerrar(); }
    // Setting fd_ to -1 makes a second call harmless. The destructor needs that after a test has
    // closed the socket by hand, or it could close a descriptor number reused by then.
    void Cerrar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int Puerto() const { return puerto_; }
    // True when a connection waits to be accepted within the time given.
    bool ConexionEsperando(int ms) const {
        pollfd p{fd_, POLLIN, 0};
        // A listening socket turns readable once a finished handshake sits in its queue. A
        // time-out gives 0 and an error -1, so both answer false.
        return ::poll(&p, 1, ms) == 1;
    }

private:
    int fd_ = -1;
    int puerto_ = 0;
};

// A plain connection from this test to a port of 127.0.0.1.
int Conectar(int puerto) {
    // Non-blocking, so connect returns at once and the poll below bounds the wait to a second. The
    // caller owns the descriptor and has to close it.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = htons(static_cast<uint16_t>(puerto));
    ::connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, 1000);
    return fd;
}

class HayInternetTest : public ::testing::Test {
protected:
    TestApp app;
    platform::TTcpClient cliente;

    // Rewrites the settings file, so call it before the check that should use the new port.
    void Apuntar(int puerto) {
        app.WriteInstallation("[internet]\ncheck_host = 127.0.0.1\ncheck_port = " + std::to_string(puerto) + "\n");
    }
    // The answer and the seconds it took.
    std::pair<bool, double> Medir() {
        const auto inicio = Reloj::now();
        const bool r = HayInternet(&cliente);
        return {r, std::chrono::duration<double>(Reloj::now() - inicio).count()};
    }
};

}  // namespace

TEST_F(HayInternetTest, AListeningHostAnswersTrue) {
    Enchufe servidor(true);
    Apuntar(servidor.Puerto());
    EXPECT_TRUE(HayInternet(&cliente));
    EXPECT_TRUE(servidor.ConexionEsperando(1000));
    // The check hangs up after its probe. The handshake still shows in the listener's queue above,
    // because nobody has accepted it.
    EXPECT_FALSE(cliente.Connected());
    EXPECT_EQ(cliente.Host, "127.0.0.1");
    EXPECT_EQ(cliente.Port, servidor.Puerto());
    EXPECT_EQ(cliente.ConnectTimeout, 2000);
    EXPECT_EQ(cliente.ReadTimeout, 2000);
}

TEST_F(HayInternetTest, AClosedPortAnswersFalseWithinTheTimeOut) {
    // Binding without listening only reserves a port number. Once closed, nothing answers there
    // and the loopback refuses the connection.
    Enchufe cerrado(false);
    const int puerto = cerrado.Puerto();
    cerrado.Cerrar();
    Apuntar(puerto);
    const auto [respuesta, segundos] = Medir();
    EXPECT_FALSE(respuesta);
    EXPECT_LT(segundos, 2.5);
    EXPECT_FALSE(cliente.Connected());
}

TEST_F(HayInternetTest, AHostThatNeverAnswersTimesOutAfterTwoSeconds) {
    // A listener whose queue is full drops further handshakes unanswered.
    Enchufe lleno(true, 0);
    // This connection takes the only place in the queue, so it must stay open until the
    // measurement is over.
    const int ocupante = Conectar(lleno.Puerto());
    Apuntar(lleno.Puerto());
    const auto [respuesta, segundos] = Medir();
    ::close(ocupante);
    EXPECT_FALSE(respuesta);
    // The lower bound shows that the time-out ended the attempt. A refusal would come back at once
    // and also answer false.
    EXPECT_GE(segundos, 1.9);
    EXPECT_LT(segundos, 2.5);
}

TEST_F(HayInternetTest, WithoutAHostAnswersFalseWithoutConnecting) {
    Enchufe servidor(true);
    // The client already points at a live listener; only the settings count.
    cliente.Host = "127.0.0.1";
    cliente.Port = servidor.Puerto();
    const std::vector<std::string> ajustes = {
        "",                                                    // no settings file (removed below)
        "[internet]\ncheck_host =\ncheck_port = " + std::to_string(servidor.Puerto()) + "\n",
        "[internet]\ncheck_host = 127.0.0.1\ncheck_port = http\n",
        "[internet]\ncheck_host = 127.0.0.1\ncheck_port = 70000\n",
        "[internet]\ncheck_host = 127.0.0.1\ncheck_port = 0\n",
        "[other]\ncheck_host = 127.0.0.1\n",
    };
    // The settings are rewritten on each round while the client is kept, so nothing left from an
    // earlier round may make the check succeed.
    for (const auto& ini : ajustes) {
        if (ini.empty()) {
            std::remove(app.Path("data/installation.ini").c_str());
        } else {
            app.WriteInstallation(ini);
        }
        const auto [respuesta, segundos] = Medir();
        EXPECT_FALSE(respuesta) << ini;
        // Far below the two seconds of the time-out, so an attempt that had to run out would be
        // noticed.
        EXPECT_LT(segundos, 0.5) << ini;
    }
    // One look after the loop covers all the rounds, since a connection from any of them would
    // still be queued.
    EXPECT_FALSE(servidor.ConexionEsperando(200));
    EXPECT_FALSE(HayInternet(nullptr));
}

// 0 and 65536 lie just outside the valid range 1 to 65535. The last case uses a valid port, so
// only the empty host can cause the throw.
TEST(TTcpClient, RefusesAnInvalidPortOrNoHost) {
    platform::TTcpClient cliente;
    cliente.Host = "127.0.0.1";
    cliente.Port = 0;
    EXPECT_THROW(cliente.Connect(), std::runtime_error);
    cliente.Port = 65536;
    EXPECT_THROW(cliente.Connect(), std::runtime_error);
    cliente.Host = "";
    cliente.Port = 80;
    EXPECT_THROW(cliente.Connect(), std::runtime_error);
    EXPECT_FALSE(cliente.Connected());
}
