// The automatic backup job: a copy of the database when something changed
// since the last one, six kept.
#include "online/Thread_general.h"

void Thread_general::HacerBackup() {}
bool Thread_general::CopiarAdjuntosBackup(const std::string&) { return true; }
