// The budgets page on the real window: the summary at a chosen date with its
// percentages and colours, and the editor adding, editing and deleting
// budgets with their relation rows, queue entries and data-changed mark.
#include <QDir>
#include <QTableWidgetItem>
#include <QTimer>
#include <functional>

#include "movements/Formcalculadora.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/planning/PlanningFixture.h"
#include "tests/support/StatementTrace.h"

using V = std::vector<std::string>;

namespace {

// Today is 7 March 2026 (the pinned clock).
class Page : public FilterEditorShell {
protected:
    // The base SetUp runs first because MainForm has to exist before the grid pointer is taken.
    // Only FUN, PAY and HOME are added here. The tests also use category FOOD and account B, so
    // those must be in place once the base SetUp returns. The categories are written before Open,
    // so the account is loaded with them already there.
    void SetUp() override {
        FilterEditorShell::SetUp();
        Category("FUN", "A", "Fun", 0, false, "icono_show");
        Category("PAY", "A", "Salary", 1, false, "icono_dinero");
        Category("HOME", "A", "Home", 0, true, "icono_casa");
        Open("A");
        grid = MainForm->GridOpMenuPresupuestosResumen;
    }
    // Row 0 is the header, so the search starts at 1 and compares the name in column 1. It gives
    // the first match, or -1 when the name is not shown. Callers that pass the result straight to
    // Cell count on the budget being listed.
    int RowOf(const std::string& nombre) const {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(1, r) == nombre) return r;
        return -1;
    }
    // Keeps the order of the rows, so a comparison with a list checks the order as well as the
    // names. On the empty summary it gives one entry, not none, because that display has two rows.
    V Names() const {
        V n;
        for (int r = 1; r < grid->RowCount(); ++r) n.push_back(grid->Cell(1, r));
        return n;
    }
    // Takes row then column, while CellLook takes column then row.
    QColor FontColor(int r, int c) const { return grid->CellLook(c, r).fontColor; }
    std::string Active() const { return ActiveName(MainForm->PagerOpPresupuestos); }
    // Opens a stored budget in the editor the way a user does. The page is shown first so that
    // budgets written through the store since the last showing have a row to select. The ASSERTs
    // leave only this helper: after a failure here the calling test goes on.
    void Edit(const std::string& nombre) {
        MainForm->ButtonPresupuestos->Click();
        const int r = RowOf(nombre);
        ASSERT_GE(r, 1) << nombre;
        grid->SelectRow(r);
        MainForm->ButtonPresupuestosEditar->Click();
        ASSERT_EQ(Active(), "PaginaOpPresupuestosAnadir");
    }
    // The category ids of a budget's relation rows, sorted so that the order of insertion does not
    // matter. A budget over all categories has the single row "-1", not an empty list.
    V CategoryRows(const std::string& id) const {
        return Column("SELECT id_filtr_cat_categoria FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_presupuesto=" +
                      TextoSQL(id) + " ORDER BY 1");
    }
    // Here id_cuenta is the account named by the filter, not the one that owns the budget: a
    // budget made in A and filtered to "A,B" gives A and B.
    V AccountRows(const std::string& id) const {
        return Column("SELECT id_cuenta FROM REL_PRES_FILTR_CUENTAS WHERE id_filtr_cu_presupuesto=" + TextoSQL(id) +
                      " ORDER BY 1");
    }
    // Belongs to the main window, not to the fixture. It is null until SetUp fills it, again for
    // each test, since googletest builds a new fixture object every time.
    platform::TAdvStringGrid* grid = nullptr;
};

// The three colours by share of the limit spent: green below 50 %, blue from 50 % to just under 75
// %, red from 75 % up, with no further step above 100 %.
const QColor kVerde(0, 0x80, 0), kAzul(0, 0, 0xFF), kRojo(0xFF, 0, 0);

}  // namespace

// The message replaces the whole table, header included: two rows by four columns are merged into
// the cell at 0,0. That is why RowCount is 2 although there is no budget, and why row 1 can still
// be selected below.
TEST_F(Page, AnAccountWithoutBudgetsShowsOneMergedCell) {
    MainForm->ButtonPresupuestos->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOperaciones");
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaOpPresupuestos");
    EXPECT_EQ(Active(), "PaginaPresupuestosResumen");
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), "No budgets yet.");
    EXPECT_EQ(grid->rowSpan(0, 0), 2);
    EXPECT_EQ(grid->columnSpan(0, 0), 4);
    // Nothing to edit: a double-click stays on the summary.
    grid->SelectRow(1);
    MainForm->GridOpMenuPresupuestosResumenDblClick(grid);
    EXPECT_EQ(Active(), "PaginaPresupuestosResumen");
}

