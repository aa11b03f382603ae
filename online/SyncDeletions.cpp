// Step 1 of an account's synchronisation: the service's deletions applied
// here, and the local deletions sent there. Not built yet: nothing is sent.
#include "online/Thread_general.h"

int Thread_general::SincronizarEliminaciones(const std::string&, const std::string&, const std::string&) { return 1; }
