// A TCP client that connects and disconnects, nothing more: enough to learn
// whether a host answers. Blocking, with a bounded connect.
#pragma once
#include <string>

namespace platform {

class TTcpClient {
public:
    std::string Host;
    int Port = 0;
    int ConnectTimeout = 0;  // milliseconds; 0 leaves it to the system
    int ReadTimeout = 0;     // milliseconds; 0 waits without end

    TTcpClient() = default;
    ~TTcpClient();
    TTcpClient(const TTcpClient&) = delete;
    TTcpClient& operator=(const TTcpClient&) = delete;

    // Throws std::runtime_error when the name is not resolved, the port is
    // invalid, every address refuses or the time-out passes.
    void Connect();
    void Disconnect();
    bool Connected() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform
