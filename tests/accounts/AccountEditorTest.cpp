// The account editor driven through its handlers: creating an account, the
// checks before saving, the free currency symbol, loading an account, the
// remembered date ranges and the online link that editing never touches.
#include <gtest/gtest.h>

#include <functional>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/md5.h"
#include "platform/os/DateTime.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/AccountsPageFixture.h"

using V = std::vector<std::string>;

// Follows a new account from the editor's controls to the stored rows and then to the list, so a
// mismatch shows which of the two steps lost a setting.
TEST(AccountEditor, ANewAccountIsStoredWithItsInitialBalanceAndDefaultsAndListed) {
    AccountsPage p;
    p.NewAccountInEditor("Casa", "€");
    // Tag tells the save what to do: 1 for a new account, 0 when an existing one is loaded.
    EXPECT_EQ(MainForm->ButtonEditarCuentaValidar->Tag, 1);
    EXPECT_EQ(MainForm->LabelEditCuentaTitulo->Caption(), Traducir("CUENTAS_Insertar_cuenta"));
    EXPECT_EQ(MainForm->CBEditCuentaDivisa->count(), 77);
    // Combo positions are not always the stored values. Index 2 stores 2 decimals and index 1
    // stores order 1, but index 4 of the month start stores day 5, since that list begins at 1.
    // Index 1 of the date format stores MM/dd/yyyy.
    MainForm->CBEditarCuentaNDecimales->SetItemIndex(2);
    MainForm->CBEditarCuentaMesStarts->SetItemIndex(4);
    MainForm->CBEditarCuentaOrdenCat->SetItemIndex(1);
    MainForm->CBEditarCuentaFormatoFecha->SetItemIndex(1);
    MainForm->CheckCuentasEditarSeguridadSel->SetChecked(false);
    // Emptied first so that the typed text does not join whatever the field already shows.
    MainForm->EditCuentasEditarSaldoIniIni->SetText("");
    // The comma counts as the decimal mark here: 1500,5 is stored as 1500.5.
    TypeInto(MainForm->EditCuentasEditarSaldoIniIni, "1500,5");
    MainForm->ButtonEditarCuentaValidar->Click();

    EXPECT_TRUE(p.Boxes().empty());
    const V ids = p.Column("SELECT _id FROM COMPTES");
    ASSERT_EQ(ids.size(), 1u);
    const std::string id = ids[0];
    // All settings are read as one string. IFNULL is needed around the password because in SQLite
    // joining a NULL with || makes the whole result NULL.
    EXPECT_EQ(p.Column("SELECT nombre||'|'||moneda||'|'||formato_fecha||'|'||compt_cant_decimales||'|'||"
                       "compt_dia_mes_start||'|'||compt_tipo_orden||'|'||compt_sec_select||'|'||compt_sec_saldo_fin||"
                       "'|'||compt_tipo_compte||'|'||IFNULL(contrasena,'') FROM COMPTES"),
              V{"Casa|€|MM/dd/yyyy|2|5|1|0|1|0|"});
    // The year comes from the application's clock, not from the editor; sync_mod starts at 0.
    EXPECT_EQ(p.Column("SELECT sald_ini_ano||'|'||sald_ini_valor||'|'||sync_mod FROM SALDOS_INICIALES WHERE id_cuenta='" +
                       id + "'"),
              V{"2026|1500.5|0"});
    EXPECT_GT(std::stoi(p.Column("SELECT COUNT(*) FROM CATEGORIES WHERE id_cuenta='" + id + "'")[0]), 0);
    EXPECT_GT(std::stoi(p.Column("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE id_cuenta='" + id + "'")[0]), 0);
    // Both automatic boxes were ticked: no remembered range.
    EXPECT_EQ(p.Column("SELECT COUNT(*) FROM OPCIONS WHERE id_cuenta='" + id + "'"), V{"0"});

    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
    // Saving returns to the list without opening the account, so the tabs that work on an open
    // account stay hidden.
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (V{"PaginaOpciones", "PaginaCuentas"}));
    const int fila = p.RowOf("Casa");
    ASSERT_EQ(fila, 1);
    // The list applies the account's own settings: 1500.5 with 2 decimals and its currency becomes
    // 1,500.50 €. Column 25 carries the id that ties the row to its account.
    EXPECT_EQ(MainForm->GridCuentas->Cell(2, fila), "1,500.50 €");
    EXPECT_EQ(MainForm->GridCuentas->Cell(25, fila), id);
    // The save also clears the editor's leftover state, so the next account opened does not
    // inherit a changed password or a return page.
    EXPECT_FALSE(MainForm->PasswordEditado);
    EXPECT_EQ(MainForm->PaginaRetorno, "");
}