// Puts budgets on both sides of each colour limit. The percentage is cut, not rounded: 74.99 of
// 100 shows 74 and stays blue, while 75 shows 75 and turns red. A limit of 0 has no percentage to
// work out, so its text is empty and the row keeps the grid's normal text colour.
TEST_F(Page, PercentagesAndColoursOfTheSummary) {
    // One budget and what its row must show: gastado is spent this month, progreso is the bare
    // number without the % sign, and importe is the spent and limit text with two decimals and
    // thousands separators.
    struct Fila {
        const char* nombre;
        const char* maximo;
        double gastado;
        const char* progreso;
        QColor color;
        const char* importe;
    };
    // Past the limit the percentage keeps growing: 1300 of 1000 gives 130, not 100.
    const Fila filas[] = {
        {"a green", "100", 49.99, "49", kVerde, "49.99 / 100.00 EUR"},
        {"b blue", "100", 50, "50", kAzul, "50.00 / 100.00 EUR"},
        {"c blue", "100", 74.99, "74", kAzul, "74.99 / 100.00 EUR"},
        {"d red", "100", 75, "75", kRojo, "75.00 / 100.00 EUR"},
        {"e red", "1000", 1300, "130", kRojo, "1,300.00 / 1,000.00 EUR"},
        {"f nothing", "0", 10, "", grid->palette().color(QPalette::Text), "10.00 / 0.00 EUR"},
    };
    int i = 0;
    for (const Fila& f : filas) {
        // Each budget gets a category of its own, K0 to K5, so that no movement counts towards two
        // rows.
        const std::string cat = "K" + std::to_string(i++);
        Category(cat, "A", cat);
        Budget(f.nombre, 1, f.maximo, cat, "A");
        Movement("A", cat, f.gastado, 0, "2026-03-02");
        // Last month's spending is not this month's.
        Movement("A", cat, 33, 0, "2026-02-27");
    }
    MainForm->ButtonPresupuestos->Click();
    // An ASSERT, because the loop below reads cells at the row RowOf returns and needs every name
    // to be there. The leading letters make the order of creation and the alphabetical order the
    // same.
    ASSERT_EQ(Names(), (V{"a green", "b blue", "c blue", "d red", "e red", "f nothing"}));
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        const int r = RowOf(f.nombre);
        EXPECT_EQ(grid->Cell(MainFormPlanning::kColPresProgreso, r), f.progreso);
        EXPECT_EQ(grid->Cell(3, r), f.importe);
        // The colour covers the whole row, the same four columns that the empty display merges.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(FontColor(r, c), f.color) << c;
        EXPECT_TRUE(grid->HasCellPicture(0, r));
        // Column 2, headed "%", carries a picture; the number itself is read from
        // kColPresProgreso. The type, the limit and the carry-over flag also have columns of their
        // own, holding the stored values rather than the formatted text.
        EXPECT_TRUE(grid->HasCellPicture(2, r));
        EXPECT_EQ(grid->RowHeight(r), 42);
        EXPECT_EQ(grid->Cell(MainFormPlanning::kColPresTipo, r), "1");
        EXPECT_EQ(grid->Cell(MainFormPlanning::kColPresMaximo, r), f.maximo);
        EXPECT_EQ(grid->Cell(MainFormPlanning::kColPresSeAcumula, r), "0");
    }
    EXPECT_EQ(grid->Cell(0, 0), "Type");
    EXPECT_EQ(grid->Cell(2, 0), "%");
    // A selected row keeps its own colour.
    grid->SelectRow(RowOf("d red"));
    MainForm->GridOpMenuPresupuestosResumenClick(grid);
    // A selected row is drawn with the palette's highlighted text colour and not with the cell's
    // font colour, so the click handler has to copy the row's colour into the palette. Without
    // that, red would be lost on selection.
    EXPECT_EQ(grid->palette().color(QPalette::HighlightedText), kRojo);
}

