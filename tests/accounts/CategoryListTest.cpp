// The category administration page: the nested list, its looks, the copy
// button rule, the editor's reset and loading with the kind-dependent options.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QGroupBox>

#include "core/Language.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/CategoryPageFixture.h"

namespace {

// The change goes through QString so that accented letters in the translated texts get capitals
// too; a change byte by byte would miss them in UTF-8.
std::string Caps(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// Reads the texts in the order shown, so a comparison also checks the sorting.
std::vector<std::string> PickerItems(QComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
}

}  // namespace

TEST_F(CategoryPage, OpeningShowsTheNestedListGroupsFirstThenTopCategories) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOperaciones");
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaMenuAdminCategorias");
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
    using namespace tree;
    // Removed rows are left out; X's group is removed, so X stands at the end.
    EXPECT_EQ(ListIds(), (std::vector<std::string>{G, B, A, S, K, D, X}));
    auto* g = MainForm->GridMenuCategories;
    // Two columns are counted, yet cells 2 and 26 to 29 are read below: the grid keeps further
    // values for each row beyond the columns it counts. Other code finds the row's class, type,
    // icon and group there.
    EXPECT_EQ(g->ColCount(), 2);
    EXPECT_EQ(g->Cell(1, 0), Caps(Traducir("GENERAL_Nombre")));
    EXPECT_EQ(g->Cell(2, 0), Caps(Traducir("CATEGORIAS_Grupo")));
    struct Fila { const char* id; const char* nombre; const char* clase; const char* tipo; const char* grupo; };
    // Each level below the top adds one "  -  " before the name: K lies in S, which lies in G, so
    // it has two. X keeps its mark and the id of its group in column 29 although that group is not
    // listed. Groups carry the word GRUPO in column 27, where categories carry their type.
    for (const Fila& f : {Fila{G, "Gastos casa", "GRUPO", "GRUPO", "-CAT-G"},
                          Fila{B, "  -  Bonus", "CATEGORIA", "1", G},
                          Fila{S, "  -  Servicios", "GRUPO", "GRUPO", G},
                          Fila{K, "  -    -  Kilovatios", "CATEGORIA", "0", S},
                          Fila{D, "Dentista", "CATEGORIA", "0", "-CAT-D"},
                          Fila{X, "  -  Xilofono", "CATEGORIA", "1", RG}}) {
        SCOPED_TRACE(f.id);
        const int r = ListRow(f.id);
        // Row 0 holds the headings, so a listed id must be found below it. The assertion ends the
        // test here, before cells of a wrong row are read.
        ASSERT_GT(r, 0);
        EXPECT_EQ(g->Cell(1, r), f.nombre);
        EXPECT_EQ(g->Cell(26, r), f.clase);
        EXPECT_EQ(g->Cell(27, r), f.tipo);
        EXPECT_EQ(g->Cell(29, r), f.grupo);
        EXPECT_EQ(g->RowHeight(r), 51);
        EXPECT_TRUE(g->HasCellPicture(0, r));
    }
    // Column 2 holds the group's name for display, column 29 its id.
    EXPECT_EQ(g->Cell(2, ListRow(K)), "Servicios");
    EXPECT_EQ(g->Cell(28, ListRow(B)), "icono_dinero");
    EXPECT_EQ(g->RowHeight(0), 30);
    EXPECT_FALSE(g->isHidden());
    EXPECT_TRUE(MainForm->LabelMenuCatNinguna->isHidden());
}

TEST_F(CategoryPage, PaymentMethodsListActiveOnesByNameWithTheirDefaultMark) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    MainForm->RadioMenuCategoriasFormasDePago->click();
    // Card comes before Cash, so FP-2 stands in row 1 and FP-1 in row 2 although their ids sort
    // the other way.
    EXPECT_EQ(ListIds(), (std::vector<std::string>{"FP-2", "FP-1"}));
    auto* g = MainForm->GridMenuCategories;
    EXPECT_EQ(g->Cell(1, 1), "Card");
    EXPECT_EQ(g->Cell(26, 1), "FORMA_DE_PAGO");
    // For payment methods column 29 holds the default mark, not a group id.
    EXPECT_EQ(g->Cell(29, 2), "1");
    // The group heading from the category list must be cleared, since this list fills the same
    // grid.
    EXPECT_EQ(g->Cell(2, 0), "");
}

