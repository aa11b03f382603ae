// The statistics tool bar: which options show, what a user's change does,
// the filter captions and their choice through the filter dialog, and the
// range pickers with the remembered range.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "core/Language.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "tests/reports/StatisticsFixture.h"
#include "tests/support/StatementTrace.h"

namespace {

class Options : public StatisticsPage {
protected:
    // isHidden tells whether the widget itself was hidden. isVisible would also be false when the
    // page around it is not on screen.
    static bool Shown(const QWidget* w) { return !w->isHidden(); }
    // The category keys of the data rows, once each.
    std::set<std::string> Categories() const {
        // Taken into a variable so that both iterators of the set come from the same vector.
        const V k = DataRows(ColEst::ClaveCategoria);
        return {k.begin(), k.end()};
    }
    // The user picks in the filter dialog: the dialog answers `resultado`.
    void Choose(platform::TButton* boton, const std::string& resultado) {
        // The answer is queued before the click, since the dialog opens and closes inside it. An
        // empty result stands for leaving the dialog with Cancel.
        shell.app.dialogs.modalResults.push_back(resultado.empty() ? platform::mrCancel : platform::mrOk);
        FormFiltroCatCuentas->Resultado = resultado;
        boton->Click();
    }
    // It counts the statements naming MOVIMENTS that run during the action, which tells a page
    // that computed from one that did not.
    int MovementStatements(const std::function<void()>& accion) {
        StatementTrace trace(MainForm->LiteConnection1);
        accion();
        return static_cast<int>(trace.Containing("MOVIMENTS").size());
    }
};

}  // namespace

TEST_F(Options, WhichOptionsShow) {
    // The difference shows with charts 0 and 1 while both expenses and income are on. The group
    // needs the category, and joining by name also needs more than one account listed, so an empty
    // account filter does not show it.
    struct Caso {
        int grafico;
        bool gastos, ingresos, categoria, formaPago;
        const char* cuentas;
        bool diferencia, grupo, nombre;
    } casos[] = {
        {1, true, true, false, false, "A", true, false, false},
        {0, true, true, false, false, "A", true, false, false},
        {0, true, false, false, false, "A", false, false, false},
        {1, false, true, false, false, "A", false, false, false},
        {2, true, true, false, false, "A", false, false, false},
        {3, true, true, false, false, "A", false, false, false},
        {1, true, true, true, false, "A", false, true, false},
        {1, true, true, true, false, "A,B", false, true, true},
        {1, true, true, true, false, "", false, true, false},
        {1, true, true, false, true, "A,B", false, false, false},
        {0, true, true, true, true, "A,B,C", false, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.grafico) + " " + c.cuentas + " cat " + std::to_string(c.categoria) + " fp " +
                     std::to_string(c.formaPago));
        // Setting values by code runs no handler, so the visibility is worked out once, by the
        // explicit call below, with the whole case in place.
        MainForm->ImageEstadisticasGrafico->SetItemIndex(c.grafico);
        MainForm->CBEstGastos->SetChecked(c.gastos);
        MainForm->CBEstIngresos->SetChecked(c.ingresos);
        MainForm->CBEstAgrCategoria->SetChecked(c.categoria);
        MainForm->CBEstAgrFormaDePago->SetChecked(c.formaPago);
        // The boxes start checked so that the end of the loop can tell hiding from unchecking.
        for (platform::TCheckBox* b : {MainForm->CBEstDiferencia, MainForm->CBEstAgrGrupo, MainForm->CBEstAgruparNombre})
            b->SetChecked(true);
        MainForm->FiltroCuentasEstadisticas = c.cuentas;
        MainForm->VisibilidadOpcionesEstadisticas();
        EXPECT_EQ(Shown(MainForm->CBEstDiferencia), c.diferencia);
        EXPECT_EQ(Shown(MainForm->CBEstAgrGrupo), c.grupo);
        EXPECT_EQ(Shown(MainForm->CBEstAgruparNombre), c.nombre);
        // Hiding a box leaves it checked.
        for (platform::TCheckBox* b : {MainForm->CBEstDiferencia, MainForm->CBEstAgrGrupo, MainForm->CBEstAgruparNombre})
            EXPECT_TRUE(b->Checked());
    }
}

