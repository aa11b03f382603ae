// The account editor: opening it for a new account or loading an account
// into it, clearing it, its combos and the handlers of its controls.
#include <QString>

#include "accounts/MainFormAccounts.h"
#include "accounts/Formsaldosiniciales.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// The currency symbols offered, in their fixed order.
const char* const kDivisas[] = {
    "€",  "$",   "£",   "₤",   "¥",    "₣",  "₦",   "₠",   "₡",  "₢",  "₥",  "₨",  "₩",  "₪",  "₫",  "₭",
    "ƒ",  "₯",   "₰",   "₱",   "₲",    "₳",  "₴",   "₵",   "₮",  "৳",  "¢",  "ع.د", "Лв", "ر.س", "دج", "դր.",
    ".",  ".د.ب", "\"", "ман.", "F",   "FCFA", "Fr", "FG",  "FBu", "Ft", "G",  "Sh", "py6", "Br", "Bs", "CHF",
    "D",  "DA",  "DH",  "Dhs", "MK",   "Nu.", "Nfk", "Q",   "JD", "K",  "Kz", "L",  "Lei", "MT", "Vt", "T",
    "RM", "UM",  "Af",  "SR",  "P",    "Rp.", "KHR", "KM",  "kn", "KR", "KSh", "kr", "Zk"};
// A comma lost between two literals would join them into one symbol and still compile; the fixed
// count of 77 stops the build instead. Change it together with the list.
static_assert(sizeof kDivisas / sizeof kDivisas[0] == 77);

// Red marks a local account and blue an online one, on LabelCuentaTipo.
const QColor kRojo(0xFF, 0, 0);
const QColor kAzul(0, 0, 0xFF);

// The palette is copied, changed in one role and set back, so the label keeps its other colours.
void ColorEtiqueta(TLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

}  // namespace

