// The editor of one shopping-list item: a new one or the selected one,
// saved with its history entry and the data-changed mark as one change,
// deleted after a question, filled from the history of items typed before
// or from an item template.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "movements/TemplateChoice.h"
#include "platform/ui/DisabledWhile.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/Formhistorico.h"
#include "movements/Formplantillas.h"
#include "movements/StoreText.h"
#include "movements/TemplateText.h"
#include "planning/EditorBoxes.h"
#include "planning/MainFormShopping.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Fields of an item template, in the order they are written.
constexpr int kCampoNombre = 0, kCampoCategoria = 1, kCampoCantidad = 2, kCampoUnidad = 3, kCampoPrecio = 4,
              kCampoDescuento = 5, kCampoTipoDescuento = 6, kCampoNotas = 7;
// An item template is applied only with at least this many parts.
constexpr int kMinPartesValor = 5;

// Fields of a history entry's extra text (no separator after the last).
constexpr int kOtrosCantidad = 0, kOtrosUnidad = 1, kOtrosPrecio = 2, kOtrosDescuento = 3, kOtrosTipoDescuento = 4;

// A whole number as a field holds it; throws for one that is none.
int Entero(const std::string& texto) {
    // The length check below compares with this stripped text, so the blanks taken out here do not
    // make a number fail.
    const std::string t = SinBlancos(texto);
    size_t usados = 0;
    const int n = std::stoi(t, &usados);
    // std::stoi stops at the first character that is no digit and would take "1x" as 1; here it
    // has used 1 of 2 characters, so the text is refused. Empty text and a number too big for an
    // int already throw inside stoi. A sign is accepted, so callers check the range themselves.
    if (usados != t.size()) throw std::invalid_argument("'" + texto + "' is not a whole number");
    return n;
}

// A number field: empty, or an unsigned decimal with a comma or a point.
bool NumeroValido(const std::string& texto) {
    // Empty passes because a new item stores 0 for a number left out. "12,5" and "12.5" pass too,
    // while "-3" fails since a sign is not taken.
    const std::string t = SinBlancos(texto);
    return t.empty() || EsImporteTecleado(t);
}

}  // namespace

// The box and IdsCategoriasLista run in parallel: row i of the box is id i of the list, so both
// must be filled together and in the same order. Gives an empty id when the list is not made, when
// nothing is chosen (index -1) or when the index lies past the list; the save and the templates
// both take that as no category.
std::string MainFormShopping::CategoriaElegidaValor() const {
    const int i = CBListaValoresAnadirCategoria->ItemIndex();
    return IdsCategoriasLista && i >= 0 && i < IdsCategoriasLista->Count() ? (*IdsCategoriasLista)[i] : "";
}

