// The items of one shopping list on the real window: quantities, prices and
// the total row, the done and entered boxes and the mark-all buttons, the
// move buttons at both ends, deleting the selected item, and the way back.
#include <QColor>
#include <QFile>
#include <QFont>

#include "planning/MainFormShopping.h"
#include "platform/ui/Controls.h"
#include "tests/planning/ShoppingFixture.h"
#include "tests/support/Printouts.h"
#include "tests/support/WorkbookReader.h"

namespace {

// Works the items page as a user would, through clicks on the real buttons and boxes, and checks
// the outcome both in the grid and in the LISTA_VALORES rows read back by SQL. Items are stored
// first and OpenList then loads them, so a test that needs content adds it before opening the
// list. Grid row 0 is the head, the items follow by position and the total closes the grid, so
// item n stands in row n. Many expectations rest on a new item landing on top: adding d, c, b, a
// gives a, b, c, d.
const QColor kRojo(0xFF, 0, 0);

// List L starts empty, so a test can open it bare or add its own items. List M holds one item,
// which shows whether a change meant for L leaks into another list.
class ItemsPage : public ShoppingShell {
protected:
    void SetUp() override {
        ShoppingShell::SetUp();
        List("L", "Groceries");
        List("M", "Hardware");
        Item("M", "nails");
    }
    platform::TAdvStringGrid* Grid() const { return MainForm->GridListaComprasValoresGrid; }
    // Joins one column of L's items, ordered by position, into a string, so character i belongs to
    // grid row i + 1. With a, b, c, d stored and only b done, the result is "0100". The column
    // name goes into the SQL as it is, so pass a literal.
    std::string Marks(const std::string& columna) const {
        std::string s;
        for (const auto& v : Column("SELECT " + columna + " FROM LISTA_VALORES WHERE lista_id='L' ORDER BY "
                                                            "lista_val_posicio"))
            s += v;
        return s;
    }
};

}  // namespace

// The empty grid still has two rows: the message takes row 0, where the head would otherwise be,
// merged over all seven columns from 0 to 6.
TEST_F(ItemsPage, AListWithoutItemsShowsOneMergedCellAndNoEditOrMoveButtons) {
    platform::TAdvStringGrid* g = OpenList("L");
    EXPECT_EQ(ActiveName(MainForm->PagerListaDeCompras), "PaginaListaDeComprasValores");
    EXPECT_EQ(MainForm->Label97->Caption(), "Groceries");
    EXPECT_EQ(MainForm->LabelListaCListaValoresId->Caption(), "L");
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 0), "This list has no items yet.");
    EXPECT_EQ(g->columnSpan(0, 0), 7);
    for (platform::TButton* b : {MainForm->ButtonListaValoresEditar, MainForm->AdvGlowButton10,
                                 MainForm->AdvGlowButton11, MainForm->AdvGlowButton13, MainForm->AdvGlowButton12})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // Nothing to edit or move.
    MainForm->GridListaComprasValoresGridDblClick(g);
    // The handler is called directly because its button is hidden. With no item under the
    // selection it must return and leave the page as it is.
    MainForm->AdvGlowButton10Click(nullptr);
    EXPECT_EQ(ActiveName(MainForm->PagerListaDeCompras), "PaginaListaDeComprasValores");
}

