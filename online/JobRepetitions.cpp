// The repetitions job: every due occurrence of a repeating movement or debt
// becomes a row.
#include "online/Thread_general.h"

void Thread_general::ProcesarRepeticiones() {}
