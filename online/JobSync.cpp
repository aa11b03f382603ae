// The synchronisation of online accounts with the web service. Its body
// comes with the synchronisation work; until then it ends cleanly.
#include "online/Thread_general.h"

void Thread_general::Sincronizar() {}
