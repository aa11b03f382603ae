// The error-log upload job: the newest logged errors go to the web service.
#include "online/Thread_general.h"

void Thread_general::SubirErrores() {}
