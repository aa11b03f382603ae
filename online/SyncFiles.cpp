// The attachment pass after every account: files sent and fetched. Not built
// yet: no file moves.
#include "online/Thread_general.h"

void Thread_general::SincronizarFicheros(platform::TLiteQuery*) {}
