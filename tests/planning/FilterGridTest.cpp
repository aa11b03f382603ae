// A filter text shown in the small grids of the budget editor: the
// all-display, the named categories with icons and colour strips, the named
// accounts under their header.
#include <QBrush>

#include "platform/ui/StringGrid.h"
#include "tests/planning/PlanningFixture.h"

namespace {

// The added categories give each row style an example: PAY is an income, HOME a group and ODD has
// an icon name that is not in the catalogue. FOOD, the plain expense, is not added here and has to
// come from the base SetUp.
class FilterGrid : public FilterEditorShell {
protected:
    void SetUp() override {
        FilterEditorShell::SetUp();
        Category("PAY", "A", "Salary", 1, false, "icono_dinero");
        Category("HOME", "A", "Home", 0, true, "icono_casa");
        Category("ODD", "A", "Odd icon", 0, false, "no_such_icon");
        Open("A");
        cats = MainForm->GridPresFiltroCategories;
        cuentas = MainForm->GridPresFiltroCuentas;
    }
    // Only "CUENTAS" goes to the accounts grid; any other kind would be sent to the categories
    // grid.
    void Show(const std::string& tipo, const std::string& filtro) {
        MainForm->MostrarFiltroEnGrid(MainForm->LiteQuery1, tipo, filtro, tipo == "CUENTAS" ? cuentas : cats);
    }
    // Starts at row 0, since the categories grid has no header. Column 25 holds the id.
    int RowOf(platform::TAdvStringGrid* g, const std::string& id) const {
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->Cell(25, r) == id) return r;
        return -1;
    }
    QColor Strip(int r) const { return cats->CellLook(1, r).background.color(); }
    platform::TAdvStringGrid* cats = nullptr;
    platform::TAdvStringGrid* cuentas = nullptr;
};

}  // namespace

TEST_F(FilterGrid, AllIsOneMergedCell) {
    for (const char* filtro : {"", "TODOS_QZV"}) {
        SCOPED_TRACE(filtro);
        Show("CATEGORIAS", "FOOD,PAY");
        Show("CATEGORIAS", filtro);
        EXPECT_EQ(cats->RowCount(), 2);
        EXPECT_EQ(cats->ColCount(), 2);
        EXPECT_EQ(cats->Cell(0, 0), "All categories");
        EXPECT_EQ(cats->rowSpan(0, 0), 2);
        EXPECT_EQ(cats->columnSpan(0, 0), 2);
        EXPECT_FALSE(cats->HasCellPicture(0, 0));
        Show("CUENTAS", filtro);
        EXPECT_EQ(cuentas->Cell(0, 0), "All accounts");
        EXPECT_EQ(cuentas->rowSpan(0, 0), 2);
    }
}

TEST_F(FilterGrid, CategoriesWithTheirIconsAndStrips) {
    Show("CATEGORIAS", "");
    // Six ids but four rows: GONE and "it's" name no category and are dropped, and the apostrophe
    // must not break the query.
    Show("CATEGORIAS", "FOOD,PAY,HOME,ODD,GONE,it's");
    ASSERT_EQ(cats->RowCount(), 4);
    EXPECT_EQ(cats->ColCount(), 3);
    EXPECT_EQ(cats->rowSpan(0, 0), 1) << "the all-display's merge is gone";
    // Rows are looked up by id, so the test does not depend on their order.
    const int food = RowOf(cats, "FOOD"), pay = RowOf(cats, "PAY"), home = RowOf(cats, "HOME"), odd = RowOf(cats, "ODD");
    EXPECT_EQ(cats->Cell(2, food), "Food");
    EXPECT_EQ(cats->Cell(26, pay), "icono_dinero");
    EXPECT_EQ(cats->Cell(27, pay), "1");
    EXPECT_EQ(cats->Cell(28, home), "1");
    EXPECT_EQ(cats->Cell(29, home), "-HOME");
    for (int r : {food, pay, home}) EXPECT_TRUE(cats->HasCellPicture(0, r));
    // An icon outside the catalogue shows the "?" bubble.
    EXPECT_TRUE(cats->HasCellPicture(0, odd));
    EXPECT_EQ(cats->RowHeight(food), 35);
    // A group is orange, an income green, an expense red.
    EXPECT_EQ(Strip(home), QColor(0xFE, 0xAB, 0x03));
    EXPECT_EQ(Strip(pay), QColor(0x19, 0xC6, 0x26));
    EXPECT_EQ(Strip(food), QColor(0xEE, 0x39, 0x2E));
    // The vertical value starts at top, so the centring seen below can only come from the handler.
    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
    MainForm->GridPresFiltroCategoriesGetAlignment(cats, food, 2, h, v);
    EXPECT_EQ(h, Qt::AlignLeft);
    EXPECT_EQ(v, Qt::AlignVCenter);
    MainForm->GridPresFiltroCategoriesGetAlignment(cats, food, 0, h, v);
    EXPECT_EQ(h, Qt::AlignHCenter);
}

TEST_F(FilterGrid, AccountsUnderTheirHeader) {
    Show("CUENTAS", "B,A");
    ASSERT_EQ(cuentas->RowCount(), 3);
    EXPECT_EQ(cuentas->Cell(0, 0), "Name");
    EXPECT_EQ(cuentas->Cell(1, 0), "Currency");
    std::vector<std::string> filas{cuentas->Cell(0, 1) + " " + cuentas->Cell(1, 1),
                                   cuentas->Cell(0, 2) + " " + cuentas->Cell(1, 2)};
    // Sorted because the order of the accounts is not part of what is checked.
    std::sort(filas.begin(), filas.end());
    EXPECT_EQ(filas, (std::vector<std::string>{"Casa EUR", "Trabajo USD"}));
    // Ids that name no account leave the header alone.
    Show("CUENTAS", "X,Y");
    // Unknown ids are not the same as an empty filter: the header stays alone, without the "All
    // accounts" cell.
    EXPECT_EQ(cuentas->RowCount(), 1);
    EXPECT_EQ(cuentas->Cell(0, 0), "Name");
    // Another kind leaves the grid as it was.
    MainForm->MostrarFiltroEnGrid(MainForm->LiteQuery1, "OTRO", "A", cuentas);
    EXPECT_EQ(cuentas->RowCount(), 1);
}
