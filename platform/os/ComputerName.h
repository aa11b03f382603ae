// The name of this computer as the network knows it (at most 15 characters).
#pragma once
#include <optional>
#include <string>

namespace platform {

std::string ComputerName();
// Pins the name for tests; std::nullopt reads the system again.
void SetComputerName(std::optional<std::string> name);

}  // namespace platform
