// The 42 languages the program offers: the file name of each (its language
// file is data/Lang/<file name>.xml) and the item its language combos show,
// in combo order. Index 0, English, is the fallback.
#pragma once
#include <array>

struct IdiomaDisponible {
    const char* archivo;
    const char* elemento;
};

inline constexpr int NumeroIdiomas = 42;
extern const std::array<IdiomaDisponible, NumeroIdiomas> TablaIdiomas;

inline constexpr const char* IdiomaPorDefecto = "ingles";