// The summary is reused while nothing has changed and rebuilt when something has. Each case first
// shows that a second opening reads nothing, then makes a change and expects the new sum. Reuse
// must not hide a change, whether it comes through the form's own methods or from outside them.
TEST_F(Page, ShownAgainUnchangedTheSummaryIsKeptAndAnyChangeOfTheRowsSumsAnew) {
    Budget("Fun", 1, "100", "FUN", "A");
    Movement("A", "FUN", 20, 0, "2026-03-02");
    struct Caso {
        const char* que;
        std::function<void()> cambio;
        const char* importe;  // the budget's spending after the change
    };
    // The cases run in this order and build on each other: 20 spent at the start, plus 10 saved
    // makes 30, deleting that movement goes back to 20, and the 5 written directly makes 25.
    const Caso casos[] = {
        {"a movement saved",
         [] {
             // Fields are set by index on a zeroed record: 0 is the category, 1 the amount, 2 the
             // date and 19 the id. The fixed id NEW1 comes back from GuardarMovimiento and is what
             // the next case deletes.
             RegistroMovimiento r{};
             r[0] = "FUN";
             r[1] = "10";
             r[2] = "2026-03-03";
             r[3] = "0";
             r[4] = "Saved";
             r[6] = r[8] = r[12] = r[13] = r[14] = "0";
             r[19] = "NEW1";
             ASSERT_EQ(MainForm->GuardarMovimiento("", MainForm->LiteQuery1, r, "A"), "NEW1");
         },
         "30.00 / 100.00 EUR"},
        {"a movement deleted", [] { ASSERT_TRUE(MainForm->EliminarMovimiento(MainForm->LiteQuery1, "NEW1", "A")); },
         "20.00 / 100.00 EUR"},
        {"rows committed by another connection", [this] { Movement("A", "FUN", 5, 0, "2026-03-04"); },
         "25.00 / 100.00 EUR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // This first opening takes in whatever the previous case changed, so that the next one
        // really finds nothing new.
        MainForm->ButtonPresupuestos->Click();
        const V antes = Names();
        const std::string importe = grid->Cell(3, RowOf("Fun"));
        {
            // Unchanged: no budget is read or summed, and the summary stays as built.
            StatementTrace traza(MainForm->LiteConnection1);
            // The trace lives only inside this block, so it records this opening and not the
            // change that follows. Searching for PRESUPUESTOS and MOVIMENTS leaves room for other
            // statements, such as a cheap check for changes.
            MainForm->ButtonPresupuestos->Click();
            EXPECT_TRUE(traza.Containing("PRESUPUESTOS").empty());
            EXPECT_TRUE(traza.Containing("MOVIMENTS").empty());
            EXPECT_EQ(Names(), antes);
            EXPECT_EQ(grid->Cell(3, RowOf("Fun")), importe);
            EXPECT_TRUE(grid->HasCellPicture(2, RowOf("Fun")));
        }
        c.cambio();
        MainForm->ButtonPresupuestos->Click();
        EXPECT_EQ(grid->Cell(3, RowOf("Fun")), c.importe);
    }
    // A summary changed by anyone else, or asked at another date, is built anew.
    grid->SetCell(3, 1, "scribbled");
    // Row 1 is the only budget. The database is unchanged here, so the reuse check must also
    // notice that the cell no longer holds what the page wrote.
    MainForm->ButtonPresupuestos->Click();
    EXPECT_EQ(grid->Cell(3, 1), "25.00 / 100.00 EUR");
    // The date is set on the form directly, without the calendar. All the movements are in March,
    // so a February date gives 0.00, and reusing the March summary would show 25.00.
    MainForm->FechaPresupuestos = platform::EncodeDate(2026, 2, 10);
    MainForm->ButtonPresupuestos->Click();
    EXPECT_EQ(grid->Cell(3, 1), "0.00 / 100.00 EUR");
}

// Both budgets watch the same category, so the difference between them comes from the period
// alone. Type 1 counts the month of the chosen date and type 2 its whole year.
TEST_F(Page, TheCalendarChoosesTheDateWhosePeriodsAreShown) {
    Budget("food", 1, "100", "FOOD", "A");
    Budget("year", 2, "1000", "FOOD", "A", false, "100", "");
    Movement("A", "FOOD", 20, 0, "2024-01-10");
    Movement("A", "FOOD", 30, 0, "2024-02-10");
    Movement("A", "FOOD", 7, 0, "2026-03-01");
    MainForm->ButtonPresupuestos->Click();
    EXPECT_EQ(MainForm->LabelOpPresFechaVisual->Caption(), "March - week 10");
    EXPECT_EQ(grid->Cell(3, RowOf("food")), "7.00 / 100.00 EUR");

    // One click on a day has to update three things: the stored date, the caption with month and
    // week number, and the sums. For 15 January 2024 the monthly budget counts 20, the yearly one
    // 20 + 30 = 50, and the 7 spent in 2026 is in neither.
    MainForm->MonthCalendarPresupuestos->ClickDay(platform::EncodeDate(2024, 1, 15));
    EXPECT_EQ(MainForm->FechaPresupuestos, platform::EncodeDate(2024, 1, 15));
    EXPECT_EQ(MainForm->LabelOpPresFechaVisual->Caption(), "January - week 3");
    EXPECT_EQ(grid->Cell(3, RowOf("food")), "20.00 / 100.00 EUR");
    EXPECT_EQ(grid->Cell(3, RowOf("year")), "50.00 / 1,000.00 EUR");
    // Reopening the page keeps the chosen date.
    MainForm->ButtonPresupuestos->Click();
    EXPECT_EQ(MainForm->MonthCalendarPresupuestos->Date(), platform::EncodeDate(2024, 1, 15));
}

// The start date, 20 January, lies inside a month, yet January gives its full 100 and not a part
// of it. The percentage is taken against the carried limit: 45 of 90 is 50, where the plain limit
// of 100 would give 45.
TEST_F(Page, CarryOverLimitInTheSummary) {
    // 100 a month from January 2026, 30 spent in January and 180 in February:
    // March may spend 3 x 100 - 210 = 90.
    Budget("carry", 1, "100", "FOOD", "A", false, "100", "2026-01-20");
    Movement("A", "FOOD", 30, 0, "2026-01-25");
    Movement("A", "FOOD", 180, 0, "2026-02-25");
    Movement("A", "FOOD", 45, 0, "2026-03-02");
    MainForm->ButtonPresupuestos->Click();
    const int r = RowOf("carry");
    EXPECT_EQ(grid->Cell(3, r), "45.00 / 90.00 EUR");
    EXPECT_EQ(grid->Cell(MainFormPlanning::kColPresProgreso, r), "50");
}

// Follows one budget from the editor's defaults to its stored row. Nearly every field is moved
// away from its default first, so that a field the save forgot would show up in the comparison at
// the end.
TEST_F(Page, ANewBudgetFromTheEditor) {
    MainForm->ButtonPresupuestos->Click();
    MainForm->ButtonPresupuestosAnadir->Click();
    ASSERT_EQ(Active(), "PaginaOpPresupuestosAnadir");
    // The defaults: monthly, warning at 100 %, no carry-over, every category
    // and the account in use.
    EXPECT_EQ(MainForm->CBOpPresupuestoTipoPres->Items(),
              (V{"Weekly", "Monthly", "Every two months", "Quarterly", "Yearly", "No end"}));
    EXPECT_EQ(MainForm->CBOpPresupuestoTipoPres->ItemIndex(), 1);
    EXPECT_TRUE(MainForm->CBOpPresupuestoAdvertir->Checked());
    EXPECT_EQ(MainForm->EditOpPresupuestosLimite->Text(), "100");
    EXPECT_FALSE(MainForm->EditOpPresupuestosLimite->isHidden());
    EXPECT_FALSE(MainForm->CBOpPresupuestoAcumula->Checked());
    EXPECT_TRUE(MainForm->DTOpPresFechaAcumStarts->isHidden());
    EXPECT_EQ(MainForm->LabelOpPresupuestoMoneda->Caption(), "EUR");
    // An empty category filter means every category, whereas the account filter starts with the id
    // of the account in use. The two defaults are not alike.
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "");
    EXPECT_EQ(MainForm->FiltroCuentasPresupuesto, "A");
    EXPECT_EQ(MainForm->GridPresFiltroCategories->Cell(0, 0), "All categories");
    EXPECT_EQ(MainForm->GridPresFiltroCuentas->Cell(0, 1), "Casa");

    MainForm->EditOpPresupuestoNombre->SetText("Tom's food");
    // The position in the list is not the stored type: Yearly is item 4 but is saved as 2, and
    // Quarterly is item 3 but is saved as 5. Reordering the list needs the mapping changed with
    // it.
    MainForm->CBOpPresupuestoTipoPres->SetItemIndex(4);
    // The calculator's result becomes the amount.
    shell.app.dialogs.modalResults.push_back(platform::mrOk);
    // The result is placed in the calculator beforehand, and the queued mrOk stands in for the
    // user accepting it. The comma stays in the field as it is; the save turns 250,75 into 250.75.
    FormCalculadora->Resultado = "250,75";
    MainForm->ButtonPresCalculadora->Click();
    EXPECT_EQ(MainForm->EditOpPresupuestoCantidad->Text(), "250,75");
    AnswerFilter(MainForm->ButtonOpPresFiltroCategorias, "FOOD,HOME");
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "FOOD,HOME");
    AnswerFilter(MainForm->ButtonOpPresFiltroCategorias, "");  // back: kept
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "FOOD,HOME");
    AnswerFilter(MainForm->ButtonOpPresFiltroCuentas, "A,B");
    // The header plus one row for each of A and B.
    EXPECT_EQ(MainForm->GridPresFiltroCuentas->RowCount(), 3);
    // Ticking carry-over is what brings up the start date, hidden by default. The date set next is
    // stored as 2026-01-01.
    MainForm->CBOpPresupuestoAcumula->click();
    EXPECT_FALSE(MainForm->DTOpPresFechaAcumStarts->isHidden());
    MainForm->DTOpPresFechaAcumStarts->SetDate(platform::EncodeDate(2026, 1, 1));

    MainForm->ButtonOpPresupuestosValidar->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Active(), "PaginaPresupuestosResumen");
    const std::string id = Scalar("SELECT _id FROM PRESUPUESTOS");
    // In SQL a null in a joined text makes the whole result null, so this one comparison also
    // shows that none of these columns was left null. The apostrophe in the name checks the
    // quoting on the way into the table.
    EXPECT_EQ(Scalar("SELECT pres_nombre||'|'||pres_tipo||'|'||pres_maximo||'|'||pres_avisar||'|'||"
                     "pres_avisar_porcentaje||'|'||pres_text_filtro_cat||'|'||pres_text_filtro_cuentas||'|'||"
                     "pres_se_acumula||'|'||pres_fecha_ini_acumula||'|'||id_cuenta||'|'||sync_mod FROM PRESUPUESTOS"),
              "Tom's food|2|250.75|1|100|FOOD,HOME|A,B|1|2026-01-01|A|0");
    EXPECT_EQ(CategoryRows(id), (V{"FOOD", "HOME"}));
    EXPECT_EQ(AccountRows(id), (V{"A", "B"}));
    EXPECT_EQ(Mark(), "POR_HACER");
    EXPECT_EQ(Names(), V{"Tom's food"});
}