// Each case prepares the editor up to the save button. Refused cases must show one box, stay in
// the editor and leave the tables as they were; the two accepted ones mark the limits of a valid
// balance.
TEST(AccountEditor, TheChecksBeforeSavingRefuseAndStoreNothing) {
    const struct {
        const char* caso;
        std::function<void(AccountsPage&)> preparar;
        const char* caja;  // "" when the save goes through
        int cuentas;
        const char* saldo;  // the stored initial balance when saved
    } cases[] = {
        {"empty balance is 0", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             MainForm->EditCuentasEditarSaldoIniIni->SetText("");
         }, "", 1, "0.0"},
        {"negative balance", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             MainForm->EditCuentasEditarSaldoIniIni->SetText("-20.75");
         }, "", 1, "-20.75"},
        {"no currency", [](AccountsPage& p) { p.NewAccountInEditor("A", ""); }, "ERROR_Faltan_datos", 0, ""},
        {"no name", [](AccountsPage& p) { p.NewAccountInEditor("", "$"); }, "ERROR_Faltan_datos", 0, ""},
        {"protected without a password", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             // Ticks the box the way a user would, leaving the password field empty. Protection
             // without a password counts as missing data, like an absent name or currency.
             MainForm->CheckBoxEditarCuentaProteger->click();
         }, "ERROR_Faltan_datos", 0, ""},
        {"balance with thousands point and decimal comma", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             // A comma alone is accepted as the decimal mark, but a point and a comma together are
             // refused instead of guessed at.
             MainForm->EditCuentasEditarSaldoIniIni->SetText("1.234,50");
         }, "ERROR_Faltan_datos", 0, ""},
        {"balance that is SQL", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             // The text must be rejected as a number before it reaches a statement. The OPCIONS
             // count at the end of the loop would reveal a DELETE that ran.
             MainForm->EditCuentasEditarSaldoIniIni->SetText("1);DELETE FROM OPCIONS;--");
         }, "ERROR_Faltan_datos", 0, ""},
        {"confirmation cancelled", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             MainForm->CheckBoxEditarCuentaProteger->click();
             TypeInto(MainForm->EditEditarCuentaPassword, "secreta");
             // An empty optional stands for a cancelled prompt. It leads to the same box as a
             // wrong confirmation, so cancelling never saves the account unprotected.
             p.prompt->answers = {std::nullopt};
         }, "ERROR_El_password_no_coincide", 0, ""},
        {"confirmation differs", [](AccountsPage& p) {
             p.NewAccountInEditor("A");
             MainForm->CheckBoxEditarCuentaProteger->click();
             TypeInto(MainForm->EditEditarCuentaPassword, "secreta");
             p.prompt->answers = {"secreto"};
         }, "ERROR_El_password_no_coincide", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        AccountsPage p;
        // OPCIONS may already hold rows before the editor is used, so the later check compares
        // with this count and not with zero.
        const V opciones = p.Column("SELECT COUNT(*) FROM OPCIONS");
        c.preparar(p);
        MainForm->ButtonEditarCuentaValidar->Click();
        if (*c.caja) {
            EXPECT_EQ(p.Boxes(), V{Traducir(c.caja)});
            EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
        } else {
            EXPECT_TRUE(p.Boxes().empty());
            // Formatting with two decimals hides how SQLite prints a real: 0.0 becomes 0.00. The
            // expected side knows just the two saved balances, so a new accepted case with another
            // amount must extend it.
            EXPECT_EQ(p.Column("SELECT printf('%.2f',sald_ini_valor) FROM SALDOS_INICIALES"),
                      V{c.saldo == std::string("0.0") ? "0.00" : "-20.75"});
        }
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM COMPTES"), V{std::to_string(c.cuentas)});
        // Balance and default categories belong to the same save as the account, so a refusal must
        // leave none of them behind.
        if (c.cuentas == 0) {
            EXPECT_EQ(p.Column("SELECT COUNT(*) FROM SALDOS_INICIALES"), V{"0"});
            EXPECT_EQ(p.Column("SELECT COUNT(*) FROM CATEGORIES"), V{"0"});
        }
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM OPCIONS"), opciones);
    }
}

