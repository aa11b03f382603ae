// Which outside addresses the program hands to the desktop to open.
#pragma once
#include <string>

// True only for an https:// address with a host and nothing that could make
// the desktop read it otherwise: no blanks or control characters, no user
// name before the host. A file:, javascript: or any other scheme is false.
bool EsEnlaceHttps(const std::string& enlace);

// The scheme an address names ("file", "http"), for the log; "" when it
// names none a person could read.
std::string EsquemaDeEnlace(const std::string& enlace);
