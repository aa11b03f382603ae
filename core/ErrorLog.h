// The error log: every caught failure becomes a row of ERRORES (through the
// query given, if any) and a line of Logs/Errors.log, which is saved away and
// restarted once it passes 300 lines. Never raises.
// While a transaction is open on the query's database file the failure marks
// it failed, so the action rolls back, and the row waits for its end
// (committed or rolled back); the line is written at once.
#pragma once
#include <string>

#include "platform/db/LiteQuery.h"

void GuardarError(const std::string& etiqueta, const std::string& mensaje, platform::TLiteQuery* query,
                  const std::string& version);

// Replaces each 32-digit hexadecimal token (a password digest) with "<md5>".
std::string OcultarDigestos(const std::string& texto);

// Path of Errors.log under the log base folder.
std::string RutaLogErrores();