TEST_F(Options, TheFirstStateAndTheFilterCaptionsOfAnOpenedAccount) {
    // Both boxes depend on grouping by category, which is off in an account just opened.
    EXPECT_TRUE(MainForm->CBEstAgrGrupo->isHidden());
    EXPECT_TRUE(MainForm->CBEstAgruparNombre->isHidden());
    for (platform::TCheckBox* b : {MainForm->CBEstVacios, MainForm->CBEstTotales, MainForm->CBEstSaldos,
                                   MainForm->CBEstAgrCategoria, MainForm->CBEstAgrFormaDePago})
        EXPECT_FALSE(b->Checked()) << b->objectName().toStdString();
    EXPECT_EQ(MainForm->LabelEstCaptionFiltrCat->Caption(), "All categories");
    // The account filter starts with the opened account alone.
    EXPECT_EQ(MainForm->LabelEstCaptionFiltrCuentas->Caption(), "Filtered accounts (1)");
    // An empty account filter comes only from a template: all accounts.
    MainForm->FiltroCuentasEstadisticas = "";
    MainForm->MostrarFiltrosEstadisticas();
    EXPECT_EQ(MainForm->LabelEstCaptionFiltrCuentas->Caption(), "All accounts");
    EXPECT_EQ(MainForm->CBEstGastos->text().toStdString(), "Expenses");
    EXPECT_EQ(MainForm->CBEstIncluirTrans->text().toStdString(), "Transfers");
    EXPECT_EQ(MainForm->PaginaResumenGrupos->Caption(), "GROUP SUMMARY");
}

TEST_F(Options, UncheckingTheCategoryHidesTheGroupButKeepsIt) {
    Pedido p;
    p.categoria = p.grupo = true;
    Compute(p);
    // This makes sure the group was in force before the category is taken away.
    ASSERT_EQ(Table()->Cell(2, 0), "Group");
    // Unlike SetChecked, click() acts as the user does and runs the option's handler, which
    // recomputes the table.
    MainForm->CBEstAgrCategoria->click();
    EXPECT_TRUE(MainForm->CBEstAgrGrupo->isHidden());
    EXPECT_TRUE(MainForm->CBEstAgrGrupo->Checked());
    // Only period, amount and type are left. The group box is still checked but no longer counts.
    EXPECT_EQ(Table()->ColCount(), 3);
    MainForm->CBEstAgrCategoria->click();
    EXPECT_FALSE(MainForm->CBEstAgrGrupo->isHidden());
    // The group comes back without being checked again, because its state was kept while hidden.
    EXPECT_EQ(Table()->Cell(2, 0), "Group");
}

TEST_F(Options, APieChartHidesTheDifferenceButItsTotalRowStays) {
    Pedido p;
    p.totales = true;
    Compute(p);
    MainForm->ImageEstadisticasGrafico->SetItemIndex(2);
    // The handler is called by hand, as setting the index by code does not run it.
    MainForm->ImageEstadisticasGraficoChange(MainForm->ImageEstadisticasGrafico);
    EXPECT_TRUE(MainForm->CBEstDiferencia->isHidden());
    // Three total rows and the heading make four, the same as with a chart that offers the
    // difference.
    EXPECT_EQ(Table()->FixedRows(), 4);
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the amount free.
    EXPECT_EQ(Table()->Cell(0, 2).rfind("Difference:  ", 0), 0u);
}

TEST_F(Options, EveryOptionRecomputes) {
    // By category, so that the group box changes what is shown.
    Pedido p;
    p.categoria = true;
    Compute(p);
    for (platform::TCheckBox* b :
         {MainForm->CBEstGastos, MainForm->CBEstIngresos, MainForm->CBEstIncluirTrans, MainForm->CBEstDiferencia,
          MainForm->CBEstVacios, MainForm->CBEstTotales, MainForm->CBEstSaldos, MainForm->CBEstAgrCategoria,
          MainForm->CBEstAgrGrupo, MainForm->CBEstAgrFormaDePago}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // Clicks on earlier boxes may have hidden this one, and it is to be clicked while shown.
        b->setVisible(true);
        EXPECT_GE(MovementStatements([&] { b->click(); }), 1);
        // The second click puts the option back, so each box is tried from the same starting
        // state.
        b->click();
    }
    EXPECT_GE(MovementStatements([&] {
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it.
        MainForm->CBEstAgruparTipo->setCurrentIndex(0);
        emit MainForm->CBEstAgruparTipo->activated(0);
    }), 1);
    // 1 January 2025, before the year's first Monday, is in its week 00.
    EXPECT_EQ(Table()->Cell(ColEst::ClavePeriodo, Table()->FixedRows()), "202500");
}

