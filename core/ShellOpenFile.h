// Opening a file the program wrote (a workbook, an attachment) with the
// desktop's program for it; when the desktop has none, the user is told
// where the file is, so the work is not lost in silence.
#pragma once
#include <string>

// Hands `fichero` to the desktop (and `otraForma`, when given, as a second
// try); when neither opens, a box names the file's path. True when opened.
bool AbrirOIndicarFichero(const std::string& fichero, const std::string& otraForma = "");
