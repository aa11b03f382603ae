// The video tutorials: the languages their videos exist in, which one an
// interface language starts on, and the installation setting that holds
// each topic's address in each video language.
#pragma once
#include <array>
#include <string>

// The items of the video-language combo, by position.
inline constexpr int NumeroIdiomasVideo = 12;
extern const std::array<const char*, NumeroIdiomasVideo> IdiomasVideo;

// The video-language position for a position of the interface-language
// combo; English (0) for a language without videos or none (-1).
int PosicionVideoDeIdioma(int posicionIdioma);

// The setting ("tutorials.<topic>_<language code>") of a topic's video in a
// video language; a position outside 1 to 11 gives the English video.
std::string AjusteEnlaceTutorial(const std::string& tema, int posicionVideo);
