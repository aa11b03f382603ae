// Step 2 of an account's synchronisation: the rows the service changed,
// applied here and confirmed. Not built yet: nothing to download.
#include "online/Thread_general.h"

std::string Thread_general::PasoDescarga(const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
    return "COMPLETA";
}