// Fills the currency, date format and category order lists. Loading and saving translate the last
// two by position, so moving an entry changes what a saved account means.
void MainFormAccounts::LlenarCombosCuenta() {
    try {
        CBEditCuentaDivisa->Clear();
        for (const char* d : kDivisas) CBEditCuentaDivisa->AddItem(d);
        // No currency is preset: ValidarDatosCuenta turns a new account down until the user picks
        // or writes one.
        CBEditCuentaDivisa->SetText("");

        const std::string ano = Traducir("FECHA_Ano"), mes = Traducir("FECHA_Mes"), dia = Traducir("FECHA_Dia");
        // The words are translated but the order is fixed: CargarCuentaEnEditor and the save take
        // positions 0, 1 and 2 as yyyy/MM/dd, MM/dd/yyyy and dd/MM/yyyy.
        CBEditarCuentaFormatoFecha->Clear();
        CBEditarCuentaFormatoFecha->AddItem(ano + "/" + mes + "/" + dia);
        CBEditarCuentaFormatoFecha->AddItem(mes + "/" + dia + "/" + ano);
        CBEditarCuentaFormatoFecha->AddItem(dia + "/" + mes + "/" + ano);
        CBEditarCuentaFormatoFecha->SetItemIndex(0);

        // The save hands over the position itself: 0 for most used first, 1 for alphabetical.
        CBEditarCuentaOrdenCat->Clear();
        CBEditarCuentaOrdenCat->AddItem(Traducir("CUENTAS_Los_mas_utilizados_primero"));
        CBEditarCuentaOrdenCat->AddItem(Traducir("CUENTAS_Alfabeticamente"));
        CBEditarCuentaOrdenCat->SetItemIndex(0);
    } catch (const std::exception& e) {
        GuardarError("12", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Puts the controls in the state of a new local account, both when the editor opens and when it is
// left. The id in LabelCompteInsId, the Tag of ButtonEditarCuentaValidar and PasswordEditado are
// not reset here, so whoever opens the editor must set all three afterwards.
void MainFormAccounts::LimpiarEditorCuenta() {
    try {
        EditEditCuentaNombre->SetText("");
        CBEditCuentaDivisa->SetText("");
        CBEditarCuentaFormatoFecha->SetItemIndex(0);
        CBEditarCuentaMesStarts->SetItemIndex(0);
        // ValidarDatosCuenta falls back to the same position 1 when no number of decimals is
        // chosen; keep the two equal.
        CBEditarCuentaNDecimales->SetItemIndex(1);
        CBEditarCuentaOrdenCat->SetItemIndex(0);
        // Offered for a new account only: a loaded one hides this field and shows the button to
        // the initial balances window.
        EditCuentasEditarSaldoIniIni->SetText("0");
        EditCuentasEditarSaldoIniIni->show();
        ButtonCuentasEditarBalanceIni->hide();
        CheckBoxEditarCuentaProteger->SetChecked(false);
        // Emptied as well as hidden: a placeholder left from a loaded account
        // must never be saved as the password of the next one.
        EditEditarCuentaPassword->SetText("");
        EditEditarCuentaPassword->hide();
        ButtonCuentasInsCambiar->hide();
        CheckCuentasEditarSeguridadSel->SetChecked(true);
        CheckCuentasEditarSeguridadShowSaldoFin->SetChecked(true);
        // Ticked means that no date range is remembered for the account.
        CheckBoxCambioFechasGastos->SetChecked(true);
        CheckBoxCambioFechasEstadisticas->SetChecked(true);
        LabelCuentaTipo->SetCaption(Traducir("CUENTAS_Local"));
        ColorEtiqueta(LabelCuentaTipo, kRojo);
        LabelCuentaOnlineUsuario->hide();
        ButtonCuentasBotonCambiarOnline->SetCaption(Traducir("CUENTAS_Convertir_a_online"));
        // Tag 0 goes with a local account and the offer to turn it online, 1 with the reverse.
        ButtonCuentasBotonCambiarOnline->Tag = 0;
        ButtonCuentasBotonCambiarOnline->hide();
        ButtonCuentasEditarInfo->show();
        ButtonCuentasEliminar->hide();
    } catch (const std::exception& e) {
        GuardarError("5", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Opens the editor for a new account. "MENU_CUENTAS" is neither of the pages
// ButtonCuentasCancelarClick looks for, so leaving the editor ends in the accounts list.
void MainFormAccounts::ButtonCuentasAnadirClick(QObject*) {
    try {
        PaginaRetorno = "MENU_CUENTAS";
        ButtonMenuLogout->Click();
        LimpiarEditorCuenta();
        PagerCuentas->SetActivePage(PaginaCuentasAnadir);
        PagerCuentas->show();
        // Tag 1 makes the save insert an account; 0 makes it update the one named in
        // LabelCompteInsId.
        ButtonEditarCuentaValidar->Tag = 1;
        ButtonEditarCuentaValidar->SetCaption(Traducir("CUENTAS_Insertar_cuenta"));
        LabelEditCuentaTitulo->SetCaption(ButtonEditarCuentaValidar->Caption());
        // There is no stored password to keep, so whatever the field holds counts as typed: with
        // protection ticked, the save asks for it again and hashes it.
        PasswordEditado = true;
        // ButtonCuentasEliminarClick does nothing while the id is empty; an id left from an
        // earlier account would still point at that one.
        LabelCompteInsId->SetCaption("");
    } catch (const std::exception& e) {
        GuardarError("4", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormAccounts::ActionNuevaCuentaExecute(QObject*) { ButtonCuentasAnadir->Click(); }

// Edits the account in use. "OPERACIONES" makes Cancel return to the operations page, while a save
// clears it first and so ends in the accounts list.
void MainFormAccounts::ButtonEditarCuentaClick(QObject*) {
    PaginaRetorno = "OPERACIONES";
    CargarCuentaEnEditor(IdCuentaActual, LiteQuery1);
}

// Shows a stored account in the editor and switches the editor to update mode. It clears first, so
// the controls a branch below leaves alone hold their defaults. An id without a row leaves the
// editor cleared and the pages where they were.
void MainFormAccounts::CargarCuentaEnEditor(const std::string& idCuenta, TLiteQuery* query) {
    // The last step reached, kept only for the error log.
    std::string parte = "1";
    try {
        LimpiarEditorCuenta();
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT nombre,contrasena,compt_sec_select,moneda,compt_dia_mes_start,formato_fecha,compt_cant_decimales,"
            "compt_tipo_orden,compt_tipo_compte,compt_user_online,compt_sec_saldo_fin ");
        query->SQL.Add("FROM COMPTES WHERE _id='" + EscaparComillas(idCuenta) + "'");
        AbrirConsulta(query, 666, true);
        if (query->Eof()) {
            CerrarConsulta(query);
            return;
        }
        // The row is read whole first: the option lookups below reuse the query.
        auto campo = [&](const char* c) { return query->FieldByName(c).AsString(); };
        const std::string nombre = campo("nombre"), contrasena = campo("contrasena"),
                          seleccionar = campo("compt_sec_select"), moneda = campo("moneda"),
                          diaInicio = campo("compt_dia_mes_start"), formato = campo("formato_fecha"),
                          decimales = campo("compt_cant_decimales"), orden = campo("compt_tipo_orden"),
                          tipo = campo("compt_tipo_compte"), usuario = campo("compt_user_online"),
                          verSaldo = campo("compt_sec_saldo_fin");

        LabelCompteInsId->SetCaption(idCuenta);
        // From here on the password field holds no typed text, until ButtonCuentasInsCambiarClick
        // or a key press says otherwise.
        PasswordEditado = false;
        EditEditCuentaNombre->SetText(nombre);
        parte = "2";
        parte = "2.1";
        // The stored value only decides whether there is a password; one made of blanks counts as
        // none.
        if (!S(Q(contrasena).trimmed()).empty()) {
            parte = "3";
            // A translated word stands in for the password, so the stored value never reaches the
            // screen. It also gets an untouched account through ValidarDatosCuenta, which refuses
            // ticked protection with an empty field.
            EditEditarCuentaPassword->SetText(Traducir("GENERAL_Cambiar"));
            CheckBoxEditarCuentaProteger->SetChecked(true);
            ButtonCuentasInsCambiar->show();
            EditEditarCuentaPassword->hide();
        } else {
            // Left as LimpiarEditorCuenta set it: no password, nothing shown.
            parte = "4";
        }
        parte = "5";
        CheckCuentasEditarSeguridadSel->SetChecked(seleccionar == "1");
        // An account with nothing in this column shows its final balance, as a new one does.
        CheckCuentasEditarSeguridadShowSaldoFin->SetChecked(verSaldo == "1" || verSaldo.empty());
        CBEditCuentaDivisa->SetText(moneda);
        // Days count from 1 and list positions from 0: "15" selects position 14, and an empty or
        // "0" day counts as 1 and selects position 0. Text that is no number throws and ends the
        // load in the catch.
        const std::string dia = diaInicio.empty() || diaInicio == "0" ? "1" : diaInicio;
        CBEditarCuentaMesStarts->SetItemIndex(std::stoi(dia) - 1);
        // A format other than the first two, even an empty one, is shown as the third.
        CBEditarCuentaFormatoFecha->SetItemIndex(formato == "yyyy/MM/dd" ? 0 : formato == "MM/dd/yyyy" ? 1 : 2);
        // findText gives -1 for a number of decimals that is not in the list, so nothing is
        // selected.
        CBEditarCuentaNDecimales->SetItemIndex(CBEditarCuentaNDecimales->findText(Q(decimales)));
        CBEditarCuentaOrdenCat->SetItemIndex(orden.empty() ? -1 : std::stoi(orden));
        parte = "7";
        if (tipo == "1") {
            LabelCuentaTipo->SetCaption("ONLINE");
            ColorEtiqueta(LabelCuentaTipo, kAzul);
            LabelCuentaOnlineUsuario->SetCaption(usuario);
            LabelCuentaOnlineUsuario->show();
            ButtonCuentasBotonCambiarOnline->SetCaption(Traducir("CUENTAS_Convertir_a_local"));
            ButtonCuentasBotonCambiarOnline->Tag = 1;
        } else {
            LabelCuentaTipo->SetCaption("LOCAL");
            ColorEtiqueta(LabelCuentaTipo, kRojo);
            LabelCuentaOnlineUsuario->hide();
            ButtonCuentasBotonCambiarOnline->SetCaption(Traducir("CUENTAS_Convertir_a_online"));
            ButtonCuentasBotonCambiarOnline->Tag = 0;
        }
        ButtonCuentasBotonCambiarOnline->show();
        // The box is the reverse of the stored option: a remembered start date unticks it, none
        // ticks it.
        CheckBoxCambioFechasGastos->SetChecked(
            LeerOpcion(query, "INTERVALO_AUTO_GASTR_INGR", idCuenta, "op_dato1_str").empty());
        CheckBoxCambioFechasEstadisticas->SetChecked(
            LeerOpcion(query, "INTERVALO_AUTO_ESTADISTICAS", idCuenta, "op_dato1_str").empty());

        ButtonCuentasEditarInfo->hide();
        EditCuentasEditarSaldoIniIni->hide();
        ButtonCuentasEditarBalanceIni->show();
        ButtonCuentasEliminar->show();
        PagerCuentas->SetActivePage(PaginaCuentasAnadir);
        PagerCuentas->show();
        ButtonEditarCuentaValidar->Tag = 0;
        ButtonEditarCuentaValidar->SetCaption(Traducir("CUENTAS_Modicicar_cuenta"));
        LabelEditCuentaTitulo->SetCaption(ButtonEditarCuentaValidar->Caption());
        // Last: making the ribbon page active refills the list on the same query.
        PagerPrincipal->SetActivePage(PaginaCuentas);
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("15 parte=" + parte + " query=" + query->SQL.Text(), e.what(), LiteQueryErrores,
                     VersionTexto());
    }
}

// Shows or hides what goes with the protection box. While a loaded account still has its
// placeholder, that is the change button and the field stays hidden; otherwise it is the field
// itself, as for a new account or a loaded one without a password.
void MainFormAccounts::CheckBoxEditarCuentaProtegerClick(QObject*) {
    try {
        const bool marcada = CheckBoxEditarCuentaProteger->Checked();
        // Both tests are needed: the flag tells a password typed with the same letters from the
        // placeholder, and the text tells a loaded account without a password, whose field is
        // empty.
        const bool conMarcador =
            !PasswordEditado && EditEditarCuentaPassword->Text() == Traducir("GENERAL_Cambiar");
        if (ButtonEditarCuentaValidar->Tag == 0 && conMarcador) {
            EditEditarCuentaPassword->hide();
            ButtonCuentasInsCambiar->setVisible(marcada);
        } else {
            EditEditarCuentaPassword->setVisible(marcada);
        }
    } catch (const std::exception& e) {
        GuardarError("14", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Swaps the placeholder for an empty field. From here the save treats the password as new, and
// with protection ticked ValidarDatosCuenta refuses to save until something is typed.
void MainFormAccounts::ButtonCuentasInsCambiarClick(QObject*) {
    try {
        PasswordEditado = true;
        ButtonCuentasInsCambiar->hide();
        EditEditarCuentaPassword->show();
        EditEditarCuentaPassword->SetText("");
    } catch (const std::exception& e) {
        GuardarError("13", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Covers a loaded account without a password, whose field appears on ticking the box without going
// through the change button: the key press is what makes the save confirm and hash the text.
void MainFormAccounts::EditEditarCuentaPasswordKeyPress(QObject*, char32_t&) { PasswordEditado = true; }

void MainFormAccounts::ButtonCuentasEditarDivisaClick(QObject*) {
    try {
        std::string valor;
        if (!Dialogs().InputQuery(Traducir("CUENTAS_Cambio_de_divisa"), Traducir("CUENTAS_Divisa_escribe_la_nueva"),
                                  valor))
            return;
        const QString escrito = Q(valor);
        // Blank input keeps the currency already chosen. The blanks are trimmed for this test
        // only; the text taken below is as it was written.
        if (escrito.trimmed().isEmpty()) return;
        // Five characters, not bytes: symbols are often more than one byte.
        CBEditCuentaDivisa->SetText(S(escrito.left(5)));
    } catch (const std::exception& e) {
        GuardarError("127", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormAccounts::ButtonCuentasEditarInfoClick(QObject*) {
    Dialogs().ShowMessage(Traducir("CUENTAS_Explicacion_paso_local_a_online"), "", BoxIcon::Information,
                          BoxButtons::Ok);
}

void MainFormAccounts::ButtonCuentasEditarBalanceIniClick(QObject*) {
    // The window shows the balances of the account in the editor.
    FormSaldosIniciales->IdCuenta = LabelCompteInsId->Caption();
    FormSaldosIniciales->ShowModal();
}

// Drops each typed key, so the currency comes from the list or from
// ButtonCuentasEditarDivisaClick, which limits its length.
void MainFormAccounts::CBEditCuentaDivisaKeyPress(QObject*, char32_t& Key) { Key = 0; }