TEST_F(CategoryPage, ColoursFollowTheKindOfEachRow) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    auto* g = MainForm->GridMenuCategories;
    using namespace tree;
    struct Caso { const char* id; QColor color; bool negrita; };
    // Type 0 is red and type 1 green, in line with column 27 of the list. Groups take the
    // palette's text colour, so the check holds under another colour scheme, and bold type sets
    // them apart.
    for (const Caso& c : {Caso{A, QColor(Qt::red), false}, Caso{K, QColor(Qt::red), false},
                          Caso{B, QColor(0, 128, 0), false}, Caso{G, g->palette().color(QPalette::Text), true},
                          Caso{S, g->palette().color(QPalette::Text), true}}) {
        SCOPED_TRACE(c.id);
        // The picture column must get the same look as the name, so both are asked.
        for (int col : {0, 1}) {
            const auto look = g->CellLook(col, ListRow(c.id));
            EXPECT_EQ(look.fontColor, c.color);
            EXPECT_EQ(look.font.bold(), c.negrita);
        }
    }
    MainForm->RadioMenuCategoriasFormasDePago->click();
    // The background marks the default method: FP-1 has it, FP-2 must not.
    EXPECT_EQ(g->CellLook(1, ListRow("FP-1")).background.color(), QColor(0x02, 0x97, 0xFE));
    EXPECT_NE(g->CellLook(1, ListRow("FP-2")).background.color(), QColor(0x02, 0x97, 0xFE));
    Qt::Alignment h, v;
    // The handler is called directly and returns its answer through h and v. Row 1 is data and
    // goes to the left; row 0 is the heading and is centred.
    MainForm->GridMenuCategoriesGetAlignment(g, 2, 1, h, v);
    EXPECT_EQ(h, Qt::AlignLeft);
    MainForm->GridMenuCategoriesGetAlignment(g, 2, 0, h, v);
    EXPECT_EQ(h, Qt::AlignHCenter);
    EXPECT_EQ(v, Qt::AlignVCenter);
}

TEST_F(CategoryPage, EmptyListsShowTheirTextAndHideTheGridAndItsButtons) {
    // The account is changed before the page opens, because the list is built for the current
    // account when it is filled.
    MainForm->IdCuentaActual = kOtra;
    // The only payment method added for this account is a removed one, so the list must count as
    // empty although the table has a row for it.
    shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_baja) VALUES('FP-9','ACC2','Gone',1)");
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    EXPECT_TRUE(MainForm->GridMenuCategories->isHidden());
    EXPECT_FALSE(MainForm->LabelMenuCatNinguna->isHidden());
    EXPECT_EQ(MainForm->LabelMenuCatNinguna->Caption(), Caps(Traducir("CATEGORIAS_Ninguna_categoria_creada")));
    EXPECT_TRUE(MainForm->ButtonOpCatsImprimirGrid->isHidden());
    EXPECT_TRUE(MainForm->ButtonOpCatsConvertirGrid->isHidden());
    MainForm->RadioMenuCategoriasFormasDePago->click();
    EXPECT_EQ(MainForm->LabelMenuCatNinguna->Caption(), Caps(Traducir("CATEGORIAS_Ninguna_forma_de_pago")));
    // Back on an account with rows, everything shows again.
    MainForm->IdCuentaActual = kCuenta;
    // The new account takes effect with this click, which fills the list again. It must also undo
    // what the empty list hid.
    MainForm->RadioMenuCategoriasCategorias->click();
    EXPECT_FALSE(MainForm->GridMenuCategories->isHidden());
    EXPECT_TRUE(MainForm->LabelMenuCatNinguna->isHidden());
    EXPECT_FALSE(MainForm->ButtonOpCatsImprimirGrid->isHidden());
}