// The amount and the percentage follow different rules: the amount may have a decimal comma, as
// 12,5 does in the last two pairs, but the percentage must be whole, so 8,5 is refused. A
// thousands separator and a minus sign are refused too. SetText puts the text in without key
// presses, so it is the check at saving that is tested, not the key filter.
TEST_F(Page, NumbersThatAreNoPlainNumbersAreRefusedAndNothingIsStored) {
    MainForm->ButtonPresupuestos->Click();
    for (auto [cantidad, porcentaje] : std::vector<std::pair<std::string, std::string>>{
             {"", "100"}, {"1.234,5", "100"}, {"-20", "100"}, {"12,5", "8,5"}, {"12,5", "ninety"}}) {
        SCOPED_TRACE(cantidad + " " + porcentaje);
        // The list of boxes grows through the whole test, so it is emptied each time round to
        // leave only the message of this attempt.
        shell.app.dialogs.shown.clear();
        MainForm->ButtonPresupuestosAnadir->Click();
        MainForm->EditOpPresupuestoNombre->SetText("x");
        MainForm->EditOpPresupuestoCantidad->SetText(cantidad);
        MainForm->EditOpPresupuestosLimite->SetText(porcentaje);
        MainForm->ButtonOpPresupuestosValidar->Click();
        EXPECT_EQ(Boxes(), V{"Some required data is missing."});
        EXPECT_EQ(Active(), "PaginaOpPresupuestosAnadir");
        // The numbers are checked before anything is written: no budget, no relation row, and the
        // data-changed mark not set either.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_PRES_FILTR_CATEGORIAS"), "0");
        EXPECT_EQ(Mark(), "<none>");
    }
}

