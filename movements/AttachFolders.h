// The attachment folders at start-up. Attachments are the user's own papers:
// data/ and every folder in it are its owner's alone (0700 at most), and so
// is every file under data/Attach/ (0600 at most, never a program), whatever
// wrote them before.
#pragma once
#include <string>

// Makes data/Attach/temp/ when missing and closes what is open.
void CerrarCarpetasAdjuntos(const std::string& dirAplicacion);
