// Opening, editing and leaving an account from the list, the password check
// of a protected account, and deleting an account from the editor.
#include <gtest/gtest.h>

#include "accounts/Forminputs.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "core/md5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/AccountsPageFixture.h"

using V = std::vector<std::string>;

namespace {

// These tests press the buttons of the global MainForm and then read back its tabs, active pages,
// status bar, message boxes and, for deletion, the database. AccountsPage supplies the accounts,
// and Select makes a row current, which must happen before a click because opening and editing
// from the list act on that row. Answers to the password prompt and the boxes are scripted before
// the click that needs them, while Boxes and modes keep adding up what was shown within a test. An
// open account shows as the longer tab list, the operations menu group and its name in the status
// bar. The account being edited may be a different one.
const V kCerrada = {"PaginaOpciones", "PaginaCuentas"};
// Tabs are compared as a whole list in order, so an extra, missing or moved tab fails as well.
const V kAbierta = {"PaginaOpciones", "PaginaCuentas", "PaginaOperaciones", "PaginaEstadisticas",
                    "PaginaListaDeCompras"};

// The group is found by position, the second one counting from zero, so reordering the menu
// changes what this reads.
bool GrupoOperacionesVisible() { return MainForm->AdvPreviewMenu1->MenuItems.at(1).Visible; }

}  // namespace

TEST(AccountPassword, TheCheckAnswersByTheStoredDigest) {
    const struct {
        const char* caso;
        const char* id;
        // When the prompt does show, an empty value stands for cancelling it.
        std::optional<std::string> typed;  // nothing scripted when the prompt must not show
        bool asks;
        const char* answer;
    } cases[] = {
        {"no password", "L", std::nullopt, false, "CORRECTA"},
        {"right password", "P", "clave", true, "CORRECTA"},
        {"wrong password", "P", "Clave", true, "INCORRECTA"},
        {"cancelled", "P", std::nullopt, true, "NO_CONTESTA"},
        {"no such account", "X", std::nullopt, false, "INCORRECTA"},
        {"an id with an apostrophe", "P' OR '1'='1", std::nullopt, false, "INCORRECTA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        AccountsPage p;
        p.AddAccount("L", "Libre");
        // The stored value is the digest of the password, so a typed text matches only if its
        // digest is equal. "Clave" therefore fails against "clave".
        p.AddAccount("P", "Protegida", "€", 2, CalcularMD5("clave"));
        p.prompt->answers = {c.typed};
        EXPECT_EQ(MainForm->ComprobarPasswordCuenta(c.id, MainForm->LiteQuery1), c.answer);
        // An unknown id is answered INCORRECTA without a prompt, which the answer alone would not
        // tell apart from a wrong password.
        EXPECT_EQ(p.prompt->modes, c.asks ? V{"INTRODUCIR_PASSWORD"} : V{});
        // The check only returns its answer. The error box for a wrong password comes from the
        // buttons that call it.
        EXPECT_TRUE(p.Boxes().empty());
    }
}

TEST(AccountOpening, OpeningRevealsTheAccountPagesAndLeavingHidesThem) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kCerrada);
    EXPECT_FALSE(GrupoOperacionesVisible());
    p.Select("Casa");
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    EXPECT_TRUE(p.Boxes().empty());
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kAbierta);
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOperaciones");
    // Opening also puts the inner pagers on their first views, so a page left over from another
    // account does not stay in front.
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaInformacion");
    EXPECT_EQ(ActiveName(MainForm->PagerListaDeCompras), "PaginaListaDeComprasResumen");
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": Casa");
    EXPECT_TRUE(GrupoOperacionesVisible());
    // The only account: nothing to transfer to.
    EXPECT_FALSE(!MainForm->ButtonOpGastIngrTransferencia->isHidden());

    // No changes are pending here, so leaving asks nothing and takes effect at once.
    MainForm->ButtonMenuLogout->Click();
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kCerrada);
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), "");
    EXPECT_FALSE(GrupoOperacionesVisible());

    // A double click on the grid opens as the button does.
    p.Select("Casa");
    // Calls the handler directly instead of sending a mouse event, so the row has to be made
    // current beforehand.
    MainForm->GridCuentasDblClick(MainForm->GridCuentas);
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kAbierta);
}

TEST(AccountOpening, TheTransferButtonNeedsAnotherSelectableAccount) {
    const struct {
        int otraSeleccionable;  // -1: no other account
        bool visible;
    } cases[] = {{-1, false}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otraSeleccionable);
        AccountsPage p;
        p.AddAccount("A", "Casa");
        // The last argument says whether the account can be selected. With 0 the second account
        // exists but is no target, so the button follows this flag and not the number of accounts.
        if (c.otraSeleccionable >= 0) p.AddAccount("B", "Banco", "€", 2, "", 0, 1, c.otraSeleccionable);
        p.Select("Casa");
        MainForm->ButtonMostrarCuentaSeleccionar->Click();
        EXPECT_EQ(!MainForm->ButtonOpGastIngrTransferencia->isHidden(), c.visible);
    }
}

