// The shopping lists on the real window: line totals with amount and
// percentage discounts, the lists grid with its done counts and totals, the
// list editor, and deleting a list with its items and queued deletions.
#include <QColor>
#include <QPalette>

#include "planning/MainFormShopping.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "tests/planning/ShoppingFixture.h"
#include "tests/support/UnreadableColumn.h"

namespace {

// Covers the shopping lists from the sum of a single line up to the deletion of a whole list.
// LineTotal calls TotalLineaValor directly, without a window; the ListsPage tests store lists and
// items, call Lists() to fill the grid, then select a row and work the editor by clicks. Rows
// written behind the window's back show up only after another Lists(). Answers to message boxes
// are queued before the click that asks, and results are read back from LISTA_COMPRAS,
// LISTA_VALORES and A_SUBIR, the table where deletions are queued.
const QColor kVerde(0, 0x80, 0), kRojo(0xFF, 0, 0);

class ListsPage : public ShoppingShell {
protected:
    // Takes the row first, while CellLook takes the column first; the swap is needed.
    QColor FontColor(int r, int c) const { return MainForm->GridListaDeComprasLista->CellLook(c, r).fontColor; }
    std::string Active() const { return ActiveName(MainForm->PagerListaDeCompras); }
};

}  // namespace

// Type 0 takes the discount off as an amount; types 1 and 7 both act as a percentage, so 2.5 x 4
// less 1% is 9.9 either way. The total is not held at zero: 10 x 1 - 15 gives -5, and quantity 0
// with a discount of 2 gives -2.
TEST(LineTotal, AmountAndPercentageDiscounts) {
    struct Caso {
        double precio, cantidad, descuento;
        int tipo;
        double total;
    };
    const Caso casos[] = {
        {2.5, 4, 0, 0, 10},  {2.5, 4, 1, 0, 9},   {2.5, 4, 1, 1, 9.9}, {2.5, 4, 0, 1, 10},
        {2.5, 4, 1, 7, 9.9}, {10, 1, 15, 0, -5},  {10, 1, 100, 1, 0},  {3, 0, 2, 0, -2},
        {1.5, 2, 25, 1, 2.25},
    };
    // Totals such as 9.9 have no exact binary form, so they are compared within a few units in the
    // last place, not bit for bit.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(TotalLineaValor(c.precio, c.cantidad, c.descuento, c.tipo), c.total)
            << c.precio << " x " << c.cantidad << " - " << c.descuento << (c.tipo ? "%" : "");
}

// As on the items page, the message replaces the head in row 0, here merged over six columns, and
// the grid keeps two rows.
TEST_F(ListsPage, AnAccountWithoutListsShowsOneMergedCell) {
    platform::TAdvStringGrid* g = Lists();
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 0), "No shopping lists yet.");
    EXPECT_EQ(g->columnSpan(0, 0), 6);
    EXPECT_TRUE(MainForm->ButtonListaComprasListaEditar->isHidden());
    EXPECT_TRUE(MainForm->ButtonListaComprasListaSeleccionar->isHidden());
    // A single list brings both buttons back once the page is filled again.
    List("L", "Groceries");
    Lists();
    EXPECT_FALSE(MainForm->ButtonListaComprasListaEditar->isHidden());
    EXPECT_FALSE(MainForm->ButtonListaComprasListaSeleccionar->isHidden());
}

