// A filter text shown in the small grids of the budget, objective and search
// pages: the named categories with their icons and colour strips, or the
// named accounts with their currencies, or one cell saying "all".
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "accounts/MainFormIcons.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "planning/MainFormPlanning.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

constexpr int kMaxIdsGrid = 500;
// The category layout has 3 columns, so these cells carry facts about the row without taking part
// in the layout. The accounts layout leaves them unset.
constexpr int kColId = 25;
constexpr int kColIcono = 26;
constexpr int kColTipoCategoria = 27;
constexpr int kColEsGrupo = 28;
constexpr int kColGrupo = 29;

// The strip's colours: the values 0x0003ABFE (group), 0x0026C619 (income)
// and 0x002E39EE (expense), whose bytes read blue, green, red from the high end.
const QColor kColorGrupo(0xFE, 0xAB, 0x03);
const QColor kColorIngreso(0x19, 0xC6, 0x26);
const QColor kColorGasto(0xEE, 0x39, 0x2E);

// An empty grid of that size: no merged cells, pictures or cell looks left
// from an earlier filling.
void VaciarGrid(TAdvStringGrid* grid, int columnas, int filas) {
    // The row count passes through zero so that no row survives from the earlier filling; going
    // straight to `filas` would keep the rows that both sizes share.
    grid->SplitAllCells();
    grid->SetRowCount(0);
    grid->SetColCount(columnas);
    grid->SetRowCount(filas);
}

// The id condition of a filter list: at most kMaxIdsGrid ids, each quoted.
std::string CondicionIds(const std::string& filtro) {
    std::vector<std::string> ids(kMaxIdsGrid);
    // The min keeps the loop below inside the 500 slots whatever count comes back; ids past the
    // 500th do not reach the condition. The filter 7,9 becomes " AND (_id IN ('7','9'))".
    const int total = std::min(Dividir(filtro, ",", ids.data(), kMaxIdsGrid), kMaxIdsGrid);
    std::string condicion = " AND (_id IN (";
    for (int i = 0; i < total; ++i) condicion += (i ? "," : "") + TextoSQL(ids[static_cast<size_t>(i)]);
    return condicion + "))";
}

}  // namespace

