// The shopping-list item editor on the real window: a new item on top with
// its history entry, an edited one keeping what is left empty, numbers that
// are no plain numbers refused, deleting after a question, and filling the
// fields from the history of typed values and from item templates.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "movements/Formhistorico.h"
#include "movements/Formplantillas.h"
#include "planning/MainFormShopping.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "tests/planning/ShoppingFixture.h"

namespace {

// Drives the item editor through its own controls and compares what it shows with what reaches the
// database. Each test starts with list "L" open and holding only "bread"; New or Edit brings up
// the editor, the test fills the fields and clicks a button, and Fields, Stored, Order and History
// read back the outcome. Message boxes and the template dialog take answers queued before the
// click, while the history form is operated by timers. The grid shows what was last loaded, so an
// item added directly through the store needs OpenList before Edit can find it.
class ItemEditor : public ShoppingShell {
protected:
    void SetUp() override {
        ShoppingShell::SetUp();
        List("L", "Groceries");
        Item("L", "bread");
        OpenList("L");
    }
    // A test that stops early may leave one of these forms up; closing it here keeps it out of the
    // next test.
    void TearDown() override {
        if (FormPlantillas->isVisible()) FormPlantillas->Close();
        if (FormHistoricoValores->isVisible()) FormHistoricoValores->Close();
    }
    std::string Active() const { return ActiveName(MainForm->PagerListaDeCompras); }
    // The assertion ends only this helper, not the test that called it. It may also be called with
    // the editor already open, as the refused cases do.
    void New() {
        MainForm->ButtonListaValoresAnadir->Click();
        ASSERT_EQ(Active(), "PaginaListaComprasValoresAnadir");
    }
    // Selects by the name in the loaded grid; ItemRow gives -1 for a name that is not there.
    void Edit(const std::string& nombre) {
        MainForm->GridListaComprasValoresGrid->SelectRow(ItemRow(nombre));
        MainForm->ButtonListaValoresEditar->Click();
        ASSERT_EQ(Active(), "PaginaListaComprasValoresAnadir");
    }
    // Name, category, quantity, unit, price, discount, type, notes as the editor shows them.
    std::string Fields() const {
        auto* m = MainForm;
        // The combo gives only an index; IdsCategoriasLista runs parallel to it and turns the
        // index into the category's id. With nothing selected the index is -1, shown as "-" rather
        // than used as a subscript.
        const int cat = m->CBListaValoresAnadirCategoria->ItemIndex();
        return m->EditListaCListaValoresAnNombre->Text() + "|" +
               (cat >= 0 ? (*m->IdsCategoriasLista)[cat] : std::string("-")) + "|" +
               m->EditListaValoresAnadirCantidad->Text() + "|" + m->EditListaValoresAnadirUnidad->Text() + "|" +
               m->EditListaValoresAnadirPreuXUnitat->Text() + "|" + m->EditListaValoresAnadirDescompte->Text() +
               "|" + m->CBListaValoresAnadirTipoDescompte->Text() + "|" + m->EditListaValoresAnadirNotas->Text();
    }
    // The order is category, quantity, price, discount, quantity done, discount type, unit, notes,
    // the two state flags together, position and sync_mod. The %g format drops trailing zeros, so
    // 12.40 reads 12.4. Joining a NULL with || would make the whole text NULL, hence IFNULL around
    // unit and notes.
    std::string Stored(const std::string& nombre) const {
        return Scalar("SELECT lista_val_categoria||'|'||printf('%g|%g|%g|%g',lista_val_cantidad,lista_val_precio_u,"
                      "lista_val_descuento,lista_val_cant_hecha)||'|'||lista_val_tipo_descu||'|'||"
                      "IFNULL(lista_val_unidades,'')||'|'||IFNULL(lista_val_notas,'')||'|'||lista_val_estado||"
                      "lista_val_estado_anotado||'|'||lista_val_posicio||'|'||sync_mod FROM LISTA_VALORES WHERE "
                      "lista_val_nombre=" + TextoSQL(nombre));
    }
    // There is no WHERE, so this suits a test that has made a single entry. Name and category have
    // their own columns; aux_otros joins quantity, unit, price, discount and discount type with
    // ";.;".
    std::string History() const {
        return Scalar("SELECT aux_tipo||'|'||aux_valor||'|'||aux_categoria||'|'||aux_otros||'|'||id_cuenta FROM "
                      "CAMPOS_AUXILIARES");
    }
};

// The key code is 0 and the character travels as the event's text, so a filter has to judge the
// text. sendEvent delivers straight to the widget, without focus, and returns once the key is
// handled.
void Type(QWidget* w, const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

}  // namespace

TEST_F(ItemEditor, ANewItemGoesOnTopWithItsHistoryEntry) {
    New();
    // The reset: the account's categories, no quantity done, no delete.
    EXPECT_EQ(MainForm->CBListaValoresAnadirCategoria->Count(), 2);
    // The two are FOOD and HOME; OTHER belongs to account "B". The first is preselected, which is
    // why the blank-named item below ends up in FOOD.
    EXPECT_EQ(MainForm->CBListaValoresAnadirCategoria->ItemIndex(), 0);
    // The index in this list is what gets stored: 0 for the currency, 1 for percent.
    EXPECT_EQ(MainForm->CBListaValoresAnadirTipoDescompte->Items(), (V{"EUR", "%"}));
    EXPECT_TRUE(MainForm->ButtonListaValoresAnadirEliminar->isHidden());
    EXPECT_TRUE(MainForm->EditListaValoresAnadirCantidadHecha->isHidden());
    EXPECT_TRUE(MainForm->Label102->isHidden());

    // The apostrophe checks that the name is quoted properly on its way into both the item and its
    // history entry.
    MainForm->EditListaCListaValoresAnNombre->SetText("Tom's cheese");
    MainForm->CBListaValoresAnadirCategoria->SetItemIndex(MainForm->IdsCategoriasLista->IndexOf("HOME"));
    // Surrounding blanks and a decimal comma are accepted: the column receives 1.5.
    MainForm->EditListaValoresAnadirCantidad->SetText(" 1,5 ");
    MainForm->EditListaValoresAnadirUnidad->SetText("kg");
    MainForm->EditListaValoresAnadirPreuXUnitat->SetText("12.40");
    MainForm->EditListaValoresAnadirDescompte->SetText("10");
    MainForm->CBListaValoresAnadirTipoDescompte->SetItemIndex(1);
    MainForm->EditListaValoresAnadirNotas->SetText("aged");
    MainForm->CheckBoxListaValoresAnadirFinalizadoAnotado->SetChecked(true);
    MainForm->ButtonListaValoresAnadirValidar->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Active(), "PaginaListaDeComprasValores");
    EXPECT_TRUE(MainForm->isEnabled());
    // The flags read "01" because only the second checkbox was set. Position 1 pushes bread to 2.
    EXPECT_EQ(Stored("Tom's cheese"), "HOME|1.5|12.4|10|0|1|kg|aged|01|1|0");
    EXPECT_EQ(Order("L"), (V{"Tom's cheese:1", "bread:2"}));
    EXPECT_EQ(GridNames(), (V{"Tom's cheese", "bread"}));
    // As typed, the decimal comma kept, the numbers trimmed.
    EXPECT_EQ(History(), "LISTA_VALORES|Tom's cheese|HOME|1,5;.;kg;.;12.40;.;10;.;1|A");
    EXPECT_EQ(Mark(), "POR_HACER");