// Keys that do not fit are dropped one by one and the rest are kept: "1a2,5-e" leaves "12,5" and
// "9x0%" leaves "90".
TEST_F(Page, TheNumberFieldsTakeTheMovementPagesKeyFilter) {
    MainForm->ButtonPresupuestos->Click();
    MainForm->ButtonPresupuestosAnadir->Click();
    // A new budget starts with 100 in this field; it is cleared so that only the typed keys are
    // left to compare.
    MainForm->EditOpPresupuestosLimite->SetText("");
    Type(MainForm->EditOpPresupuestoCantidad, "1a2,5-e");
    Type(MainForm->EditOpPresupuestosLimite, "9x0%");
    EXPECT_EQ(MainForm->EditOpPresupuestoCantidad->Text(), "12,5");
    EXPECT_EQ(MainForm->EditOpPresupuestosLimite->Text(), "90");
    // The period is chosen from the list only.
    const int antes = MainForm->CBOpPresupuestoTipoPres->ItemIndex();
    // A Qt combo box normally jumps to the item starting with the typed letter, which for W would
    // be Weekly. Here the key must change nothing.
    Type(MainForm->CBOpPresupuestoTipoPres, "W");
    EXPECT_EQ(MainForm->CBOpPresupuestoTipoPres->ItemIndex(), antes);
}