// Fills the grid anew from `filtro` in one of three layouts: all, categories or accounts. The rows
// come in the order the database gives them, not in that of the list, as neither statement sorts.
// Failures are logged here and not passed on.
void MainFormPlanning::MostrarFiltroEnGrid(TLiteQuery* query, const std::string& tipo, const std::string& filtro,
                                           TAdvStringGrid* grid) {
    try {
        // Tested before anything is cleared: an unknown kind leaves the grid as it was.
        if (!grid || (tipo != "CATEGORIAS" && tipo != "CUENTAS")) return;
        const bool categorias = tipo == "CATEGORIAS";
        if (filtro.empty() || filtro == "TODOS_QZV") {
            VaciarGrid(grid, 2, 2);
            // Every layout sets the fixed rows itself, since a grid that last showed accounts
            // still has its heading row fixed.
            grid->SetFixedRows(0);
            const std::string texto =
                Traducir(categorias ? "CATEGORIAS_Filtro_todas_las_cats" : "CUENTAS_Filtr_todas_las_cuentas");
            grid->SetCell(0, 0, texto);
            // The column is fitted to the translated text in the grid's own font, plus 20 pixels
            // of room: a text 140 wide gives a column of 160.
            grid->SetColWidth(0, QFontMetrics(grid->font()).horizontalAdvance(QString::fromStdString(texto)) + 20);
            grid->MergeCells(0, 0, 2, 2);
            return;
        }
        const std::string condicion = CondicionIds(filtro);

        if (categorias) {
            VaciarGrid(grid, 3, 1);
            grid->SetFixedRows(0);
            grid->SetColWidth(0, 80);
            grid->SetColWidth(1, 10);
            grid->SetColWidth(2, 280);
            LimpiarSQL(query);
            // The 1=1 is there so that the condition can start with AND.
            query->SQL.Add(
                "SELECT _id,icono_cat,tipo_categoria,nombre_cat,cat_tipo,cat_grupo_pertenece FROM CATEGORIES WHERE "
                "1=1 " + condicion);
            // A failed read must not look like a filter that matches nothing, so it goes to the
            // handler below. The grid has been emptied by then and stays with its single blank
            // row.
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the categories cannot be read");
            int fila = 0;
            for (; !query->Eof(); query->Next(), ++fila) {
                // VaciarGrid left one row, which the first record uses; from the second on the
                // grid grows by one row per record.
                if (grid->RowCount() <= fila) grid->SetRowCount(fila + 1);
                grid->SetCell(kColId, fila, query->FieldByName("_id").AsString());
                grid->SetCell(kColIcono, fila, query->FieldByName("icono_cat").AsString());
                grid->SetCell(kColTipoCategoria, fila, query->FieldByName("tipo_categoria").AsString());
                grid->SetCell(kColEsGrupo, fila, query->FieldByName("cat_tipo").AsString());
                grid->SetCell(kColGrupo, fila, query->FieldByName("cat_grupo_pertenece").AsString());
                grid->SetCell(2, fila, query->FieldByName("nombre_cat").AsString());
            }
            // Ids that name no category give no row.
            grid->SetRowCount(fila);
            // The icon lookup belongs to another part of the window, reached by a cast across. If
            // this object lacks that part the index stays -1 and the rows show no picture.
            auto* iconos = dynamic_cast<MainFormIcons*>(this);
            for (int r = 0; r < fila; ++r) {
                const int imagen = iconos ? iconos->IndiceIcono(grid->Cell(kColIcono, r)) : -1;
                if (imagen >= 0 && ImageListIconosPetit) grid->SetCellPicture(0, r, ImageListIconosPetit->Picture(imagen));
                // After the picture, which would leave room around itself.
                grid->SetRowHeight(r, 35);
            }
        } else {
            VaciarGrid(grid, 2, 1);
            // Row 0 is the heading, so the records start at row 1. When no account matches, the
            // final count is 1 and the heading stands alone.
            grid->SetFixedRows(1);
            grid->SetCell(0, 0, Traducir("GENERAL_Nombre"));
            grid->SetCell(1, 0, Traducir("GENERAL_Moneda"));
            grid->SetColWidth(0, 280);
            grid->SetColWidth(1, 100);
            LimpiarSQL(query);
            query->SQL.Add("SELECT nombre,moneda FROM COMPTES WHERE 1=1 " + condicion);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the accounts cannot be read");
            int fila = 1;
            for (; !query->Eof(); query->Next(), ++fila) {
                if (grid->RowCount() <= fila) grid->SetRowCount(fila + 1);
                grid->SetCell(0, fila, query->FieldByName("nombre").AsString());
                grid->SetCell(1, fila, query->FieldByName("moneda").AsString());
            }
            grid->SetRowCount(fila);
        }
    } catch (const std::exception& e) {
        // The caller gets no sign of the failure; the grid keeps whatever was written before it.
        GuardarError("135", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormPlanning::GridPresFiltroCuentasGetAlignment(QObject*, int, int, Qt::Alignment& HAlign,
                                                         Qt::Alignment& VAlign) {
    HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

// Column 2 holds the names and keeps the horizontal alignment it came with; the icon and the strip
// are centred.
void MainFormPlanning::GridPresFiltroCategoriesGetAlignment(QObject*, int, int ACol, Qt::Alignment& HAlign,
                                                            Qt::Alignment& VAlign) {
    if (ACol != 2) HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

void MainFormPlanning::GridPresFiltroCategoriesGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush,
                                                            QFont&, QColor&) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(Sender);
    if (!grid || ACol != 1) return;
    // The all-display has no rows of categories to colour.
    if (grid->Cell(kColId, ARow).empty()) return;
    // The group test comes first, so a group gets its own colour whatever its tipo_categoria. With
    // cat_tipo "0", a tipo_categoria of "1" gives the income colour and any other value the
    // expense colour.
    ABrush = QBrush(grid->Cell(kColEsGrupo, ARow) != "0"       ? kColorGrupo
                    : grid->Cell(kColTipoCategoria, ARow) == "1" ? kColorIngreso
                                                                 : kColorGasto);
}
