// The main window started over a small database for the category page and
// the filter dialog: three accounts (the one in use, a second selectable
// one, the demonstration account), a group tree three levels deep with
// categories, a removed group and a removed category, payment methods.
#pragma once
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "platform/ui/StringGrid.h"
#include "core/Records.h"
#include "core/Unitgeneral.h"
#include "tests/support/ShellFixture.h"

namespace tree {
// Rows of the account in use.
inline const char* const G = "CAT-G";    // group, top
// Level 1. Its group column holds CAT-G itself, while a top row holds its own id with a minus in
// front.
inline const char* const S = "CAT-S";    // group in G
inline const char* const A = "CAT-A";    // category in G (expense)
inline const char* const B = "CAT-B";    // category in G (income)
inline const char* const K = "CAT-K";    // category in S
inline const char* const D = "CAT-D";    // category, top
inline const char* const RG = "CAT-RG";  // removed group
inline const char* const X = "CAT-X";    // category in the removed group
inline const char* const R = "CAT-R";    // removed category
}  // namespace tree

// The account the page works on: SetUp puts it in IdCuentaActual, and Mov books its movements
// here.
inline const std::string kCuenta = "ACC1";
// SetUp gives this account no categories or payment methods, so what a test finds here was put
// there by that test.
inline const std::string kOtra = "ACC2";

// Rows go in first, then the window starts over them, then the current account is set. A derived
// fixture calls this SetUp before it touches MainForm or presses a button.
class CategoryPage : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        Cuenta(kCuenta, "Home");
        Cuenta(kOtra, "Work");
        Cuenta(IdCuentaDemostracion, "Demo");
        using namespace tree;
        // A top row stores a minus and its own id as group, here "-CAT-G", with an empty group
        // name and level 0. A nested row repeats its parent's id and name and stands one level
        // deeper: S is 1 under G, K is 2 under S.
        Cat(G, kCuenta, "Gastos casa", 1, std::string("-") + G, "", 0, "0", "icono_casa");
        Cat(S, kCuenta, "Servicios", 1, G, "Gastos casa", 1, "-1", "icono_dinero_3");
        Cat(A, kCuenta, "Alquiler", 0, G, "Gastos casa", 1, "0", "icono_casa");
        Cat(B, kCuenta, "Bonus", 0, G, "Gastos casa", 1, "1", "icono_dinero");
        Cat(K, kCuenta, "Kilovatios", 0, S, "Servicios", 2, "0", "icono_dinero_3");
        Cat(D, kCuenta, "Dentista", 0, std::string("-") + D, "", 0, "0", "icono_dinero_4");
        Cat(RG, kCuenta, "Viejo grupo", 1, std::string("-") + RG, "", 0, "-1", "icono_casa", 1);
        // The row itself is not marked removed (baja stays 0); its group is.
        Cat(X, kCuenta, "Xilofono", 0, RG, "Viejo grupo", 1, "1", "icono_musica");
        Cat(R, kCuenta, "Retirada", 0, std::string("-") + R, "", 0, "0", "icono_casa", 1);
        // FP-1 is the default and FP-3 is marked removed, so two methods of the account are in
        // use.
        Fp("FP-1", kCuenta, "Cash", 1);
        Fp("FP-2", kCuenta, "Card", 0);
        Fp("FP-3", kCuenta, "Old cheque", 0, 1);
        shell.Start();
        MainForm->IdCuentaActual = kCuenta;
        // Borrowed from the main window and null until this line has run.
        q = MainForm->LiteQuery1;
    }

    void Cuenta(const std::string& id, const std::string& nombre, int seleccionable = 1) {
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,compt_sec_select) VALUES(" + TextoSQL(id) + "," +
                   TextoSQL(nombre) + ",'EUR'," + std::to_string(seleccionable) + ")");
    }
    // tipoCat is pasted in as SQL text, so it must be a number such as "-1"; the other texts are
    // quoted by TextoSQL. The row starts with sync_mod 1, so a save that resets it to 0 can be
    // seen.
    void Cat(const std::string& id, const std::string& cuenta, const std::string& nombre, int catTipo,
             const std::string& grupo, const std::string& grupoNombre, int nivel, const std::string& tipoCat,
             const std::string& icono, int baja = 0) {
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,cat_tipo,"
                   "cat_grupo_pertenece,cat_grupo_nombre,cat_nivell_grup,baja,sync_mod) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(nombre) + "," + TextoSQL(icono) + "," + tipoCat + "," +
                   TextoSQL(cuenta) + "," + std::to_string(catTipo) + "," + TextoSQL(grupo) + "," +
                   TextoSQL(grupoNombre) + "," + std::to_string(nivel) + "," + std::to_string(baja) + ",1)");
    }
    // Starts with sync_mod 1 too, so a test can tell that a save changed the row.
    void Fp(const std::string& id, const std::string& cuenta, const std::string& nombre, int defecto, int baja = 0) {
        shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_icono,fp_defecto,fp_baja,sync_mod) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(nombre) + ",'icono_banco'," +
                   std::to_string(defecto) + "," + std::to_string(baja) + ",1)");
    }
    // The payment method id is stored without a check here, which lets a test book a movement on
    // one that has no row.
    void Mov(const std::string& id, const std::string& categoria, const std::string& formaPago = "FP-2") {
        shell.Exec("INSERT INTO MOVIMENTS(_id,mov_categoria,mov_fecha,id_cuenta,mov_id_forma_pago,sync_mod) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(categoria) + ",'2026-03-01'," + TextoSQL(kCuenta) + "," +
                   TextoSQL(formaPago) + ",1)");
    }

    std::vector<std::string> Column(const std::string& sql) const { return shell.Column(sql); }
    std::string Scalar(const std::string& sql) const { return shell.Scalar(sql); }
    // Column 25 of the list's rows below the header.
    std::vector<std::string> ListIds() const {
        // Ids come in the order shown. Row 0 is the header, so a list without rows gives an empty
        // vector.
        std::vector<std::string> ids;
        auto* g = MainForm->GridMenuCategories;
        for (int r = 1; r < g->RowCount(); ++r) ids.push_back(g->Cell(25, r));
        return ids;
    }
    // Gives the grid's own row number, counted from 1 under the header, or -1 when the id is not
    // listed. Tests use -1 to check that a row has left the list.
    int ListRow(const std::string& id) const {
        auto* g = MainForm->GridMenuCategories;
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cell(25, r) == id) return r;
        return -1;
    }
    // One text for each logged error: type, a blank, description. A test can look for a type as a
    // prefix.
    std::vector<std::string> Errors() const { return Column("SELECT err_tipo||' '||err_descripcion FROM ERRORES"); }
    // Answers are put in before the click that needs them; the boxes shown pile up until a test
    // clears them.
    ScriptedDialogs& dialogs() { return shell.app.dialogs; }

    void SaveShot(QWidget* w, const char* name) {
        QDir().mkpath(SCREENSHOT_DIR);
        const QString path = QString(SCREENSHOT_DIR) + "/" + name;
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(w->grab().save(path, "PNG")) << path.toStdString();
    }

    Shell shell;
    platform::TLiteQuery* q = nullptr;
};