TEST_F(CategoryPage, CopyButtonNeedsTwoAccountsBesidesTheDemonstrationOne) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    EXPECT_FALSE(MainForm->ButtonMenuCatCopiarCategorias->isHidden());  // ACC1, ACC2 (+ demo)
    MainForm->RadioMenuCategoriasFormasDePago->click();
    // Copying is offered for categories, so the payment list hides the button even though there
    // are enough accounts.
    EXPECT_TRUE(MainForm->ButtonMenuCatCopiarCategorias->isHidden());
    shell.Exec("DELETE FROM COMPTES WHERE _id='ACC2'");
    MainForm->RadioMenuCategoriasCategorias->click();
    EXPECT_TRUE(MainForm->ButtonMenuCatCopiarCategorias->isHidden());  // ACC1 and the demo only
    Cuenta("ACC3", "Third");
    // This choice is already set from the step before, so a change of state cannot be what
    // refreshes the button: the click itself has to count the accounts again.
    MainForm->RadioMenuCategoriasCategorias->click();
    EXPECT_FALSE(MainForm->ButtonMenuCatCopiarCategorias->isHidden());
}

TEST_F(CategoryPage, NewRowEditorStartsResetWithTheKindOfTheList) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    MainForm->ButtonMenuCatAnadir->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesAnadir");
    // The kind follows the list the editor was opened from: 0 for a category here, 2 for a payment
    // method further down.
    EXPECT_EQ(MainForm->CBMenuCatTipo->ItemIndex(), 0);
    EXPECT_TRUE(MainForm->CBMenuCatTipo->isEnabled());
    EXPECT_EQ(MainForm->CBMenuCatTipo->Items(),
              (std::vector<std::string>{Caps(Traducir("CATEGORIAS_categoria")), Caps(Traducir("CATEGORIAS_grupo")),
                                        Caps(Traducir("GENERAL_Forma_de_pago"))}));
    // An empty id stands for a new row; when a row is edited its id is found here. The icon has no
    // choice yet, written as -1, and there is nothing to delete, so that button is hidden.
    EXPECT_EQ(MainForm->LabelMenuCatIdSel->Caption(), "");
    EXPECT_EQ(MainForm->IconoCategoriaSel, "-1");
    EXPECT_TRUE(MainForm->ButtonOpCatAnadirEliminar->isHidden());
    // Three accounts with the demonstration one: the every-account box shows.
    EXPECT_FALSE(MainForm->CheckBoxCatAnadirTodasCategorias->isHidden());
    EXPECT_FALSE(MainForm->CheckBoxCatAnadirTodasCategorias->Checked());
    // Deepest groups first, then by name; removed groups left out.
    EXPECT_EQ(PickerItems(MainForm->CBMenuCatGrupo),
              (std::vector<std::string>{Traducir("CATEGORIAS_Ningun_grupo"), "Servicios", "Gastos casa"}));
    // This list runs beside the group picker: entry i is the id of the group shown at i, with -1
    // for "no group" at 0. Sorting or filtering one without the other would join a name to the
    // wrong id.
    EXPECT_EQ(MainForm->IdsGruposCategoria->Items(), (std::vector<std::string>{"-1", tree::S, tree::G}));
    EXPECT_EQ(MainForm->CBMenuCatGrupo->ItemIndex(), 0);
    EXPECT_EQ(MainForm->CBMenuCatTipoTransaccion->ItemIndex(), 0);
    EXPECT_EQ(MainForm->CBMenuCatTipoTransaccion->count(), 2);
    EXPECT_EQ(MainForm->CBMenuCatTipoDatos->ItemIndex(), 0);

    // Cancelling goes back to the list, from where the other kind can be chosen and the editor
    // opened afresh.
    MainForm->ButtonMenuCatAnadirCancelar->Click();
    MainForm->RadioMenuCategoriasFormasDePago->click();
    MainForm->ButtonMenuCatAnadir->Click();
    EXPECT_EQ(MainForm->CBMenuCatTipo->ItemIndex(), 2);
    EXPECT_TRUE(MainForm->GroupBoxMenuCatOpcionesCategoria->isHidden());
    EXPECT_FALSE(MainForm->CheckBoxAnadirFormadePagoDef->isHidden());
}

