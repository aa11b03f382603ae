// The flat JSON of the web service and the phone edition: an array of flat
// objects whose keys and values are quoted texts, with no blanks, nesting or
// escapes. The writer builds request bodies from key lines ("1:TAULA"), the
// reader fills a caller-owned table of pairs, and every web answer is
// cleaned before it is compared or read.
#pragma once
#include <array>
#include <string>

#include "platform/os/StringList.h"

// One pair of an answer and the index of its object; -1 marks a free item.
struct DatoJson {
    int objeto = -1;
    std::string clave;
    std::string valor;
};

inline constexpr int TamanoTablaJson = 5000;
// About 350 KB: owners keep it on the heap or as a member, not on the stack.
using TablaJson = std::array<DatoJson, TamanoTablaJson>;

// Line i of the key lines ("object number:key") names value i. No lines give
// "". A line without a plain decimal number before its first ":", or without
// a value, throws std::invalid_argument / std::out_of_range.
std::string CrearJson(const platform::TStringList& lineasClave, const platform::TStringList& valores);
// Drops what would break the wire form once the text stands between its
// quotes: the sequences "," and },{ and a comma against either quote. Line
// breaks, backslashes and quotes elsewhere go out as they are.
std::string LimpiarValorJson(const std::string& texto);

// Mode "SIMPLE" only. Resets the whole table, then stores the pairs in the
// order of the answer, at most TamanoTablaJson of them. Answers the number of
// objects closed, or -1 when there is none (logged "UG_07" on a failure).
int LeerJson(const std::string& modo, const std::string& texto, TablaJson& tabla);
// The same; `entera` tells whether the text ends where the wire form ends
// (its last object closed after its last value, only blanks after the "]").
// A text cut short is read up to its last whole object.
int LeerJson(const std::string& modo, const std::string& texto, TablaJson& tabla, bool& entera);
// The framing quotes removed: one double quote at the start, one at the end.
std::string QuitarComillas(const std::string& texto);
// The value of the first pair of the object with the key (ASCII letters
// compared without case), walking from the item "inicio"; "" when none.
std::string JsonValor(int objeto, int inicio, const std::string& clave, const TablaJson& tabla);

// Drops everything before the first digit, ASCII letter, bracket or brace.
std::string LimpiarRespuesta(const std::string& texto);
