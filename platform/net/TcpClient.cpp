/*
 * Opens a TCP connection to the first address of a host that accepts, and holds the socket in fd_
 * until it is disconnected or destroyed. Connect drops an earlier connection, resolves the name
 * and tries the addresses in turn with non-blocking sockets, while AwaitConnect waits for each
 * outcome. One deadline spans all attempts. A socket reaches fd_ only once connected, so a failed
 * Connect leaves the object disconnected.
 */
#include "platform/net/TcpClient.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Frees the resolver's list on return and on throw alike.
struct AddressList {
    addrinfo* head = nullptr;
    ~AddressList() {
        if (head) freeaddrinfo(head);
    }
};

// Waits for a non-blocking connect; 0 when connected, else the errno.
int AwaitConnect(int fd, bool bounded, SteadyClock::time_point deadline) {
    while (true) {
        int waitMs = -1;
        if (bounded) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            // The remainder is cut to whole milliseconds, so less than 1 ms left already counts as
            // expired.
            if (left.count() <= 0) return ETIMEDOUT;
            waitMs = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLOUT, 0};
        const int r = poll(&p, 1, waitMs);
        if (r < 0) {
            // A signal cut the wait short; the next round recomputes what is left, so
            // interruptions do not stretch the deadline.
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) return ETIMEDOUT;
        // The socket turns writable on failure as well as on success; only SO_ERROR tells which.
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
        return error;
    }
}

}  // namespace

TTcpClient::~TTcpClient() { Disconnect(); }

void TTcpClient::Disconnect() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Marks the object disconnected, so a second call, or the destructor after it, does not
        // close a descriptor number that may since belong to something else.
        fd_ = -1;
    }
}

void TTcpClient::Connect() {
    Disconnect();
    if (Port < 1 || Port > 65535) throw std::runtime_error("Invalid port " + std::to_string(Port));
    if (Host.empty()) throw std::runtime_error("No host given");

    const bool bounded = ConnectTimeout > 0;
    // Taken before the name lookup, so time spent resolving leaves less for the connection
    // attempts.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(ConnectTimeout);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    AddressList addresses;
    const int rc = getaddrinfo(Host.c_str(), std::to_string(Port).c_str(), &hints, &addresses.head);
    if (rc != 0) throw std::runtime_error("Host " + Host + " not found: " + gai_strerror(rc));

    int lastError = ECONNREFUSED;
    for (addrinfo* a = addresses.head; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        int error = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0)
            error = errno == EINPROGRESS ? AwaitConnect(fd, bounded, deadline) : errno;
        if (error == 0) {
            // Back to blocking reads, bounded by the read time-out.
            const int flags = fcntl(fd, F_GETFL);
            if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            if (ReadTimeout > 0) {
                // Splits milliseconds into seconds and microseconds: 2500 becomes 2 s and 500000
                // us.
                timeval tv{ReadTimeout / 1000, (ReadTimeout % 1000) * 1000};
                setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            }
            fd_ = fd;
            return;
        }
        ::close(fd);
        lastError = error;
        if (error == ETIMEDOUT) break;  // the time-out covers every address together
    }
    if (lastError == ETIMEDOUT) throw std::runtime_error("Connect to " + Host + " timed out");
    throw std::runtime_error("Connect to " + Host + " failed: " + std::strerror(lastError));
}

}  // namespace platform