TEST_F(CategoryPage, OnlyOneAccountHidesTheEveryAccountBox) {
    // This removes the demonstration account along with ACC2, leaving a single account to add to.
    shell.Exec("DELETE FROM COMPTES WHERE _id!='ACC1'");
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    MainForm->ButtonMenuCatAnadir->Click();
    EXPECT_TRUE(MainForm->CheckBoxCatAnadirTodasCategorias->isHidden());
}

TEST_F(CategoryPage, KindChoosesTheOptionsShown) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    MainForm->ButtonMenuCatAnadir->Click();
    struct Caso { int tipo; bool caja; bool transaccion; bool defecto; };
    // The kinds are category, group and payment method; -1 means that nothing is chosen and hides
    // every option. A group keeps the box for its own parent group but loses the transaction and
    // data types.
    for (const Caso& c : {Caso{0, true, true, false}, Caso{1, true, false, false}, Caso{2, false, false, true},
                          Caso{-1, false, false, false}}) {
        SCOPED_TRACE(c.tipo);
        MainForm->CBMenuCatTipo->SetItemIndex(c.tipo);
        // The handler is called by hand so that it runs for each value, whether or not setting the
        // index would trigger it.
        MainForm->CBMenuCatTipo->OnChange(MainForm->CBMenuCatTipo);
        EXPECT_EQ(!MainForm->GroupBoxMenuCatOpcionesCategoria->isHidden(), c.caja);
        // The inner controls are checked just while the box is shown. In Qt isHidden tells whether
        // the widget itself was hidden, so under a hidden box their state would prove nothing
        // about what the user sees.
        if (c.caja) {
            EXPECT_FALSE(MainForm->CBMenuCatGrupo->isHidden());
            for (QWidget* w : std::initializer_list<QWidget*>{MainForm->CBMenuCatTipoTransaccion, MainForm->LabelCatTipoTransaccion,
                                                               MainForm->CBMenuCatTipoDatos, MainForm->Label128})
                EXPECT_EQ(!w->isHidden(), c.transaccion) << w->objectName().toStdString();
        }
        EXPECT_EQ(!MainForm->CheckBoxAnadirFormadePagoDef->isHidden(), c.defecto);
    }
    char32_t tecla = U'a';
    // The handler gets the key by reference and sets it to 0, which swallows it: the kind can be
    // picked but not typed over.
    MainForm->CBMenuCatTipo->OnKeyPress(MainForm->CBMenuCatTipo, tecla);
    EXPECT_EQ(tecla, 0u);
}

TEST_F(CategoryPage, EditingAGroupLoadsItAndLeavesItOutOfItsOwnPicker) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    MainForm->GridMenuCategories->SelectRow(ListRow(tree::S));
    MainForm->ButtonMenuCatEditar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesAnadir");
    EXPECT_EQ(MainForm->LabelMenuCatIdSel->Caption(), tree::S);
    EXPECT_EQ(MainForm->CBMenuCatTipo->ItemIndex(), 1);
    // The kind is fixed once the row exists, so it can be chosen for new rows but not changed
    // here.
    EXPECT_FALSE(MainForm->CBMenuCatTipo->isEnabled());
    EXPECT_FALSE(MainForm->ButtonOpCatAnadirEliminar->isHidden());
    EXPECT_TRUE(MainForm->CheckBoxCatAnadirTodasCategorias->isHidden());
    EXPECT_EQ(MainForm->EditMenuCatNombre->Text(), "Servicios");
    // S is missing from its own picker, since a group inside itself would form a loop. With S
    // gone, G moves up to index 1.
    EXPECT_EQ(MainForm->IdsGruposCategoria->Items(), (std::vector<std::string>{"-1", tree::G}));
    EXPECT_EQ(MainForm->CBMenuCatGrupo->ItemIndex(), 1);
    EXPECT_EQ(MainForm->IconoCategoriaSel, "icono_dinero_3");
    EXPECT_FALSE(MainForm->ImageCatIconoActual->pixmap().isNull());
}

