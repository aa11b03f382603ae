// The items page of one shopping list: the grid of its items with their
// quantities, prices and total, the done and entered boxes, moving,
// deleting and marking items, and the way back to the lists.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/MovementListGrid.h"
#include "planning/MainFormShopping.h"
#include "planning/PlanningStore.h"
#include "platform/db/FloatText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// Text colour of the amounts in column 4, set by the cell colour handler; the title row keeps its
// own colour because that handler leaves row 0 alone.
const QColor kRojo(0xFF, 0, 0);

// One item as the grid shows it.
struct FilaValor {
    // The texts stay as the query gives them: estado and anotado count as ticked when they are
    // exactly "1". In the numbers, cantidad is the amount wanted, hecha the part of it already
    // done, and total is already rounded when it is stored here.
    std::string id, estado, anotado, icono, nombre, notas, unidades;
    double cantidad = 0, hecha = 0, total = 0;
};

// A quantity in its shortest form, without thousands separators.
std::string Cantidad(double valor) { return FloatToText(valor, CurrentLocale().decimalSeparator); }

}  // namespace

// Rebuilds the whole grid from the database. Row 0 holds the titles, the items start at row 1 and
// the total comes after the last one, so three items give five rows with the total in row 4. No id
// is written for the total row, which is how the handlers tell it from an item. A filaSel above 0
// is selected at the end; 0 asks for no selection.
void MainFormShopping::CargarValoresLista(TLiteQuery* query, const std::string& idLista, TAdvStringGrid* grid,
                                          int filaSel) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT lista_nombre FROM LISTA_COMPRAS WHERE _id=" + TextoSQL(idLista));
        // A list that is gone leaves the grid as it is.
        if (AbrirConsulta(query, 666, true) != FalloSQL && !query->Eof()) {
            // The name is copied out now because the same query object is used again below to read
            // the items.
            const std::string nombreLista = query->Fields(0).AsString();
            // An empty list leaves its message merged over the top rows, so the merge has to be
            // undone before the grid is laid out again. The row count then passes through 0, so
            // the rows are built anew instead of being kept from the previous load.
            grid->SplitAllCells();
            grid->SetRowCount(0);
            grid->SetColCount(7);
            grid->SetRowCount(2);
            grid->SetFixedRows(1);
            // These are keys for the language texts, not titles. The empty one belongs to the
            // picture column, and the test on its first character below keeps it from being looked
            // up.
            const char* cabeceras[] = {"GENERAL_Realizado", "", "GENERAL_Cantidad", "GENERAL_Nombre",
                                       "GENERAL_Precio", "GENERAL_Anotado", "GENERAL_Notas"};
            const int anchos[] = {50, 48, 100, 300, 100, 50, 150};
            // No title is cut: a column is at least as wide as its title.
            const QFontMetrics medidas(grid->font());
            for (int c = 0; c < 7; ++c) {
                const std::string titulo = *cabeceras[c] ? Traducir(cabeceras[c]) : "";
                grid->SetCell(c, 0, titulo);
                // The 16 pixels are room around the title. In a 50 pixel column a title measuring
                // 30 needs 46 and the width stays 50, while one measuring 60 widens it to 76.
                grid->SetColWidth(c, std::max(anchos[c], medidas.horizontalAdvance(QString::fromStdString(titulo)) + 16));
            }
            Label97->SetCaption(nombreLista);

            ConsultarValoresLista(query, IdCuentaActual, idLista, "");
            std::vector<FilaValor> valores;
            // The items are gathered first because the grid needs their number before it can be
            // sized. The Active test covers a query that did not open: the vector stays empty and
            // the page shows the message for a list without items.
            for (; query->Active() && !query->Eof(); query->Next()) {
                FilaValor v;
                v.id = query->FieldByName("_id").AsString();
                v.estado = query->FieldByName("lista_val_estado").AsString();
                v.anotado = query->FieldByName("lista_val_estado_anotado").AsString();
                v.icono = query->FieldByName("icono_cat").AsString();
                v.nombre = query->FieldByName("lista_val_nombre").AsString();
                v.notas = query->FieldByName("lista_val_notas").AsString();
                v.unidades = query->FieldByName("lista_val_unidades").AsString();
                v.cantidad = query->FieldByName("lista_val_cantidad").AsFloat();
                v.hecha = query->FieldByName("lista_val_cant_hecha").AsFloat();
                // A line's total is money at the account's decimals, so the
                // list's total is the sum of the lines shown.
                v.total = RedondearImporte(TotalLineaValor(query->FieldByName("lista_val_precio_u").AsFloat(),
                                                           v.cantidad, query->FieldByName("lista_val_descuento").AsFloat(),
                                                           query->FieldByName("lista_val_tipo_descu").AsInteger()),
                                           DecimalesCuenta(NumDecimales));
                valores.push_back(std::move(v));
            }

            // Edit and the four moves need an item to work on, so they are hidden while the list
            // is empty and shown again once it has one.
            const std::vector<TButton*> movimientos = {ButtonListaValoresEditar, AdvGlowButton10, AdvGlowButton11,
                                                       AdvGlowButton13, AdvGlowButton12};
            if (valores.empty()) {
                for (TButton* b : movimientos) b->hide();
                // The message takes the place of the first title, and the merge spreads it over
                // all seven columns and both rows. The next load splits the cells again.
                grid->SetCell(0, 0, Traducir("LISTA_COMPRAS_Sin_valores"));
                grid->MergeCells(0, 0, 7, 2);
            } else {
                // The same number of decimals that rounded each line is used to write it, so the
                // text shows the stored amount without a second rounding.
                const int decimales = DecimalesCuenta(NumDecimales);
                auto precio = [&](double t) { return NumeroConMiles(t, decimales) + " " + SimboloDivisa; };
                // A cast across to another class of this same object. It gives null if the object
                // is not also a MainFormIcons, and the items are then listed without pictures.
                const auto* iconos = dynamic_cast<const MainFormIcons*>(this);
                double total = 0;
                grid->BeginUpdate();
                // One row more for the titles and one for the total.
                grid->SetRowCount(static_cast<int>(valores.size()) + 2);
                for (size_t i = 0; i < valores.size(); ++i) {
                    const FilaValor& v = valores[i];
                    const int fila = 1 + static_cast<int>(i);
                    // These four columns carry raw values beside the visible cells. The id is the
                    // one the handlers read back to know which item a row stands for, so it must
                    // be written for each item.
                    grid->SetCell(kColValId, fila, v.id);
                    grid->SetCell(kColValEstado, fila, v.estado);
                    grid->SetCell(kColValAnotado, fila, v.anotado);
                    grid->SetCell(kColValIcono, fila, v.icono);
                    // Adds amounts that are already rounded. With two decimals, three lines of
                    // 0.333 show 0.33 each and add up to 0.99, where rounding the sum at the end
                    // would give 1.00.
                    total += v.total;
                    // A line worth nothing is left blank, while the total row below shows its
                    // amount even when it is zero.
                    grid->SetCell(4, fila, v.total == 0 ? "" : precio(v.total));
                    // With 3 wanted, 1 done and the unit kg the cell reads "1 / 3 kg"; with none
                    // done it reads "3 kg". A wanted quantity of 0 leaves the cell blank, whatever
                    // hecha holds.
                    if (v.cantidad != 0) {
                        std::string texto = v.hecha != 0 ? Cantidad(v.hecha) + " / " + Cantidad(v.cantidad)
                                                         : Cantidad(v.cantidad);
                        if (!v.unidades.empty()) texto += " " + v.unidades;
                        grid->SetCell(2, fila, texto);
                    }
                    grid->SetCell(3, fila, v.nombre);
                    grid->SetCell(6, fila, v.notas);
                    // A negative index stands for no picture, and the small image list must exist
                    // as well before one is placed.
                    const int imagen = iconos ? iconos->IndiceIcono(v.icono) : -1;
                    if (imagen >= 0 && ImageListIconosPetit)
                        grid->SetCellPicture(1, fila, ImageListIconosPetit->Picture(imagen));
                    grid->SetRowHeight(fila, 40);
                    // The columns of the two boxes matter: the click handler takes column 0 for
                    // done and the other for entered.
                    grid->AddCheckBox(0, fila, v.estado == "1");
                    grid->AddCheckBox(5, fila, v.anotado == "1");
                }
                const int filaTotal = static_cast<int>(valores.size()) + 1;
                grid->SetCell(3, filaTotal, Traducir("GENERAL_TOTAL"));
                grid->SetCell(4, filaTotal, precio(total));
                grid->SetRowHeight(filaTotal, 40);
                grid->EndUpdate();
                for (TButton* b : movimientos) b->show();
                ButtonListaValoresEliminar->show();
            }
        }
        // Outside the tests above, so the row is also selected when the list is empty or gone.
        if (filaSel > 0) grid->SelectRow(filaSel);
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        // Closes the update that an exception thrown while filling would leave open, which would
        // keep the grid from being refreshed normally.
        grid->EndUpdate();
        GuardarError("238", e.what(), query, VersionTexto());
        CerrarConsulta(query);
    }
}

