// Pictures of the objectives summary, the shopping lists, the items of a
// list and the item editor, for a person to look at.
#include <QDir>

#include "planning/MainFormObjectives.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "tests/planning/ShoppingFixture.h"

namespace {

// Sets up one populated main window and saves pictures of its pages as PNG files, with few checks
// beyond the picture's width and the file being written. SetUp adds to the account and categories
// of ShoppingShell and fixes the window's size. Each test then writes its rows first, brings up
// the page that loads them, and calls Save once per picture.
class Screens : public ShoppingShell {
protected:
    void SetUp() override {
        ShoppingShell::SetUp();
        // ShoppingShell::SetUp has already opened "A"; the currency and the categories change
        // here, so the account is opened again after them.
        shell.Exec("UPDATE COMPTES SET moneda='€' WHERE _id='A'");
        Category("SAVE", "A", "Savings", 1, false, "icono_porc");
        Category("DRINK", "A", "Drinks", 0, false, "icono_cafe");
        Category("FRUIT", "A", "Fruit", 0, false, "icono_poma");
        Open("A");
        // The ribbon tabs an opened account shows.
        for (platform::TPage* p : {MainForm->PaginaOperaciones, MainForm->PaginaEstadisticas,
                                   MainForm->PaginaListaDeCompras})
            p->SetTabVisible(true);
        MainForm->resize(1030, 740);
        QDir().mkpath(SCREENSHOT_DIR);
    }
    // Pumping the event loop first lets pending layout and painting finish before the grab. The
    // width must equal the one set in SetUp; a screen scale other than 1 would give a pixmap of
    // another width.
    void Save(const char* nombre) {
        Shell::Pump(50);
        const QPixmap shot = MainForm->grab();
        EXPECT_EQ(shot.width(), 1030);
        ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/" + nombre, "PNG"));
    }
    // The empty id asks for a new objective, and an empty return means it was not stored. All
    // share the SAVE and "A" filters, so only their dates and amounts tell them apart.
    void Objective(const std::string& nombre, const std::string& desde, const std::string& hasta,
                   const std::string& cantidad) {
        RegistroObjetivo r{};
        r[kObjNombre] = nombre;
        r[kObjCantidad] = cantidad;
        r[kObjFechaIni] = desde;
        r[kObjFechaFin] = hasta;
        r[kObjFiltroCat] = "SAVE";
        r[kObjFiltroCuentas] = "A";
        ASSERT_FALSE(MainForm->GuardarObjetivo(MainForm->LiteQuery1, "", r, "A").empty());
    }
};

}  // namespace

TEST_F(Screens, ObjectivesSummary) {
    Objective("Summer holidays in Portugal with the whole family", "2026-01-01", "2026-07-31", "2400");
    Objective("New bike", "2025-10-01", "2026-03-31", "600");
    Objective("Emergency fund", "2025-01-01", "2026-12-31", "5000");
    Objective("Concert tickets", "2026-03-07", "2026-03-07", "120");
    // The dates spread the movements over the objectives: 2025-11-20 lies before the holidays
    // begin but within the bike and emergency ranges, and nothing falls on 2026-03-07, the
    // tickets' only day.
    Movement("A", "SAVE", 350, 1, "2026-01-15");
    Movement("A", "SAVE", 420, 1, "2026-02-15");
    Movement("A", "SAVE", 180, 1, "2026-03-02");
    Movement("A", "SAVE", 900, 1, "2025-11-20");
    Movement("A", "SAVE", 60, 0, "2026-03-05");
    MainForm->ButtonOperacionesObjetivos->Click();
    MainForm->GridObjetivosResumen->SelectRow(2);
    MainForm->GridObjetivosResumenClick(nullptr);
    Save("objectives.png");
}

TEST_F(Screens, ShoppingListsItemsAndItemEditor) {
    List("W", "Weekly groceries", 5, "2026-03-09", "A", "icono_carrito");
    shell.Exec("UPDATE LISTA_COMPRAS SET lista_notas='Saturday market' WHERE _id='W'");
    List("P", "Birthday party", 5, "2026-03-21", "A", "icono_regalo");
    List("H", "Hardware store", 5, "", "A", "icono_herramienta");
    Item("P", "Balloons", "0.15", "30");
    Item("P", "Cake", "24.90", "1");
    Item("H", "Screws", "3.20", "2");
    // Discount type 1 is the percent entry of the editor's combo and 0 the currency one: 10
    // percent off the juice, 1 off the coffee. Each item goes on top, so Olive oil, added last,
    // comes first.
    Item("W", "Orange juice", "1.85", "6", "10", "1", "DRINK");
    Item("W", "Apples", "2.40", "2", "", "", "FRUIT");
    Item("W", "Coffee beans", "8.90", "1", "1", "0", "DRINK");
    Item("W", "Bread", "1.60", "2");
    Item("W", "Tomatoes", "2.95", "1.5");
    Item("W", "Olive oil", "6.75", "1", "", "", "HOME");
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_unidades='kg' WHERE lista_val_nombre IN ('Apples','Tomatoes')");
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_unidades='l',lista_val_notas='extra virgin' WHERE "
               "lista_val_nombre='Olive oil'");
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_cant_hecha=1 WHERE lista_val_nombre='Bread'");
    // These updates find items by name in whatever list, so names must not repeat between lists. W
    // ends with two of its six items in state 1, P with both, and H with its single one.
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_estado=1 WHERE lista_val_nombre IN ('Bread','Apples','Balloons',"
               "'Cake','Screws')");
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_estado_anotado=1 WHERE lista_val_nombre IN ('Cake','Screws')");
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaListaDeCompras);
    Lists();
    MainForm->GridListaDeComprasLista->SelectRow(ListRow("W"));
    Save("shopping-lists.png");

    // ItemRow searches the loaded grid, so the list must be opened before a row is picked by name.
    OpenList("W");
    MainForm->GridListaComprasValoresGrid->SelectRow(ItemRow("Apples"));
    Save("shopping-list-items.png");

    MainForm->GridListaComprasValoresGrid->SelectRow(ItemRow("Orange juice"));
    MainForm->ButtonListaValoresEditar->Click();
    Save("item-editor.png");
}
