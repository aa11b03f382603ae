// Whether the internet answers: a TCP connection to the check host of the
// installation settings ([internet] check_host, check_port, 80 when empty),
// made before online requests.
#pragma once

#include "platform/net/TcpClient.h"

// Sets the client's time-outs to 2000 ms, its host and port, connects and
// disconnects at once. False on any failure, and at once without a host;
// nothing is logged.
bool HayInternet(platform::TTcpClient* cliente);
