// Copying categories from another account is one change: when one chosen row
// cannot be written, the account in use keeps the categories it had.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <set>

#include "app/Formespera.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/CategoryPageFixture.h"

namespace {

class CategoryCopyAtomic : public CategoryPage {
protected:
    void SetUp() override {
        // The base setup comes first, as the rows below need its database and the window.
        CategoryPage::SetUp();
        // Each source row stands alone: its group pointer is its own id with a minus in front, and
        // its name is not yet used in ACC1, so all three are due to be copied.
        Cat("W-1", kOtra, "Hotel", 0, "-W-1", "", 0, "0", "icono_casa");
        Cat("W-2", kOtra, "Sueldo", 0, "-W-2", "", 0, "1", "icono_dinero");
        Cat("W-3", kOtra, "Bar", 0, "-W-3", "", 0, "0", "icono_musica");
        MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    }
    // Picks the other account and ticks every row of the filter dialog.
    void CopyAll() {
        MainForm->ButtonMenuCatCopiarCategorias->Click();
        auto* combo = MainForm->CBCatsCopiarCatsCuentasDisp;
        combo->SetItemIndex(combo->findText("Work"));
        // findText answers -1 when the account is not offered; stopping here avoids clicking on
        // without a source.
        ASSERT_GE(combo->ItemIndex(), 0);
        QTimer responder, reserva;
        responder.setSingleShot(true);
        QObject::connect(&responder, &QTimer::timeout, [] {
            auto* f = FormFiltroCatCuentas;
            // Cell 25 holds the row's id, and rows without one are skipped. Toggling would untick
            // a row that is already ticked, so the state is checked first.
            for (int r = 0; r < f->GridDatos->RowCount(); ++r)
                if (!f->GridDatos->Cell(25, r).empty() && !f->GridDatos->GetCheckBoxState(0, r))
                    f->GridDatos->ToggleCheckBoxByUser(0, r);
            f->ButtonAceptar->Click();
        });
        // A fallback: if the dialog is still open after three seconds it is left with the back
        // button, so the test fails instead of hanging.
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [] {
            if (FormFiltroCatCuentas->isVisible()) FormFiltroCatCuentas->ButtonVolver->Click();
        });
        responder.start(0);
        reserva.start(3000);
        // Opens the dialog and returns only after it closes, so both timers must be running by
        // now. They are local, so neither can fire after this function ends.
        MainForm->ButtonCatCopiarCatsSiguiente->Click();
    }
    std::vector<std::string> Names() const {
        return Column("SELECT nombre_cat FROM CATEGORIES WHERE id_cuenta='ACC1' ORDER BY nombre_cat");
    }
};

}  // namespace

// RAISE(ABORT) undoes only the refused insert, not the rows written before it in the same
// transaction. The names stay equal only if the copy rolls back as a whole.
TEST_F(CategoryCopyAtomic, ARowThatCannotBeWrittenLeavesTheAccountAsItWas) {
    const auto antes = Names();
    // The second of the three new rows is refused.
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON CATEGORIES WHEN NEW.nombre_cat='Sueldo' "
               "BEGIN SELECT RAISE(ABORT,'refused'); END");
    CopyAll();
    EXPECT_EQ(Names(), antes);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_descripcion LIKE 'refused%'"), "1");
    // A transaction left open would take in whatever the window writes next.
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");

    shell.Exec("DROP TRIGGER refuse");
    // The same choice now succeeds, which shows that the refused row was the only obstacle and
    // that the failed try left nothing in the way.
    CopyAll();
    auto despues = antes;
    for (const char* nuevo : {"Bar", "Hotel", "Sueldo"}) despues.push_back(nuevo);
    // The new names were appended at the end. std::sort compares bytes, as SQLite's default
    // ordering does, so both lists end up in the same order.
    std::sort(despues.begin(), despues.end());
    EXPECT_EQ(Names(), despues);
}