TEST_F(Options, FiltersChosenInTheDialog) {
    Pedido p;
    p.categoria = true;
    Compute(p);
    Choose(MainForm->ButtonEstFiltroCat, "C_FOOD,B_FOOD");
    // The dialog must have been told which list to offer, for which account, and the filter in
    // force before the choice.
    EXPECT_EQ(FormFiltroCatCuentas->Modo, "CATEGORIES");
    EXPECT_EQ(FormFiltroCatCuentas->IdCuenta, "A");
    EXPECT_EQ(FormFiltroCatCuentas->FiltroActual, "");
    EXPECT_EQ(MainForm->FiltroCatEstadisticas, "C_FOOD,B_FOOD");
    EXPECT_EQ(MainForm->LabelEstCaptionFiltrCat->Caption(), "Filtered categories (2)");
    // Account B's food was chosen too, but the account filter still holds A alone, and both
    // filters apply together.
    EXPECT_EQ(Categories(), (std::set<std::string>{"C_FOOD"}));

    Choose(MainForm->ButtonEstFiltroCuentas, "A,B");
    EXPECT_EQ(FormFiltroCatCuentas->Modo, "CUENTAS");
    EXPECT_EQ(FormFiltroCatCuentas->FiltroActual, "A");
    EXPECT_EQ(MainForm->LabelEstCaptionFiltrCuentas->Caption(), "Filtered accounts (2)");
    // With two accounts in the filter, joining categories by name becomes possible and its box
    // appears.
    EXPECT_FALSE(MainForm->CBEstAgruparNombre->isHidden());
    EXPECT_EQ(Categories(), (std::set<std::string>{"C_FOOD", "B_FOOD"}));
    // The page was changed through the dialog and not by Compute, so the request is brought in
    // line by hand before Direct and RowKey use it.
    p.cuentas = "A,B";
    p.categorias = "C_FOOD,B_FOOD";
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
        EXPECT_EQ(Table()->Cell(AmountCol(Table()), r), NumeroConMiles(Direct(p)[RowKey(Table(), r, p)], 2));

    Choose(MainForm->ButtonEstFiltroCuentas, "B");
    // The category filter outlives the change of account, so of its two foods only B's is left.
    EXPECT_EQ(Categories(), (std::set<std::string>{"B_FOOD"}));
    EXPECT_TRUE(MainForm->CBEstAgruparNombre->isHidden());

    // Leaving the dialog changes nothing and computes nothing.
    EXPECT_EQ(MovementStatements([&] { Choose(MainForm->ButtonEstFiltroCat, ""); }), 0);
    // Cancelling must keep the earlier filter, although the dialog's result was empty.
    EXPECT_EQ(MainForm->FiltroCatEstadisticas, "C_FOOD,B_FOOD");

    // This answer means every category and is kept as an empty filter, not as an id to look for.
    Choose(MainForm->ButtonEstFiltroCat, "TODOS_QZV");
    EXPECT_EQ(MainForm->FiltroCatEstadisticas, "");
    EXPECT_EQ(MainForm->LabelEstCaptionFiltrCat->Caption(), "All categories");
    // With the filter gone, all that account B moved shows up, its incoming transfers included.
    EXPECT_EQ(Categories(), (std::set<std::string>{"B_FOOD", "B_INT", PrefijoTransferencia + "B"}));
    // One dialog for each of the five choices, the cancelled one among them.
    EXPECT_EQ(shell.app.dialogs.modalForms.size(), 5u);
}