TEST_F(Page, AnAllCategoriesFilterIsStoredEmptyWithOneRelationRow) {
    MainForm->ButtonPresupuestos->Click();
    MainForm->ButtonPresupuestosAnadir->Click();
    MainForm->EditOpPresupuestoNombre->SetText("all");
    MainForm->EditOpPresupuestoCantidad->SetText("10");
    AnswerFilter(MainForm->ButtonOpPresFiltroCategorias, "FOOD");
    AnswerFilter(MainForm->ButtonOpPresFiltroCategorias, "TODOS_QZV");
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "");
    EXPECT_EQ(MainForm->GridPresFiltroCategories->Cell(0, 0), "All categories");
    MainForm->ButtonOpPresupuestosValidar->Click();
    const std::string id = Scalar("SELECT _id FROM PRESUPUESTOS");
    EXPECT_EQ(Scalar("SELECT pres_text_filtro_cat FROM PRESUPUESTOS"), "");
    EXPECT_EQ(CategoryRows(id), V{"-1"});
}

// Saving an edited budget updates its row under the same id but writes all its relation rows
// afresh. The old rows go into the A_SUBIR queue as deletions, so their ids are read before the
// edit: two categories and one account make three.
TEST_F(Page, EditingReplacesTheRelationRowsAndQueuesTheOldOnes) {
    const std::string id = Budget("food", 5, "120,5", "FOOD,FUN", "A", false, "80", "2026-01-05");
    const V viejas = Column("SELECT _id FROM REL_PRES_FILTR_CATEGORIAS UNION ALL SELECT _id FROM REL_PRES_FILTR_CUENTAS");
    ASSERT_EQ(viejas.size(), 3u);
    Edit("food");
    EXPECT_EQ(MainForm->LabelMenuPresupuestosAnadirIdSel->Caption(), id);
    EXPECT_EQ(MainForm->EditOpPresupuestoNombre->Text(), "food");
    // Stored type 5 comes back as item 3, Quarterly, and is saved as 5 again further down.
    EXPECT_EQ(MainForm->CBOpPresupuestoTipoPres->ItemIndex(), 3);
    EXPECT_EQ(MainForm->EditOpPresupuestoCantidad->Text(), "120.5");
    EXPECT_FALSE(MainForm->CBOpPresupuestoAdvertir->Checked());
    EXPECT_TRUE(MainForm->EditOpPresupuestosLimite->isHidden());
    // With the warning off the percentage field is hidden, but it still loads the stored 80, so
    // ticking the warning again would not start from the default.
    EXPECT_EQ(MainForm->EditOpPresupuestosLimite->Text(), "80");
    EXPECT_TRUE(MainForm->CBOpPresupuestoAcumula->Checked());
    EXPECT_EQ(MainForm->DTOpPresFechaAcumStarts->Date(), platform::EncodeDate(2026, 1, 5));
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "FOOD,FUN");
    // Two categories, two rows: this grid has no header row, unlike the accounts grid.
    EXPECT_EQ(MainForm->GridPresFiltroCategories->RowCount(), 2);

    MainForm->EditOpPresupuestoCantidad->SetText("99");
    AnswerFilter(MainForm->ButtonOpPresFiltroCategorias, "PAY");
    MainForm->ButtonOpPresupuestosValidar->Click();
    EXPECT_EQ(Active(), "PaginaPresupuestosResumen");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "1");
    // The %g format prints a real number without a trailing ".0", giving 99 and not 99.0.
    EXPECT_EQ(Scalar("SELECT printf('%g',pres_maximo)||'|'||pres_text_filtro_cat||'|'||pres_tipo FROM PRESUPUESTOS"),
              "99|PAY|5");
    EXPECT_EQ(CategoryRows(id), V{"PAY"});
    EXPECT_EQ(AccountRows(id), V{"A"});
    // The account row is in this list too: it is replaced and queued although the account filter
    // did not change.
    for (const auto& vieja : viejas)
        EXPECT_EQ(Scalar("SELECT sub_accion FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(vieja)), "ELIMINAR");
    // Saved twice: still one set of rows.
    Edit("food");
    MainForm->ButtonOpPresupuestosValidar->Click();
    EXPECT_EQ(CategoryRows(id), V{"PAY"});
    EXPECT_EQ(AccountRows(id), V{"A"});
}

// Goes through the No answer first, which must leave both budgets and the editor as they were,
// then the Yes answer. The second budget shows that only the chosen one is removed.
TEST_F(Page, DeletingABudgetAsksFirst) {
    const std::string id = Budget("food", 1, "10", "FOOD", "A");
    Budget("other", 1, "10");
    Edit("food");
    EXPECT_FALSE(MainForm->ButtonOpPresupuestosEliminar->isHidden());
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::No);
    MainForm->ButtonOpPresupuestosEliminar->Click();
    EXPECT_EQ(Boxes(), V{"Do you want to delete this budget?"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "2");
    EXPECT_EQ(Active(), "PaginaOpPresupuestosAnadir");

    // The ids of the relation rows have to be collected now, because after the deletion the tables
    // no longer hold them and the queue could not be checked.
    const V filas = Column("SELECT _id FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_presupuesto=" + TextoSQL(id) +
                           " UNION ALL SELECT _id FROM REL_PRES_FILTR_CUENTAS WHERE id_filtr_cu_presupuesto=" +
                           TextoSQL(id));
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    MainForm->ButtonOpPresupuestosEliminar->Click();
    EXPECT_EQ(Active(), "PaginaPresupuestosResumen");
    EXPECT_EQ(Names(), V{"other"});
    EXPECT_TRUE(CategoryRows(id).empty());
    EXPECT_TRUE(AccountRows(id).empty());
    EXPECT_EQ(Scalar("SELECT sub_taula FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(id)), "PRESUPUESTOS");
    // Each relation row is queued exactly once, next to the entry for the budget itself.
    for (const auto& f : filas) EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(f)), "1");
    EXPECT_EQ(Mark(), "POR_HACER");

    // A new budget has nothing to delete, and no Delete button; the next
    // one edited has it again.
    shell.app.dialogs.shown.clear();
    MainForm->ButtonPresupuestosAnadir->Click();
    EXPECT_TRUE(MainForm->ButtonOpPresupuestosEliminar->isHidden());
    // Clicked in code although it is hidden: with no stored budget in the editor, not even the
    // question may appear.
    MainForm->ButtonOpPresupuestosEliminar->Click();
    EXPECT_TRUE(Boxes().empty());
    Edit("other");
    EXPECT_FALSE(MainForm->ButtonOpPresupuestosEliminar->isHidden());
}

// The trigger makes the insert of a category relation row fail in the middle of a save.
// RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the save has
// to roll back the rest itself. Hence the checks for no budget, no account rows, no mark and no
// transaction still open, with the editor left up to try again.
TEST_F(Page, ASaveThatCannotWriteARelationRowStoresNothing) {
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON REL_PRES_FILTR_CATEGORIAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    MainForm->ButtonPresupuestos->Click();
    MainForm->ButtonPresupuestosAnadir->Click();
    MainForm->EditOpPresupuestoNombre->SetText("food");
    MainForm->EditOpPresupuestoCantidad->SetText("10");
    MainForm->ButtonOpPresupuestosValidar->Click();
    EXPECT_EQ(Boxes(), V{"Something went wrong. Please try again."});
    EXPECT_EQ(Active(), "PaginaOpPresupuestosAnadir");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_PRES_FILTR_CUENTAS"), "0");
    EXPECT_EQ(Mark(), "<none>");
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
}

// Uses the actual dialog instead of a prepared answer. The click on the filter button does not
// return until the dialog closes, so the choices are made by a timer that fires inside the
// dialog's event loop. Both timers must therefore be started before the click.
TEST_F(Page, TheRealFilterDialogAnswersTheEditor) {
    MainForm->ButtonPresupuestos->Click();
    MainForm->ButtonPresupuestosAnadir->Click();
    QTimer responder, reserva;
    responder.setSingleShot(true);
    QObject::connect(&responder, &QTimer::timeout, [] {
        auto* f = FormFiltroCatCuentas;
        f->RadioFiltrSeleccionados->click();
        // The row is found by the id in column 25, and its check box in column 0 is toggled as a
        // user would.
        for (int r = 0; r < f->GridDatos->RowCount(); ++r)
            if (f->GridDatos->Cell(25, r) == "FUN") f->GridDatos->ToggleCheckBoxByUser(0, r);
        f->ButtonAceptar->Click();
    });
    reserva.setSingleShot(true);
    // A way out after three seconds: if the first timer did not get the dialog closed, this one
    // goes back, and the test fails on its checks instead of hanging.
    QObject::connect(&reserva, &QTimer::timeout, [] {
        if (FormFiltroCatCuentas->isVisible()) FormFiltroCatCuentas->ButtonVolver->Click();
    });
    responder.start(0);
    reserva.start(3000);
    MainForm->ButtonOpPresFiltroCategorias->Click();
    // The dialog object outlives its showing, so the mode and account it was opened with can still
    // be read.
    EXPECT_EQ(FormFiltroCatCuentas->Modo, "CATEGORIES");
    EXPECT_EQ(FormFiltroCatCuentas->IdCuenta, "A");
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "FUN");
    ASSERT_EQ(MainForm->GridPresFiltroCategories->RowCount(), 1);
    EXPECT_EQ(MainForm->GridPresFiltroCategories->Cell(2, 0), "Fun");
}

