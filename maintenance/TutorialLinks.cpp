/*
 * Leads from an interface language to a video language, and from that and a topic to the name of
 * the setting with the video's address. IdiomasVideo, kCodigos and the second numbers of
 * kConVideos share one order, so a change to one must be made in the others.
 */
#include "maintenance/TutorialLinks.h"

const std::array<const char*, NumeroIdiomasVideo> IdiomasVideo = {
    "English", "Español", "Deutsch", "Français", "Italiano", "Català",
    "日本語",  "한국의",  "Português", "русский", "中國的",  "ελληνικά",
};

namespace {

// The language code of each video language, in the combo's order.
constexpr std::array<const char*, NumeroIdiomasVideo> kCodigos = {"en", "es", "de", "fr", "it", "ca",
                                                                  "ja", "ko", "pt", "ru", "zh", "el"};

struct IdiomaConVideos {
    int idioma;  // position in the interface-language combo
    int video;   // position in the video-language combo
};

// Languages not listed fall back to 0, English. For example {4, 8} leads position 4 to
// "Português".
constexpr IdiomaConVideos kConVideos[] = {
    {1, 1}, {2, 2}, {3, 3}, {4, 8}, {5, 4}, {6, 5}, {10, 10}, {12, 7}, {13, 6}, {14, 9}, {26, 11},
};

}  // namespace

int PosicionVideoDeIdioma(int posicionIdioma) {
    for (const IdiomaConVideos& i : kConVideos)
        if (i.idioma == posicionIdioma) return i.video;
    return 0;
}

std::string AjusteEnlaceTutorial(const std::string& tema, int posicionVideo) {
    // Position 3 with the topic "android_add_debt" gives "tutorials.android_add_debt_fr"; -1, for
    // no selection, ends in "_en".
    const int posicion = posicionVideo >= 1 && posicionVideo < NumeroIdiomasVideo ? posicionVideo : 0;
    return "tutorials." + tema + "_" + kCodigos[size_t(posicion)];
}