// Each item produces one form of the amount and price cells. After the list come name, price,
// quantity, discount and discount type; type 0 takes off an amount and type 1 a percentage. So 10
// x 1 - 15 = -5.00, and 2.5 x 4 less 1% = 9.90.
TEST_F(ItemsPage, QuantitiesPricesAndTheTotalRow) {
    Item("L", "minus five", "10", "1", "15", "0");
    Item("L", "nine point nine", "2.5", "4", "1", "1");
    Item("L", "ten", "2.5", "4");
    Item("L", "free", "0", "3");
    Item("L", "no quantity", "5", "0");
    Item("L", "flour", "1.2", "2");
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_unidades='kg' WHERE lista_val_nombre IN ('flour','no quantity')");
    // A done quantity turns the amount into done / wanted, "1 / 4" for ten. The item without
    // quantity gets the same mark and a unit as well, yet its amount must stay blank.
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_cant_hecha=1 WHERE lista_val_nombre IN ('ten','no quantity')");
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_notas='half price' WHERE lista_val_nombre='free'");
    platform::TAdvStringGrid* g = OpenList("L");
    struct Fila {
        const char* nombre;
        const char* cantidad;
        const char* precio;
    };
    // The reverse of the order above, since each new item takes the top. A line that comes to 0
    // leaves the price cell blank instead of showing 0.00 EUR: free is 0 x 3 and no quantity is 5
    // x 0.
    const Fila filas[] = {
        {"flour", "2 kg", "2.40 EUR"},   {"no quantity", "", ""},        {"free", "3", ""},
        {"ten", "1 / 4", "10.00 EUR"},   {"nine point nine", "4", "9.90 EUR"}, {"minus five", "1", "-5.00 EUR"},
    };
    // One head row, six items and the total row.
    ASSERT_EQ(g->RowCount(), 8);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(filas[i].nombre);
        const int r = i + 1;
        EXPECT_EQ(g->Cell(3, r), filas[i].nombre);
        EXPECT_EQ(g->Cell(2, r), filas[i].cantidad);
        EXPECT_EQ(g->Cell(4, r), filas[i].precio);
        EXPECT_EQ(g->RowHeight(r), 40);
        EXPECT_TRUE(g->HasCellPicture(1, r));
        EXPECT_TRUE(g->HasCheckBox(0, r));
        EXPECT_TRUE(g->HasCheckBox(5, r));
        EXPECT_EQ(g->CellLook(4, r).fontColor, kRojo);
        EXPECT_TRUE(g->CellLook(4, r).font.bold());
        EXPECT_TRUE(g->CellLook(2, r).font.bold());
    }
    EXPECT_EQ(g->Cell(6, 3), "half price");
    // 2.40 + 0 + 0 + 10 + 9.90 - 5: the item without price counts as 0.
    EXPECT_EQ(g->Cell(3, 7), "Total");
    EXPECT_EQ(g->Cell(4, 7), "17.30 EUR");
    // The total row has no item behind it, so its id cell must be empty.
    EXPECT_TRUE(g->Cell(MainFormShopping::kColValId, 7).empty());
    EXPECT_EQ((std::vector<std::string>{g->Cell(0, 0), g->Cell(2, 0), g->Cell(3, 0), g->Cell(4, 0), g->Cell(5, 0)}),
              (V{"Done", "Amount", "Name", "Price", "Entered"}));
}

// 0.125 is exact in binary, so each line is a true tie and must round up to 0.13; rounding half to
// even would give 0.12. Adding the unrounded lines would give 0.375, shown as 0.38, which would
// disagree with the three prices above it.
TEST_F(ItemsPage, TheTotalIsTheSumOfTheLinesAsShown) {
    // Each line is 0.125, shown as 0.13: the total shows what they add up to.
    Item("L", "one", "0.125", "1");
    Item("L", "two", "0.125", "1");
    Item("L", "three", "0.125", "1");
    platform::TAdvStringGrid* g = OpenList("L");
    ASSERT_EQ(g->RowCount(), 5);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g->Cell(4, r), "0.13 EUR");
    EXPECT_EQ(g->Cell(4, 4), "0.39 EUR");
    // The lists page says the same total.
    Lists();
    EXPECT_EQ(MainForm->GridListaDeComprasLista->Cell(4, ListRow("L")), "0.39 EUR");
}

