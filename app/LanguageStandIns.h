// Stand-ins for the language loader until the language files arrive. They
// keep the start-up sequence whole: the English texts the shell needs, the
// first-start check read from the option "WIN_LLENGUATGE", and empty
// loading and application of texts. Each is replaced by the real routine.
#pragma once
#include <string>

// The English text of a key the shell shows; "???" for any other key.
std::string TraducirProvisional(const std::string& clave);
