#include "core/DeviceId.h"

#include <cstdio>

#include "core/QueryHelpers.h"
#include "platform/os/MachineId.h"

namespace {
// Keys the hash of the machine's id, so this id matches no other program's.
constexpr const char* kClaveAplicacion = "Tallyro device id";
}  // namespace

std::string IdMaquina() {
    if (const auto serie = platform::MachineSerial(kClaveAplicacion)) {
        char texto[9];
        std::snprintf(texto, sizeof texto, "%08X", static_cast<unsigned>(*serie));
        return texto;
    }
    return NuevoId();
}
