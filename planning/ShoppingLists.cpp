// The shopping lists page: the grid of the account's lists with how many of
// their items are done and what they cost, the editor of one list with its
// icon chooser, saving and deleting a list, and opening one.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

#include "accounts/IconCatalogue.h"
#include "platform/ui/DisabledWhile.h"
#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/StoreText.h"
#include "movements/MovementListGrid.h"
#include "planning/MainFormShopping.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// The platform colours clGreen and clRed.
const QColor kVerde(0, 0x80, 0);
const QColor kRojo(0xFF, 0, 0);

// A list's row as the grid is filled from it.
struct FilaLista {
    // Texts as stored; the date is still unchecked here and is tested when the row is drawn.
    std::string id, icono, nombre, fecha, notas;
    // Items whose category still exists, and those among them in state 1. Both stay 0 for a list
    // without items.
    int items = 0, hechos = 0;
    double total = 0;
};

// A stored date counts when it is a day after the limit (80 years ago);
// older ones stand for no date.
bool FechaPuesta(const std::string& texto, TDateTime limite, TDateTime& dia) {
    // The read comes first because dia holds a usable day only when it succeeds. A day equal to
    // the limit counts as no date.
    return LeerDiaTexto(texto, dia) && dia > limite;
}

// Goes back 960 months from today, so the limit moves on with the calendar: in 2030 it lies in
// 1950.
TDateTime LimiteFechaLista() { return IncMonth(Today(), -80 * 12); }


// Group key of a group-combo position: 0 every icon, 1 to 11 the groups in
// catalogue order; "" for any other position.
std::string ClaveGrupo(int posicion) {
    if (posicion == 0) return ClaveTodosGrupos;
    // The groups start at position 1 and the array at 0, so position 1 takes GruposIconos[0]. A
    // combo with nothing selected gives a negative position and falls through to "".
    if (posicion >= 1 && posicion <= NumGruposIconos) return GruposIconos[posicion - 1].clave;
    return "";
}

}  // namespace