// The password is typed once in the editor and once in the prompt; the database receives its MD5
// digest, never the text.
TEST(AccountEditor, ANewProtectedAccountStoresTheDigestOfTheConfirmedPassword) {
    AccountsPage p;
    p.NewAccountInEditor("Segura");
    MainForm->CheckBoxEditarCuentaProteger->click();
    EXPECT_TRUE(MainForm->EditEditarCuentaPassword->isVisibleTo(MainForm));
    EXPECT_EQ(MainForm->EditEditarCuentaPassword->echoMode(), QLineEdit::Password);
    // The name, password and initial balance fields share one length limit of 30 characters.
    for (platform::TEdit* e : {MainForm->EditEditCuentaNombre, MainForm->EditEditarCuentaPassword,
                               MainForm->EditCuentasEditarSaldoIniIni})
        EXPECT_EQ(e->maxLength(), 30) << e->objectName().toStdString();
    // The ñ takes two bytes in UTF-8, so the digests agree only if the program hashes the same
    // encoding as the test.
    TypeInto(MainForm->EditEditarCuentaPassword, "contraseña");
    p.prompt->answers = {"contraseña"};
    MainForm->ButtonEditarCuentaValidar->Click();
    // One prompt in all, in confirmation mode: a new account has no earlier password to ask for.
    EXPECT_EQ(p.prompt->modes, V{"CONFIRMAR_PASSWORD"});
    EXPECT_EQ(p.Column("SELECT contrasena FROM COMPTES"), V{CalcularMD5("contraseña")});
    // The digest is nowhere in the error log.
    EXPECT_EQ(p.Column("SELECT COUNT(*) FROM ERRORES WHERE err_descripcion LIKE '%" + CalcularMD5("contraseña") + "%'"),
              V{"0"});
}

TEST(AccountEditor, TheFreeCurrencySymbolKeepsFiveCharacters) {
    // The cut counts characters, not bytes: six ₿ of three bytes each become five, 15 bytes in
    // all. Blank text, empty text and a cancelled dialog all leave the $ in place. The leading
    // space of " BTC" survives, so the test for blank text does not trim what is stored.
    const struct {
        std::optional<std::string> typed;
        const char* expected;
    } cases[] = {
        {"Bitcoin", "Bitco"},
        {"   ", "$"},
        {"", "$"},
        {std::nullopt, "$"},
        {"€", "€"},
        {"₿₿₿₿₿₿", "₿₿₿₿₿"},
        {" BTC", " BTC"},
    };
    AccountsPage p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or("<cancel>"));
        // Reopened with $ for each case, so the symbol set by the previous one cannot pass for a
        // result.
        p.NewAccountInEditor("A", "$");
        p.dialogs().typed = {c.typed};
        MainForm->ButtonCuentasEditarDivisa->Click();
        EXPECT_EQ(MainForm->CBEditCuentaDivisa->Text(), c.expected);
    }
    EXPECT_EQ(p.dialogs().prompts.back(), Traducir("CUENTAS_Divisa_escribe_la_nueva"));
    // The symbol is saved as shown.
    p.NewAccountInEditor("Cripto", "$");
    // Typing Bitcoin shows Bitco, and the save must store that shortened text, not the original
    // answer.
    p.dialogs().typed = {"Bitcoin"};
    MainForm->ButtonCuentasEditarDivisa->Click();
    MainForm->ButtonEditarCuentaValidar->Click();
    EXPECT_EQ(p.Column("SELECT moneda FROM COMPTES"), V{"Bitco"});
}

// The handler receives the key by reference and sets it to 0 to swallow it. This keeps users from
// typing values that are not in the lists; the free currency symbol goes through its own button.
TEST(AccountEditor, TheCombosTakeNoTypedKey) {
    AccountsPage p;
    p.NewAccountInEditor("A", "$");
    char32_t key = U'x';
    MainForm->CBEditCuentaDivisa->OnKeyPress(MainForm->CBEditCuentaDivisa, key);
    EXPECT_EQ(key, 0u);
    for (platform::TComboBox* c : {MainForm->CBEditCuentaDivisa, MainForm->CBEditarCuentaFormatoFecha,
                                   MainForm->CBEditarCuentaMesStarts, MainForm->CBEditarCuentaNDecimales,
                                   MainForm->CBEditarCuentaOrdenCat}) {
        // Restored on each pass because the previous handler has just set it to 0, which would
        // make the check succeed by itself.
        key = U'7';
        // Stops here if a combo has no handler assigned, before the next line calls it.
        ASSERT_TRUE(c->OnKeyPress);
        c->OnKeyPress(c, key);
        EXPECT_EQ(key, 0u) << c->objectName().toStdString();
    }
    EXPECT_EQ(MainForm->CBEditCuentaDivisa->Text(), "$");
}

