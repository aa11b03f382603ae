// Copying categories of another account into the account in use: the
// source accounts offered, the rows chosen in the filter dialog, the copy.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "app/Formespera.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/CategoryPageFixture.h"
#include "tests/support/UnreadableColumn.h"

namespace {

class CategoryCopy : public CategoryPage {
protected:
    void SetUp() override {
        CategoryPage::SetUp();
        // The source account: a group with a member, an income category, a
        // vehicle category, names the account in use already has.
        Cat("W-G", kOtra, "Viajes", 1, "-W-G", "", 0, "-1", "icono_casa");
        Cat("W-1", kOtra, "Hotel", 0, "W-G", "Viajes", 1, "0", "icono_casa");
        Cat("W-2", kOtra, "Sueldo", 0, "-W-2", "", 0, "1", "icono_dinero");
        Cat("W-3", kOtra, "Gastos casa", 0, "-W-3", "", 0, "0", "icono_casa");  // a group name in ACC1
        Cat("W-4", kOtra, "Retirada", 0, "-W-4", "", 0, "0", "icono_casa");     // a removed row in ACC1
        Cat("W-5", kOtra, "Bar d'Anna", 0, "-W-5", "", 0, "0", "icono_musica");
        Cat("W-6", kOtra, "Coche", 0, "-W-6", "", 0, "0", "icono_casa");
        shell.Exec("UPDATE CATEGORIES SET cat_tipo_datos=1 WHERE _id='W-6'");
        MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    }

    // Opens the copy page, picks the source, and answers the filter dialog by
    // ticking `ids` and accepting (or going back when `volver`).
    void Copy(const std::set<std::string>& ids, bool volver = false, std::function<void()> antesDeAceptar = {}) {
        MainForm->ButtonMenuCatCopiarCategorias->Click();
        auto* combo = MainForm->CBCatsCopiarCatsCuentasDisp;
        combo->SetItemIndex(combo->findText("Work"));
        ASSERT_GE(combo->ItemIndex(), 0);
        bool respondido = false;
        // Timers owned here, so none fires after this copy has ended.
        QTimer responder, reserva;
        responder.setSingleShot(true);
        QObject::connect(&responder, &QTimer::timeout, [&]() {
            auto* f = FormFiltroCatCuentas;
            modo = f->Modo;
            for (int r = 0; r < f->GridDatos->RowCount(); ++r)
                if (ids.count(f->GridDatos->Cell(25, r)) && !f->GridDatos->GetCheckBoxState(0, r))
                    f->GridDatos->ToggleCheckBoxByUser(0, r);
            respondido = true;
            if (antesDeAceptar) antesDeAceptar();
            if (volver) f->ButtonVolver->Click();
            else f->ButtonAceptar->Click();
        });
        // Never wait for a person if the dialog did not answer.
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [&]() {
            if (FormFiltroCatCuentas->isVisible()) FormFiltroCatCuentas->ButtonVolver->Click();
        });
        responder.start(0);
        reserva.start(3000);
        MainForm->ButtonCatCopiarCatsSiguiente->Click();
        EXPECT_TRUE(respondido);
    }
    std::string IdByName(const std::string& nombre) const {
        return Scalar("SELECT _id FROM CATEGORIES WHERE nombre_cat=" + TextoSQL(nombre) + " AND id_cuenta='ACC1'");
    }
    std::string Count(const std::string& where) const { return Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE " + where); }

    std::string modo;
};

}  // namespace

TEST_F(CategoryCopy, SourceAccountsAreTheSelectableOthersButTheDemonstration) {
    Cuenta("ACC3", "Hidden", 0);
    Cuenta("ACC4", "Shared");
    MainForm->ButtonMenuCatCopiarCategorias->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaCategoriesCopiarCats");
    EXPECT_EQ(MainForm->CBCatsCopiarCatsCuentasDisp->Items(), (std::vector<std::string>{"Work", "Shared"}));
    EXPECT_EQ(MainForm->CBCatsCopiarCatsCuentasDispCodigoOculto->Items(), (std::vector<std::string>{kOtra, "ACC4"}));
    EXPECT_EQ(MainForm->CBCatsCopiarCatsCuentasDisp->Text(), "");
    EXPECT_TRUE(MainForm->CBCatsCopiarCatsCuentasDispCodigoOculto->isHidden());
    // No account chosen: nothing is asked.
    MainForm->ButtonCatCopiarCatsSiguiente->Click();
    EXPECT_TRUE(dialogs().modalForms.empty());
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaCategoriesCopiarCats");
    char32_t tecla = U'x';
    MainForm->CBCatsCopiarCatsCuentasDisp->OnKeyPress(MainForm->CBCatsCopiarCatsCuentasDisp, tecla);
    EXPECT_EQ(tecla, 0u);
    MainForm->ButtonCatCopiarCatsAtras->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
}