// Makes pictures to be looked at; beyond the steps of Edit, the ASSERTs only check that the images
// were saved.
TEST_F(Page, Screenshots) {
    // The currency is changed behind the form's back, so the account is opened again to load it.
    shell.Exec("UPDATE COMPTES SET moneda='€' WHERE _id='A'");
    Open("A");
    struct Ejemplo {
        const char* nombre;
        int tipo;
        const char* maximo;
        double gastado;
    };
    // Chosen to show every look at once: Clothes at 13 % and Groceries at 38 % are green, Eating
    // out at 64 % and Gifts at 65 % blue, Fuel at 85 % and Holidays at 124 % red, and Savings box
    // has no limit. One name is long enough to test the width of its column.
    const Ejemplo ejemplos[] = {
        {"Groceries", 1, "400", 152.4},       {"Eating out and takeaway for the whole family", 1, "150", 96.5},
        {"Fuel", 0, "60", 51.2},              {"Holidays", 2, "2500", 3120},
        {"Clothes", 5, "300", 40},            {"Gifts", 4, "200", 130},
        {"Savings box", 3, "0", 25},
    };
    int i = 0;
    for (const Ejemplo& e : ejemplos) {
        const std::string cat = "S" + std::to_string(i++);
        Category(cat, "A", e.nombre);
        Budget(e.nombre, e.tipo, e.maximo, cat, "A", true, "90");
        Movement("A", cat, e.gastado, 0, "2026-03-03");
    }
    MainForm->resize(1030, 740);
    MainForm->ButtonPresupuestos->Click();
    grid->SelectRow(RowOf("Fuel"));
    MainForm->GridOpMenuPresupuestosResumenClick(grid);
    Shell::Pump(50);
    // Saving an image does not create missing folders, so the path is made first.
    QDir().mkpath(SCREENSHOT_DIR);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/budgets-summary.png", "PNG"));

    Edit("Eating out and takeaway for the whole family");
    AnswerFilter(MainForm->ButtonOpPresFiltroCategorias, "FOOD,FUN,PAY,HOME");
    AnswerFilter(MainForm->ButtonOpPresFiltroCuentas, "A,B");
    // The budget was stored without carry-over, so this click turns it on and brings the start
    // date into the picture. The warning percentage shows already, as the budget was made with the
    // warning on.
    MainForm->CBOpPresupuestoAcumula->click();
    Shell::Pump(50);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/budget-editor.png", "PNG"));
}