    // Empty numbers are zeros; a name of blanks is a name.
    New();
    MainForm->EditListaCListaValoresAnNombre->SetText("  ");
    MainForm->ButtonListaValoresAnadirValidar->Click();
    EXPECT_EQ(Stored("  "), "FOOD|0|0|0|0|0|||00|1|0");
    EXPECT_EQ(Order("L"), (V{"  :1", "Tom's cheese:2", "bread:3"}));
}

TEST_F(ItemEditor, MissingOrMalformedDataIsRefusedAndNothingIsStored) {
    struct Caso {
        const char* que;
        std::function<void()> poner;
    };
    auto* m = MainForm;
    // SetText sends no key presses, so these cases reach the check made on accepting, apart from
    // the filter on typing. "5e2" and "-3" would pass a general number parser, yet both are
    // refused here.
    const Caso casos[] = {
        {"no name", [m] { m->EditListaCListaValoresAnNombre->SetText(""); }},
        {"no category", [m] { m->CBListaValoresAnadirCategoria->SetItemIndex(-1); }},
        {"a quantity with two separators", [m] { m->EditListaValoresAnadirCantidad->SetText("1.2,5"); }},
        {"a price with two points", [m] { m->EditListaValoresAnadirPreuXUnitat->SetText("1.2.3"); }},
        {"a discount with a letter", [m] { m->EditListaValoresAnadirDescompte->SetText("5e2"); }},
        {"a negative price", [m] { m->EditListaValoresAnadirPreuXUnitat->SetText("-3"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Boxes accumulate over the test; clearing them leaves just the one this case raises.
        shell.app.dialogs.shown.clear();
        New();
        MainForm->EditListaCListaValoresAnNombre->SetText("milk");
        // The bad value goes in after the valid name, so each case breaks one thing only and "no
        // name" can empty the field again.
        c.poner();
        MainForm->ButtonListaValoresAnadirValidar->Click();
        EXPECT_EQ(Boxes(), V{"Some required data is missing."});
        // A refusal keeps the editor open. Nothing may have shifted, entered the history or set
        // the mark, which SetUp's own Item call does not set either.
        EXPECT_EQ(Active(), "PaginaListaComprasValoresAnadir");
        EXPECT_EQ(Order("L"), V{"bread:1"});
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CAMPOS_AUXILIARES"), "0");
        EXPECT_EQ(Mark(), "<none>");
    }
    // An edited item's quantity done is checked too.
    shell.app.dialogs.shown.clear();
    // The last refused case left the editor open; going back returns to the items before bread is
    // chosen.
    MainForm->ButtonListaValoresAnadirVolver->Click();
    Edit("bread");
    MainForm->EditListaValoresAnadirCantidadHecha->SetText("2,,");
    MainForm->ButtonListaValoresAnadirValidar->Click();
    EXPECT_EQ(Boxes(), V{"Some required data is missing."});
}

TEST_F(ItemEditor, AnEditedItemKeepsWhatIsLeftEmptyAndAddsNoHistory) {
    // Without a WHERE this changes every item, which is just bread until butter is added. Setting
    // sync_mod to 1 lets the 0 expected at the end show that the edit marks the item again.
    shell.Exec("UPDATE LISTA_VALORES SET lista_val_cantidad=3,lista_val_cant_hecha=1,lista_val_precio_u=2.5,"
               "lista_val_descuento=1,lista_val_tipo_descu=1,lista_val_unidades='u',lista_val_estado=1,sync_mod=1");
    Item("L", "butter");
    // Butter was stored behind the grid's back, so the list is loaded again; bread is now second.
    OpenList("L");
    Edit("bread");
    EXPECT_EQ(MainForm->LabelListaCListaValoresAnadirId->Caption(), IdOf("bread"));
    EXPECT_EQ(Fields(), "bread|FOOD|3|u|2.5|1|%|");
    EXPECT_EQ(MainForm->EditListaValoresAnadirCantidadHecha->Text(), "1");
    EXPECT_FALSE(MainForm->EditListaValoresAnadirCantidadHecha->isHidden());
    EXPECT_FALSE(MainForm->ButtonListaValoresAnadirEliminar->isHidden());
    EXPECT_TRUE(MainForm->CheckBoxListaValoresAnadirFinalizado->Checked());
    EXPECT_FALSE(MainForm->CheckBoxListaValoresAnadirFinalizadoAnotado->Checked());

    // Empty means "leave as it was" for an edited item, whereas in a new one it is stored as 0.
    MainForm->EditListaValoresAnadirCantidad->SetText("");
    MainForm->EditListaValoresAnadirCantidadHecha->SetText("2");
    MainForm->CBListaValoresAnadirTipoDescompte->SetItemIndex(0);
    // Expected from this click: quantity 3 kept, price 2.5 and discount 1 as loaded, quantity done
    // 2, and type 0, since index 0 is a real choice and not an empty one. The flags stay "10", the
    // position 2, and sync_mod goes from 1 to 0.
    MainForm->ButtonListaValoresAnadirValidar->Click();
    EXPECT_EQ(Active(), "PaginaListaDeComprasValores");
    // The quantity stays, the item keeps its place.
    EXPECT_EQ(Stored("bread"), "FOOD|3|2.5|1|2|0|u||10|2|0");
    EXPECT_EQ(Order("L"), (V{"butter:1", "bread:2"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CAMPOS_AUXILIARES WHERE aux_valor='bread'"), "0");
}

TEST_F(ItemEditor, DeletingFromTheEditorAsksFirst) {
    Item("L", "butter");
    OpenList("L");
    Edit("butter");
    // The answer has to be queued before the click that raises the question.
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::No);
    MainForm->ButtonListaValoresAnadirEliminar->Click();
    EXPECT_EQ(Boxes(), V{"Do you want to delete the selected item?"});
    EXPECT_EQ(Active(), "PaginaListaComprasValoresAnadir");
    EXPECT_EQ(Order("L"), (V{"butter:1", "bread:2"}));
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    MainForm->ButtonListaValoresAnadirEliminar->Click();
    EXPECT_EQ(Active(), "PaginaListaDeComprasValores");
    // Removing butter from position 1 closes the gap, so bread moves from 2 to 1.
    EXPECT_EQ(Order("L"), V{"bread:1"});
    EXPECT_EQ(Mark(), "POR_HACER");
    // A new item has nothing to delete.
    shell.app.dialogs.shown.clear();
    New();
    // The button is hidden for a new item, but Click() reaches it all the same, so the handler
    // itself must do nothing without an item.
    MainForm->ButtonListaValoresAnadirEliminar->Click();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ItemEditor, TheNumberFieldsAndPickersTakeOnlyWhatTheyShould) {
    New();
    // The letter and the minus are dropped and the comma stays, giving "1,5"; the other two fields
    // lose their leading "x" and "%".
    Type(MainForm->EditListaValoresAnadirCantidad, "1a,5-");
    Type(MainForm->EditListaValoresAnadirPreuXUnitat, "x2.5");
    Type(MainForm->EditListaValoresAnadirDescompte, "%10");
    EXPECT_EQ(MainForm->EditListaValoresAnadirCantidad->Text(), "1,5");
    EXPECT_EQ(MainForm->EditListaValoresAnadirPreuXUnitat->Text(), "2.5");
    EXPECT_EQ(MainForm->EditListaValoresAnadirDescompte->Text(), "10");
    for (QWidget* w : std::initializer_list<QWidget*>{MainForm->CBListaValoresAnadirCategoria,
                                                      MainForm->CBListaValoresAnadirTipoDescompte}) {
        auto* combo = qobject_cast<QComboBox*>(w);
        const int antes = combo->currentIndex();
        // A plain combo box would normally move its selection on Down and End, and "h" would jump
        // to Home in the category list. Both combos must keep their index.
        for (int tecla : {Qt::Key_Down, Qt::Key_H, Qt::Key_End}) {
            QKeyEvent pulsar(QEvent::KeyPress, tecla, Qt::NoModifier, tecla == Qt::Key_H ? "h" : "");
            QApplication::sendEvent(w, &pulsar);
        }
        EXPECT_EQ(combo->currentIndex(), antes) << w->objectName().toStdString();
    }
}

TEST_F(ItemEditor, TheHistoryFillsTheFieldsOfATypedItem) {
    // In H1 the joined text means quantity 2, unit box, price 3,25, discount 5 and type 1. H2 has
    // quantity 1, three empty fields and "x" where the type's number belongs.
    shell.Exec("INSERT INTO CAMPOS_AUXILIARES(_id,id_cuenta,aux_tipo,aux_fecha,aux_valor,aux_categoria,aux_otros) "
               "VALUES('H1','A','LISTA_VALORES','2026-03-01 10:00:00','Tom''s tea','HOME','2;.;box;.;3,25;.;5;.;1'),"
               "('H2','A','LISTA_VALORES','2026-03-02 10:00:00','odd','FOOD','1;.;;.;;.;;.;x')");
    New();
    MainForm->EditListaValoresAnadirNotas->SetText("kept");
    // The click that opens the history form comes last, so the choice is scheduled beforehand with
    // a zero timer that runs in the form's event loop. If the choice does not close the form, the
    // 3000 ms timer does, so the test cannot hang; being local, that timer dies when the helper
    // returns.
    auto elegir = [&](const std::string& valor) {
        QTimer reserva;
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [] { FormHistoricoValores->Close(); });
        reserva.start(3000);
        QTimer::singleShot(0, [valor] {
            platform::TAdvStringGrid* g = FormHistoricoValores->GridHistorico;
            // The value may be in either of the first two columns; with several matches the last
            // row stays selected.
            for (int r = 1; r < g->RowCount(); ++r)
                if (g->Cell(0, r) == valor || g->Cell(1, r) == valor) g->SelectRow(r);
            FormHistoricoValores->ButtonEscoger->Click();
        });
        MainForm->ButtonListaValorAnadirHistorico->Click();
    };
    elegir("Tom's tea");
    EXPECT_EQ(FormHistoricoValores->Tipo, "LISTA_VALORES");
    // The price goes in as the stored text, comma included. The history holds no notes, so the
    // ones typed before remain.
    EXPECT_EQ(Fields(), "Tom's tea|HOME|2|box|3,25|5|%|kept");

    // A discount type that is no whole number stops after the fields before it.
    elegir("odd");
    // The empty unit, price and discount overwrite those of the tea, while "%" is left from it
    // because the type was never reached.
    EXPECT_EQ(Fields(), "odd|FOOD|1||||%|kept");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:251'"), "1");
}

TEST_F(ItemEditor, TemplatesStoreAndFillTheEditorsFields) {
    // A template's data is name, category, quantity, unit, price, discount, type and notes, each
    // followed by ";.;", so a complete one has eight fields.
    auto plantilla = [&](const std::string& id, const std::string& datos) {
        shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos) VALUES(" +
                   TextoSQL(id) + ",'A','LISTA_C_VALORES','t','icono_carrito'," + TextoSQL(datos) + ")");
    };
    // Both the chosen id and the dialog's mrOk must be in place before the click, which reads them
    // as if a person had picked the template.
    auto aplicar = [&](const std::string& id) {
        FormPlantillas->Resultado = id;
        shell.app.dialogs.modalResults.push_back(platform::mrOk);
        MainForm->ButtonListaCValoresPlantillas->Click();
    };
    plantilla("T8", "coffee;.;HOME;.;2;.;pack;.;4,5;.;1;.;1;.;decaf;.;");
    plantilla("T3", "short;.;FOOD;.;9;.;");
    New();
    MainForm->EditListaCListaValoresAnNombre->SetText("mine");
    MainForm->EditListaValoresAnadirCantidad->SetText("7");
    // What the editor holds is the text the dialog would store.
    aplicar("");
    EXPECT_EQ(FormPlantillas->Tipo, "LISTA_C_VALORES");
    // Unit, price, discount and notes are empty but keep their separators; type 0 is the EUR
    // entry.
    EXPECT_EQ(FormPlantillas->Datos, "mine;.;FOOD;.;7;.;;.;;.;;.;0;.;;.;");
    EXPECT_EQ(Fields(), "mine|FOOD|7||||EUR|");
    aplicar("T3");
    // With three fields instead of eight, T3 changes nothing at all, unlike a history entry, which
    // fills the fields up to the bad one.
    EXPECT_EQ(Fields(), "mine|FOOD|7||||EUR|");
    aplicar("T8");
    EXPECT_EQ(Fields(), "coffee|HOME|2|pack|4,5|1|%|decaf");
    // Made into a template: the box says so and the fields stay.
    aplicar("CREACION_OK");
    // "CREACION_OK" comes back in place of a template id, so it must not be looked up as one.
    EXPECT_EQ(Boxes(), V{"The template has been created."});
    EXPECT_EQ(Fields(), "coffee|HOME|2|pack|4,5|1|%|decaf");
}
