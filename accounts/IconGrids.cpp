// The icon grids and group combos of the main window: laying out the
// catalogue rows, the group filter and the icon click of the category editor,
// and the key and alignment handlers every icon grid and group combo shares.
#include <QAbstractItemView>
#include <QPixmap>
#include <QString>
#include <exception>

#include "accounts/IconCatalogue.h"
#include "accounts/MainFormIcons.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

namespace {

constexpr int kColumnaImagen = 24;
constexpr int kColumnaNombre = 25;
constexpr int kAltoEncabezado = 22;
constexpr int kAltoIcono = 50;

// Group key of a group-combo position: 0 all groups, 1 to 11 the groups in
// catalogue order; "" for any other position.
std::string ClaveGrupoCombo(int posicion) {
    if (posicion == 0) return ClaveTodosGrupos;
    if (posicion >= 1 && posicion <= NumGruposIconos) return GruposIconos[posicion - 1].clave;
    return "";
}

}  // namespace

void MainFormIcons::LlenarGridIconos(TAdvStringGrid* grid, const std::string& grupo, const std::string& iconoSel,
                                        bool conImagenes) {
    try {
        grid->ClearCells();
        grid->SetFixedRows(0);
        grid->SetColCount(1);
        grid->SetColWidth(0, 150);
        const std::vector<FilaIconos> filas = FilasGridIconos(grupo, PrimerIndiceIcono);
        grid->SetRowCount(static_cast<int>(filas.size()));
        for (int r = 0; r < static_cast<int>(filas.size()); ++r) {
            const FilaIconos& f = filas[size_t(r)];
            grid->SetCell(0, r, f.encabezado ? Traducir(f.claveTitulo) : "");
            grid->SetCell(kColumnaImagen, r, f.columna24);
            grid->SetCell(kColumnaNombre, r, f.columna25);
        }
        grid->SelectRow(FilaIconoSeleccionado(filas, iconoSel));
        for (int r = 0; r < grid->RowCount(); ++r) {
            grid->RemoveCellPicture(0, r);
            if (grid->Cell(kColumnaNombre, r) != MarcaEncabezado && conImagenes) {
                // The picture first: attaching it grows the row past 50.
                if (ImageListIconos)
                    grid->SetCellPicture(0, r, ImageListIconos->Picture(std::stoi(grid->Cell(kColumnaImagen, r))));
                grid->SetRowHeight(r, kAltoIcono);
            } else {
                grid->SetRowHeight(r, kAltoEncabezado);
            }
        }
        grid->viewport()->update();
    } catch (const std::exception& e) {
        GuardarError("24", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormIcons::LlenarComboGruposIconos(TComboBox* combo) {
    try {
        combo->Clear();
        for (int posicion = 0; posicion <= NumGruposIconos; ++posicion) {
            const std::string clave =
                posicion == 0 ? std::string("GENERAL_TODOS") : GruposIconos[posicion - 1].claveTitulo;
            combo->AddItem(platform::UpperCase(Traducir(clave)));
        }
    } catch (const std::exception& e) {
        GuardarError("99", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormIcons::CBCatFiltrosChange(QObject*) {
    try {
        const std::string clave = ClaveGrupoCombo(CBCatFiltros->ItemIndex());
        if (clave.empty()) return;
        LlenarGridIconos(GridIconos, clave, IconoCategoriaSel, true);
    } catch (const std::exception& e) {
        GuardarError("26", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// The group combos change only by choosing an entry.
void MainFormIcons::CBCatFiltrosKeyPress(QObject*, char32_t& Key) { Key = 0; }

// Centred, so the group titles of the header rows stand mid-column.
void MainFormIcons::GridIconosGetAlignment(QObject*, int, int, Qt::Alignment& HAlign, Qt::Alignment&) {
    HAlign = Qt::AlignHCenter;
}

void MainFormIcons::GridIconosClickCell(QObject*, int, int) {
    try {
        const int fila = GridIconos->Row();
        const std::string imagen = GridIconos->Cell(kColumnaImagen, fila);
        const std::string nombre = GridIconos->Cell(kColumnaNombre, fila);
        if (fila < 0 || nombre == MarcaEncabezado || imagen.empty() || nombre.empty()) return;
        IconoCategoriaSel = nombre;
        ImageCatIconoActual->clear();
        if (ImageListIconos) ImageCatIconoActual->setPixmap(ImageListIconos->Picture(std::stoi(imagen)));
    } catch (const std::exception& e) {
        GuardarError("25", e.what(), LiteQueryErrores, VersionTexto());
    }
}