TEST_F(CategoryCopy, TickedRowsWithNewNamesAreCreatedAtTheTop) {
    const std::string antes = Count("id_cuenta='ACC1'");
    Copy({"W-G", "W-1", "W-2", "W-3", "W-4", "W-5", "W-6"});
    EXPECT_EQ(modo, "CATEGORIES_COPIAR");
    EXPECT_EQ(std::stoi(Count("id_cuenta='ACC1'")), std::stoi(antes) + 5);
    struct Caso { const char* nombre; const char* catTipo; const char* tipo; };
    for (const Caso& c : {Caso{"Viajes", "1", "-1"}, Caso{"Hotel", "0", "0"}, Caso{"Sueldo", "0", "1"},
                          Caso{"Bar d'Anna", "0", "0"}, Caso{"Coche", "0", "0"}}) {
        SCOPED_TRACE(c.nombre);
        const std::string id = IdByName(c.nombre);
        ASSERT_NE(id, "<none>");
        EXPECT_EQ(Scalar("SELECT cat_tipo||'|'||tipo_categoria||'|'||cat_nivell_grup||'|'||IFNULL(cat_tipo_datos,0)||'|'||"
                         "sync_mod FROM CATEGORIES WHERE _id='" + id + "'"),
                  std::string(c.catTipo) + "|" + c.tipo + "|0|0|0");
        const std::string grupo = Scalar("SELECT cat_grupo_pertenece FROM CATEGORIES WHERE _id='" + id + "'");
        EXPECT_TRUE(grupo == "-" + id || grupo == "-1") << grupo;
    }
    // Names the account already had, as a group or a removed row, stay single.
    EXPECT_EQ(Count("id_cuenta='ACC1' AND nombre_cat='Gastos casa'"), "1");
    EXPECT_EQ(Count("id_cuenta='ACC1' AND nombre_cat='Retirada'"), "1");
    // The list is shown again, rebuilt; the wait window is closed.
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
    EXPECT_GT(ListRow(IdByName("Sueldo")), 0);
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_EQ(FormEspera->ProgressBar2->Max(), 7);
    // The copy sets no data-changed mark.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "0");
    EXPECT_TRUE(Errors().empty());

    // The same choice again creates nothing.
    const std::string despues = Count("1=1");
    Copy({"W-G", "W-1", "W-2", "W-3", "W-4", "W-5", "W-6"});
    EXPECT_EQ(Count("1=1"), despues);
    EXPECT_FALSE(FormEspera->isVisible());
}

TEST_F(CategoryCopy, GoingBackFromTheDialogCopiesNothing) {
    const std::string antes = Count("1=1");
    Copy({"W-2"}, true);
    EXPECT_EQ(Count("1=1"), antes);
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaCategoriesCopiarCats");
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_EQ(FormFiltroCatCuentas->Resultado, "");
}

TEST_F(CategoryCopy, ANameThatCannotBeLookedUpIsNotTakenForAbsent) {
    const std::string antes = Count("1=1");
    std::unique_ptr<UnreadableColumn> roto;
    // Once the rows are chosen, the account's names can no longer be read.
    Copy({"W-2", "W-5"}, false, [&] { roto = std::make_unique<UnreadableColumn>(MainForm->LiteConnection1, "CATEGORIES", "id_cuenta"); });
    roto.reset();
    EXPECT_EQ(Count("1=1"), antes);
    const auto errores = Errors();
    EXPECT_NE(std::find_if(errores.begin(), errores.end(),
                           [](const std::string& e) { return e.rfind("1.15:263 ", 0) == 0; }),
              errores.end());
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
}
