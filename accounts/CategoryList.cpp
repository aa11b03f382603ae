// The list of the category administration page: opening the page, the
// nested list of groups and categories or the payment methods, its looks,
// and going back to it from the editor and the copy page.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <exception>
#include <vector>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/GridHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

namespace {

// The default payment method's background: the colour value 0x00FE9702,
// whose bytes read blue, green, red from the high end.
const QColor kColorDefecto(0x02, 0x97, 0xFE);

}  // namespace

// Opens the pages from the outermost inwards and then calls the radio button's handler directly to
// fill the list.
void MainFormCategories::ButtonMenuAdminCategoriaGruposClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaMenuAdminCategorias);
        PagerOpCategories->SetActivePage(PaginaOpCategoriesResumen);
        RadioMenuCategoriasCategoriasClick(nullptr);
    } catch (const std::exception& e) {
        GuardarError("21", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Refills the list for the kind the radio buttons show. Saving, deleting and cancelling in the
// editor end here too, so a change to what it refreshes reaches all of them.
void MainFormCategories::RadioMenuCategoriasCategoriasClick(QObject*) {
    try {
        if (RadioMenuCategoriasCategorias->Checked()) {
            LlenarGridCategorias(LiteQuery1, GridMenuCategories, "CATEGORIES");
            // The demonstration account does not count. Copying needs a source and a target, so
            // the button appears from two other accounts on.
            const int cuentas =
                ContarFilas(LiteQuery1, "SELECT COUNT(_id) FROM COMPTES WHERE _id!=" + TextoSQL(IdCuentaDemostracion));
            ButtonMenuCatCopiarCategorias->setVisible(cuentas >= 2);
        } else {
            LlenarGridCategorias(LiteQuery1, GridMenuCategories, "FORMAS_DE_PAGO");
            ButtonMenuCatCopiarCategorias->setVisible(false);
        }
    } catch (const std::exception& e) {
        GuardarError("264", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Rebuilds the grid from the table. Besides the visible texts it fills the kCol columns with id,
// icon, parent, class and type, which the edit, colour and selection handlers read back later.
void MainFormCategories::LlenarGridCategorias(TLiteQuery* query, TAdvStringGrid* grid, const std::string& tipo) {
    try {
        grid->SplitAllCells();
        grid->SetFixedRows(1);
        grid->ClearCells();
        grid->SetCell(0, 0, "");
        grid->SetColCount(2);
        grid->SetCell(1, 0, platform::UpperCase(Traducir("GENERAL_Nombre")));
        if (tipo == "CATEGORIES") grid->SetCell(2, 0, platform::UpperCase(Traducir("CATEGORIAS_Grupo")));
        const std::string cuenta = TextoSQL(IdCuentaActual);
        // The next row to write. It starts at 1 because row 0 is the heading, so after the loops
        // it is also the total number of rows, heading included.
        int n = 1;
        // Only grows the grid: asegurarFila(3) makes sure there are four rows. Rows left from a
        // longer list are cut at the end, by SetRowCount.
        auto asegurarFila = [&](int fila) {
            if (grid->RowCount() <= fila) grid->SetRowCount(fila + 1);
        };
        if (tipo == "FORMAS_DE_PAGO") {
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id,fp_icono,fp_nombre,fp_defecto FROM FORMA_DE_PAGO");
            // Payment methods removed while movements still used them stay in the table with
            // fp_baja=1, and this condition keeps them out of the list.
            query->SQL.Add(" WHERE id_cuenta=" + cuenta + " AND fp_baja=0 ORDER BY fp_nombre");
            AbrirConsulta(query, 666, true);
            while (!query->Eof()) {
                asegurarFila(n);
                grid->SetCell(kColCatId, n, query->FieldByName("_id").AsString());
                grid->SetCell(kColCatIcono, n, query->FieldByName("fp_icono").AsString());
                // For payment methods this column holds the default flag and not a parent;
                // GridMenuCategoriesGetCellColor looks for the "1" in it.
                grid->SetCell(kColCatGrupo, n, query->FieldByName("fp_defecto").AsString());
                grid->SetCell(1, n, query->FieldByName("fp_nombre").AsString());
                grid->SetCell(kColCatClase, n, "FORMA_DE_PAGO");
                grid->SetCell(kColCatTipo, n, "");
                ++n;
                query->Next();
            }
        } else if (tipo == "CATEGORIES") {
            // The groups by level, then the categories, each row nested right
            // below its parent: the order is worked out first and the grid
            // written once, so a long list costs one pass.
            struct Fila {
                std::string id, icono, nombre, tipo, grupoNombre, padre, nivel;
                bool grupo;
            };
            std::vector<Fila> leidas;
            // The order of these columns must match both the Fields numbers below and the order of
            // the members in Fila, as the rows are built by position.
            const std::string campos =
                "SELECT _id,icono_cat,nombre_cat,tipo_categoria,cat_grupo_nombre,cat_grupo_pertenece,cat_nivell_grup ";
            for (const bool grupos : {true, false}) {
                LimpiarSQL(query);
                query->SQL.Add(campos);
                if (grupos) {
                    query->SQL.Add("FROM CATEGORIES WHERE cat_tipo=1 AND id_cuenta=" + cuenta + " AND baja=0 ");
                    query->SQL.Add("ORDER BY cat_nivell_grup,nombre_cat");
                } else {
                    query->SQL.Add("FROM CATEGORIES WHERE cat_tipo=0 AND id_cuenta=" + cuenta +
                                   " AND baja=0 ORDER BY nombre_cat");
                }
                AbrirConsulta(query, 666, true);
                for (; !query->Eof(); query->Next())
                    leidas.push_back({query->Fields(0).AsString(), query->Fields(1).AsString(),
                                      query->Fields(2).AsString(), query->Fields(3).AsString(),
                                      query->Fields(4).AsString(), query->Fields(5).AsString(),
                                      query->Fields(6).AsString(), grupos});
            }
            // Both lists run parallel to leidas, so the positions OrdenAnidado returns can be used
            // as indexes into it.
            std::vector<std::string> ids, padres;
            ids.reserve(leidas.size());
            padres.reserve(leidas.size());
            for (const Fila& f : leidas) {
                ids.push_back(f.id);
                padres.push_back(f.padre);
            }
            // Five rows read need index 5, that is six rows with the heading. Growing once here
            // spares the loop from resizing.
            asegurarFila(int(leidas.size()));
            for (size_t i : OrdenAnidado(ids, padres)) {
                const Fila& f = leidas[i];
                // The indent comes from the stored level while the place in the list comes from
                // the parent ids, so the two agree only as long as the level is kept up to date.
                grid->SetCell(1, n, Sangria(f.nivel, "  -  ") + f.nombre);
                grid->SetCell(kColCatId, n, f.id);
                grid->SetCell(kColCatIcono, n, f.icono);
                grid->SetCell(kColCatGrupo, n, f.padre);
                grid->SetCell(2, n, f.grupoNombre);
                grid->SetCell(kColCatClase, n, f.grupo ? "GRUPO" : "CATEGORIA");
                // A group gets the word "GRUPO" in place of a transaction type, which makes the
                // colour handler draw it in bold.
                grid->SetCell(kColCatTipo, n, f.grupo ? "GRUPO" : f.tipo);
                ++n;
            }
        }
        // Nothing was listed when n is still 1. The grid keeps a blank row under the heading and
        // is hidden; the id cell of that row was cleared, so an edit on it returns at once.
        if (n < 2) {
            grid->SetRowCount(2);
            grid->hide();
            LabelMenuCatNinguna->SetCaption(platform::UpperCase(Traducir(
                tipo == "CATEGORIES" ? "CATEGORIAS_Ninguna_categoria_creada" : "CATEGORIAS_Ninguna_forma_de_pago")));
            LabelMenuCatNinguna->show();
            ButtonOpCatsImprimirGrid->hide();
            ButtonOpCatsConvertirGrid->hide();
        } else {
            grid->SetRowCount(n);
            grid->SetRowHeight(0, 30);
            for (int r = 1; r < n; ++r) {
                // The row may still show the picture of an earlier list, and it would stay if the
                // new icon name is not found.
                grid->RemoveCellPicture(0, r);
                const int imagen = IndiceIcono(grid->Cell(kColCatIcono, r));
                if (imagen >= 0 && ImageListIconos) grid->SetCellPicture(0, r, ImageListIconos->Picture(imagen));
                grid->SetRowHeight(r, 51);
            }
            grid->SetColWidth(0, 50);
            grid->SetColWidth(1, 350);
            grid->show();
            ButtonOpCatsImprimirGrid->show();
            ButtonOpCatsConvertirGrid->show();
            LabelMenuCatNinguna->hide();
        }
        CerrarConsulta(query);
        // The row under the selection may now hold another kind of entry, so the selected text
        // colour is taken again.
        GridMenuCategoriesClick(grid);
    } catch (const std::exception& e) {
        GuardarError("31", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Expenses are red, income green, and any other type, such as "GRUPO", is bold. In the payment
// list only the default method gets a background.
void MainFormCategories::GridMenuCategoriesGetCellColor(QObject*, int ARow, int, QBrush& ABrush, QFont& AFont,
                                                        QColor& AFontColor) {
    if (ARow < 1) return;
    if (RadioMenuCategoriasCategorias->Checked()) {
        const std::string tipo = GridMenuCategories->Cell(kColCatTipo, ARow);
        if (tipo == "0") AFontColor = Qt::red;
        else if (tipo == "1") AFontColor = QColor(0, 128, 0);
        else AFont.setBold(true);
    } else if (RadioMenuCategoriasFormasDePago->Checked()) {
        if (GridMenuCategories->Cell(kColCatGrupo, ARow) == "1") ABrush = QBrush(kColorDefecto);
    }
}

void MainFormCategories::GridMenuCategoriesGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                        Qt::Alignment& VAlign) {
    HAlign = ARow == 0 || ACol == 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    VAlign = Qt::AlignVCenter;
}

// Makes the selected row keep its own text colour, so an expense stays red while highlighted. The
// look is read from column 0, which serves for the whole row because the colour handler ignores
// the column.
void MainFormCategories::GridMenuCategoriesClick(QObject*) {
    const int fila = GridMenuCategories->Row();
    if (fila < 0) return;
    GridMenuCategories->SetSelectedTextColor(GridMenuCategories->CellLook(0, fila).fontColor);
}

// Goes through the button, so a double click does the same as pressing it.
void MainFormCategories::GridMenuCategoriesDblClick(QObject*) { ButtonMenuCatEditar->Click(); }

// Leaves the editor without storing its fields. The delete button also ends by pressing this one,
// which is why the list is filled again here: the removed row has to disappear from it.
void MainFormCategories::ButtonMenuCatAnadirCancelarClick(QObject*) {
    try {
        PagerOpCategories->SetActivePage(PaginaOpCategoriesResumen);
        RadioMenuCategoriasCategoriasClick(nullptr);
    } catch (const std::exception& e) {
        GuardarError("23", e.what(), LiteQueryErrores, VersionTexto());
    }
}
