// Saving or deleting in the account editor is one change: when any of its
// writes fails (the account, its initial balance, default categories and
// payment methods, the remembered ranges; any table of the deletion's sweep)
// nothing of it stays, the editor says so and stays open, and the failure is
// in the error log.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/accounts/AccountsPageFixture.h"

using V = std::vector<std::string>;

// Each case lets the save begin and refuses one of its writes, chosen by a value that write alone
// is expected to carry.
TEST(AccountEditorAtomic, AFailureAnywhereLeavesNothingOfTheSave) {
    const struct {
        const char* caso;
        bool nueva;
        const char* trigger;  // refuses one write late in the save
    } cases[] = {
        {"new: second default payment method", true,
         "BEFORE INSERT ON FORMA_DE_PAGO WHEN NEW.fp_icono='icono_tarjeta_credito'"},
        {"new: a default category", true, "BEFORE INSERT ON CATEGORIES WHEN NEW.icono_cat='icono_telefono'"},
        {"new: the remembered range", true, "BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='INTERVALO_AUTO_ESTADISTICAS'"},
        {"edit: the remembered range", false,
         "BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='INTERVALO_AUTO_ESTADISTICAS'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        AccountsPage p;
        p.AddAccount("A", "Casa");
        // RAISE(ABORT) undoes just the refused statement and leaves the transaction open, so the
        // earlier writes disappear only if the program rolls them back itself.
        p.shell.Exec(std::string("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT,'refused'); END");
        const auto estado = [&p] {
            V filas;
            for (const char* t : {"COMPTES", "SALDOS_INICIALES", "CATEGORIES", "FORMA_DE_PAGO", "OPCIONS"})
                for (const auto& f : p.Column(std::string("SELECT * FROM ") + t)) filas.push_back(t + (" " + f));
            return filas;
        };
        // Taken before the editor opens, so a row written merely by opening it would show up as a
        // difference too.
        const V antes = estado();
        if (c.nueva) {
            p.NewAccountInEditor("Nueva");
            TypeInto(MainForm->EditCuentasEditarSaldoIniIni, "250");
        } else {
            p.Select("Casa");
            MainForm->ButtonMostrarCuentasEditar->Click();
            MainForm->EditEditCuentaNombre->SetText("Otra");
        }
        // With the automatic boxes unticked the save has ranges to remember in OPCIONS; otherwise
        // the two triggers on that table would never fire.
        MainForm->CheckBoxCambioFechasGastos->SetChecked(false);
        MainForm->CheckBoxCambioFechasEstadisticas->SetChecked(false);
        MainForm->ButtonEditarCuentaValidar->Click();

        EXPECT_EQ(p.Boxes(), V{Traducir("ERROR_GENERAL")});
        EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(p.Column("SELECT nombre FROM COMPTES"), V{"Casa"});
        // The log entry has to outlive the rollback, so it must be found here although the rest of
        // the save is gone.
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM ERRORES WHERE err_descripcion LIKE 'refused%'"), V{"1"});
        EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());

        // Once the database takes the writes again, the same save goes through whole.
        p.shell.Exec("DROP TRIGGER refuse");
        // Nothing is typed again: the editor must have kept its input and its new or edit state
        // through the failure.
        MainForm->ButtonEditarCuentaValidar->Click();
        EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
        if (c.nueva) {
            const V ids = p.Column("SELECT _id FROM COMPTES WHERE nombre='Nueva'");
            ASSERT_EQ(ids.size(), 1u);
            EXPECT_EQ(p.Column("SELECT COUNT(*) FROM CATEGORIES WHERE id_cuenta='" + ids[0] + "'"), V{"7"});
            EXPECT_EQ(p.Column("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE id_cuenta='" + ids[0] + "'"), V{"3"});
            // Typed as 250 and read back as 250.0, because the value is stored as a real number.
            EXPECT_EQ(p.Column("SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta='" + ids[0] + "'"), V{"250.0"});
        } else {
            EXPECT_EQ(p.Column("SELECT nombre FROM COMPTES"), V{"Otra"});
        }
        EXPECT_EQ(p.Column("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus LIKE 'INTERVALO_AUTO_%'"), V{"2"});
    }
}

// The sweep is stopped in the middle, when some tables have already lost their rows, and all of
// them must come back. The same deletion is then repeated without the obstacle.
TEST(AccountEditorAtomic, ADeletionThatFailsHalfwayKeepsTheWholeAccount) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    p.AddAccount("B", "Banco");
    // Both accounts get one row in each table, which gives the final counts their meaning: 0 for
    // the deleted account, 1 for the other.
    for (const char* cuenta : {"A", "B"}) {
        const std::string c = cuenta;
        p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S" + c +
                     "',2026,1,'" + c + "')");
        p.shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre) VALUES('F" + c + "','" + c + "','Cash')");
        p.AddMovement(c, 5, 0);
    }
    // FORMA_DE_PAGO comes late in the sweep, after the account and its movements.
    p.shell.Exec("CREATE TRIGGER refuse BEFORE DELETE ON FORMA_DE_PAGO BEGIN SELECT RAISE(ABORT,'refused'); END");
    const auto estado = [&p] {
        V filas;
        // A_SUBIR is included so that a failed deletion cannot leave entries queued for upload.
        // The order by _id keeps the comparison independent of how rows are stored.
        for (const char* t : {"COMPTES", "SALDOS_INICIALES", "FORMA_DE_PAGO", "MOVIMENTS", "A_SUBIR"})
            for (const auto& f : p.Column(std::string("SELECT * FROM ") + t + " ORDER BY _id"))
                filas.push_back(t + (" " + f));
        return filas;
    };
    p.Select("Casa");
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    MainForm->IdCuentaActual = "A";
    MainForm->ButtonEditarCuenta->Click();
    const V antes = estado();  // opening the account may add its rows
    p.dialogs().answers = {platform::BoxAnswer::Yes};
    MainForm->ButtonCuentasEliminar->Click();

    // The deletion asks first and receives the scripted Yes, then the refused write brings the
    // general error.
    EXPECT_EQ(p.Boxes(), (V{Traducir("CUENTAS_Todas_trans_eliminadas"), Traducir("ERROR_GENERAL")}));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(p.Column("SELECT COUNT(*) FROM ERRORES WHERE err_descripcion LIKE 'refused%'"), V{"1"});
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());

    p.shell.Exec("DROP TRIGGER refuse");
    // Each attempt is given its own Yes before the click.
    p.dialogs().answers = {platform::BoxAnswer::Yes};
    MainForm->ButtonCuentasEliminar->Click();
    // Each entry ends in the column that holds the account id, so appending ='A' completes the
    // query. COMPTES uses _id where the others use id_cuenta.
    for (const char* t : {"COMPTES WHERE _id", "SALDOS_INICIALES WHERE id_cuenta", "FORMA_DE_PAGO WHERE id_cuenta",
                          "MOVIMENTS WHERE id_cuenta"}) {
        EXPECT_EQ(p.Column(std::string("SELECT COUNT(*) FROM ") + t + "='A'"), V{"0"}) << t;
        EXPECT_EQ(p.Column(std::string("SELECT COUNT(*) FROM ") + t + "='B'"), V{"1"}) << t;
    }
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
}
