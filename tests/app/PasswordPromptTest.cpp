// The password prompt: its two modes, accepting, cancelling, the 30-character
// limit and a real modal showing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include "accounts/Forminputs.h"
#include "core/Language.h"
#include "tests/support/ShellFixture.h"

namespace {

// Sends one key press per character straight to the edit, so the text passes through the widget's
// own input handling, including its length limit. The edit needs no focus for this.
void Type(platform::TEdit* edit, const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// The shell is brought up completely in the constructor, so FormInputs can be used as soon as a
// Prompt exists.
struct Prompt {
    Shell shell;
    Prompt() {
        shell.CreateSchema();
        shell.StoreLanguage("espanol");
        shell.Start();
    }
    // The mode has to be set before Show, since the title is chosen for the showing that follows.
    void ShowIn(const std::string& mode) {
        FormInputs->Modo = mode;
        FormInputs->Show();
        Shell::Pump(0);
    }
};

}  // namespace

TEST(PasswordPrompt, EachModeShowsItsTitleInCapitalsAndAnEmptyEdit) {
    Prompt p;
    const struct { const char* mode; const char* key; } cases[] = {
        {"CONFIRMAR_PASSWORD", "GENERAL_Confirmar_password"},
        {"INTRODUCIR_PASSWORD", "GENERAL_Introducir_password"},
    };
    for (const auto& c : cases) {
        p.ShowIn(c.mode);
        // QString converts whole characters, so an accented letter such as ñ becomes Ñ, which a
        // conversion byte by byte would miss in UTF-8.
        const std::string expected = QString::fromStdString(Traducir(c.key)).toUpper().toStdString();
        // Without this check a text that is not found could give the same placeholder on both
        // sides of the title comparison and pass.
        EXPECT_NE(Traducir(c.key), "???");
        EXPECT_EQ(FormInputs->LabelConfPass->Caption(), expected);
        EXPECT_EQ(FormInputs->PaginaConfirmarPassword->objectName().toStdString(), "PaginaConfirmarPassword");
        EXPECT_EQ(FormInputs->width(), 416);
        EXPECT_EQ(FormInputs->height(), 281);
        // Text is left behind on purpose, so that the empty edit after the last showing proves it
        // was cleared.
        Type(FormInputs->EditConfPassEdit, "secret");
        FormInputs->ButtonCancelar->Click();
    }
    // Another mode: an empty edit, the texts of the last showing.
    const std::string last = FormInputs->LabelConfPass->Caption();
    p.ShowIn("OTRO");
    EXPECT_EQ(FormInputs->EditConfPassEdit->Text(), "");
    EXPECT_EQ(FormInputs->LabelConfPass->Caption(), last);
    Type(FormInputs->EditConfPassEdit, "x");
    FormInputs->ButtonConfPassBoton->Click();
    EXPECT_EQ(FormInputs->Resultado, "x");
}

TEST(PasswordPrompt, AcceptCancelAndTheMissingDataBox) {
    Prompt p;
    p.ShowIn("INTRODUCIR_PASSWORD");
    // Accepting an empty edit shows one message and keeps the prompt open, with the answer still
    // empty.
    FormInputs->ButtonConfPassBoton->Click();
    ASSERT_EQ(p.shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.shell.app.dialogs.shown[0].text, Traducir("ERROR_Faltan_datos"));
    EXPECT_TRUE(FormInputs->isVisible());
    EXPECT_EQ(FormInputs->Resultado, "");

    Type(FormInputs->EditConfPassEdit, "contraseña");
    FormInputs->ButtonConfPassBoton->Click();
    EXPECT_FALSE(FormInputs->isVisible());
    EXPECT_EQ(FormInputs->Resultado, "contraseña");

    // Showing again never shows the previous text; cancelling after typing answers "".
    p.ShowIn("INTRODUCIR_PASSWORD");
    EXPECT_EQ(FormInputs->EditConfPassEdit->Text(), "");
    EXPECT_EQ(FormInputs->Resultado, "");
    Type(FormInputs->EditConfPassEdit, "typed");
    FormInputs->ButtonCancelar->Click();
    EXPECT_EQ(FormInputs->Resultado, "");

    // Closing by the frame leaves the answer empty too.
    p.ShowIn("INTRODUCIR_PASSWORD");
    Type(FormInputs->EditConfPassEdit, "typed");
    FormInputs->Close();
    EXPECT_EQ(FormInputs->Resultado, "");
}

// The thirty-first character is dropped and does not push out an earlier one. The edit also hides
// what is typed.
TEST(PasswordPrompt, ThirtyCharactersFitAThirtyFirstIsRefused) {
    Prompt p;
    p.ShowIn("CONFIRMAR_PASSWORD");
    Type(FormInputs->EditConfPassEdit, std::string(30, 'a'));
    EXPECT_EQ(FormInputs->EditConfPassEdit->Text(), std::string(30, 'a'));
    Type(FormInputs->EditConfPassEdit, "b");
    EXPECT_EQ(FormInputs->EditConfPassEdit->Text(), std::string(30, 'a'));
    EXPECT_EQ(FormInputs->EditConfPassEdit->echoMode(), QLineEdit::Password);
}

TEST(PasswordPrompt, ModalShowingWaitsForTheAnswer) {
    Prompt p;
    FormInputs->Modo = "CONFIRMAR_PASSWORD";
    // ShowModal does not return until the prompt is closed, so the answer is queued beforehand and
    // runs inside the modal loop. Without the click on accept the test would hang.
    QTimer::singleShot(0, [] {
        Type(FormInputs->EditConfPassEdit, "abc123");
        FormInputs->ButtonConfPassBoton->Click();
    });
    FormInputs->ShowModal();
    EXPECT_EQ(FormInputs->Resultado, "abc123");
    // The recorded list shows that the form was shown modally exactly once.
    EXPECT_EQ(p.shell.app.dialogs.modalForms, std::vector<std::string>{"FormInputs"});
}