TEST_F(ItemsPage, TheDoneAndEnteredBoxesAndTheMarkAllButtons) {
    for (const char* n : {"d", "c", "b", "a"}) Item("L", n);
    platform::TAdvStringGrid* g = OpenList("L");
    // With sync_mod at 1 on every row beforehand, a 0 afterwards names exactly the rows that a
    // click has rewritten.
    shell.Exec("UPDATE LISTA_VALORES SET sync_mod=1");

    // A box ticked by the user stores its mark alone and marks a backup as due.
    g->ToggleCheckBoxByUser(0, ItemRow("b"));
    EXPECT_EQ(Marks("lista_val_estado"), "0100");
    EXPECT_EQ(Marks("lista_val_estado_anotado"), "0000");
    EXPECT_EQ(Column("SELECT lista_val_nombre FROM LISTA_VALORES WHERE sync_mod=0"), V{"b"});
    EXPECT_EQ(Mark(), "POR_HACER");
    g->ToggleCheckBoxByUser(5, ItemRow("c"));
    EXPECT_EQ(Marks("lista_val_estado_anotado"), "0010");
    // The grid was filled again from the file.
    EXPECT_TRUE(g->GetCheckBoxState(0, ItemRow("b")));
    EXPECT_TRUE(g->GetCheckBoxState(5, ItemRow("c")));
    // A second click takes the same mark away again. The entered mark of c stays on and is what
    // the first step below starts from.
    g->ToggleCheckBoxByUser(0, ItemRow("b"));
    EXPECT_EQ(Marks("lista_val_estado"), "0000");

    // The mark-all buttons set one mark on every item and no backup mark.
    shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    struct Paso {
        platform::TButton* boton;
        const char* hechos;
        const char* anotados;
    };
    // The steps build on each other, and each button changes one mark while leaving the other
    // alone. The first keeps c's entered mark, hence 0010; the last two clear done and then
    // entered.
    const Paso pasos[] = {
        {MainForm->AdvGlowButton15, "1111", "0010"},
        {MainForm->AdvGlowButton17, "1111", "1111"},
        {MainForm->AdvGlowButton16, "0000", "1111"},
        {MainForm->AdvGlowButton18, "0000", "0000"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.boton->objectName().toStdString());
        p.boton->Click();
        EXPECT_EQ(Marks("lista_val_estado"), p.hechos);
        EXPECT_EQ(Marks("lista_val_estado_anotado"), p.anotados);
        // Row r matches character r - 1, as row 0 is the head.
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(g->GetCheckBoxState(0, r), p.hechos[r - 1] == '1') << r;
            EXPECT_EQ(g->GetCheckBoxState(5, r), p.anotados[r - 1] == '1') << r;
        }
    }
    EXPECT_EQ(Mark(), "<none>");
    // The other list is untouched.
    EXPECT_EQ(Scalar("SELECT lista_val_estado||lista_val_estado_anotado FROM LISTA_VALORES WHERE lista_id='M'"), "00");
    // The lists page counts the done items.
    MainForm->AdvGlowButton15->Click();
    MainForm->AdvGlowButton14->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerListaDeCompras), "PaginaListaDeComprasResumen");
    // The steps above ended with every mark cleared, so the four counted here come from the extra
    // click on AdvGlowButton15.
    EXPECT_EQ(MainForm->GridListaDeComprasLista->Cell(3, ListRow("L")), "4 / 4");
}

