// Showing the templates dialog and reading the template chosen: the one
// step every editor and page that keeps templates takes the same way.
#pragma once
#include <string>

#include "platform/db/LiteQuery.h"

// Shows the templates of kind `tipo` of account `idCuenta`, offering `datos`
// (the caller's fields joined) as a new one. True with `guardados` holding
// the chosen template's stored text; a template kept is confirmed to the
// user, and nothing chosen or a template that cannot be read answers false.
bool DatosPlantillaElegida(platform::TLiteQuery* query, const std::string& tipo, const std::string& idCuenta,
                           const std::string& datos, std::string& guardados);