TEST_F(Options, TheRangePickersComputeAndRememberTheRange) {
    // It gives the stored range as one text, or an empty list when the account has no such option.
    auto rango = [&] {
        return shell.Column("SELECT op_dato1_str||' '||op_dato2_str FROM OPCIONS WHERE op_tipus="
                            "'INTERVALO_AUTO_ESTADISTICAS' AND id_cuenta='A'");
    };
    // Remembering off: computed, nothing stored.
    MainForm->DTEstFiltrIni->SetDate(EncodeDate(2025, 2, 1));
    MainForm->DTEstFiltrFin->SetDate(EncodeDate(2025, 3, 31));
    // Setting a date by code computes nothing, so the picker's closing is called by hand. It must
    // compute once, not once per picker.
    EXPECT_EQ(MovementStatements([&] { MainForm->DTEstFiltrIni->OnCloseUp(MainForm->DTEstFiltrIni); }), 1);
    EXPECT_TRUE(rango().empty());
    EXPECT_EQ(Table()->Cell(ColEst::ClavePeriodo, Table()->FixedRows()), "202502");

    // The presence of this row is what turns remembering on. Its 2026 dates differ from the
    // pickers', so the check below shows that they were replaced.
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato2_str,id_cuenta) VALUES"
               "('R','INTERVALO_AUTO_ESTADISTICAS','2026-01-01','2026-12-31','A')");
    MainForm->DTEstFiltrFin->OnCloseUp(MainForm->DTEstFiltrFin);
    EXPECT_EQ(rango(), (V{"2025-02-01 2025-03-31"}));

    // A key released in a picker computes, and the picker keeps the focus
    // for the next key.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    // The keyboard focus can only be checked in a window that is active and shows the page.
    MainForm->activateWindow();
    MainForm->DTEstFiltrFin->setFocus();
    Shell::Pump(0);
    MainForm->DTEstFiltrFin->SetDate(EncodeDate(2025, 4, 30));
    const int antes = MovementStatements([&] {
        // Only the release is sent: the date was already set above, and it is the release that
        // computes.
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, "4");
        // sendEvent delivers the event before it returns, so the statements fall inside the trace.
        QApplication::sendEvent(MainForm->DTEstFiltrFin, &suelta);
    });
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(rango(), (V{"2025-02-01 2025-04-30"}));
    // Where the platform gives the window no focus there is no focus widget, and the check is left
    // out.
    if (QApplication::focusWidget()) { EXPECT_EQ(QApplication::focusWidget(), MainForm->DTEstFiltrFin); }
    EXPECT_TRUE(MainForm->isEnabled());
}

TEST_F(Options, AWholeRangeEndTypedKeyByKeyIsTheDayTypedAndComputed) {
    auto rango = [&] {
        return shell.Column("SELECT op_dato1_str||' '||op_dato2_str FROM OPCIONS WHERE "
                            "op_tipus='INTERVALO_AUTO_ESTADISTICAS' AND id_cuenta='A'");
    };
    // The row turns remembering on, so the stored range can show what the last key left behind.
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato2_str,id_cuenta) VALUES"
               "('R','INTERVALO_AUTO_ESTADISTICAS','2025-01-01','2025-12-31','A')");
    MainForm->DTEstFiltrIni->SetDate(EncodeDate(2025, 1, 1));
    // Day, month and year all differ from the date to be typed, so a part the keys failed to reach
    // would show.
    MainForm->DTEstFiltrFin->SetDate(EncodeDate(2026, 11, 17));
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    MainForm->activateWindow();
    MainForm->DTEstFiltrFin->setFocus();
    Shell::Pump(0);
    // Every key released computes the page with the window disabled meanwhile.
    auto tecla = [](int key, Qt::KeyboardModifiers mod, const QString& texto) {
        // The press changes the picker's text and the release computes, so both are sent in the
        // order a keyboard gives them.
        QKeyEvent pulsa(QEvent::KeyPress, key, mod, texto);
        QApplication::sendEvent(MainForm->DTEstFiltrFin, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, key, mod, texto);
        QApplication::sendEvent(MainForm->DTEstFiltrFin, &suelta);
    };
    // Ctrl+A selects the whole date, so that typing starts over from its first part.
    tecla(Qt::Key_A, Qt::ControlModifier, "\x01");
    // Qt's digit keys are consecutive, so '3' becomes Key_0 + 3. The ten characters mean ten
    // computations, and the picker must keep its place in the text through each of them.
    for (char c : std::string("30/06/2025")) tecla(c == '/' ? Qt::Key_Slash : Qt::Key_0 + (c - '0'), {}, QString(c));
    EXPECT_EQ(MainForm->DTEstFiltrFin->Date(), EncodeDate(2025, 6, 30));
    // The range stored last is the complete one, not one left from a half-typed date.
    EXPECT_EQ(rango(), (V{"2025-01-01 2025-06-30"}));
    const int ultima = Table()->RowCount() - 1;
    // The last row belongs to the latest period, so June shows that the table was computed with
    // the finished date.
    EXPECT_EQ(Table()->Cell(ColEst::ClavePeriodo, ultima).substr(0, 6), "202506");
}