// Puts the editor in its state for a new item. CargarValorLista writes over this state and fills
// neither the category box nor the discount types, so both must have been filled before an item is
// loaded.
void MainFormShopping::LimpiarEditorValorLista() {
    try {
        // The empty id is what makes the item a new one: saving then inserts and adds a history
        // entry, and deleting does nothing.
        LabelListaCListaValoresAnadirId->SetCaption("");
        EditListaCListaValoresAnNombre->SetText("");
        if (TMainForm* v = Ventana())
            v->CargarSelectorCategorias("CATEGORIES", CBListaValoresAnadirCategoria, IdsCategoriasLista,
                                        IdCuentaActual, LiteQuery1, true);
        for (TEdit* e : {EditListaValoresAnadirCantidad, EditListaValoresAnadirUnidad,
                         EditListaValoresAnadirCantidadHecha, EditListaValoresAnadirPreuXUnitat,
                         EditListaValoresAnadirDescompte, EditListaValoresAnadirNotas})
            e->SetText("");
        // The row number is the value stored as discount type, so the order of these two must not
        // change. With price 10, quantity 2 and discount 5, row 0 takes off an amount and the line
        // is 15; row 1 takes off a percentage and it is 19.
        CBListaValoresAnadirTipoDescompte->Clear();
        CBListaValoresAnadirTipoDescompte->AddItem(SimboloDivisa);
        CBListaValoresAnadirTipoDescompte->AddItem("%");
        CBListaValoresAnadirTipoDescompte->SetItemIndex(0);
        CheckBoxListaValoresAnadirFinalizado->SetChecked(false);
        CheckBoxListaValoresAnadirFinalizadoAnotado->SetChecked(false);
        ButtonListaValoresAnadirEliminar->hide();
        // Hiding the done quantity is more than looks: the save reads whether its box is hidden
        // and stores 0 for it when it is.
        Label102->hide();
        EditListaValoresAnadirCantidadHecha->hide();
        // A category is needed to save, so the first one is offered; with no categories the box is
        // left without a choice.
        if (CBListaValoresAnadirCategoria->Count() > 0) CBListaValoresAnadirCategoria->SetItemIndex(0);
    } catch (const std::exception& e) {
        GuardarError("239", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Fills the boxes from the stored row but leaves the id caption alone, so the caller has to set it
// for a later save or delete to reach this item.
void MainFormShopping::CargarValorLista(TLiteQuery* query, const std::string& id) {
    try {
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT lista_val_nombre,lista_val_categoria,lista_val_estado,lista_val_estado_anotado,lista_val_cantidad,"
            "lista_val_unidades,lista_val_cant_hecha,lista_val_precio_u,lista_val_descuento,lista_val_tipo_descu,"
            "lista_val_notas");
        query->SQL.Add(" FROM LISTA_VALORES WHERE _id=" + TextoSQL(id));
        // A refused read and an item that no longer exists end the same way, before any control
        // has been touched.
        if (AbrirConsulta(query, 666, true) == FalloSQL || query->Eof()) {
            CerrarConsulta(query);
            return;
        }
        // Reads from the open row, so every use has to come before CerrarConsulta.
        auto campo = [&](const char* nombre) { return query->FieldByName(nombre).AsString(); };
        ButtonListaValoresAnadirEliminar->show();
        EditListaCListaValoresAnNombre->SetText(campo("lista_val_nombre"));
        // A category no longer offered leaves none chosen.
        CBListaValoresAnadirCategoria->SetItemIndex(
            IdsCategoriasLista ? IdsCategoriasLista->IndexOf(campo("lista_val_categoria")) : -1);
        CheckBoxListaValoresAnadirFinalizado->SetChecked(campo("lista_val_estado") == "1");
        CheckBoxListaValoresAnadirFinalizadoAnotado->SetChecked(campo("lista_val_estado_anotado") == "1");
        EditListaValoresAnadirCantidad->SetText(campo("lista_val_cantidad"));
        EditListaValoresAnadirUnidad->SetText(campo("lista_val_unidades"));
        // Showing the done quantity also makes the save check it and store what it holds.
        Label102->show();
        EditListaValoresAnadirCantidadHecha->show();
        EditListaValoresAnadirCantidadHecha->SetText(campo("lista_val_cant_hecha"));
        EditListaValoresAnadirPreuXUnitat->SetText(campo("lista_val_precio_u"));
        EditListaValoresAnadirDescompte->SetText(campo("lista_val_descuento"));
        // Anything but "0" counts as a percentage, the same split TotalLineaValor makes, so the
        // editor and the totals agree on a row.
        CBListaValoresAnadirTipoDescompte->SetItemIndex(campo("lista_val_tipo_descu") != "0" ? 1 : 0);
        EditListaValoresAnadirNotas->SetText(campo("lista_val_notas"));
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("247", e.what(), query, VersionTexto());
        CerrarConsulta(query);
    }
}

// Checks the boxes, gathers them in a record and stores it in one transaction; the return to the
// list comes only after that transaction has ended. Missing or malformed data ends in a notice
// before anything is disabled or written.
void MainFormShopping::ButtonListaValoresAnadirValidarClick(QObject*) {
    try {
        // The name is not trimmed: one of blanks is a name.
        const std::string categoria = CategoriaElegidaValor();
        const bool conHecha = !EditListaValoresAnadirCantidadHecha->isHidden();
        bool valido = !EditListaCListaValoresAnNombre->Text().empty() && !categoria.empty();
        // The unit is free text and is not checked. Empty numbers are accepted here, so only the
        // name and the category are required.
        for (TEdit* e : {EditListaValoresAnadirCantidad, EditListaValoresAnadirPreuXUnitat,
                         EditListaValoresAnadirDescompte})
            valido = valido && NumeroValido(e->Text());
        if (conHecha) valido = valido && NumeroValido(EditListaValoresAnadirCantidadHecha->Text());
        if (!valido) {
            AvisoEditor("ERROR_Faltan_datos", BoxIcon::Information);
            return;
        }
        // Taken after the checks, so the notice above appears with the window still enabled; from
        // here on a second click cannot start another save while this one runs.
        platform::DisabledWhile desactivada(dynamic_cast<QWidget*>(this));
        const std::string id = LabelListaCListaValoresAnadirId->Caption();
        const std::string lista = LabelListaCListaValoresId->Caption();

        RegistroValorLista datos{};
        datos[kValNombre] = EditListaCListaValoresAnNombre->Text();
        datos[kValCategoria] = categoria;
        datos[kValEstado] = CheckBoxListaValoresAnadirFinalizado->Checked() ? "1" : "0";
        datos[kValCantidadTipo] = "0";
        // The decimal comma is kept at this point. GuardarValorLista turns it into a point for its
        // statement, while the history entry below keeps it as typed: "2,5" is stored as 2.5 in
        // the item and as 2,5 in the history.
        datos[kValCantidad] = SinBlancos(EditListaValoresAnadirCantidad->Text());
        datos[kValUnidades] = EditListaValoresAnadirUnidad->Text();
        datos[kValPrecioU] = SinBlancos(EditListaValoresAnadirPreuXUnitat->Text());
        datos[kValDescuento] = SinBlancos(EditListaValoresAnadirDescompte->Text());
        // A box without a choice gives -1, which is raised to 0, the amount discount.
        datos[kValTipoDescu] = std::to_string(std::max(0, CBListaValoresAnadirTipoDescompte->ItemIndex()));
        datos[kValNotas] = EditListaValoresAnadirNotas->Text();
        datos[kValEstadoAnotado] = CheckBoxListaValoresAnadirFinalizadoAnotado->Checked() ? "1" : "0";
        datos[kValCantHecha] = conHecha ? SinBlancos(EditListaValoresAnadirCantidadHecha->Text()) : "0";
        // Slot 7 stays empty: a new item goes to the top, an edited one keeps its place.

        // The item, its place among the others, the history entry of a new
        // one and the data-changed mark: all stored or none.
        bool bien = false;
        {
            TTransaction cambio(LiteQuery1->Connection);
            // GuardarValorLista catches its own exceptions and answers with an empty id, so this
            // result is the only sign here that it failed.
            bien = !GuardarValorLista(LiteQuery1, id, IdCuentaActual, lista, datos).empty();
            TMainForm* v = Ventana();
            if (bien && id.empty() && v) {
                RegistroCampoAuxiliar historia{};
                historia[0] = "LISTA_VALORES";
                historia[1] = datos[kValNombre];
                historia[2] = categoria;
                // Joined in the order of the kOtros constants, which the history button uses to
                // take it apart; change both together. Empty values keep their separators:
                // quantity 2, unit kg, price 3, no discount and type 0 still make five parts, with
                // the fourth empty.
                historia[3] = datos[kValCantidad] + SeparadorCampos + datos[kValUnidades] + SeparadorCampos +
                              datos[kValPrecioU] + SeparadorCampos + datos[kValDescuento] + SeparadorCampos +
                              datos[kValTipoDescu];
                v->GuardarCampoAuxiliar(LiteQuery1, IdCuentaActual, historia, Now());
            }
            // Each step runs only if the ones before it succeeded, so a failed save or mark never
            // reaches Commit.
            bien = bien && MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && cambio.Commit();
        }
        CerrarConsulta(LiteQuery1);
        // The window is enabled again before AvisarOVolver receives the outcome and the return
        // button.
        desactivada.Enable();
        AvisarOVolver(bien, ButtonListaValoresAnadirVolver);
    } catch (const std::exception& e) {
        GuardarError("240", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Reads the list again after changing page, so the grid shows what was saved or deleted. The
// deletion gets here by clicking this button, so the work done on leaving the editor belongs here.
void MainFormShopping::ButtonListaValoresAnadirVolverClick(QObject*) {
    PagerListaDeCompras->SetActivePage(PaginaListaDeComprasValores);
    CargarValoresLista(LiteQuery1, LabelListaCListaValoresId->Caption(), GridListaComprasValoresGrid, 0);
}

void MainFormShopping::ButtonListaValoresAnadirEliminarClick(QObject*) {
    try {
        const std::string id = LabelListaCListaValoresAnadirId->Caption();
        // A new item has no row yet, so there is nothing to ask about or delete.
        if (id.empty()) return;
        // Asked before the transaction starts, so none stays open while the user decides.
        if (Dialogs().ShowMessage(Traducir("LISTA_COMPRAS_VAL_Eliminar"), "", BoxIcon::Warning, BoxButtons::YesNo) !=
            BoxAnswer::Yes)
            return;
        bool bien = false;
        {
            TTransaction borrado(LiteQuery1->Connection);
            // The list id passed here is not used by EliminarValorLista, which reads the item's
            // own list from its row and closes the gap there. The mark is made only when the item
            // was really deleted.
            bien = EliminarValorLista(LiteQuery1, id, LabelListaCListaValoresId->Caption(), IdCuentaActual) &&
                   MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
            bien = bien && borrado.Commit();
        }
        CerrarConsulta(LiteQuery1);
        if (bien) ButtonListaValoresAnadirVolver->Click();
    } catch (const std::exception& e) {
        GuardarError("244", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Copies an earlier item into the boxes without saving it; the id caption is not touched, so an
// item being edited stays the same item.
void MainFormShopping::ButtonListaValorAnadirHistoricoClick(QObject*) {
    try {
        if (!FormHistoricoValores) throw std::runtime_error("The history window is not made");
        FormHistoricoValores->IdCuenta = IdCuentaActual;
        FormHistoricoValores->Tipo = "LISTA_VALORES";
        // Emptied before the window opens, so a value found afterwards was chosen this time;
        // otherwise closing without a choice would apply the previous one again.
        FormHistoricoValores->Valor.clear();
        FormHistoricoValores->ShowModal();
        if (!FormHistoricoValores->Valor.empty()) {
            EditListaCListaValoresAnNombre->SetText(FormHistoricoValores->Valor);
            // A category missing from the list gives -1 and leaves none chosen, and the save then
            // refuses the item until one is picked.
            CBListaValoresAnadirCategoria->SetItemIndex(
                IdsCategoriasLista ? IdsCategoriasLista->IndexOf(FormHistoricoValores->Categoria) : -1);
            // Sized to the limit given to Dividir, so it has room for every part it may write and
            // the kOtros indexes stay inside; parts that are not written remain empty.
            std::vector<std::string> partes(MaxPartesPlantilla);
            Dividir(FormHistoricoValores->Otros, SeparadorCampos, partes.data(), MaxPartesPlantilla);
            EditListaValoresAnadirCantidad->SetText(partes[kOtrosCantidad]);
            EditListaValoresAnadirUnidad->SetText(partes[kOtrosUnidad]);
            EditListaValoresAnadirPreuXUnitat->SetText(partes[kOtrosPrecio]);
            EditListaValoresAnadirDescompte->SetText(partes[kOtrosDescuento]);
            if (!partes[kOtrosTipoDescuento].empty()) {
                const int tipo = Entero(partes[kOtrosTipoDescuento]);
                // Only rows the box has are taken: with its two rows, 0 and 1 apply and a 2 leaves
                // the choice as it was.
                if (tipo >= 0 && tipo < CBListaValoresAnadirTipoDescompte->Count())
                    CBListaValoresAnadirTipoDescompte->SetItemIndex(tipo);
            }
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("251", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

// Works both ways: the boxes are first joined into a template text for the dialog to use, then the
// template chosen there is split back into the same boxes. Nothing is saved to the item.
void MainFormShopping::ButtonListaCValoresPlantillasClick(QObject*) {
    try {
        const std::string categoria = CategoriaElegidaValor();
        if (categoria.empty()) throw std::runtime_error("No category chosen: no template text can be made");
        // Sized by the last field, so kCampoNotas must keep the highest number; a field added
        // after it would be written past the end.
        std::vector<std::string> campos(kCampoNotas + 1);
        campos[kCampoNombre] = EditListaCListaValoresAnNombre->Text();
        campos[kCampoCategoria] = categoria;
        campos[kCampoCantidad] = EditListaValoresAnadirCantidad->Text();
        campos[kCampoUnidad] = EditListaValoresAnadirUnidad->Text();
        campos[kCampoPrecio] = EditListaValoresAnadirPreuXUnitat->Text();
        campos[kCampoDescuento] = EditListaValoresAnadirDescompte->Text();
        // With nothing chosen this writes "-1", which the range check below ignores when the
        // template is applied.
        campos[kCampoTipoDescuento] = std::to_string(CBListaValoresAnadirTipoDescompte->ItemIndex());
        campos[kCampoNotas] = EditListaValoresAnadirNotas->Text();

        std::string datos;
        if (!DatosPlantillaElegida(LiteQuery1, "LISTA_C_VALORES", IdCuentaActual, UnirPlantilla(campos), datos)) return;
        PartesPlantilla partes;
        // Five parts reach the price, at index 4, so a shorter text is dropped with the boxes
        // untouched; the discount, its type and the notes are not required.
        if (DividirPlantilla(datos, partes) < kMinPartesValor) return;
        EditListaCListaValoresAnNombre->SetText(partes[kCampoNombre]);
        // A category deleted since leaves none chosen.
        CBListaValoresAnadirCategoria->SetItemIndex(IdsCategoriasLista ? IdsCategoriasLista->IndexOf(partes[kCampoCategoria])
                                                                       : -1);
        EditListaValoresAnadirCantidad->SetText(partes[kCampoCantidad]);
        EditListaValoresAnadirUnidad->SetText(partes[kCampoUnidad]);
        EditListaValoresAnadirPreuXUnitat->SetText(partes[kCampoPrecio]);
        EditListaValoresAnadirDescompte->SetText(partes[kCampoDescuento]);
        if (!partes[kCampoTipoDescuento].empty()) {
            // A type that is no whole number throws here: the boxes above already hold the
            // template's values, while the notes keep what they had.
            const int tipo = Entero(partes[kCampoTipoDescuento]);
            if (tipo >= 0 && tipo < CBListaValoresAnadirTipoDescompte->Count())
                CBListaValoresAnadirTipoDescompte->SetItemIndex(tipo);
        }
        EditListaValoresAnadirNotas->SetText(partes[kCampoNotas]);
    } catch (const std::exception& e) {
        GuardarError("252", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Clearing the key swallows what is typed, so the box holds one of its two rows and its index can
// be stored as the discount type.
void MainFormShopping::CBListaValoresAnadirTipoDescompteKeyPress(QObject*, char32_t& Key) { Key = 0; }