// Reads the lists first, then the items of all of them in one pass, adding each item to its list
// in memory, and fills the grid last. This avoids one query per list. Both reads use the current
// account.
void MainFormShopping::CargarListasCompras(TLiteQuery* query, TAdvStringGrid* grid) {
    try {
        const TDateTime limite = LimiteFechaLista();
        // Undoes the merge left by an earlier load that found no lists; otherwise the header and
        // first row would stay one cell.
        grid->SplitAllCells();
        // Going through zero rows drops the previous content before the new shape is set: one
        // header row and one blank row, which the message for no lists needs.
        grid->SetRowCount(0);
        grid->SetColCount(6);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        const char* cabeceras[] = {"", "GENERAL_Nombre", "GENERAL_Fecha", "GENERAL_Cantidad", "GENERAL_TOTAL",
                                   "GENERAL_Notas"};
        const int anchos[] = {50, 300, 100, 100, 100, 150};
        for (int c = 0; c < 6; ++c) {
            // The icon column has an empty key, so it gets a blank heading and no lookup in the
            // language texts.
            grid->SetCell(c, 0, *cabeceras[c] ? Traducir(cabeceras[c]) : "");
            grid->SetColWidth(c, anchos[c]);
        }
        grid->SetRowHeight(0, 30);

        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,lista_icono,lista_nombre,lista_fecha,lista_notas FROM LISTA_COMPRAS");
        // The pieces carry no blank at their ends, so they rely on SQL.Add keeping them apart as
        // separate lines.
        query->SQL.Add("WHERE id_cuenta=" + TextoSQL(IdCuentaActual));
        query->SQL.Add("ORDER BY lista_prioridad DESC,lista_nombre");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the lists cannot be read");
        std::vector<FilaLista> listas;
        // From list id to index in listas. An index stays valid while the vector grows, where a
        // pointer to an element would not.
        std::map<std::string, size_t> porId;
        for (; !query->Eof(); query->Next()) {
            FilaLista l;
            l.id = query->Fields(0).AsString();
            l.icono = query->Fields(1).AsString();
            l.nombre = query->Fields(2).AsString();
            l.fecha = query->Fields(3).AsString();
            l.notas = query->Fields(4).AsString();
            // Must come before the push: the size is then the index this row is about to take, 0
            // for the first list. It also has to read l.id before the move empties it.
            porId.emplace(l.id, listas.size());
            listas.push_back(std::move(l));
        }
        if (listas.empty()) {
            grid->SetCell(0, 0, Traducir("LISTA_COMPRAS_Sin_lista_de_compras"));
            // Covers the six columns of both rows, header included, so the message stands alone.
            // With no list to edit or open, the two buttons are hidden.
            grid->MergeCells(0, 0, 6, 2);
            ButtonListaComprasListaEditar->hide();
            ButtonListaComprasListaSeleccionar->hide();
            CerrarConsulta(query);
            return;
        }

        // Every list's items in one statement, in each list's order: those
        // whose category is gone are left out, as the items page does.
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT v.lista_id,v.lista_val_estado,v.lista_val_precio_u,v.lista_val_cantidad,v.lista_val_descuento,"
            "v.lista_val_tipo_descu FROM LISTA_COMPRAS l CROSS JOIN LISTA_VALORES v CROSS JOIN CATEGORIES c WHERE "
            "l.id_cuenta=" + TextoSQL(IdCuentaActual) +
            " AND v.lista_id=l._id AND v.id_cuenta=l.id_cuenta AND c._id=v.lista_val_categoria");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the items cannot be read");
        // Rounding is done per line, not on the sum. With 2 decimals, two lines of 0.333 give 0.33
        // + 0.33 = 0.66, while rounding their sum 0.666 would show 0.67.
        const int decimales = DecimalesCuenta(NumDecimales);
        for (; !query->Eof(); query->Next()) {
            const auto donde = porId.find(query->Fields(0).AsString());
            // Skips an item whose list was not in the first read, for instance one stored between
            // the two queries.
            if (donde == porId.end()) continue;
            FilaLista& l = listas[donde->second];
            ++l.items;
            if (query->Fields(1).AsInteger() == 1) ++l.hechos;
            // Each line as the items page shows it, so the total is their sum.
            l.total += RedondearImporte(TotalLineaValor(query->Fields(2).AsFloat(), query->Fields(3).AsFloat(),
                                                        query->Fields(4).AsFloat(), query->Fields(5).AsInteger()),
                                        decimales);
        }
        CerrarConsulta(query);

        // A cast across to a sibling base, which works when the whole form derives from both. If
        // it gives null, the rows are still filled, without pictures.
        const auto* iconos = dynamic_cast<const MainFormIcons*>(this);
        grid->BeginUpdate();
        // One row more than there are lists, for the header; list i goes to row i + 1.
        grid->SetRowCount(1 + static_cast<int>(listas.size()));
        for (size_t i = 0; i < listas.size(); ++i) {
            const FilaLista& l = listas[i];
            const int fila = 1 + static_cast<int>(i);
            // The id travels with its row as cell text. The edit and open buttons read it back
            // from the selected row, so they do not depend on the order of listas.
            grid->SetCell(kColListaId, fila, l.id);
            grid->SetCell(kColListaIcono, fila, l.icono);
            grid->SetCell(1, fila, l.nombre);
            TDateTime dia = 0;
            // The test fills dia before the branch that formats it is evaluated. A missing,
            // unreadable or too old date leaves the cell blank.
            grid->SetCell(2, fila, FechaPuesta(l.fecha, limite, dia) ? FechaAMostrar(false, FormatoFecha, dia) : "");
            grid->SetCell(5, fila, l.notas);
            const int imagen = iconos ? iconos->IndiceIcono(l.icono) : -1;
            if (imagen >= 0 && ImageListIconos) grid->SetCellPicture(0, fila, ImageListIconos->Picture(imagen));
            // After the picture, which grows the row to fit it.
            grid->SetRowHeight(fila, 51);
            // With 2 of 5 items done the cell reads "2 / 5"; a list without items shows a plain
            // "0".
            grid->SetCell(3, fila, l.items > 0 ? std::to_string(l.hechos) + " / " + std::to_string(l.items) : "0");
            grid->SetCell(4, fila, NumeroConMiles(l.total, decimales) + " " + SimboloDivisa);
            // The counts are stored again on their own so that the colour handler can compare them
            // without taking "2 / 5" apart.
            grid->SetCell(kColListaHechos, fila, std::to_string(l.hechos));
            grid->SetCell(kColListaItems, fila, std::to_string(l.items));
        }
        grid->EndUpdate();
        // An earlier load without lists may have hidden both buttons.
        ButtonListaComprasListaEditar->show();
        ButtonListaComprasListaSeleccionar->show();
    } catch (const std::exception& e) {
        // Releases the grid when filling the rows throws after BeginUpdate.
        grid->EndUpdate();
        GuardarError("233", e.what(), query, VersionTexto());
        CerrarConsulta(query);
    }
}

