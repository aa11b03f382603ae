// The version check and the usage statistics report.
#include "online/Thread_general.h"

void Thread_general::CompruebaActYNotificaEst() {}
std::string Thread_general::NotificarEstadisticas() { return ""; }
