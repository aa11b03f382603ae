// The objectives page: opening the summary, the editor of a new objective
// or of one from the summary, its filters through the filter dialog, the
// calculator, and saving or deleting it with its link rows, queue entries
// and data-changed mark as one change.
#include <exception>
#include <string>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "planning/MainFormObjectives.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

void Aviso(const char* clave, BoxIcon icono) { Dialogs().ShowMessage(Traducir(clave), "", icono, BoxButtons::Ok); }

// The all-key of the filter dialog is stored as "" (all).
std::string FiltroAGuardar(const std::string& filtro) { return filtro == "TODOS_QZV" ? "" : filtro; }

}  // namespace

void MainFormObjectives::ButtonOperacionesObjetivosClick(QObject*) {
    try {
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaObjetivos);
        PagerObjetivos->SetActivePage(PaginaObjetivosResumen);
        CargarObjetivos(LiteQuery1, GridObjetivosResumen, IdCuentaActual);
    } catch (const std::exception& e) {
        GuardarError("271", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormObjectives::BotonObjetivosAnadirClick(QObject*) {
    PagerObjetivos->SetActivePage(PaginaObjetivosAnadirEditar);
    LimpiarEditorObjetivo();
}

void MainFormObjectives::LimpiarEditorObjetivo() {
    try {
        FiltroCatObjetivos = "";
        FiltroCuentasObjetivos = IdCuentaActual;
        EditOpObjNombre->SetText("");
        EditOpObjCantidad->SetText("");
        LabelOpObjMoneda->SetCaption(SimboloDivisa);
        LabelOpObjAnadirIdSel->SetCaption("");
        DTOpObjAnadirFechaIni->SetDate(Today());
        DTOpObjAnadirFechaFin->SetDate(Today() + 90);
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
        const std::string id = fila >= 1 ? grid->Cell(kColObjId, fila) : "";
        if (id.empty()) return;
        LimpiarEditorObjetivo();
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT * FROM OBJETIVOS WHERE _id=" + TextoSQL(id));
        if (AbrirConsulta(LiteQuery1, 666, true) != FalloSQL && !LiteQuery1->Eof()) {
            TLiteQuery* q = LiteQuery1;
            PagerObjetivos->SetActivePage(PaginaObjetivosAnadirEditar);
            EditOpObjNombre->SetText(q->FieldByName("obj_nombre").AsString());
            LabelOpObjAnadirIdSel->SetCaption(id);
            EditOpObjCantidad->SetText(q->FieldByName("obj_cant_objetivo").AsString());
            FiltroCatObjetivos = q->FieldByName("obj_categorias_texto").AsString();
            FiltroCuentasObjetivos = q->FieldByName("obj_cuentas_texto").AsString();
            DTOpObjAnadirFechaIni->SetDate(q->FieldByName("obj_fecha_inicial").AsDateTime());
            DTOpObjAnadirFechaFin->SetDate(q->FieldByName("obj_fecha_final").AsDateTime());
            CerrarConsulta(LiteQuery1);
            if (TMainForm* v = Ventana()) {
                v->MostrarFiltroEnGrid(LiteQuery1, "CATEGORIAS", FiltroCatObjetivos, GridObjFiltroCats);
                v->MostrarFiltroEnGrid(LiteQuery1, "CUENTAS", FiltroCuentasObjetivos, GridObjFiltroCue);
            }
        }
        MostrarAhorroMensualNecesario();
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("283", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormObjectives::GridObjetivosResumenDblClick(QObject*) { BotonObjetivosEditar->Click(); }

void MainFormObjectives::ButtonOpObjAnadirVolverClick(QObject*) {
    PagerObjetivos->SetActivePage(PaginaObjetivosResumen);
    CargarObjetivos(LiteQuery1, GridObjetivosResumen, IdCuentaActual);
    CerrarConsulta(LiteQuery1);
}

void MainFormObjectives::ButtonOpObjAnadirValidarClick(QObject*) {
    try {
        std::string id = LabelOpObjAnadirIdSel->Caption();
        FiltroCatObjetivos = FiltroAGuardar(FiltroCatObjetivos);
        FiltroCuentasObjetivos = FiltroAGuardar(FiltroCuentasObjetivos);
        RegistroObjetivo datos{};
        datos[kObjNombre] = EditOpObjNombre->Text();
        datos[kObjCantidad] = EditOpObjCantidad->Text();
        datos[kObjFechaIni] = FechaSQL("INICIAL", DTOpObjAnadirFechaIni->Date());
        datos[kObjFechaFin] = FechaSQL("INICIAL", DTOpObjAnadirFechaFin->Date());
        datos[kObjFiltroCat] = FiltroCatObjetivos;
        datos[kObjFiltroCuentas] = FiltroCuentasObjetivos;
        datos[kObjAvisar] = "0";
        datos[kObjAvisarPorcentaje] = "100";
        if (!ValidarObjetivo(datos)) {
            Aviso("ERROR_Faltan_datos", BoxIcon::Information);
            return;
        }

        // The objective, its link rows, their queued deletions and the
        // data-changed mark: all stored or none.
        bool bien = false;
        {
            TTransaction cambio(LiteQuery1->Connection);
            id = GuardarObjetivo(LiteQuery1, id, datos, IdCuentaActual);
            // Every category is one link row "-1".
            const std::string categorias = FiltroCatObjetivos.empty() ? "-1" : FiltroCatObjetivos;
            bien = !id.empty() && EliminarFiltrosObjetivo(LiteQuery1, "CUENTAS", id, IdCuentaActual) == 1 &&
                   EliminarFiltrosObjetivo(LiteQuery1, "CATEGORIAS", id, IdCuentaActual) == 1 &&
                   GuardarFiltrosObjetivo(LiteQuery1, "CUENTAS", id, FiltroCuentasObjetivos, IdCuentaActual) == 1 &&
                   GuardarFiltrosObjetivo(LiteQuery1, "CATEGORIAS", id, categorias, IdCuentaActual) == 1 &&
                   MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && cambio.Commit();
        }
        CerrarConsulta(LiteQuery1);
        if (!bien) {
            Aviso("ERROR_GENERAL", BoxIcon::Error);
            return;
        }
        ButtonOpObjAnadirVolver->Click();
    } catch (const std::exception& e) {
        GuardarError("276", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormObjectives::ButtonOpObjAnadirBorrarClick(QObject*) {
    try {
        const std::string id = LabelOpObjAnadirIdSel->Caption();
        if (id.empty()) return;
        if (Dialogs().ShowMessage(Traducir("LISTA_COMPRAS_VAL_Eliminar"), "", BoxIcon::Warning, BoxButtons::YesNo) !=
            BoxAnswer::Yes)
            return;
        bool bien = false;
        {
            TTransaction borrado(LiteQuery1->Connection);
            bien = EliminarFiltrosObjetivo(LiteQuery1, "CUENTAS", id, IdCuentaActual) == 1 &&
                   EliminarFiltrosObjetivo(LiteQuery1, "CATEGORIAS", id, IdCuentaActual) == 1 &&
                   EliminarObjetivo(LiteQuery1, id, IdCuentaActual) == 1 &&
                   MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && borrado.Commit();
        }
        CerrarConsulta(LiteQuery1);
        if (!bien) {
            Aviso("ERROR_GENERAL", BoxIcon::Error);
            return;
        }
        ButtonOpObjAnadirVolver->Click();
    } catch (const std::exception& e) {
        GuardarError("279", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormObjectives::EditarFiltroObjetivo(const std::string& modo, const std::string& tipo, std::string& filtro,
                                              TAdvStringGrid* grid) {
    FormFiltroCatCuentas->IdCuenta = IdCuentaActual;
    FormFiltroCatCuentas->Modo = modo;
    FormFiltroCatCuentas->FiltroActual = filtro;
    FormFiltroCatCuentas->ShowModal();
    const std::string respuesta = FormFiltroCatCuentas->Resultado;
    // Going back keeps the filter and its grid as they were.
    if (respuesta.empty()) return;
    filtro = FiltroAGuardar(respuesta);
    if (TMainForm* v = Ventana()) v->MostrarFiltroEnGrid(LiteQuery1, tipo, filtro, grid);
}

void MainFormObjectives::ButtonObjAnadirFiltroCatsClick(QObject*) {
    try {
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
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    if (!FormCalculadora->Resultado.empty()) EditOpObjCantidad->SetText(FormCalculadora->Resultado);
}

void MainFormObjectives::EditOpObjCantidadKeyUp(QObject*) { MostrarAhorroMensualNecesario(); }
void MainFormObjectives::DTOpObjAnadirFechaIniCloseUp(QObject*) { MostrarAhorroMensualNecesario(); }
void MainFormObjectives::DTOpObjAnadirFechaIniKeyUp(QObject*) { MostrarAhorroMensualNecesario(); }

void MainFormObjectives::GridObjFiltroCatsGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush,
                                                       QFont& AFont, QColor& AFontColor) {
    // The same colour strip as the budget's category filter.
    if (TMainForm* v = Ventana()) v->GridPresFiltroCategoriesGetCellColor(Sender, ARow, ACol, ABrush, AFont, AFontColor);
}