// Centres the header row and the icon, done-count and total columns; name, date and notes are set
// to the left.
void MainFormShopping::GridListaDeComprasListaGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                           Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    HAlign = ARow == 0 || ACol == 0 || ACol == 3 || ACol == 4 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Sets the font and colour of the done-count and total columns while a cell is drawn. The other
// columns keep what the grid passes in.
void MainFormShopping::GridListaDeComprasListaGetCellColor(QObject* Sender, int ARow, int ACol, QBrush&, QFont& AFont,
                                                           QColor& AFontColor) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(Sender);
    // The header and the row of the "no lists" message hold no id, so they keep the plain font.
    if (!grid || ARow < 1 || grid->Cell(kColListaId, ARow).empty()) return;
    if (ACol == 3) {
        AFont.setBold(true);
        AFont.setPointSize(16);
        // Green only when every item is done.
        const std::string hechos = grid->Cell(kColListaHechos, ARow);
        // The test for "0" is needed because a list without items has 0 of 0, which would compare
        // equal: 3 of 3 is green, 2 of 3 and 0 of 0 are red.
        AFontColor = hechos != "0" && hechos == grid->Cell(kColListaItems, ARow) ? kVerde : kRojo;
    } else if (ACol == 4) {
        AFont.setBold(true);
        AFont.setPointSize(14);
        AFontColor = kRojo;
    }
}

// Clearing also empties the id label, which makes the next save an insert.
void MainFormShopping::ButtonListaComprasListaAnadirClick(QObject*) {
    LimpiarEditorListaCompras();
    PagerListaDeCompras->SetActivePage(PaginaListaDeComprasAnadir);
}

