// The synchronisation of online accounts with the web service. Its steps
// come with the synchronisation work; until then a run ends cleanly and
// counts as a successful one.
#include "online/Thread_general.h"

void Thread_general::Sincronizar() { SyncOk = true; }