// The row comes before the column here, the reverse of the check box handler. The titles and
// columns 0, 1, 4 and 5 are centred, the name in column 3 goes left, and what remains, the
// quantity and the notes, goes right.
void MainFormShopping::GridListaComprasValoresGridGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                               Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    if (ARow == 0 || ACol == 0 || ACol == 1 || ACol == 4 || ACol == 5)
        HAlign = Qt::AlignHCenter;
    else if (ACol == 3)
        HAlign = Qt::AlignLeft;
    else
        HAlign = Qt::AlignRight;
}

// Changes the font and its colour and leaves the brush as it came. Just the title row is excluded,
// so the grand total in column 4 is bold and red like the lines above it.
void MainFormShopping::GridListaComprasValoresGridGetCellColor(QObject*, int ARow, int ACol, QBrush&, QFont& AFont,
                                                               QColor& AFontColor) {
    if (ARow < 1) return;
    if (ACol == 4) {
        AFont.setBold(true);
        AFontColor = kRojo;
    } else if (ACol == 2) {
        AFont.setBold(true);
        AFont.setPointSize(16);
    }
}

void MainFormShopping::ButtonListaValoresAnadirClick(QObject*) {
    LimpiarEditorValorLista();
    PagerListaDeCompras->SetActivePage(PaginaListaComprasValoresAnadir);
}

