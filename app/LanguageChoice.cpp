// The user's choice of language: the two language combos (options page and
// first-start page), storing a choice, the check at start that decides
// between the first-start page and the normal window, and accepting the
// first-start page.
#include <string>

#include "app/Principalform.h"
#include "core/LanguageTable.h"
#include "core/Unitgeneral.h"
#include "maintenance/DemoDates.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ComboWidth.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

using namespace platform;

namespace {

// Set while the first start's choice is being accepted: the start runs
// again inside it, and the handler makes the account after it.
bool aceptandoPrimeraEleccion = false;

bool CuentaDemoPendiente(TLiteQuery* query) {
    return ContarFilas(query, "SELECT COUNT(*) FROM OPCIONS WHERE op_tipus=" + TextoSQL(OpcionCuentaDemoPendiente)) > 0;
}

}  // namespace

void TMainForm::LlenarComboIdiomas(TComboBox* combo) {
    combo->Clear();
    // The longest language name is 11 characters.
    SizeComboByCharacters(combo, 14);
    for (const IdiomaDisponible& idioma : TablaIdiomas) combo->AddItem(idioma.elemento);
}

void TMainForm::SeleccionarIdiomaOpciones(int indice) {
    if (CBOpcionsLlenguatge) CBOpcionsLlenguatge->SetItemIndex(indice);
}

void TMainForm::CBOpcionsLlenguatgeKeyPress(QObject*, char32_t& Key) {
    // A language is picked from the list only.
    Key = 0;
}

void TMainForm::CBOpcionsLlenguatgeSelect(QObject*) { GuardarIdioma(CBOpcionsLlenguatge, LiteQuery1); }

void TMainForm::GuardarIdioma(TComboBox* combo, TLiteQuery* query) {
    try {
        // The selected language's file name; English when none is selected.
        const std::string idioma = ConvertirCodigoIdioma("CADENA", std::to_string(combo->ItemIndex()));

        // The old choice goes only with the new one in.
        TTransaction cambio(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
        EjecutarSQL(query, "ERROR al eliminar el lenguaje");

        LimpiarSQL(query);
        query->SQL.Add("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('" + EscaparComillas(NuevoId()) +
                       "','WIN_LLENGUATGE','" + EscaparComillas(idioma) + "')");
        EjecutarSQL(query, "ERROR al insertar el lenguaje");
        // The first start's choice brings the demonstration account: noted
        // with the choice, so a start that ends before the account is made
        // leaves it to the next one.
        if (combo == CBLlenguatgeEscollir) {
            LimpiarSQL(query);
            query->SQL.Add("INSERT INTO OPCIONS(_id,op_tipus) VALUES(" + TextoSQL(NuevoId()) + "," +
                           TextoSQL(OpcionCuentaDemoPendiente) + ")");
            EjecutarSQL(query, "ERROR al insertar el lenguaje");
        }
        cambio.Commit();

        CargarIdioma(query, DirAplicacion);
        AplicarTextosIdioma();
        FormShow(this);
        // Only the normal window turns to the options page: when no choice
        // could be stored the language page stays to choose again, and a
        // locked window stays on its password page.
        if (PaginaOpciones->TabVisible()) PagerPrincipal->SetActivePage(PaginaOpciones);
    } catch (const std::exception& e) {
        GuardarError("172", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void TMainForm::ComprobarIdiomaInicial(TLiteQuery* query) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
        const bool elegido = AbrirConsulta(query).empty() && !query->Eof();
        CerrarConsulta(query);
        auto& items = AdvPreviewMenu1->MenuItems;
        if (!elegido) {
            // First start: the language page alone.
            for (int i = 0; i < PagerPrincipal->PageCount(); ++i) PagerPrincipal->Page(i)->SetTabVisible(false);
            PagerPrincipal->SetActivePage(PaginaEscogerLenguaje);
            for (auto& item : items) item.Visible = false;
            // The first job comes three minutes after the choice.
            if (!TimerIniciaServicio->Enabled()) TimerIniciaServicio->SetInterval(180000);
        } else {
            // Operations (item 1) shows once an account is opened.
            for (size_t i = 0; i < items.size() && i < 3; ++i) items[i].Visible = i != 1;
            if (!TimerIniciaServicio->Enabled()) TimerIniciaServicio->SetEnabled(true);
            // A first start that ended after the choice: its account now.
            if (!aceptandoPrimeraEleccion && CuentaDemoPendiente(query)) CrearCuentaDemostracion(query);
        }
    } catch (const std::exception& e) {
        GuardarError("192", e.what(), query, VersionTexto());
    }
}

void TMainForm::ButtonLenguajeAceptarClick(QObject*) {
    try {
        // Storing handles its own failures, so the demonstration account and
        // the presentation follow in any case.
        aceptandoPrimeraEleccion = true;
        GuardarIdioma(CBLlenguatgeEscollir, LiteQuery1);
        aceptandoPrimeraEleccion = false;
        CrearCuentaDemostracion(LiteQuery1);
        MostrarPresentacion();
    } catch (const std::exception& e) {
        aceptandoPrimeraEleccion = false;
        GuardarError("203", e.what(), LiteQueryErrores, VersionTexto());
    }
}
