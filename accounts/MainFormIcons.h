// The icon catalogue's part of the main window: the picture number of an
// icon name, shared by every list and picker that draws an icon.
#pragma once
#include <string>

#include "app/MainFormCore.h"

class MainFormIcons : public virtual MainFormCore {
public:
    // PrimerIndiceIcono (the shared state) is the picture number of catalogue
    // icon 0 in ImageListIconos and ImageListIconosPetit; the start-up sequence
    // sets it to 13, the pictures before it being the fixed ones.
    // Catalogue number + PrimerIndiceIcono; PrimerIndiceIcono - 1 (the "?"
    // bubble) for "-1", "" or any name outside the catalogue.
    int IndiceIcono(const std::string& nombre) const;
};
