// Saving from the category editor: the check of the fields, the record
// handed to the store for each kind, and what follows a save (the default
// payment method, the copy into every account, the group upkeep, the
// budget notice, the data-changed mark).
#include <QWidget>
#include <algorithm>
#include <exception>

#include "accounts/MainFormCategories.h"
#include "platform/ui/DisabledWhile.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// Leading blanks and control characters go; trailing blanks stay.
std::string SinBlancosDelante(const std::string& s) {
    // The cast to unsigned char matters: where char is signed, the bytes of accented UTF-8 letters
    // are negative and would pass for blanks. For example, "  Casa " becomes "Casa ", and a text
    // of blanks alone becomes empty.
    size_t a = 0;
    while (a < s.size() && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    return s.substr(a);
}


}  // namespace

// Only answers whether the fields are complete; the message is shown by the caller. An exception
// counts as incomplete, so nothing is saved after one.
bool MainFormCategories::ValidarDatosCategoria() {
    try {
        if (IconoCategoriaSel == "-1" || IconoCategoriaSel.empty()) return false;
        if (SinBlancosDelante(EditMenuCatNombre->Text()).empty()) return false;
        const int tipo = CBMenuCatTipo->ItemIndex();
        if (SinBlancosDelante(CBMenuCatTipo->Text()).empty() || tipo < 0) return false;
        if (tipo != 2 && CBMenuCatTipoTransaccion->ItemIndex() < 0) return false;
        // The "no group" entry at position 0 has a text of its own and so counts as filled. Only a
        // picker without a selection, or with a blank text, is empty here.
        const bool grupoVacio =
            CBMenuCatGrupo->ItemIndex() < 0 || SinBlancosDelante(S(CBMenuCatGrupo->currentText())).empty();
        if (tipo == 0 && (grupoVacio || S(CBMenuCatTipoTransaccion->currentText()).empty())) return false;
        if (tipo == 1 && grupoVacio) return false;
        return true;
    } catch (const std::exception& e) {
        GuardarError("28", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

// Saves the editor's row in one transaction: check the fields, build the record, store it, run the
// group upkeep, commit. Only then is the list filled again and the saved row selected.
void MainFormCategories::ButtonCatInsertarClick(QObject*) {
    platform::DisabledWhile desactivada(dynamic_cast<QWidget*>(this));
    try {
        if (!ValidarDatosCategoria()) {
            Dialogs().ShowMessage(Traducir("ERROR_Faltan_datos"), "", BoxIcon::Information, BoxButtons::Ok);
            CerrarConsulta(LiteQuery1);
            return;
        }
        // An empty id means a new row; the branches below test it again to tell an insert from an
        // update.
        const std::string id = LabelMenuCatIdSel->Caption();
        const std::string nombre = SinBlancosDelante(EditMenuCatNombre->Text());
        const int tipo = CBMenuCatTipo->ItemIndex();
        // The row, its copies in every account, the group upkeep and the
        // data-changed mark are one change; the budget notice waits for it.
        TTransaction cambio(LiteQuery1->Connection);
        // Worked out inside the transaction, but the message is shown only after Commit has
        // returned true, so no notice appears for a change that was not kept.
        bool avisoPresupuesto = false;
        std::string guardadoId;
        if (tipo == 2) {
            RegistroFormaPago fp{};
            fp[0] = nombre;
            fp[1] = IconoCategoriaSel;
            fp[2] = "0";
            fp[3] = CheckBoxAnadirFormadePagoDef->Checked() ? "1" : "0";
            // The store clears the other defaults once this row is written.
            guardadoId = GuardarFormaPago(LiteQuery1, id, IdCuentaActual, fp);
        } else {
            // The old parent has to be read before GuardarCategoria overwrites it. It stays empty
            // for a new row.
            std::string grupoAnterior;
            if (!id.empty()) {
                LimpiarSQL(LiteQuery1);
                LiteQuery1->SQL.Add("SELECT cat_grupo_pertenece FROM CATEGORIES WHERE _id=" + TextoSQL(id));
                AbrirConsulta(LiteQuery1, 666, true);
                if (!LiteQuery1->Eof()) grupoAnterior = LiteQuery1->FieldByName("cat_grupo_pertenece").AsString();
                CerrarConsulta(LiteQuery1);
            }
            // Slots used here: 0 name, 1 icon, 2 kind, 3 transaction type, 4 parent id, 5 parent
            // name, 6 level, 7 data type. The braces leave the other slots empty.
            RegistroCategoria cat{};
            cat[0] = nombre;
            cat[1] = IconoCategoriaSel;
            cat[2] = std::to_string(tipo);
            // A group has no transaction type of its own and stores "-1".
            cat[3] = tipo == 1 ? "-1" : std::to_string(CBMenuCatTipoTransaccion->ItemIndex());
            const int posGrupo = CBMenuCatGrupo->ItemIndex();
            // Position 0 is the "no group" entry, and a position beyond the id list is treated the
            // same. An existing row 12 gets the parent "-12"; a new one has no id yet, so it gets
            // "-1", which AgruparCategoriasSueltas replaces for a category once the row exists.
            if (posGrupo <= 0 || posGrupo >= IdsGruposCategoria->Count()) {
                cat[4] = id.empty() ? "-1" : "-" + id;
                cat[5] = "";
                cat[6] = "0";
            } else {
                cat[4] = (*IdsGruposCategoria)[posGrupo];
                cat[5] = S(CBMenuCatGrupo->itemText(posGrupo));
                // The level is the number of rows from the chosen parent up to the top, so a
                // category directly under a top-level group gets 1.
                cat[6] = std::to_string(NivelCategoria(LiteQuery1, cat[4]));
            }
            // No selection gives -1, which is stored as 0, the normal data type.
            cat[7] = std::to_string(std::max(CBMenuCatTipoDatos->ItemIndex(), 0));
            const std::string guardado = GuardarCategoria(LiteQuery1, id, cat, IdCuentaActual);
            guardadoId = guardado;
            AgruparCategoriasSueltas(LiteQuery1, IdCuentaActual);
            // A row the store refused has nothing to rename, detach or copy.
            if (!guardado.empty()) {
                // Only a new row is copied. The copies reuse the record in cat, with the parent
                // looked up again for each account.
                if (id.empty() && CheckBoxCatAnadirTodasCategorias->Checked()) {
                    // Ids differ between accounts, so the parent group is carried over by name and
                    // matched to a row of that name in each one.
                    const std::string nombreGrupo = NombreCategoria(LiteQuery1, cat[4]);
                    LimpiarSQL(LiteQuery1);
                    LiteQuery1->SQL.Add("SELECT _id FROM COMPTES WHERE _id!=" + TextoSQL(IdCuentaActual));
                    AbrirConsulta(LiteQuery1, 666, true);
                    // The ids are collected first because the loop below reuses LiteQuery1 for its
                    // own statements.
                    TStringList cuentas;
                    while (!LiteQuery1->Eof()) {
                        cuentas.Add(LiteQuery1->FieldByName("_id").AsString());
                        LiteQuery1->Next();
                    }
                    CerrarConsulta(LiteQuery1);
                    for (const std::string& otra : cuentas.Items()) {
                        // An account that has the name already keeps its own
                        // row; one whose names cannot be read stops the copy,
                        // so the whole save rolls back.
                        LimpiarSQL(LiteQuery1);
                        LiteQuery1->SQL.Add("SELECT _id FROM CATEGORIES WHERE nombre_cat=" + TextoSQL(nombre) +
                                            " AND id_cuenta=" + TextoSQL(otra));
                        if (AbrirConsulta(LiteQuery1, 666, true) != "") {
                            GuardarError("27", "the categories of account " + otra + " could not be read",
                                         LiteQueryErrores, VersionTexto());
                            // The break leaves only this loop and the lines after it still run, so
                            // the failure has to be recorded on the connection for the Commit
                            // further down.
                            LiteQuery1->Connection->FailTransaction();
                            break;
                        }
                        const bool tiene = !LiteQuery1->Eof();
                        CerrarConsulta(LiteQuery1);
                        if (tiene) continue;
                        // Cleared on each pass, or the group id found in one account would be
                        // written into the next account that lacks the group.
                        cat[4] = "";
                        if (!nombreGrupo.empty()) {
                            LimpiarSQL(LiteQuery1);
                            LiteQuery1->SQL.Add("SELECT _id FROM CATEGORIES WHERE nombre_cat=" + TextoSQL(nombreGrupo) +
                                                " AND id_cuenta=" + TextoSQL(otra));
                            AbrirConsulta(LiteQuery1, 666, true);
                            if (!LiteQuery1->Eof()) cat[4] = LiteQuery1->FieldByName("_id").AsString();
                            CerrarConsulta(LiteQuery1);
                        }
                        GuardarCategoria(LiteQuery1, "", cat, otra);
                    }
                } else if (tipo == 1) {
                    // Members hold their own copy of the group's name, so it has to be rewritten
                    // in them. A new group has no members yet and the update matches no row.
                    RenombrarGrupoCategorias(LiteQuery1, guardado, nombre);
                } else {
                    // A category cannot hold members, so rows that still name this one as their
                    // parent are moved to the top level.
                    DeshacerGrupoCategorias(LiteQuery1, guardado);
                    // The notice is needed only if the parent changed and a budget uses the old or
                    // the new one. A top-level category 12 saved again without a group has "-12"
                    // on both sides, so no budget is looked up.
                    avisoPresupuesto = grupoAnterior != cat[4] && (CategoriaEnPresupuesto(LiteQuery1, cat[4]) ||
                                                                   CategoriaEnPresupuesto(LiteQuery1, grupoAnterior));
                }
            }
        }
        MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
        if (cambio.Commit() && avisoPresupuesto)
            Dialogs().ShowMessage(Traducir("CATEGORIES_Ins_desea_en_presupuesto"), "", BoxIcon::Information,
                                  BoxButtons::Ok);
        RadioMenuCategoriasCategoriasClick(nullptr);
        // The highlight follows the saved row, wherever the list put it.
        for (int fila = 1; !guardadoId.empty() && fila < GridMenuCategories->RowCount(); ++fila) {
            if (GridMenuCategories->Cell(kColCatId, fila) != guardadoId) continue;
            GridMenuCategories->SelectRow(fila);
            GridMenuCategoriesClick(GridMenuCategories);
            break;
        }
        PagerOpCategories->SetActivePage(PaginaOpCategoriesResumen);
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("27", e.what(), LiteQueryErrores, VersionTexto());
    }
}
