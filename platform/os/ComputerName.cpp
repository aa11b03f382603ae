/*
 * Answers with the pinned name when there is one, otherwise with the host name cut at its first
 * dot and then to 15 characters.
 */
#include "platform/os/ComputerName.h"

#include <unistd.h>

namespace platform {
namespace {
std::optional<std::string> pinned;
}

std::string ComputerName() {
    if (pinned) return *pinned;
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return "";
    std::string name(buf);
    name = name.substr(0, name.find('.'));
    return name.substr(0, 15);
}

void SetComputerName(std::optional<std::string> name) { pinned = std::move(name); }

}  // namespace platform
