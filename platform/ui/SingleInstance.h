// One running copy per user session: the first copy listens on a local
// socket named for the product and the user; a later copy that reaches it
// asks it to come to the front and ends. A socket left by a crashed copy is
// removed before listening.
#pragma once
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace platform {

class SingleInstance {
public:
    // The socket lives in $XDG_RUNTIME_DIR when set, else in the temporary
    // folder; its name carries `product` and the user id.
    explicit SingleInstance(const std::string& product);
    ~SingleInstance();

    std::string SocketPath() const { return path_; }
    // True when a running copy answered and was asked to come to the front.
    bool ActivateRunning(int timeoutMs = 1000);
    // Starts listening; `onActivate` runs on the main thread for every
    // later copy. False when the socket cannot be made.
    bool Listen(std::function<void()> onActivate);

private:
    std::string path_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onActivate_;
};

}  // namespace platform
