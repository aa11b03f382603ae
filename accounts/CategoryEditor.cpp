// The category editor: a new row, the reset, loading a stored category,
// group or payment method, and the options that follow the chosen kind.
#include <QString>
#include <exception>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"

#include <QGroupBox>

using namespace platform;

namespace {


// The transaction-type picker is filled by the movements' part of the window.
MainFormMovements* Movimientos(MainFormCategories* ventana) { return dynamic_cast<MainFormMovements*>(ventana); }

}  // namespace

// Prepares the editor for a new row. The reset comes first because it hides the account checkbox
// and clears the kind, both of which are set again below.
void MainFormCategories::ButtonMenuCatAnadirClick(QObject*) {
    try {
        PagerOpCategories->SetActivePage(PaginaOpCategoriesAnadir);
        LimpiarEditorCategoria();
        // The kind follows the list on screen: 0 for a category, 2 for a payment method. Index 1,
        // a group, is left for the user to pick.
        CBMenuCatTipo->SetItemIndex(RadioMenuCategoriasCategorias->Checked() ? 0 : 2);
        CBCatFiltros->SetItemIndex(0);
        // Copying to every account only makes sense with a second one, so the checkbox hidden by
        // the reset comes back only when the count is above 1.
        if (ContarFilas(LiteQuery1, "SELECT COUNT(_id) FROM COMPTES") > 1) CheckBoxCatAnadirTodasCategorias->show();
        CBMenuCatTipoChange(nullptr);
        // The empty caption is what marks a new row: ButtonCatInsertarClick takes the id from here
        // and inserts when it is empty.
        LabelMenuCatIdSel->SetCaption("");
    } catch (const std::exception& e) {
        GuardarError("22", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Fills the group picker and IdsGruposCategoria in step, so that position i in one is position i
// in the other. Position 0 is the "no group" entry with id "-1"; code that adds, drops or sorts
// entries must do the same to both.
void MainFormCategories::LlenarGruposEditorCategoria(TLiteQuery* query, const std::string& sinId) {
    CBMenuCatGrupo->Images = ImageListIconos;
    CBMenuCatGrupo->BeginUpdate();
    CBMenuCatGrupo->Clear();
    IdsGruposCategoria->Clear();
    CBMenuCatGrupo->AddItem(Traducir("CATEGORIAS_Ningun_grupo"), -1);
    IdsGruposCategoria->Add("-1");
    LimpiarSQL(query);
    std::string sql = "SELECT _id,nombre_cat,icono_cat FROM CATEGORIES WHERE cat_tipo=1 AND baja=0 AND id_cuenta=" +
                      TextoSQL(IdCuentaActual);
    // The row being edited is left out of the list, so a group cannot be chosen as its own parent.
    if (!sinId.empty()) sql += " AND _id!=" + TextoSQL(sinId);
    query->SQL.Add(sql + " ORDER BY cat_nivell_grup DESC,nombre_cat");
    AbrirConsulta(query, 666, true);
    while (!query->Eof()) {
        const int imagen = IndiceIcono(query->FieldByName("icono_cat").AsString());
        // An icon name that is not found gives a negative index, and the entry then shows image 0.
        CBMenuCatGrupo->AddItem(query->FieldByName("nombre_cat").AsString(), imagen < 0 ? 0 : imagen);
        IdsGruposCategoria->Add(query->FieldByName("_id").AsString());
        query->Next();
    }
    CerrarConsulta(query);
    CBMenuCatGrupo->EndUpdate();
    CBMenuCatGrupo->SetItemIndex(0);
}

// Brings the editor back to a blank state before both adding and loading. It leaves
// LabelMenuCatIdSel alone, so each caller has to set the caption itself.
void MainFormCategories::LimpiarEditorCategoria() {
    // Undoes the lock that CargarCategoriaEnEditor puts on the kind.
    CBMenuCatTipo->setEnabled(true);
    ButtonOpCatAnadirEliminar->hide();
    GroupBoxMenuCatOpcionesCategoria->hide();
    EditMenuCatNombre->SetText("");
    CBMenuCatTipoTransaccion->SetItemIndex(-1);
    CheckBoxCatAnadirTodasCategorias->hide();
    CheckBoxCatAnadirTodasCategorias->SetChecked(false);
    CheckBoxAnadirFormadePagoDef->SetChecked(false);
    // "-1" stands for no icon chosen, and ValidarDatosCategoria refuses to save while it is there.
    IconoCategoriaSel = "-1";
    // The positions of these entries are used as codes elsewhere: 0 category, 1 group, 2 payment
    // method. For the first two the position is also stored as the row's kind, so the order must
    // not change.
    CBMenuCatTipo->SetItems({platform::UpperCase(Traducir("CATEGORIAS_categoria")), platform::UpperCase(Traducir("CATEGORIAS_grupo")),
                             platform::UpperCase(Traducir("GENERAL_Forma_de_pago"))});
    CBMenuCatTipo->SetItemIndex(-1);
    CBMenuCatTipoDatos->SetItems(
        {Traducir("CATEGORIES_Admin_tipo_datos_normal"), Traducir("CATEGORIES_Admin_tipo_fuel_manager")});
    LlenarGruposEditorCategoria(LiteQuery1, "");
    CBMenuCatTipoDatos->SetItemIndex(0);
    ImageCatIconoActual->clear();
    CBMenuCatTipoTransaccion->Images = ImageListIconosPetit;
    // The cast gives null when the window has no movements part, and the picker is then not
    // filled.
    if (auto* m = Movimientos(this)) m->LlenarTiposMovimiento(CBMenuCatTipoTransaccion);
    LlenarGridIconos(GridIconos, "TODOS", IconoCategoriaSel, true);
}

void MainFormCategories::ButtonMenuCatEditarClick(QObject*) {
    try {
        const std::string id = GridMenuCategories->Cell(kColCatId, GridMenuCategories->Row());
        if (id.empty()) return;
        PagerOpCategories->SetActivePage(PaginaOpCategoriesAnadir);
        LimpiarEditorCategoria();
        // With the id in the caption, a later save updates this row and the delete button knows
        // which one to remove.
        LabelMenuCatIdSel->SetCaption(id);
        CargarCategoriaEnEditor(LiteQuery1, id);
    } catch (const std::exception& e) {
        GuardarError("181", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Loads one stored row into an editor that has just been reset. When no row is found the fields
// stay blank and the delete button stays hidden.
void MainFormCategories::CargarCategoriaEnEditor(TLiteQuery* query, const std::string& id) {
    try {
        // The kind of a stored row is fixed, since payment methods and categories live in
        // different tables and an id means nothing in the other one.
        CBMenuCatTipo->setEnabled(false);
        auto mostrarIcono = [this]() {
            const int imagen = IndiceIcono(IconoCategoriaSel);
            if (imagen >= 0 && ImageListIconos) ImageCatIconoActual->setPixmap(ImageListIconos->Picture(imagen));
        };
        if (RadioMenuCategoriasFormasDePago->Checked()) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT fp_nombre,fp_icono,fp_defecto FROM FORMA_DE_PAGO WHERE _id=" + TextoSQL(id));
            AbrirConsulta(query, 666, true);
            if (!query->Eof()) {
                ButtonOpCatAnadirEliminar->show();
                CBMenuCatTipo->SetItemIndex(2);
                // Called directly so that the visible options match the index just set.
                CBMenuCatTipoChange(nullptr);
                EditMenuCatNombre->SetText(query->FieldByName("fp_nombre").AsString());
                IconoCategoriaSel = query->FieldByName("fp_icono").AsString();
                CheckBoxAnadirFormadePagoDef->SetChecked(query->FieldByName("fp_defecto").AsString() == "1");
                mostrarIcono();
                CBCatFiltros->SetItemIndex(0);
                CBCatFiltrosChange(CBCatFiltros);
            }
        } else {
            LimpiarSQL(query);
            query->SQL.Add("SELECT nombre_cat,icono_cat,cat_tipo,tipo_categoria,cat_grupo_pertenece,cat_tipo_datos "
                           "FROM CATEGORIES WHERE _id=" + TextoSQL(id));
            AbrirConsulta(query, 666, true);
            if (!query->Eof()) {
                // All fields are copied out first, because LlenarGruposEditorCategoria below runs
                // its own SELECT on this same query and the current row is lost.
                const std::string nombre = query->FieldByName("nombre_cat").AsString();
                const std::string icono = query->FieldByName("icono_cat").AsString();
                const std::string catTipo = query->FieldByName("cat_tipo").AsString();
                const std::string tipoCat = query->FieldByName("tipo_categoria").AsString();
                const std::string grupo = query->FieldByName("cat_grupo_pertenece").AsString();
                const std::string tipoDatos = query->FieldByName("cat_tipo_datos").AsString();
                ButtonOpCatAnadirEliminar->show();
                CBMenuCatTipo->SetItemIndex(catTipo != "0" ? 1 : 0);
                CBMenuCatTipoChange(nullptr);
                EditMenuCatNombre->SetText(nombre);
                // Filled a second time, now without this row. It must come before the IndexOf
                // below, which searches the list it builds.
                LlenarGruposEditorCategoria(query, id);
                CBMenuCatTipoDatos->SetItemIndex(tipoDatos == "1" ? 1 : 0);
                CBMenuCatTipoTransaccion->SetItemIndex(tipoCat == "1" ? 1 : 0);
                IconoCategoriaSel = icono;
                mostrarIcono();
                CBCatFiltros->SetItemIndex(0);
                // A top-level row stores "-" plus its own id as parent. Category 12 holds "-12",
                // which is not in the list, so IndexOf finds nothing and the picker falls back to
                // position 0, no group.
                const int posicion = IdsGruposCategoria->IndexOf(grupo);
                CBMenuCatGrupo->SetItemIndex(posicion > 0 ? posicion : 0);
                CBCatFiltrosChange(CBCatFiltros);
            }
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("32", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Categories and groups share the options box, but the transaction type and data type are shown
// for categories only. An index of -1, no kind chosen, hides the box and the default checkbox
// alike.
void MainFormCategories::CBMenuCatTipoChange(QObject*) {
    const int tipo = CBMenuCatTipo->ItemIndex();
    if (tipo == 0 || tipo == 1) {
        GroupBoxMenuCatOpcionesCategoria->show();
        for (QWidget* w : std::initializer_list<QWidget*>{CBMenuCatTipoTransaccion, LabelCatTipoTransaccion, CBMenuCatTipoDatos, Label128})
            w->setVisible(tipo == 0);
    } else {
        GroupBoxMenuCatOpcionesCategoria->hide();
    }
    CheckBoxAnadirFormadePagoDef->setVisible(tipo == 2);
}

// Key is passed by reference; setting it to 0 drops the typed character, so the picker's text
// comes from its list.
void MainFormCategories::CBMenuCatTipoTransaccionKeyPress(QObject*, char32_t& Key) { Key = 0; }
