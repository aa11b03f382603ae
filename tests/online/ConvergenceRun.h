// One convergence run: random changes split over two devices with
// synchronisations in between, in a random order, then a final round.
#pragma once
#include <string>

// "" when A, B and the service end equal; else the seed, the change or
// synchronisation that failed, or the first differing row.
// `conAdjuntos`: attachments are among the changes.
std::string Converger(unsigned semilla, int cambios, bool conAdjuntos = true);
