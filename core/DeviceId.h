// The id of this machine that the device id sent to the web service is
// made of ("WINDOWS-" followed by it, as the service knows the desktop).
#pragma once
#include <string>

// Eight upper-case hexadecimal digits, the same on every run on this
// machine; a new row id (36 characters) when the machine has no readable id.
std::string IdMaquina();
