// The text a template keeps of an editor's fields: each field followed by
// the separator, read back by splitting into a fixed number of parts; and
// the stored text of one template, read by its id and kind.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/db/LiteQuery.h"

// Shared with the phone edition: the separator and the field order of each
// kind are a wire format.
inline const std::string SeparadorCampos = ";.;";
constexpr int MaxPartesPlantilla = 20;
using PartesPlantilla = std::array<std::string, MaxPartesPlantilla>;

// Every field followed by SeparadorCampos, the last one too. A field that
// holds the separator, ";." or a final ";" is escaped so that it reads back
// whole; other texts are written as they are.
std::string UnirPlantilla(const std::vector<std::string>& campos);
// Splits at every separator into `partes` (all emptied first); answers the
// number of parts the text has, which may exceed the slots: the parts past
// MaxPartesPlantilla are counted and dropped. n fields give n + 1 parts.
int DividirPlantilla(const std::string& datos, PartesPlantilla& partes);
// The plant_datos of template `id` when it is of kind `tipo`; false when no
// such row is stored or the statement failed. The query is closed after.
bool LeerDatosPlantilla(platform::TLiteQuery* query, const std::string& id, const std::string& tipo,
                        std::string& datos);