TEST_F(ListsPage, CountsTotalsDatesAndColoursOfTheLists) {
    // Today is 7 March 2026.
    List("ALL", "all done", 5, "2026-03-20");
    List("ONE", "one of three", 5, "1946-03-07");  // 80 years ago: no date
    // One day inside the limit that the list above falls on, so this date is shown, as 08/03/1946
    // and without its time part.
    List("NONE", "empty", 5, "1946-03-08 00:00:00");
    List("DISC", "discounts", 9);
    List("low", "Zed", 1);
    for (const char* n : {"a", "b", "c"}) Item("ALL", n, "2", "1");
    MainForm->MarcarValoresLista(MainForm->LiteQuery1, {IdOf("a"), IdOf("b"), IdOf("c")}, "HECHO", "1");
    // Three lines of 1.5 x 2 make 9.00. Marking one of them done changes the count to 1 / 3 but
    // does not take its price out of the total.
    for (const char* n : {"d", "e", "f"}) Item("ONE", n, "1.5", "2");
    MainForm->MarcarValoresLista(MainForm->LiteQuery1, {IdOf("e")}, "HECHO", "1");
    // 10, 9.9 and -5, and one whose category is gone: neither counted nor summed.
    Item("DISC", "ten", "2.5", "4");
    Item("DISC", "nine point nine", "2.5", "4", "1", "1");
    Item("DISC", "minus five", "10", "1", "15", "0");
    Item("DISC", "lost", "100", "1", "", "", "GONE");
    // An item of the list kept under another account is not this account's.
    Item("DISC", "elsewhere", "100", "1", "", "", "OTHER", "B");

    platform::TAdvStringGrid* g = Lists();
    struct Fila {
        const char* id;
        const char* nombre;
        const char* fecha;
        const char* cantidad;
        const char* total;
        // The colour of the count: green once every item is done, as with 3 / 3. An empty list
        // shows a plain 0 in red, so having nothing left to do does not make it green.
        QColor color;
    };
    // Highest priority first: 9, then 5, then 1. The three lists of priority 5 stand by name and
    // not in the order they were added, which was all done, one of three, empty.
    const Fila filas[] = {
        {"DISC", "discounts", "", "0 / 3", "14.90 EUR", kRojo},
        {"ALL", "all done", "20/03/2026", "3 / 3", "6.00 EUR", kVerde},
        {"NONE", "empty", "08/03/1946", "0", "0.00 EUR", kRojo},
        {"ONE", "one of three", "", "1 / 3", "9.00 EUR", kRojo},
        {"low", "Zed", "", "0", "0.00 EUR", kRojo},
    };
    ASSERT_EQ(g->RowCount(), 6);
    for (int i = 0; i < 5; ++i) {
        const Fila& f = filas[i];
        SCOPED_TRACE(f.nombre);
        const int r = i + 1;
        EXPECT_EQ(g->Cell(MainFormShopping::kColListaId, r), f.id);
        EXPECT_EQ(g->Cell(1, r), f.nombre);
        EXPECT_EQ(g->Cell(2, r), f.fecha);
        EXPECT_EQ(g->Cell(3, r), f.cantidad);
        EXPECT_EQ(g->Cell(4, r), f.total);
        EXPECT_EQ(FontColor(r, 3), f.color);
        EXPECT_EQ(FontColor(r, 4), kRojo);
        EXPECT_TRUE(g->HasCellPicture(0, r));
        EXPECT_EQ(g->RowHeight(r), 51);
    }
    EXPECT_EQ(g->Cell(1, 0), "Name");
    EXPECT_EQ(g->Cell(4, 0), "Total");
}