TEST(AccountOpening, AProtectedAccountOpensOnlyWithItsPassword) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    p.AddAccount("P", "Protegida", "€", 2, CalcularMD5("clave"));
    p.Select("Casa");
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    // An account has to be open already, or the refusals below could not show that it is kept.
    ASSERT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": Casa");

    // Cancelled: nothing at all; the open account stays open.
    p.Select("Protegida");
    p.prompt->answers = {std::nullopt};
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    EXPECT_TRUE(p.Boxes().empty());
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": Casa");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kAbierta);

    // Wrong: the error box; still the same account.
    p.prompt->answers = {"otra"};
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    EXPECT_EQ(p.Boxes(), V{Traducir("ERROR_Contrasenya_incorrecte")});
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": Casa");

    // Right: the protected account is the open one.
    p.prompt->answers = {"clave"};
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    // Still the single box from the wrong attempt, as the list is never emptied: the right
    // password added none.
    EXPECT_EQ(p.Boxes().size(), 1u);
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": Protegida");
    // The password was asked on every attempt, and neither a cancelled nor a wrong one shut out
    // the next.
    EXPECT_EQ(p.prompt->modes, (V{"INTRODUCIR_PASSWORD", "INTRODUCIR_PASSWORD", "INTRODUCIR_PASSWORD"}));
}

TEST(AccountOpening, EditingAProtectedAccountWithAWrongPasswordShowsTheBox) {
    AccountsPage p;
    p.AddAccount("P", "Protegida", "€", 2, CalcularMD5("clave"));
    p.Select("Protegida");
    p.prompt->answers = {"mal"};
    MainForm->ButtonMostrarCuentasEditar->Click();
    EXPECT_EQ(p.Boxes(), V{Traducir("ERROR_Contrasenya_incorrecte")});
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
    // Cancelling is not an error: the count of boxes stays at one and the editor stays closed.
    p.prompt->answers = {std::nullopt};
    MainForm->ButtonMostrarCuentasEditar->Click();
    EXPECT_EQ(p.Boxes().size(), 1u);
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
}

TEST(AccountOpening, WithoutASelectedRowNothingHappens) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    // Filling the list makes its first row current, so the selection has to be removed explicitly.
    // In Qt the pair -1, -1 means no current cell.
    MainForm->GridCuentas->setCurrentCell(-1, -1);
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    MainForm->ButtonMostrarCuentasEditar->Click();
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kCerrada);
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
}

TEST(AccountOpening, OnlyLeavingAsksAboutPendingChanges) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    p.AddAccount("O", "Nube", "€", 2, "", 1);
    p.Select("Casa");
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    // Set by hand after the account is open, to stand for changes not yet synchronised.
    MainForm->SyncPendiente = true;
    p.Select("Nube");
    // Switching straight to another account neither asks nor clears the flag, so the question is
    // still due when the user leaves.
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    EXPECT_TRUE(p.Boxes().empty());
    EXPECT_TRUE(MainForm->SyncPendiente);
    // Must be scripted before the click, since the box is answered while the click is being
    // handled.
    p.dialogs().answers = {platform::BoxAnswer::No};
    MainForm->ButtonMenuLogout->Click();
    EXPECT_EQ(p.Boxes(), V{Traducir("SINCRONIZAR_Desea_antes_de_irse")});
}

TEST(AccountOpening, EditingTheOpenAccountReturnsToTheOperationsPage) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    p.Select("Casa");
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    // Sets the account in use directly, so the test rests on this id and not on what opening
    // stored.
    MainForm->IdCuentaActual = "A";
    MainForm->ButtonEditarCuenta->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    EXPECT_EQ(MainForm->EditEditCuentaNombre->Text(), "Casa");
    // Remembers where the editor was entered from. Cancelling goes back there and then clears it,
    // so that a later visit from the list does not end on the operations page.
    EXPECT_EQ(MainForm->PaginaRetorno, "OPERACIONES");
    MainForm->ButtonCuentasCancelar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOperaciones");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kAbierta);
    EXPECT_EQ(MainForm->PaginaRetorno, "");
    EXPECT_EQ(MainForm->EditEditCuentaNombre->Text(), "");
}

TEST(AccountOpening, ANewAccountLeavesTheOpenOne) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    p.Select("Casa");
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    MainForm->ActionNuevaCuenta->Execute();
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kCerrada);
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    // The button that saves edits also serves a new account. Tag 1, a password already counted as
    // edited and an empty id label are the state expected before the account has a row.
    EXPECT_EQ(MainForm->ButtonEditarCuentaValidar->Tag, 1);
    EXPECT_TRUE(MainForm->PasswordEditado);
    EXPECT_EQ(MainForm->LabelCompteInsId->Caption(), "");
}

