// The icon catalogue's part of the main window: the picture number of an
// icon name, shared by every list and picker that draws an icon.
#pragma once
#include <string>
#include <vector>

#include "app/MainFormCore.h"

// The pictures of an atlas of `lado`-pixel cells, in picture-number order:
// NumImagenesIconos of them, or none when the atlas is not that size.
std::vector<QPixmap> CortarAtlasIconos(const QPixmap& atlas, int lado);

class MainFormIcons : public virtual MainFormCore {
public:
    // Catalogue number + PrimerIndiceIcono; PrimerIndiceIcono - 1 (the "?"
    // bubble) for "-1", "" or any name outside the catalogue. PrimerIndiceIcono
    // (shared state, 13 after the start-up sequence) is the picture number of
    // catalogue icon 0; the pictures before it are the fixed ones.
    int IndiceIcono(const std::string& nombre) const;

protected:
    // Makes ImageListIconos and ImageListIconosPetit, owned by `dueno`, from
    // the compiled atlases; a missing or wrong atlas leaves them empty.
    void CargarImagenesIconos(QObject* dueno);
};