// Runs through two refused saves, one good save and an edit of the same list, so each part depends
// on the state the part before it leaves.
TEST_F(ListsPage, TheEditorSavesANewListAndRewritesAnEditedOne) {
    Lists();
    MainForm->ButtonListaComprasListaAnadir->Click();
    ASSERT_EQ(Active(), "PaginaListaDeComprasAnadir");
    EXPECT_TRUE(MainForm->ButtonListaCListaAnadirEliminar->isHidden());
    EXPECT_TRUE(MainForm->DTListaComprasAnadirListaFecha->isHidden());
    // "-1" means that no icon is chosen, and a save is refused while it stands.
    EXPECT_EQ(MainForm->IconoListaCompras, "-1");

    // No icon, or a name of blanks: nothing is stored.
    MainForm->EditListaCListaAnNombre->SetText("Tom's party");
    // A name but no icon: the first of the two messages counted below. The second comes from the
    // blank name once an icon is chosen.
    MainForm->ButtonListaCListaAnadirValidar->Click();
    MainForm->CBCatFiltroListaCompras->SetItemIndex(3);  // buildings
    // The handler is called by hand after the index is set, so the icon grid holds the chosen
    // group before it is searched.
    MainForm->CBCatFiltroListaComprasChange(nullptr);
    platform::TAdvStringGrid* iconos = MainForm->GridListaCIconos;
    // Column 25 holds the icon's name. -1 means not found, and requiring at least 1 also rules out
    // row 0, which the next step relies on being the group's header.
    int casa = -1;
    for (int r = 0; r < iconos->RowCount(); ++r)
        if (iconos->Cell(25, r) == "icono_casa") casa = r;
    ASSERT_GE(casa, 1);
    iconos->SelectRow(0);  // the group's header row chooses nothing
    MainForm->GridListaCIconosClickCell(iconos, 0, 0);
    EXPECT_EQ(MainForm->IconoListaCompras, "-1");
    iconos->SelectRow(casa);
    MainForm->GridListaCIconosClickCell(iconos, casa, 0);
    EXPECT_EQ(MainForm->IconoListaCompras, "icono_casa");
    EXPECT_TRUE(MainForm->ImageListaComprasIcono->HasPicture());
    MainForm->EditListaCListaAnNombre->SetText("   ");
    MainForm->ButtonListaCListaAnadirValidar->Click();
    EXPECT_EQ(Boxes(), (V{"Some required data is missing.", "Some required data is missing."}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_COMPRAS"), "0");
    EXPECT_EQ(Mark(), "<none>");
    // A refused save must leave the window usable for another try.
    EXPECT_TRUE(MainForm->isEnabled());

    MainForm->EditListaCListaAnNombre->SetText("Tom's party");
    MainForm->CBListaCListaAnEspecificarFecha->click();
    EXPECT_FALSE(MainForm->DTListaComprasAnadirListaFecha->isHidden());
    MainForm->DTListaComprasAnadirListaFecha->SetDate(platform::EncodeDate(2026, 4, 2));
    MainForm->EditListaComprasNotas->SetText("drinks");
    MainForm->ButtonListaCListaAnadirValidar->Click();
    EXPECT_EQ(Active(), "PaginaListaDeComprasResumen");
    // In SQL a NULL in any part makes the joined text NULL, so this one comparison also proves
    // that all eight columns are filled. Priority 5, position 0 and sync_mod 0 were never typed
    // in: the save supplies them.
    EXPECT_EQ(Scalar("SELECT lista_nombre||'|'||lista_prioridad||'|'||lista_icono||'|'||lista_notas||'|'||"
                     "lista_posicio||'|'||lista_fecha||'|'||id_cuenta||'|'||sync_mod FROM LISTA_COMPRAS"),
              "Tom's party|5|icono_casa|drinks|0|2026-04-02|A|0");
    EXPECT_EQ(Mark(), "POR_HACER");
    EXPECT_EQ(MainForm->GridListaDeComprasLista->Cell(1, 1), "Tom's party");

    // Edited: priority and position back to 5 and 0, the date taken away is NULL.
    shell.Exec("UPDATE LISTA_COMPRAS SET lista_prioridad=9,lista_posicio=4,sync_mod=1");
    // The values just written by SQL differ from what a save stores. Without them the last check
    // would pass even if the editor left priority, position and sync_mod alone.
    Lists();
    MainForm->GridListaDeComprasLista->SelectRow(1);
    MainForm->ButtonListaComprasListaEditar->Click();
    ASSERT_EQ(Active(), "PaginaListaDeComprasAnadir");
    EXPECT_FALSE(MainForm->ButtonListaCListaAnadirEliminar->isHidden());
    EXPECT_TRUE(MainForm->CBListaCListaAnEspecificarFecha->Checked());
    EXPECT_EQ(MainForm->DTListaComprasAnadirListaFecha->Date(), platform::EncodeDate(2026, 4, 2));
    EXPECT_EQ(MainForm->IconoListaCompras, "icono_casa");
    EXPECT_TRUE(MainForm->ImageListaComprasIcono->HasPicture());
    // Loading the stored date has ticked the box, so this click unticks it.
    MainForm->CBListaCListaAnEspecificarFecha->click();
    MainForm->ButtonListaCListaAnadirValidar->Click();
    // IFNULL is needed because the NULL date would otherwise turn the whole joined text into NULL.
    EXPECT_EQ(Scalar("SELECT lista_prioridad||'|'||lista_posicio||'|'||IFNULL(lista_fecha,'NULL')||'|'||sync_mod "
                     "FROM LISTA_COMPRAS"),
              "5|0|NULL|0");
}

TEST_F(ListsPage, DeletingAListRemovesItsItemsAndQueuesThem) {
    List("L", "Groceries");
    List("K", "Keep");
    // Each item goes on top of the one before, so the list reads eggs, bread, milk and the
    // deletions are queued as c, b, a.
    const std::string a = Item("L", "milk"), b = Item("L", "bread"), c = Item("L", "eggs");
    Item("K", "soap");
    // Kept under another account: counted for the question, not deleted.
    const std::string ajeno = Item("L", "foreign", "", "", "", "", "OTHER", "B");
    // Opens the editor on the list with this id, filling the grid first so that a list added since
    // is in it. A failed ASSERT_EQ in here leaves the lambda alone; the test itself goes on.
    auto editar = [&](const std::string& id) {
        Lists();
        MainForm->GridListaDeComprasLista->SelectRow(ListRow(id));
        MainForm->ButtonListaComprasListaEditar->Click();
        ASSERT_EQ(Active(), "PaginaListaDeComprasAnadir");
    };

    editar("L");
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::No);
    MainForm->ButtonListaCListaAnadirEliminar->Click();
    EXPECT_EQ(Boxes(), V{"This list still has items. Do you want to delete it with all its items?"});
    // Milk, bread, eggs, soap and foreign: after No everything is still there and the editor stays
    // open.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_VALORES"), "5");
    EXPECT_EQ(Active(), "PaginaListaDeComprasAnadir");

    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    MainForm->ButtonListaCListaAnadirEliminar->Click();
    EXPECT_EQ(Active(), "PaginaListaDeComprasResumen");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_COMPRAS WHERE _id='L'"), "0");
    // soap belongs to the other list and foreign to the other account. Both outlast L, foreign
    // even though its list row is gone.
    EXPECT_EQ(Column("SELECT lista_val_nombre FROM LISTA_VALORES ORDER BY 1"), (V{"foreign", "soap"}));
    // Items first, in their order, then the list, each once.
    EXPECT_EQ(Column("SELECT sub_taula||':'||sub_id_subir||':'||sub_accion FROM A_SUBIR ORDER BY rowid"),
              (V{"LISTA_VALORES:" + c + ":ELIMINAR", "LISTA_VALORES:" + b + ":ELIMINAR",
                 "LISTA_VALORES:" + a + ":ELIMINAR", "LISTA_COMPRAS:L:ELIMINAR"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(ajeno)), "0");
    EXPECT_EQ(Mark(), "POR_HACER");
    EXPECT_EQ(MainForm->GridListaDeComprasLista->Cell(1, 1), "Keep");

    // A list without items goes without a question.
    shell.app.dialogs.shown.clear();
    // The boxes shown so far were cleared, so the check below sees this deletion alone. No answer
    // is queued, as no question may come.
    List("E", "Empty");
    editar("E");
    MainForm->ButtonListaCListaAnadirEliminar->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_COMPRAS WHERE _id='E'"), "0");
}

// A count that fails must not pass for zero: an empty list is deleted without a question, so this
// one would vanish with its item unasked.
TEST_F(ListsPage, AnItemCountThatCannotBeReadStillAsksBeforeDeleting) {
    List("L", "Groceries");
    Item("L", "milk");
    Lists();
    MainForm->GridListaDeComprasLista->SelectRow(ListRow("L"));
    MainForm->ButtonListaComprasListaEditar->Click();
    ASSERT_EQ(Active(), "PaginaListaDeComprasAnadir");
    {
        // Lives only for this block, so the column is unreadable just for the click. The editor
        // was opened before it, and the checks after the block read the table normally.
        UnreadableColumn sinContar(MainForm->LiteConnection1, "LISTA_VALORES", "_id");
        shell.app.dialogs.answers.push_back(platform::BoxAnswer::No);
        MainForm->ButtonListaCListaAnadirEliminar->Click();
    }
    EXPECT_EQ(Boxes(), V{"This list still has items. Do you want to delete it with all its items?"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_COMPRAS"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_VALORES"), "1");
    EXPECT_EQ(Active(), "PaginaListaDeComprasAnadir");
}

// Items are queued ahead of their list, so the trigger lets two rows into A_SUBIR and refuses the
// third. RAISE(ABORT) undoes only the statement that failed, not the ones before it; an empty
// A_SUBIR afterwards therefore means that the deletion was rolled back as a whole.
TEST_F(ListsPage, ADeletionThatCannotBeQueuedDeletesNothing) {
    List("L", "Groceries");
    Item("L", "milk");
    Item("L", "bread");
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON A_SUBIR WHEN NEW.sub_taula='LISTA_COMPRAS' BEGIN "
               "SELECT RAISE(ABORT,'refused'); END");
    Lists();
    MainForm->GridListaDeComprasLista->SelectRow(1);
    MainForm->ButtonListaComprasListaEditar->Click();
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    MainForm->ButtonListaCListaAnadirEliminar->Click();
    // The question about the items is shown first, so the error is the last box.
    EXPECT_EQ(Boxes().back(), "Something went wrong. Please try again.");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LISTA_COMPRAS"), "1");
    // Both items are back with the positions they had, bread on top as the later one.
    EXPECT_EQ(Order("L"), (V{"bread:1", "milk:2"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_EQ(Mark(), "<none>");
}
