// A plausibility test of an e-mail address typed by the user.
#pragma once
#include <string>

// True when the text is longer than 5 characters, holds "@" and a "." after
// the first "@". A failure is logged ("UG_06") and answers false.
bool EmailValido(const std::string& texto);