// Settings are written straight into the database and then looked up in the controls, including
// values the editor itself would not store, such as NULL or an unlisted currency.
TEST(AccountEditor, LoadingShowsTheStoredSettings) {
    // The date format list runs yyyy/MM/dd, MM/dd/yyyy and a third item that also takes any text
    // not recognised, so yyyy-MM-dd ends up at index 2. A month start of 0 or NULL falls back to
    // day 1.
    const struct {
        const char* caso;
        const char* set;  // SQL SET clause for the account
        std::function<void()> check;
    } cases[] = {
        {"unknown date format shows the third item", "formato_fecha='yyyy-MM-dd'",
         [] { EXPECT_EQ(MainForm->CBEditarCuentaFormatoFecha->ItemIndex(), 2); }},
        {"month/day/year", "formato_fecha='MM/dd/yyyy'",
         [] { EXPECT_EQ(MainForm->CBEditarCuentaFormatoFecha->ItemIndex(), 1); }},
        {"year/month/day", "formato_fecha='yyyy/MM/dd'",
         [] { EXPECT_EQ(MainForm->CBEditarCuentaFormatoFecha->ItemIndex(), 0); }},
        {"month start 0 is day 1", "compt_dia_mes_start=0",
         [] { EXPECT_EQ(MainForm->CBEditarCuentaMesStarts->Text(), "1"); }},
        {"month start empty is day 1", "compt_dia_mes_start=NULL",
         [] { EXPECT_EQ(MainForm->CBEditarCuentaMesStarts->Text(), "1"); }},
        {"month start 15", "compt_dia_mes_start=15",
         [] { EXPECT_EQ(MainForm->CBEditarCuentaMesStarts->Text(), "15"); }},
        {"a currency outside the list", "moneda='Bitco'", [] { EXPECT_EQ(MainForm->CBEditCuentaDivisa->Text(), "Bitco"); }},
        {"decimals, order and flags", "compt_cant_decimales=3,compt_tipo_orden=1,compt_sec_select=0,compt_sec_saldo_fin=0",
         [] {
             EXPECT_EQ(MainForm->CBEditarCuentaNDecimales->Text(), "3");
             EXPECT_EQ(MainForm->CBEditarCuentaOrdenCat->ItemIndex(), 1);
             // A stored 0 unticks both flags. For the final balance flag NULL is different from 0:
             // the next case expects it to load as ticked.
             EXPECT_FALSE(MainForm->CheckCuentasEditarSeguridadSel->Checked());
             EXPECT_FALSE(MainForm->CheckCuentasEditarSeguridadShowSaldoFin->Checked());
         }},
        {"empty balance flag shows the balance", "compt_sec_saldo_fin=NULL",
         [] { EXPECT_TRUE(MainForm->CheckCuentasEditarSeguridadShowSaldoFin->Checked()); }},
        {"a local account", "compt_tipo_compte=0",
         [] {
             EXPECT_EQ(MainForm->LabelCuentaTipo->Caption(), "LOCAL");
             EXPECT_FALSE(MainForm->LabelCuentaOnlineUsuario->isVisibleTo(MainForm));
             // The button's Tag holds the current kind, 0 for local and 1 for online, while its
             // caption names the opposite, the kind the account would change to.
             EXPECT_EQ(MainForm->ButtonCuentasBotonCambiarOnline->Tag, 0);
             EXPECT_EQ(MainForm->ButtonCuentasBotonCambiarOnline->Caption(), Traducir("CUENTAS_Convertir_a_online"));
         }},
        {"an online account", "compt_tipo_compte=1,compt_user_online='ana@example.org'",
         [] {
             EXPECT_EQ(MainForm->LabelCuentaTipo->Caption(), "ONLINE");
             EXPECT_EQ(MainForm->LabelCuentaOnlineUsuario->Caption(), "ana@example.org");
             EXPECT_TRUE(MainForm->LabelCuentaOnlineUsuario->isVisibleTo(MainForm));
             EXPECT_EQ(MainForm->ButtonCuentasBotonCambiarOnline->Tag, 1);
             EXPECT_EQ(MainForm->ButtonCuentasBotonCambiarOnline->Caption(), Traducir("CUENTAS_Convertir_a_local"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // A new page per case keeps one case's UPDATE from affecting the next.
        AccountsPage p;
        p.AddAccount("A1", "Casa");
        p.shell.Exec(std::string("UPDATE COMPTES SET ") + c.set + " WHERE _id='A1'");
        p.Select("Casa");
        MainForm->ButtonMostrarCuentasEditar->Click();
        // If the editor did not open, the checks below would read controls that were never loaded,
        // so the test ends here.
        ASSERT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
        EXPECT_EQ(MainForm->LabelCompteInsId->Caption(), "A1");
        EXPECT_EQ(MainForm->EditEditCuentaNombre->Text(), "Casa");
        EXPECT_EQ(MainForm->ButtonEditarCuentaValidar->Tag, 0);
        EXPECT_EQ(MainForm->LabelEditCuentaTitulo->Caption(), Traducir("CUENTAS_Modicicar_cuenta"));
        // The initial balance is typed directly only for a new account. An existing one offers a
        // button in its place, and gains the delete and online buttons while the information
        // button goes away.
        EXPECT_FALSE(MainForm->EditCuentasEditarSaldoIniIni->isVisibleTo(MainForm));
        EXPECT_TRUE(MainForm->ButtonCuentasEditarBalanceIni->isVisibleTo(MainForm));
        EXPECT_TRUE(MainForm->ButtonCuentasEliminar->isVisibleTo(MainForm));
        EXPECT_FALSE(MainForm->ButtonCuentasEditarInfo->isVisibleTo(MainForm));
        EXPECT_TRUE(MainForm->ButtonCuentasBotonCambiarOnline->isVisibleTo(MainForm));
        // Names the page to go back to while the editor is open; a completed save clears it again.
        EXPECT_EQ(MainForm->PaginaRetorno, "MENU_CUENTAS");
        c.check();
    }
}

// An unticked automatic box means that the account remembers a fixed range. Three saves in a row
// create the ranges, keep them and remove them.
TEST(AccountEditor, RememberedRangesOnSave) {
    AccountsPage p;
    // The ranges are derived from today's date, so the clock is set before the editor is used.
    p.shell.app.clock.Set(platform::EncodeDateTime(2014, 3, 15, 12, 0, 0));
    p.NewAccountInEditor("Casa");
    MainForm->CheckBoxCambioFechasGastos->SetChecked(false);
    MainForm->CheckBoxCambioFechasEstadisticas->SetChecked(false);
    MainForm->ButtonEditarCuentaValidar->Click();
    const std::string id = p.Column("SELECT _id FROM COMPTES")[0];
    // Sorted by op_tipus so the statistics range comes before the expenses and income range.
    const std::string rangos =
        "SELECT op_tipus||' '||op_dato1_str||' '||op_dato2_str FROM OPCIONS WHERE id_cuenta='" + id + "' ORDER BY op_tipus";
    // From 15 March 2014 the statistics range is the whole year and the other one the whole month,
    // up to day 31. The month is stored without a leading zero, as 2014-3-01.
    const V esperados = {"INTERVALO_AUTO_ESTADISTICAS 2014-01-01 2014-12-31",
                         "INTERVALO_AUTO_GASTR_INGR 2014-3-01 2014-3-31"};
    EXPECT_EQ(p.Column(rangos), esperados);
    EXPECT_EQ(p.Column("SELECT sald_ini_ano FROM SALDOS_INICIALES"), V{"2014"});

    // Later, with the boxes still unticked: an existing range is kept.
    p.shell.app.clock.Set(platform::EncodeDateTime(2015, 6, 2, 12, 0, 0));
    // In June 2015 a recalculated range would read 2015, so finding the 2014 values again proves
    // that the save left the existing rows alone.
    p.Select("Casa");
    MainForm->ButtonMostrarCuentasEditar->Click();
    // The boxes have no stored flag of their own to check here: they load unticked because the
    // account has remembered ranges.
    EXPECT_FALSE(MainForm->CheckBoxCambioFechasGastos->Checked());
    EXPECT_FALSE(MainForm->CheckBoxCambioFechasEstadisticas->Checked());
    MainForm->ButtonEditarCuentaValidar->Click();
    EXPECT_EQ(p.Column(rangos), esperados);

    // Ticking both forgets them.
    p.Select("Casa");
    MainForm->ButtonMostrarCuentasEditar->Click();
    MainForm->CheckBoxCambioFechasGastos->SetChecked(true);
    MainForm->CheckBoxCambioFechasEstadisticas->SetChecked(true);
    MainForm->ButtonEditarCuentaValidar->Click();
    // No rows at all are left: automatic mode is expressed by the absence of a range, as for a new
    // account saved with both boxes ticked.
    EXPECT_EQ(p.Column(rangos), V{});
}

// Changes the name and the decimals of an online account; its kind, online user and online
// password must come through the save untouched.
TEST(AccountEditor, EditingNeverChangesTheOnlineLinkOrKind) {
    AccountsPage p;
    p.AddAccount("O1", "Nube", "€", 2, "", 1);
    p.shell.Exec("UPDATE COMPTES SET compt_pass_online='abc' WHERE _id='O1'");
    p.Select("Nube");
    MainForm->ButtonMostrarCuentasEditar->Click();
    MainForm->EditEditCuentaNombre->SetText("Nube nueva");
    MainForm->CBEditarCuentaNDecimales->SetItemIndex(0);
    MainForm->ButtonEditarCuentaValidar->Click();
    // The name and the decimals, now 0, are the edited values. The three fields between them are
    // the link and must equal what was set up above.
    EXPECT_EQ(p.Column("SELECT nombre||'|'||compt_tipo_compte||'|'||compt_user_online||'|'||compt_pass_online||'|'||"
                       "compt_cant_decimales||'|'||sync_mod FROM COMPTES"),
              V{"Nube nueva|1|user@example.org|abc|0|0"});
    // No initial balance is written when editing.
    EXPECT_EQ(p.Column("SELECT COUNT(*) FROM SALDOS_INICIALES"), V{"0"});
}

// Goes through the password's states on one account, in order: each step starts from the digest
// the previous one left in the database.
TEST(AccountEditor, PasswordOfAnExistingAccountKeptChangedOrRemoved) {
    AccountsPage p;
    p.AddAccount("P1", "Protegida", "€", 2, CalcularMD5("vieja"));
    const std::string digest = "SELECT contrasena FROM COMPTES";
    // Opening a protected account asks for its password first, so an answer has to be ready before
    // the click. It works only while the password is still "vieja".
    auto abrirEditor = [&] {
        p.Select("Protegida");
        p.prompt->answers = {"vieja"};
        MainForm->ButtonMostrarCuentasEditar->Click();
        ASSERT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    };

    // Untouched: no confirmation, the stored digest stays.
    abrirEditor();
    // Loading shows protection as active but never the password: the field stays hidden and a
    // change button takes its place.
    EXPECT_TRUE(MainForm->CheckBoxEditarCuentaProteger->Checked());
    EXPECT_FALSE(MainForm->EditEditarCuentaPassword->isVisibleTo(MainForm));
    EXPECT_TRUE(MainForm->ButtonCuentasInsCambiar->isVisibleTo(MainForm));
    EXPECT_FALSE(MainForm->PasswordEditado);
    // Unticking and ticking again while the placeholder is there toggles the change button only.
    MainForm->CheckBoxEditarCuentaProteger->click();
    EXPECT_FALSE(MainForm->ButtonCuentasInsCambiar->isVisibleTo(MainForm));
    EXPECT_FALSE(MainForm->EditEditarCuentaPassword->isVisibleTo(MainForm));
    MainForm->CheckBoxEditarCuentaProteger->click();
    EXPECT_TRUE(MainForm->ButtonCuentasInsCambiar->isVisibleTo(MainForm));
    MainForm->ButtonEditarCuentaValidar->Click();
    // The single prompt is the one for opening. With PasswordEditado false the save neither asks
    // for a confirmation nor rewrites the digest.
    EXPECT_EQ(p.prompt->modes, V{"INTRODUCIR_PASSWORD"});
    EXPECT_EQ(p.Column(digest), V{CalcularMD5("vieja")});

    // Changed, but confirmed wrongly: a box, the editor stays, nothing stored.
    abrirEditor();
    // Pressing the change button sets PasswordEditado and offers an empty field; from then on the
    // save demands a confirmation.
    MainForm->ButtonCuentasInsCambiar->Click();
    EXPECT_TRUE(MainForm->PasswordEditado);
    EXPECT_TRUE(MainForm->EditEditarCuentaPassword->isVisibleTo(MainForm));
    EXPECT_EQ(MainForm->EditEditarCuentaPassword->Text(), "");
    TypeInto(MainForm->EditEditarCuentaPassword, "nueva");
    // The prompt's answers are replaced after the editor has opened, since this one is for the
    // confirmation and not for the opening.
    p.prompt->answers = {"nuevo"};
    MainForm->ButtonEditarCuentaValidar->Click();
    EXPECT_EQ(p.Boxes().back(), Traducir("ERROR_El_password_no_coincide"));
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    EXPECT_EQ(p.Column(digest), V{CalcularMD5("vieja")});

    // Confirmed: the new digest.
    p.prompt->answers = {"nueva"};
    // The failed confirmation did not clear the field, so the typed "nueva" is still there and a
    // matching answer is enough.
    MainForm->ButtonEditarCuentaValidar->Click();
    EXPECT_EQ(p.prompt->modes.back(), "CONFIRMAR_PASSWORD");
    EXPECT_EQ(p.Column(digest), V{CalcularMD5("nueva")});
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");

    // Unticking the box removes the password.
    p.Select("Protegida");
    // Opening now takes the new password, which also shows that the changed digest is the one
    // being checked.
    p.prompt->answers = {"nueva"};
    MainForm->ButtonMostrarCuentasEditar->Click();
    MainForm->CheckBoxEditarCuentaProteger->click();
    // Removing the password needs no confirmation: the single answer given was used up by opening
    // the editor.
    MainForm->ButtonEditarCuentaValidar->Click();
    EXPECT_EQ(p.Column(digest), V{""});
}

// The button is offered for a new account, which has no online switch yet, and is hidden when an
// existing one is loaded.
TEST(AccountEditor, TheInformationButtonExplainsTheOnlineChange) {
    AccountsPage p;
    p.NewAccountInEditor("A");
    EXPECT_TRUE(MainForm->ButtonCuentasEditarInfo->isVisibleTo(MainForm));
    MainForm->ButtonCuentasEditarInfo->Click();
    EXPECT_EQ(p.Boxes(), V{Traducir("CUENTAS_Explicacion_paso_local_a_online")});
}

// The refusal hits the account row itself, so nothing that depends on it may be written either: no
// balance, categories or remembered range.
TEST(AccountEditor, AStoreThatWritesNothingStopsTheSave) {
    // The database refuses every write to COMPTES.
    const struct {
        const char* caso;
        bool nueva;
    } cases[] = {{"insert", true}, {"update", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        AccountsPage p;
        p.AddAccount("A", "Casa");
        // Created after AddAccount, whose own insert they would refuse. Both are present in both
        // cases, so the save is stopped whichever statement it uses.
        p.shell.Exec("CREATE TRIGGER no_ins BEFORE INSERT ON COMPTES BEGIN SELECT RAISE(ABORT,'refused'); END");
        p.shell.Exec("CREATE TRIGGER no_upd BEFORE UPDATE ON COMPTES BEGIN SELECT RAISE(ABORT,'refused'); END");
        const V opciones = p.Column("SELECT COUNT(*) FROM OPCIONS");
        if (c.nueva) {
            p.NewAccountInEditor("Nueva");
        } else {
            p.Select("Casa");
            MainForm->ButtonMostrarCuentasEditar->Click();
            MainForm->EditEditCuentaNombre->SetText("Otra");
        }
        // Leaves a range to remember, so a save that carried on after the refusal would add a row
        // to OPCIONS and change the count.
        MainForm->CheckBoxCambioFechasGastos->SetChecked(false);
        MainForm->ButtonEditarCuentaValidar->Click();
        EXPECT_EQ(p.Boxes(), V{Traducir("ERROR_GENERAL")});
        EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
        EXPECT_EQ(p.Column("SELECT nombre FROM COMPTES"), V{"Casa"});
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM SALDOS_INICIALES"), V{"0"});
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM CATEGORIES"), V{"0"});
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM OPCIONS"), opciones);
    }
}