// Each case starts from A, B, C, D in rows 1 to 4 with the total in row 5, then checks the grid,
// the stored positions and the row left selected.
TEST_F(ItemsPage, TheMoveButtonsAtBothEndsAndInTheMiddle) {
    struct Caso {
        const char* que;
        const char* elegido;  // "" = the total row
        // A pointer to member, so the table only says which button is meant and the loop picks it
        // from the live window.
        platform::TButton* MainFormShopping::*boton;
        V orden;
        // The selection follows an item that moves up or one step down: A down ends on row 2. A
        // move to the bottom, or down from the last place, ends on row 5, the total row, while the
        // item itself stands in row 4.
        int filaElegida;
    };
    const Caso casos[] = {
        {"the first up stays first", "A", &MainFormShopping::AdvGlowButton11, {"A", "B", "C", "D"}, 1},
        {"the first to the top stays", "A", &MainFormShopping::AdvGlowButton10, {"A", "B", "C", "D"}, 1},
        {"the first down", "A", &MainFormShopping::AdvGlowButton13, {"B", "A", "C", "D"}, 2},
        {"the first to the bottom", "A", &MainFormShopping::AdvGlowButton12, {"B", "C", "D", "A"}, 5},
        {"the last down stays last, the total row selected", "D", &MainFormShopping::AdvGlowButton13,
         {"A", "B", "C", "D"}, 5},
        {"the last to the bottom stays", "D", &MainFormShopping::AdvGlowButton12, {"A", "B", "C", "D"}, 5},
        {"the last up", "D", &MainFormShopping::AdvGlowButton11, {"A", "B", "D", "C"}, 3},
        {"the last to the top", "D", &MainFormShopping::AdvGlowButton10, {"D", "A", "B", "C"}, 1},
        {"the third to the top", "C", &MainFormShopping::AdvGlowButton10, {"C", "A", "B", "D"}, 1},
        {"with the total row nothing moves", "", &MainFormShopping::AdvGlowButton10, {"A", "B", "C", "D"}, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The case before has changed the order, so the list is built afresh.
        shell.Exec("DELETE FROM LISTA_VALORES WHERE lista_id='L'");
        for (const char* n : {"D", "C", "B", "A"}) Item("L", n);
        platform::TAdvStringGrid* g = OpenList("L");
        g->SelectRow(*c.elegido ? ItemRow(c.elegido) : 5);
        (MainForm->*c.boton)->Click();
        EXPECT_EQ(GridNames(), c.orden);
        V esperado;
        // After a move the positions must run from 1 without gaps or repeats: D to the top gives
        // D:1, A:2, B:3, C:4.
        for (size_t i = 0; i < c.orden.size(); ++i) esperado.push_back(c.orden[i] + ":" + std::to_string(i + 1));
        EXPECT_EQ(Order("L"), esperado);
        EXPECT_EQ(g->Row(), c.filaElegida);
    }
    // Moves mark no backup as due.
    EXPECT_EQ(Mark(), "<none>");
}

TEST_F(ItemsPage, DeletingTheSelectedItemAsksNothingAndClosesTheGap) {
    for (const char* n : {"d", "c", "b", "a"}) Item("L", n);
    platform::TAdvStringGrid* g = OpenList("L");
    // Read before the click: once the row is gone its id can no longer be looked up by name, and
    // the queued deletion is found by that id.
    const std::string id = IdOf("b");
    g->SelectRow(ItemRow("b"));
    MainForm->ButtonListaValoresEliminar->Click();
    EXPECT_TRUE(Boxes().empty());
    // b stood at 2, so c goes from 3 to 2 and d from 4 to 3.
    EXPECT_EQ(Order("L"), (V{"a:1", "c:2", "d:3"}));
    EXPECT_EQ(GridNames(), (V{"a", "c", "d"}));
    EXPECT_EQ(Scalar("SELECT sub_accion FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(id)), "ELIMINAR");
    EXPECT_EQ(Mark(), "POR_HACER");
    // The total row has nothing to delete.
    g->SelectRow(g->RowCount() - 1);
    MainForm->ButtonListaValoresEliminar->Click();
    EXPECT_EQ(Order("L"), (V{"a:1", "c:2", "d:3"}));
}

// The lines come to 3.5 x 2 = 7 and 1.2 x 1 = 1.2, so the total is 8.2.
TEST_F(ItemsPage, TheItemsToTheSpreadsheetAndThePrinterWithTheListsName) {
    Item("L", "Tom's tea", "3.5", "2");
    Item("L", "milk", "1.2", "1");
    platform::TAdvStringGrid* g = OpenList("L");
    // Reads the text of every cell, head and total included, so that two readings compared show
    // whether exporting or printing has left a change in the grid.
    auto textos = [&] {
        std::vector<V> filas;
        for (int r = 0; r < g->RowCount(); ++r) {
            V fila;
            for (int c = 0; c < g->ColCount(); ++c) fila.push_back(g->Cell(c, r));
            filas.push_back(fila);
        }
        return filas;
    };
    const auto antes = textos();

    MainForm->ButtonListaComprasConvertirItems->Click();
    const std::string libro = MainForm->DirAplicacion + "/Temp/temp.xlsx";
    EXPECT_EQ(shell.app.dialogs.opened, V{libro});
    const SheetReading hoja = ReadWorkbook(libro);
    ASSERT_EQ(hoja.error, "");
    // At takes row before column, unlike Cell. The title fills sheet row 0, so grid row r lands in
    // sheet row r + 1: the head in 1, milk in 2, Tom's tea in 3 and the total in 4.
    EXPECT_EQ(hoja.At(0, 2), "Shopping list\nGroceries");
    // Under the title: the head, the items in their order and the total.
    EXPECT_EQ(hoja.At(1, 3), "Name");
    EXPECT_EQ(hoja.At(2, 3), "milk");
    EXPECT_EQ(hoja.At(3, 3), "Tom's tea");
    // Amounts are numbers shown in the account's currency.
    EXPECT_EQ(hoja.At(3, 4), "7");
    // The sheet keeps 16 significant digits of the double: 8.2 reads back as 8.199999999999999.
    EXPECT_NEAR(std::stod(hoja.At(4, 4)), 8.2, 1e-9);
    // A numeric cell: the currency comes from the format alone, so the value stays usable in sums.
    EXPECT_EQ(hoja.KindAt(4, 4), "n");
    EXPECT_EQ(hoja.FormatAt(4, 4), "#,##0.00 \"EUR\"");
    // The page shows the list as before.
    EXPECT_EQ(textos(), antes);
    EXPECT_EQ(g->FixedRows(), 1);

    const std::string pdf = MainForm->DirAplicacion + "/lista.pdf";
    // Set before the click, as this is where the printing finds its target.
    shell.app.dialogs.printTo = {pdf};
    MainForm->ButtonListaComprasImprimirItems->Click();
    const std::string texto = PdfText(pdf);
    EXPECT_NE(texto.find("Groceries"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Tom's tea"), std::string::npos) << texto;
    EXPECT_EQ(textos(), antes);
}
