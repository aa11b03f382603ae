// The objectives page: opening the summary, the editor of a new objective
// or of one from the summary, its filters through the filter dialog, the
// calculator, and saving or deleting it with its link rows, queue entries
// and data-changed mark as one change.
#include <exception>
#include <functional>
#include <string>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "planning/FilteredRecordEditor.h"
#include "planning/MainFormObjectives.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// The objective store's routines, for the save and delete the budgets share.
AlmacenFiltrado AlmacenObjetivos(MainFormObjectives* f) {
    // The four routines are bound to the raw pointer f, so the store must not outlive the form it
    // was made from.
    return {std::bind_front(&MainFormObjectives::GuardarObjetivo, f),
            std::bind_front(&MainFormObjectives::EliminarFiltrosObjetivo, f),
            std::bind_front(&MainFormObjectives::GuardarFiltrosObjetivo, f),
            std::bind_front(&MainFormObjectives::EliminarObjetivo, f)};
}

}  // namespace

void MainFormObjectives::ButtonOperacionesObjetivosClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaObjetivos);
        PagerObjetivos->SetActivePage(PaginaObjetivosResumen);
        // The summary is filled again at each opening, because its figures are sums of movements
        // and not stored values.
        CargarObjetivos(LiteQuery1, GridObjetivosResumen, IdCuentaActual);
    } catch (const std::exception& e) {
        // Each handler keeps its exceptions to itself and logs them under its own number, which
        // tells the entries apart: 271 here, 272 for clearing the editor, 283 for loading an
        // objective.
        GuardarError("271", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormObjectives::BotonObjetivosAnadirClick(QObject*) {
    PagerObjetivos->SetActivePage(PaginaObjetivosAnadirEditar);
    LimpiarEditorObjetivo();
}

// Puts the editor in the state of a new objective. BotonObjetivosEditarClick also starts from here
// and then writes the stored values over these.
void MainFormObjectives::LimpiarEditorObjetivo() {
    try {
        FiltroCatObjetivos = "";
        // A new objective starts on the current account and, with the empty text above, on all
        // categories.
        FiltroCuentasObjetivos = IdCuentaActual;
        EditOpObjNombre->SetText("");
        EditOpObjCantidad->SetText("");
        LabelOpObjMoneda->SetCaption(SimboloDivisa);
        // This caption is where the editor keeps the id that saving and deleting pass on. It is
        // empty while the objective has not been stored.
        LabelOpObjAnadirIdSel->SetCaption("");
        // A new objective has nothing to delete yet.
        ButtonOpObjAnadirBorrar->hide();
        DTOpObjAnadirFechaIni->SetDate(Today());
        // Ninety days make three months of saving in CalcularCifrasObjetivo: a target of 900 gives
        // 900 / 90 * 30 = 300 a month.
        DTOpObjAnadirFechaFin->SetDate(Today() + 90);
        // Ventana() gives null when this object is not a TMainForm. The filter texts are then set,
        // but their grids are not drawn.
        if (TMainForm* v = Ventana()) {
            v->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatObjetivos, GridObjFiltroCats);
            v->MostrarFiltroEnGrid(LiteQuery1, "CUENTAS", FiltroCuentasObjetivos, GridObjFiltroCue);
        }
        LabelOpObjetivosAnadirInfo->SetCaption("");
    } catch (const std::exception& e) {
        GuardarError("272", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormObjectives::BotonObjetivosEditarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridObjetivosResumen;
        const int fila = grid->Row();
        // Row 0 is the heading, so a row below 1 names no objective. The id comes from the column
        // that CargarObjetivos fills for rows of real objectives, not for the message shown when
        // there are none.
        const std::string id = fila >= 1 ? grid->Cell(kColObjId, fila) : "";
        if (id.empty()) return;
        // This must come before the SELECT is put together, since clearing the editor hands the
        // same LiteQuery1 to MostrarFiltroEnGrid.
        LimpiarEditorObjetivo();
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT * FROM OBJETIVOS WHERE _id=" + TextoSQL(id));
        // The page changes and the delete button appears only once the row has been found. If it
        // has not, the user stays on the summary with the editor cleared behind it.
        if (AbrirConsulta(LiteQuery1, 666, true) != FalloSQL && !LiteQuery1->Eof()) {
            TLiteQuery* q = LiteQuery1;
            PagerObjetivos->SetActivePage(PaginaObjetivosAnadirEditar);
            EditOpObjNombre->SetText(q->FieldByName("obj_nombre").AsString());
            LabelOpObjAnadirIdSel->SetCaption(id);
            ButtonOpObjAnadirBorrar->show();
            EditOpObjCantidad->SetText(q->FieldByName("obj_cant_objetivo").AsString());
            FiltroCatObjetivos = q->FieldByName("obj_categorias_texto").AsString();
            FiltroCuentasObjetivos = q->FieldByName("obj_cuentas_texto").AsString();
            DTOpObjAnadirFechaIni->SetDate(q->FieldByName("obj_fecha_inicial").AsDateTime());
            DTOpObjAnadirFechaFin->SetDate(q->FieldByName("obj_fecha_final").AsDateTime());
            // All fields have been copied out by now. The query is released here because the two
            // filter grids are filled through it next.
            CerrarConsulta(LiteQuery1);
            if (TMainForm* v = Ventana()) {
                v->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatObjetivos, GridObjFiltroCats);
                v->MostrarFiltroEnGrid(LiteQuery1, "CUENTAS", FiltroCuentasObjetivos, GridObjFiltroCue);
            }
        }
        // This also runs when the row was not found. The amount is then the empty text left by the
        // clearing, and the label is blanked.
        MostrarAhorroMensualNecesario();
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("283", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Goes through the edit button, so a double-click and the button share one path and one check of
// the row.
void MainFormObjectives::GridObjetivosResumenDblClick(QObject*) { BotonObjetivosEditar->Click(); }

// Leaves the editor without storing anything from it and computes the summary again. The same
// button is handed to the shared save and delete routines.
void MainFormObjectives::ButtonOpObjAnadirVolverClick(QObject*) {
    PagerObjetivos->SetActivePage(PaginaObjetivosResumen);
    CargarObjetivos(LiteQuery1, GridObjetivosResumen, IdCuentaActual);
    CerrarConsulta(LiteQuery1);
}

void MainFormObjectives::ButtonOpObjAnadirValidarClick(QObject*) {
    try {
        // An empty id stands for a new objective; otherwise it is the one
        // BotonObjetivosEditarClick put in the caption.
        const std::string id = LabelOpObjAnadirIdSel->Caption();
        // The members themselves are replaced, not copies of them, so that the record and the
        // separate filter arguments of GuardarDesdeEditor carry the same text.
        FiltroCatObjetivos = FiltroAGuardar(FiltroCatObjetivos);
        FiltroCuentasObjetivos = FiltroAGuardar(FiltroCuentasObjetivos);
        RegistroObjetivo datos{};
        datos[kObjNombre] = EditOpObjNombre->Text();
        datos[kObjCantidad] = EditOpObjCantidad->Text();
        datos[kObjFechaIni] = FechaSQL("INICIAL", DTOpObjAnadirFechaIni->Date());
        datos[kObjFechaFin] = FechaSQL("INICIAL", DTOpObjAnadirFechaFin->Date());
        datos[kObjFiltroCat] = FiltroCatObjetivos;
        datos[kObjFiltroCuentas] = FiltroCuentasObjetivos;
        // These two values are fixed and not read from the editor: a save from this page passes
        // the same pair whether the objective is new or edited.
        datos[kObjAvisar] = "0";
        datos[kObjAvisarPorcentaje] = "100";
        // The objective, its link rows, their queued deletions and the
        // data-changed mark: all stored or none.
        GuardarDesdeEditor(*this, AlmacenObjetivos(this), ValidarObjetivo(datos), id, datos, FiltroCuentasObjetivos,
                           FiltroCatObjetivos, ButtonOpObjAnadirVolver);
    } catch (const std::exception& e) {
        GuardarError("276", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormObjectives::ButtonOpObjAnadirBorrarClick(QObject*) {
    try {
        // The delete button is hidden while the caption is empty and shown after an id has been
        // put in it, so the id passed here is that of a loaded objective.
        EliminarDesdeEditor(*this, AlmacenObjetivos(this), LabelOpObjAnadirIdSel->Caption(),
                            "LISTA_COMPRAS_VAL_Eliminar", ButtonOpObjAnadirVolver);
    } catch (const std::exception& e) {
        GuardarError("279", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// The filter comes in by reference, so an accepted dialog changes the editor's member directly;
// nothing is stored until the objective is saved. The modo goes to the dialog and the tipo to the
// grid, and the two may be spelt differently.
void MainFormObjectives::EditarFiltroObjetivo(const std::string& modo, const std::string& tipo, std::string& filtro,
                                              TAdvStringGrid* grid) {
    // Going back keeps the filter and its grid as they were.
    if (!PedirFiltro(IdCuentaActual, modo, filtro)) return;
    if (TMainForm* v = Ventana()) v->MostrarFiltroEnGrid(LiteQuery1, tipo, filtro, grid);
}

void MainFormObjectives::ButtonObjAnadirFiltroCatsClick(QObject*) {
    try {
        // The spellings differ on purpose of use: the first is the dialog's mode, the second the
        // kind MostrarFiltroEnGrid is given everywhere on this page. Making them equal would
        // change what one of the two receives.
        EditarFiltroObjetivo("CATEGORIES", "CATEGORIAS", FiltroCatObjetivos, GridObjFiltroCats);
    } catch (const std::exception& e) {
        GuardarError("274", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormObjectives::ButtonObjAnadirFiltroCueClick(QObject*) {
    try {
        EditarFiltroObjetivo("CUENTAS", "CUENTAS", FiltroCuentasObjetivos, GridObjFiltroCue);
    } catch (const std::exception& e) {
        GuardarError("275", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormObjectives::BotonOpObjCalculadoraClick(QObject*) {
    // The calculator form outlives each use, so its input is emptied before it opens again.
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    // ShowModal returns when the calculator closes. An empty result leaves the amount as it was.
    if (!FormCalculadora->Resultado.empty()) EditOpObjCantidad->SetText(FormCalculadora->Resultado);
}

// These handlers recompute the hint from the editor's present contents and keep nothing between
// calls, so their order does not matter.
void MainFormObjectives::EditOpObjCantidadKeyUp(QObject*) { MostrarAhorroMensualNecesario(); }
void MainFormObjectives::DTOpObjAnadirFechaIniCloseUp(QObject*) { MostrarAhorroMensualNecesario(); }
void MainFormObjectives::DTOpObjAnadirFechaIniKeyUp(QObject*) { MostrarAhorroMensualNecesario(); }

void MainFormObjectives::GridObjFiltroCatsGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush,
                                                       QFont& AFont, QColor& AFontColor) {
    // The same colour strip as the budget's category filter.
    if (TMainForm* v = Ventana()) v->GridPresFiltroCategoriesGetCellColor(Sender, ARow, ACol, ABrush, AFont, AFontColor);
}
