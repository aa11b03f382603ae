// The icon catalogue's part of the main window: the picture number of an
// icon name, shared by every list and picker that draws an icon, and the
// icon grids with their group combo.
#pragma once
#include <string>
#include <vector>

#include "core/MainFormCore.h"

#include <QtCore/qnamespace.h>

class MainFormIcons : public virtual MainFormCore {
public:
    MainFormIcons();
    // Catalogue number + PrimerIndiceIcono; PrimerIndiceIcono - 1 (the "?"
    // bubble) for "-1", "" or any name outside the catalogue. PrimerIndiceIcono
    // (shared state, 13 after the start-up sequence) is the picture number of
    // catalogue icon 0; the pictures before it are the fixed ones.
    int IndiceIcono(const std::string& nombre) const;

    // Icon grids: the hidden catalogue and the category editor's.
    platform::TAdvStringGrid* GridIconosGlobal = nullptr;
    platform::TAdvStringGrid* GridIconos = nullptr;
    platform::TComboBox* CBCatFiltros = nullptr;
    // Preview of the icon chosen in the category editor.
    platform::TLabel* ImageCatIconoActual = nullptr;

    void LlenarGridIconos(platform::TAdvStringGrid* grid, const std::string& grupo, const std::string& iconoSel,
                          bool conImagenes);
    void LlenarComboGruposIconos(platform::TComboBox* combo);
    // The category editor's icon picker and the handlers its grids and group
    // combos share.
    void CBCatFiltrosChange(QObject* Sender);
    void CBCatFiltrosKeyPress(QObject* Sender, char32_t& Key);
    void GridIconosGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign, Qt::Alignment& VAlign);
    void GridIconosClickCell(QObject* Sender, int ARow, int ACol);

protected:
    // Makes ImageListIconos and ImageListIconosPetit, owned by `dueno`, from
    // the compiled atlases; a missing or wrong atlas leaves them empty.
    void CargarImagenesIconos(QObject* dueno);
};
