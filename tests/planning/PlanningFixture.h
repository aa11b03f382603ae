// The budgets shell for the pages whose editors carry an account filter and
// a category filter: accounts "A" (EUR) and "B" (USD) with A's food
// category to start from, the filter dialog answered without being shown,
// and keys typed into a control.
#pragma once
#include <QApplication>
#include <QKeyEvent>

#include <string>

#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Controls.h"
#include "tests/planning/BudgetsFixture.h"

class FilterEditorShell : public BudgetsShell {
protected:
    // Each fixture adds its own categories, then opens "A".
    void SetUp() override {
        BudgetsShell::SetUp();
        Account("A", "Casa");
        Account("B", "Trabajo", 1, "USD");
        Category("FOOD", "A", "Food");
    }
    // The filter dialog answers without being shown.
    void AnswerFilter(platform::TButton* boton, const std::string& respuesta) {
        shell.app.dialogs.modalResults.push_back(platform::mrOk);
        FormFiltroCatCuentas->Resultado = respuesta;
        boton->Click();
    }
};

// Types text into a control as the keyboard would.
inline void Type(QWidget* w, const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}