void MainFormShopping::ButtonListaValoresEditarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridListaComprasValoresGrid;
        const int fila = grid->Row();
        // Row 0 is the titles and a lower number means no current row, so neither is read. The
        // total row passes this test but has no id, and the next line stops there.
        const std::string id = fila >= 1 ? grid->Cell(kColValId, fila) : "";
        if (id.empty()) return;
        PagerListaDeCompras->SetActivePage(PaginaListaComprasValoresAnadir);
        // Clearing comes before the id and the values are written; done later it could wipe what
        // was just loaded.
        LimpiarEditorValorLista();
        LabelListaCListaValoresAnadirId->SetCaption(id);
        CargarValorLista(LiteQuery1, id);
    } catch (const std::exception& e) {
        GuardarError("246", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Goes through the button so that a double click and the button share one path. The edit handler
// then works on the grid's current row.
void MainFormShopping::GridListaComprasValoresGridDblClick(QObject*) { ButtonListaValoresEditar->Click(); }

// Here posicion counts from 1 and is at the same time a grid row, since the items start at row 1;
// that is why one number serves both the move and the selection afterwards. The list's id comes
// from the hidden label, and the grid is reloaded from the database after the move instead of
// shifting rows by hand.
void MainFormShopping::MoverSeleccionado(int posicion) {
    TAdvStringGrid* grid = GridListaComprasValoresGrid;
    const int fila = grid->Row();
    const std::string id = fila >= 1 ? grid->Cell(kColValId, fila) : "";
    if (id.empty()) return;
    const std::string lista = LabelListaCListaValoresId->Caption();
    MoverValorLista(LiteQuery1, IdCuentaActual, lista, id, posicion);
    // The row asked for is selected, the total row after a move to the bottom.
    CargarValoresLista(LiteQuery1, lista, grid, posicion);
}

void MainFormShopping::AdvGlowButton10Click(QObject*) { MoverSeleccionado(1); }

void MainFormShopping::AdvGlowButton11Click(QObject*) {
    // The first item cannot go higher: row 3 asks for 2, and row 1 asks for 1 again.
    MoverSeleccionado(std::max(1, GridListaComprasValoresGrid->Row() - 1));
}

void MainFormShopping::AdvGlowButton13Click(QObject*) {
    TAdvStringGrid* grid = GridListaComprasValoresGrid;
    // With three items RowCount is 5, so the ceiling is 4, the row of the total. Row 1 asks for 2,
    // and the last item, in row 3, asks for 4.
    MoverSeleccionado(std::min(grid->Row() + 1, grid->RowCount() - 1));
}

// Asks for the number of the total row, one past the last item: 4 when there are three.
void MainFormShopping::AdvGlowButton12Click(QObject*) { MoverSeleccionado(GridListaComprasValoresGrid->RowCount() - 1); }

void MainFormShopping::ButtonListaValoresEliminarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridListaComprasValoresGrid;
        const int fila = grid->Row();
        const std::string id = fila >= 1 ? grid->Cell(kColValId, fila) : "";
        if (id.empty()) return;
        const std::string lista = LabelListaCListaValoresId->Caption();
        // The deletion, the closed gap, the queue entry and the mark: one change.
        bool bien = false;
        {
            // The block ends the transaction before the grid is reloaded through the same query.
            TTransaction borrado(LiteQuery1->Connection);
            // The && stops at the first failure: the pending copy is not marked if the deletion
            // failed, and Commit is not reached unless both went well. Its own result counts too,
            // so a failed commit leaves the grid unreloaded.
            bien = EliminarValorLista(LiteQuery1, id, lista, IdCuentaActual) &&
                   MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && borrado.Commit();
        }
        if (bien) CargarValoresLista(LiteQuery1, lista, grid, 0);
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("248", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// The column comes first here and the row second. State is the box's new value, stored as "1" or
// "0", the same texts the loader compares when it draws the boxes.
void MainFormShopping::GridListaComprasValoresGridCheckBoxClick(QObject*, int ACol, int ARow, bool State) {
    try {
        TAdvStringGrid* grid = GridListaComprasValoresGrid;
        const std::string id = grid->Cell(kColValId, ARow);
        if (id.empty()) return;
        {
            TTransaction cambio(LiteQuery1->Connection);
            if (MarcarValoresLista(LiteQuery1, {id}, ACol == 0 ? "HECHO" : "ANOTADO", State ? "1" : "0") &&
                MarcarCopiaPendiente(LiteQuery1, IdCuentaActual))
                cambio.Commit();
        }
        // Reloaded either way, so a box shows what is stored.
        CargarValoresLista(LiteQuery1, LabelListaCListaValoresId->Caption(), grid, 0);
    } catch (const std::exception& e) {
        GuardarError("249", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Gathers the ids from the grid, not from the database, so it works on the items on show. The loop
// runs through the total row as well, which drops out because its id is empty. Any valor other
// than 0 ticks the box.
void MainFormShopping::MarcarTodosValoresLista(TLiteQuery* query, TAdvStringGrid* grid, const std::string& tipo,
                                               int valor) {
    try {
        std::vector<std::string> ids;
        for (int r = 1; r < grid->RowCount(); ++r)
            if (const std::string id = grid->Cell(kColValId, r); !id.empty()) ids.push_back(id);
        MarcarValoresLista(query, ids, tipo, valor ? "1" : "0");
        // The current row is read before the grid is rebuilt and handed back as the row to select,
        // so the user keeps the place.
        CargarValoresLista(query, LabelListaCListaValoresId->Caption(), grid, grid->Row());
    } catch (const std::exception& e) {
        GuardarError("253", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// This handler and the three after it differ in two things alone: which mark they set, and whether
// they set or clear it.
void MainFormShopping::AdvGlowButton15Click(QObject*) {
    MarcarTodosValoresLista(LiteQuery1, GridListaComprasValoresGrid, "HECHO", 1);
}
void MainFormShopping::AdvGlowButton16Click(QObject*) {
    MarcarTodosValoresLista(LiteQuery1, GridListaComprasValoresGrid, "HECHO", 0);
}
void MainFormShopping::AdvGlowButton17Click(QObject*) {
    MarcarTodosValoresLista(LiteQuery1, GridListaComprasValoresGrid, "ANOTADO", 1);
}
void MainFormShopping::AdvGlowButton18Click(QObject*) {
    MarcarTodosValoresLista(LiteQuery1, GridListaComprasValoresGrid, "ANOTADO", 0);
}

void MainFormShopping::AdvGlowButton14Click(QObject*) {
    PagerListaDeCompras->SetActivePage(PaginaListaDeComprasResumen);
    // The lists are read again on the way back, so their page does not show what it held before
    // the items were changed.
    CargarListasCompras(LiteQuery1, GridListaDeComprasLista);
}

void MainFormShopping::InformeValores(const std::string& modo) {
    if (TMainForm* v = Ventana())
        v->ConvertirOImprimirGrid(modo, GridListaComprasValoresGrid, true, "LISTA_COMPRAS_ITEMS");
    // The printing and converting code is handed the live grid, so it is rebuilt afterwards from
    // the database. This also runs when there is no main window and nothing was put out.
    CargarValoresLista(LiteQuery1, LabelListaCListaValoresId->Caption(), GridListaComprasValoresGrid, 0);
}

void MainFormShopping::ButtonListaComprasImprimirItemsClick(QObject*) { InformeValores("IMPRIMIR"); }
void MainFormShopping::ButtonListaComprasConvertirItemsClick(QObject*) { InformeValores("CONVERTIR"); }