TEST(AccountDeletion, FromTheEditorAsksOnlyWhenMovementsExist) {
    const struct {
        const char* caso;
        bool movimientos;
        // Empty means that no box is expected, so nothing is scripted.
        std::optional<platform::BoxAnswer> respuesta;
        bool borrada;
    } cases[] = {
        {"no movements, no question", false, std::nullopt, true},
        {"movements, No keeps everything", true, platform::BoxAnswer::No, false},
        {"movements, Yes deletes", true, platform::BoxAnswer::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        AccountsPage p;
        p.AddAccount("A", "Casa");
        p.AddAccount("B", "Banco");
        // Both accounts get a starting balance in every case. It does not count as a movement: the
        // first case has this row and still deletes without a question.
        p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('SA',2026,1,'A')");
        p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('SB',2026,1,'B')");
        if (c.movimientos) {
            p.AddMovement("A", 5, 0);
            // Gives the other account a movement too, so a deletion not limited to one account
            // would be noticed.
            p.AddMovement("B", 5, 0);
        }
        p.Select("Casa");
        MainForm->ButtonMostrarCuentaSeleccionar->Click();
        MainForm->IdCuentaActual = "A";
        MainForm->ButtonEditarCuenta->Click();
        if (c.respuesta) p.dialogs().answers = {*c.respuesta};
        MainForm->ButtonCuentasEliminar->Click();
        // The same question appears for both answers; only what follows it differs.
        EXPECT_EQ(p.Boxes(), c.movimientos ? V{Traducir("CUENTAS_Todas_trans_eliminadas")} : V{});
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM COMPTES WHERE _id='A'"), V{c.borrada ? "0" : "1"});
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM SALDOS_INICIALES WHERE id_cuenta='A'"), V{c.borrada ? "0" : "1"});
        // The other account keeps its rows.
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM SALDOS_INICIALES WHERE id_cuenta='B'"), V{"1"});
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM MOVIMENTS WHERE id_cuenta='B'"), V{c.movimientos ? "1" : "0"});
        // Whether Casa is deleted or kept, no row may be left in A_SUBIR.
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM A_SUBIR"), V{"0"});
        if (c.borrada) {
            EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kCerrada);
            EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
            EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
            EXPECT_EQ(p.RowOf("Casa"), -1);
            // Accounts start at row 1, so Banco moves up to the first place once Casa is gone,
            // while -1 above means not listed.
            EXPECT_EQ(p.RowOf("Banco"), 1);
        } else {
            // After No the editor stays open on the same account and does not fall back to the
            // list.
            EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
        }
    }
}

TEST(AccountOpening, LeavingTheEditorFromTheListKeepsTheOpenAccountsTabs) {
    // Both ways out of the editor must restore the same tabs, so saving and cancelling run through
    // identical checks.
    for (const bool guardar : {false, true}) {
        SCOPED_TRACE(guardar ? "update" : "cancel");
        AccountsPage p;
        p.AddAccount("A", "Casa");
        p.AddAccount("B", "Banco");
        p.Select("Casa");
        MainForm->ButtonMostrarCuentaSeleccionar->Click();
        // Goes back to the list by changing page, without leaving Casa, which stays the open
        // account.
        MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaCuentas);
        // Edits an account other than the open one. Tabs chosen from the edited account, or always
        // closed on leaving the editor, would fail below.
        p.Select("Banco");
        MainForm->ButtonMostrarCuentasEditar->Click();
        ASSERT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
        if (guardar) MainForm->ButtonEditarCuentaValidar->Click();
        else MainForm->ButtonCuentasCancelar->Click();
        EXPECT_TRUE(p.Boxes().empty());
        EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
        EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
        // Casa is still open: its pages stay reachable, as the status bar says.
        EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kAbierta);
        EXPECT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": Casa");
        // Once it is left, the editor leaves only the closed state's tabs.
        MainForm->ButtonMenuLogout->Click();
        // Repeats the edit with nothing open, so restoring the longer tab list unconditionally
        // would fail too.
        p.Select("Banco");
        MainForm->ButtonMostrarCuentasEditar->Click();
        MainForm->ButtonCuentasCancelar->Click();
        EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kCerrada);
    }
}

TEST(AccountOpening, AFilledListHasItsFirstAccountCurrentSoSelectAndEditWorkWithoutAClick) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    p.AddAccount("B", "Banco");
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    // The first account is at row 1. No Select is called in this test, so the current row can only
    // come from filling the list.
    ASSERT_EQ(MainForm->GridCuentas->Row(), 1);
    // Reads column 0 of row 1. Taking the name from the grid keeps the test independent of the
    // order in which accounts are listed.
    const std::string primera = MainForm->GridCuentas->Cell(0, 1);
    // An empty name would equal an empty editor field and make the comparison below meaningless.
    ASSERT_FALSE(primera.empty());
    MainForm->ButtonMostrarCuentasEditar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    EXPECT_EQ(MainForm->EditEditCuentaNombre->Text(), primera);
    MainForm->ButtonCuentasCancelar->Click();
    // The row must still be current after the visit to the editor, as nothing selects it again.
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kAbierta);
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), Traducir("GENERAL_Cuenta") + ": " + primera);
}
