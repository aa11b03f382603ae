// Copying categories from another account into the account in use: the
// source accounts, the choice of rows in the filter dialog, and the copy of
// every chosen row whose name the account does not have yet.
#include <QCoreApplication>
#include <algorithm>
#include <exception>
#include <vector>

#include "accounts/MainFormCategories.h"
#include "app/Formespera.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "online/Formonline.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Sizes the id buffer and caps the loop, so the two cannot drift apart. A choice of 1600
// categories copies the first 1500.
constexpr int kMaxIdsCopia = 1500;

// Closes the wait window and the query however the copy ends.
class FinCopia {
public:
    explicit FinCopia(TLiteQuery* query) : query_(query) {}
    // Runs on each early return as well as after an error. Exceptions stop here, because one
    // leaving a destructor would end the program.
    ~FinCopia() {
        try {
            if (FormOnline) FormOnline->CerrarEspera();
            else if (FormEspera && FormEspera->isVisible()) FormEspera->Close();
            CerrarConsulta(query_);
        } catch (...) {
        }
    }
    // A copy would close the window and the query a second time.
    FinCopia(const FinCopia&) = delete;
    FinCopia& operator=(const FinCopia&) = delete;

private:
    // Borrowed, not owned: the query must outlive this object.
    TLiteQuery* query_;
};

}  // namespace

// Fills two lists in step, the visible one with names and the hidden one with ids, so that one
// position finds both. The demonstration account, the current one and those not marked as
// selectable are left out.
void MainFormCategories::ButtonMenuCatCopiarCategoriasClick(QObject*) {
    try {
        CBCatsCopiarCatsCuentasDisp->setCurrentIndex(-1);
        CBCatsCopiarCatsCuentasDisp->Clear();
        CBCatsCopiarCatsCuentasDispCodigoOculto->Clear();
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT _id,nombre FROM COMPTES WHERE _id!=" + TextoSQL(IdCuentaDemostracion) +
                            " AND _id!=" + TextoSQL(IdCuentaActual) + " AND compt_sec_select=1");
        AbrirConsulta(LiteQuery1, 666, true);
        while (!LiteQuery1->Eof()) {
            CBCatsCopiarCatsCuentasDispCodigoOculto->AddItem(LiteQuery1->FieldByName("_id").AsString());
            CBCatsCopiarCatsCuentasDisp->AddItem(LiteQuery1->FieldByName("nombre").AsString());
            LiteQuery1->Next();
        }
        // Adding items to an empty combo box can select the first, so the selection is cleared
        // again and the user has to choose.
        CBCatsCopiarCatsCuentasDisp->setCurrentIndex(-1);
        CerrarConsulta(LiteQuery1);
        PagerOpCategories->SetActivePage(PaginaCategoriesCopiarCats);
    } catch (const std::exception& e) {
        GuardarError("262", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Swallows the key so that nothing can be typed: a name that is not in the list would have no id.
void MainFormCategories::CBCatsCopiarCatsCuentasDispKeyDown(QObject*, char32_t& Key) { Key = 0; }

void MainFormCategories::ButtonCatCopiarCatsSiguienteClick(QObject*) {
    // Declared outside the try block, so it is destroyed after the transaction inside has ended
    // and after an error has been logged.
    FinCopia fin(LiteQuery1);
    try {
        if (CBCatsCopiarCatsCuentasDisp->Text().empty()) return;
        const int posicion = CBCatsCopiarCatsCuentasDisp->ItemIndex();
        // The position comes from the visible list but indexes the hidden one, so it is checked
        // against the hidden list's count.
        if (posicion < 0 || posicion >= CBCatsCopiarCatsCuentasDispCodigoOculto->Count()) return;
        const std::string origen = S(CBCatsCopiarCatsCuentasDispCodigoOculto->itemText(posicion));
        if (origen.empty()) return;

        // The dialog takes its account, mode and filter from these fields, so they are set before
        // it is shown. Its answer is a list of ids separated by commas, empty when there is
        // nothing to copy.
        FormFiltroCatCuentas->IdCuenta = origen;
        FormFiltroCatCuentas->Modo = "CATEGORIES_COPIAR";
        FormFiltroCatCuentas->FiltroActual = "";
        FormFiltroCatCuentas->ShowModal();
        const std::string seleccion = FormFiltroCatCuentas->Resultado;
        if (seleccion.empty()) return;

        std::vector<std::string> ids(kMaxIdsCopia);
        // More ids than the copy handles: the first ones are copied.
        const int n = std::min(Dividir(seleccion, ",", ids.data(), kMaxIdsCopia), kMaxIdsCopia);

        FormEspera->Label1->SetCaption(Traducir("CATEGORIES_Copiar_procesant"));
        FormEspera->Label2->SetCaption("");
        FormEspera->ProgressBar2->show();
        FormEspera->ProgressBar2->SetMax(n);
        FormEspera->ProgressBar2->SetPosition(0);
        FormEspera->Show();

        // The whole copy is one change: a row that cannot be written leaves
        // the account as it was.
        TTransaction copia(LiteQuery1->Connection);
        bool fallo = false;
        for (int i = 0; i < n && !fallo; ++i) {
            LimpiarSQL(LiteQuery1);
            LiteQuery1->SQL.Add("SELECT nombre_cat,icono_cat,tipo_categoria,cat_tipo FROM CATEGORIES WHERE _id=" +
                                TextoSQL(ids[size_t(i)]));
            AbrirConsulta(LiteQuery1, 666, true);
            // An id whose category no longer exists is passed over and the copy goes on.
            if (!LiteQuery1->Eof()) {
                RegistroCategoria cat{};
                cat[0] = LiteQuery1->FieldByName("nombre_cat").AsString();
                cat[1] = LiteQuery1->FieldByName("icono_cat").AsString();
                // Slot 2 takes cat_tipo and slot 3 tipo_categoria, the reverse of their order in
                // the SELECT; reading by name keeps them apart.
                cat[2] = LiteQuery1->FieldByName("cat_tipo").AsString();
                cat[3] = LiteQuery1->FieldByName("tipo_categoria").AsString();
                // The same query now looks up the name, so the source row had to be copied into
                // cat first.
                LimpiarSQL(LiteQuery1);
                LiteQuery1->SQL.Add("SELECT _id FROM CATEGORIES WHERE id_cuenta=" + TextoSQL(IdCuentaActual) +
                                    " AND nombre_cat=" + TextoSQL(cat[0]));
                // A name that cannot be looked up is not an absent one: the
                // copy stops and nothing of it stays.
                if (AbrirConsulta(LiteQuery1, 666, true) != "") {
                    GuardarError("263", "the categories of the account could not be read", LiteQueryErrores,
                                 VersionTexto());
                    fallo = true;
                } else {
                    // The answer is kept before the query is closed, as GuardarCategoria needs it
                    // next. A category already present keeps its own icon and types, and a name
                    // chosen twice is found the second time once the first is written.
                    const bool existe = !LiteQuery1->Eof();
                    CerrarConsulta(LiteQuery1);
                    if (!existe) GuardarCategoria(LiteQuery1, "", cat, IdCuentaActual);
                }
            }
            CerrarConsulta(LiteQuery1);
            FormEspera->ProgressBar2->SetPosition(i);
            // Lets the wait window repaint while the loop holds the interface thread.
            QCoreApplication::processEvents();
        }
        if (fallo) copia.Rollback();
        else copia.Commit();
        // Goes back to the previous page after a rollback too.
        ButtonCatCopiarCatsAtras->Click();
    } catch (const std::exception& e) {
        GuardarError("263", e.what(), LiteQueryErrores, VersionTexto());
    }
}
