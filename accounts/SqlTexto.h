// A text value as it is placed in a statement: apostrophes doubled, quoted.
#pragma once
#include <string>

#include "core/QueryHelpers.h"

inline std::string TextoSQL(const std::string& texto) { return "'" + EscaparComillas(texto) + "'"; }