TEST_F(CategoryPage, EditingCategoriesLoadsTypeDataTypeAndGroup) {
    // Data type 1 differs from the value a reset editor shows, so reading it back for B proves
    // that it was loaded. The next cases expect 0 again, so it must not linger either.
    shell.Exec("UPDATE CATEGORIES SET cat_tipo_datos=1 WHERE _id='CAT-B'");
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    struct Caso { const char* id; int transaccion; int datos; int grupo; };
    // X's group is removed: its picker shows no group.
    for (const Caso& c : {Caso{tree::B, 1, 1, 2}, Caso{tree::K, 0, 0, 1}, Caso{tree::D, 0, 0, 0},
                          Caso{tree::X, 1, 0, 0}}) {
        SCOPED_TRACE(c.id);
        // Emitting the signal does not move the selection, so the row has to be selected first.
        MainForm->GridMenuCategories->SelectRow(ListRow(c.id));
        // A double click on the list edits the selected row.
        emit MainForm->GridMenuCategories->cellDoubleClicked(ListRow(c.id), 1);
        EXPECT_EQ(MainForm->LabelMenuCatIdSel->Caption(), c.id);
        EXPECT_EQ(MainForm->CBMenuCatTipo->ItemIndex(), 0);
        EXPECT_EQ(MainForm->CBMenuCatTipoTransaccion->ItemIndex(), c.transaccion);
        EXPECT_EQ(MainForm->CBMenuCatTipoDatos->ItemIndex(), c.datos);
        EXPECT_EQ(MainForm->CBMenuCatGrupo->ItemIndex(), c.grupo);
        // Each case starts from the list, so the editor is closed before the next one.
        MainForm->ButtonMenuCatAnadirCancelar->Click();
        EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
    }
}

TEST_F(CategoryPage, EditWithAnEmptyListOpensNothing) {
    MainForm->IdCuentaActual = kOtra;
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    // With no rows there is no id to load, so the click must leave the summary page in place.
    MainForm->ButtonMenuCatEditar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
}

TEST_F(CategoryPage, EditingAPaymentMethodLoadsItsDefaultMark) {
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    MainForm->RadioMenuCategoriasFormasDePago->click();
    MainForm->GridMenuCategories->SelectRow(ListRow("FP-1"));
    MainForm->ButtonMenuCatEditar->Click();
    EXPECT_EQ(MainForm->CBMenuCatTipo->ItemIndex(), 2);
    EXPECT_EQ(MainForm->EditMenuCatNombre->Text(), "Cash");
    // FP-1 is the default method, so a box left at its reset state would fail here.
    EXPECT_TRUE(MainForm->CheckBoxAnadirFormadePagoDef->Checked());
    EXPECT_EQ(MainForm->IconoCategoriaSel, "icono_banco");
    EXPECT_TRUE(MainForm->GroupBoxMenuCatOpcionesCategoria->isHidden());
}

TEST_F(CategoryPage, ScreenshotsOfTheListAndTheEditor) {
    // The body compares no pixels; it drives the page into two typical states and saves a picture
    // of each for a person to look at.
    MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    Shell::Pump(30);
    SaveShot(MainForm, "category-list.png");
    // K is two levels deep, so the editor is shown with a group chosen.
    MainForm->GridMenuCategories->SelectRow(ListRow(tree::K));
    MainForm->ButtonMenuCatEditar->Click();
    Shell::Pump(30);
    SaveShot(MainForm, "category-editor.png");
}
