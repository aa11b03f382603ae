// The templates dialog of the debt and coupon forms: the form's fields kept
// as a template, or the parts of the template chosen to fill the form.
#pragma once
#include <string>

#include "movements/TemplateText.h"

// Shows the templates of kind `tipo` of account `idCuenta`, offering `datos`
// (the form's fields joined) as a new one. True with `partes` filled when a
// stored template with more than four parts was chosen; a template kept is
// confirmed to the user, and nothing chosen, one of another kind or a short
// one leaves the form as it is.
bool PlantillaElegida(platform::TLiteQuery* query, const char* tipo, const std::string& idCuenta,
                      const std::string& datos, PartesPlantilla& partes);
