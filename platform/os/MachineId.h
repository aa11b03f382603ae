// A number that stays the same on this machine and differs between
// machines, for telling devices apart. Made from the machine's own id
// (/etc/machine-id, else /var/lib/dbus/machine-id) through a keyed hash with
// the caller's key, so the machine's id itself never leaves it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The first 32 bits of HMAC-SHA256(key = the 16 bytes of the machine id,
// message = appKey); std::nullopt when no readable file holds a valid id.
std::optional<uint32_t> MachineSerial(const std::string& appKey);

// The files tried in order; tests point them at their own. An empty list
// goes back to the system's files.
void SetMachineIdFiles(std::vector<std::string> files);

}  // namespace platform
