// How the statistics table looks: income rows green, expense rows red, the
// total and balance rows in a larger font, the selection in its row's
// colour; and the word wrap the summary grids share.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>

#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using platform::TAdvStringGrid;

namespace {

const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

// Characters of a UTF-8 text: its bytes that do not continue a character.
size_t Caracteres(const std::string& texto) {
    size_t n = 0;
    for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void MainFormReports::GridEstFormatoTablaClick(QObject* Sender) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(Sender);
    if (!grid) grid = GridEstFormatoTabla;
    grid->SetSelectedTextColor(grid->CellLook(0, grid->Row()).fontColor);
}

void MainFormReports::GridEstFormatoTablaGetCellColor(QObject* Sender, int ARow, int ACol, QBrush&, QFont& AFont,
                                                      QColor& AFontColor) {
    const auto* grid = dynamic_cast<const TAdvStringGrid*>(Sender);
    if (!grid || ARow < 0) return;
    if (ARow >= grid->FixedRows()) {
        const std::string tipo = grid->Cell(ColEst::TipoMov, ARow);
        if (tipo == "1") AFontColor = kVerde;
        else if (tipo == "0") AFontColor = kRojo;
        return;
    }
    const std::string clase = grid->Cell(ColEst::Clase, ARow);
    if ((clase == kFilaTotales && ACol == 0) || clase == kFilaSaldos) AFont.setPointSize(10);
}

void MainFormReports::GridEstFormatoTablaGetAlignment(QObject* Sender, int ARow, int, Qt::Alignment& HAlign,
                                                      Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    const auto* grid = dynamic_cast<const TAdvStringGrid*>(Sender);
    if (!grid) return;
    // The whole-range kind has no period label: its rows stand centred.
    if (ARow < grid->FixedRows() || grid->Cell(ColEst::Periodo, ARow).empty()) HAlign = Qt::AlignHCenter;
    else HAlign = Qt::AlignRight;
}

bool TextoLargoEnColumna(const TAdvStringGrid* grid, int col, int row, std::initializer_list<int> columnas) {
    if (!grid) return false;
    for (int c : columnas)
        if (c == col) return Caracteres(grid->Cell(col, row)) > 25;
    return false;
}

void MainFormReports::GridMenuCategoriesGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap) {
    WordWrap = TextoLargoEnColumna(dynamic_cast<const TAdvStringGrid*>(Sender), ACol, ARow, {1});
}