void MainFormShopping::ButtonListaComprasListaEditarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridListaDeComprasLista;
        const int fila = grid->Row();
        // Row 0 is the header and a negative row means no selection; both give an empty id and end
        // the handler.
        const std::string id = fila >= 1 ? grid->Cell(kColListaId, fila) : "";
        if (id.empty()) return;
        PagerListaDeCompras->SetActivePage(PaginaListaDeComprasAnadir);
        // Must run before the id is set, because it blanks the id label. It also gives the loader
        // a clean state: if the row cannot be read, the fields stay empty and the delete button
        // hidden.
        LimpiarEditorListaCompras();
        LabelListaCListaAnadirIdMod->SetCaption(id);
        CargarListaCompras(LiteQuery1, id);
    } catch (const std::exception& e) {
        GuardarError("181", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormShopping::ButtonListaComprasListaSeleccionarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridListaDeComprasLista;
        const int fila = grid->Row();
        // The same guard as for editing: without a list row under the selection the page does not
        // change.
        const std::string id = fila >= 1 ? grid->Cell(kColListaId, fila) : "";
        if (id.empty()) return;
        LabelListaCListaValoresId->SetCaption(id);
        PagerListaDeCompras->SetActivePage(PaginaListaDeComprasValores);
        CargarValoresLista(LiteQuery1, id, GridListaComprasValoresGrid, 0);
    } catch (const std::exception& e) {
        GuardarError("237", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Goes through the button so that both ways of opening a list run the same handler. On the "no
// lists" row that handler finds no id and returns.
void MainFormShopping::GridListaDeComprasListaDblClick(QObject*) { ButtonListaComprasListaSeleccionar->Click(); }

// Puts the editor in the state for a new list. Editing starts from here too and then loads the
// stored values on top.
void MainFormShopping::LimpiarEditorListaCompras() {
    try {
        LabelListaCListaAnadirIdMod->SetCaption("");
        EditListaCListaAnNombre->SetText("");
        // "-1" stands for no icon chosen, and saving is refused while it is there. It is set
        // before the icon grid is filled below, since the filling is passed this value.
        IconoListaCompras = "-1";
        ImageListaComprasIcono->Clear();
        CBListaCListaAnEspecificarFecha->SetChecked(false);
        // The hidden picker starts at today, so ticking the box offers a sensible day and not the
        // one of the list edited before.
        DTListaComprasAnadirListaFecha->SetDate(Now());
        DTListaComprasAnadirListaFecha->hide();
        EditListaComprasNotas->SetText("");
        ButtonListaCListaAnadirEliminar->hide();
        CBCatFiltroListaCompras->SetItemIndex(0);
        // Called directly so that the grid is filled again even when the combo already stood at
        // position 0.
        CBCatFiltroListaComprasChange(CBCatFiltroListaCompras);
    } catch (const std::exception& e) {
        GuardarError("229", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormShopping::CBCatFiltroListaComprasChange(QObject*) {
    try {
        const std::string clave = ClaveGrupo(CBCatFiltroListaCompras->ItemIndex());
        if (clave.empty()) return;
        if (TMainForm* v = Ventana()) v->LlenarGridIconos(GridListaCIconos, clave, IconoListaCompras, true);
    } catch (const std::exception& e) {
        GuardarError("228", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Takes the grid's current row and not the clicked cell, so a click in any column chooses the same
// icon.
void MainFormShopping::GridListaCIconosClickCell(QObject*, int, int) {
    try {
        const int fila = GridListaCIconos->Row();
        const std::string imagen = GridListaCIconos->Cell(24, fila);
        const std::string nombre = GridListaCIconos->Cell(25, fila);
        // Cell 25 holds the icon's name, or the heading mark on a group's title row, and cell 24
        // its picture index. Titles and blank rows leave the earlier choice as it was.
        if (fila < 0 || nombre == MarcaEncabezado || imagen.empty() || nombre.empty()) return;
        IconoListaCompras = nombre;
        ImageListaComprasIcono->Clear();
        if (ImageListIconos) ImageListaComprasIcono->SetPicture(ImageListIconos->Picture(std::stoi(imagen)));
    } catch (const std::exception& e) {
        GuardarError("230", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormShopping::CBListaCListaAnEspecificarFechaClick(QObject*) {
    DTListaComprasAnadirListaFecha->setVisible(CBListaCListaAnEspecificarFecha->Checked());
}

// Copies a stored list into an editor that has just been cleared. It does not set the id label,
// which is the caller's part.
void MainFormShopping::CargarListaCompras(TLiteQuery* query, const std::string& id) {
    try {
        const TDateTime limite = LimiteFechaLista();
        LimpiarSQL(query);
        query->SQL.Add("SELECT lista_nombre,lista_fecha,lista_icono,lista_notas FROM LISTA_COMPRAS WHERE _id=" +
                       TextoSQL(id));
        if (AbrirConsulta(query, 666, true) == FalloSQL || query->Eof()) {
            CerrarConsulta(query);
            return;
        }
        // Shown once the row is known to exist, as a new list has nothing to delete.
        ButtonListaCListaAnadirEliminar->show();
        EditListaCListaAnNombre->SetText(query->Fields(0).AsString());
        TDateTime dia = 0;
        const bool conFecha = FechaPuesta(query->Fields(1).AsString(), limite, dia);
        CBListaCListaAnEspecificarFecha->SetChecked(conFecha);
        // The picker's visibility is set here as well, without relying on the check box to fire
        // its click handler.
        DTListaComprasAnadirListaFecha->setVisible(conFecha);
        if (conFecha) DTListaComprasAnadirListaFecha->SetDate(dia);
        EditListaComprasNotas->SetText(query->Fields(3).AsString());
        // The last field has to be taken before the query is closed; the picture lookup below
        // works from this copy.
        IconoListaCompras = query->Fields(2).AsString();
        CerrarConsulta(query);
        const auto* iconos = dynamic_cast<const MainFormIcons*>(this);
        const int imagen = iconos ? iconos->IndiceIcono(IconoListaCompras) : -1;
        if (imagen >= 0 && ImageListIconos) ImageListaComprasIcono->SetPicture(ImageListIconos->Picture(imagen));
    } catch (const std::exception& e) {
        GuardarError("234", e.what(), query, VersionTexto());
        CerrarConsulta(query);
    }
}

// Saves a new or an edited list, depending on the id label, and goes back to the grid on success.
// On failure the editor stays open with what was typed.
void MainFormShopping::ButtonListaCListaAnadirValidarClick(QObject*) {
    platform::DisabledWhile desactivada(dynamic_cast<QWidget*>(this));
    try {
        // Both forms of a missing icon are refused, the "-1" of a cleared editor and the "" of a
        // stored list without one. A name made of blanks counts as missing.
        const bool valida =
            IconoListaCompras != "-1" && !IconoListaCompras.empty() && !SinBlancos(EditListaCListaAnNombre->Text()).empty();
        if (!valida) {
            // The form is enabled again before the message appears, not when the handler ends.
            desactivada.Enable();
            Dialogs().ShowMessage(Traducir("ERROR_Faltan_datos"), "", BoxIcon::Information, BoxButtons::Ok);
            return;
        }
        // Starts with every text empty. With the date box unticked, kListaFecha stays "" and is
        // stored as NULL.
        RegistroListaCompras datos{};
        datos[kListaNombre] = EditListaCListaAnNombre->Text();
        // The editor has no field for priority or position, so 5 and 0 are written on each save,
        // for edited lists too. Lists saved here therefore tie on priority and the grid orders
        // them by name.
        datos[kListaPrioridad] = "5";
        datos[kListaIcono] = IconoListaCompras;
        datos[kListaNotas] = EditListaComprasNotas->Text();
        datos[kListaPosicio] = "0";
        if (CBListaCListaAnEspecificarFecha->Checked())
            datos[kListaFecha] = FechaSQL("INICIAL", DTListaComprasAnadirListaFecha->Date());
        // The list and the data-changed mark: both stored or neither.
        bool bien = false;
        {
            // The inner block ends the transaction before the query is closed and a message can
            // wait for the user. If either step fails, Commit is not called.
            TTransaction cambio(LiteQuery1->Connection);
            bien = !GuardarListaCompras(LiteQuery1, LabelListaCListaAnadirIdMod->Caption(), datos, IdCuentaActual)
                        .empty() &&
                   MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && cambio.Commit();
        }
        CerrarConsulta(LiteQuery1);
        desactivada.Enable();
        if (!bien) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        ButtonListaCListaAnadirVolver->Click();
    } catch (const std::exception& e) {
        GuardarError("231", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Loads the grid anew each time, which is how a saved or deleted list shows up there.
void MainFormShopping::ButtonListaCListaAnadirVolverClick(QObject*) {
    PagerListaDeCompras->SetActivePage(PaginaListaDeComprasResumen);
    CargarListasCompras(LiteQuery1, GridListaDeComprasLista);
}

void MainFormShopping::ButtonListaCListaAnadirEliminarClick(QObject*) {
    try {
        const std::string id = LabelListaCListaAnadirIdMod->Caption();
        // A list not yet stored has no id and so nothing to delete.
        if (id.empty()) return;
        // Items of any account count for the question; a count that cannot
        // be read (-1) may hide items, so it asks too.
        const int items = ContarFilas(LiteQuery1, "SELECT COUNT(_id) FROM LISTA_VALORES WHERE lista_id=" + TextoSQL(id));
        // A list known to hold no items goes without a question. Any answer other than yes leaves
        // it untouched.
        if (items != 0 && Dialogs().ShowMessage(Traducir("LISTA_COMPRAS_Seguro_eliminar_lista"), "", BoxIcon::Warning,
                                               BoxButtons::YesNo) != BoxAnswer::Yes)
            return;
        bool bien = false;
        {
            // Opened after the question, so no transaction waits on the user. It encloses the
            // deletion, which has a transaction of its own, and the data-changed mark.
            TTransaction borrado(LiteQuery1->Connection);
            bien = EliminarListaCompras(LiteQuery1, id, IdCuentaActual) &&
                   MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && borrado.Commit();
        }
        CerrarConsulta(LiteQuery1);
        if (!bien) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        ButtonListaCListaAnadirVolver->Click();
    } catch (const std::exception& e) {
        GuardarError("236", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}
