// The calculator: key sequences with what the display, the running
// expression and the answer show, the error of a division by zero, and the
// ways of leaving the window.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <sstream>

#include "app/Principalform.h"
#include "core/Language.h"
#include "movements/Formcalculadora.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "tests/support/ShellFixture.h"

namespace {

// The main window and the calculator shown as a caller would, under en_US
// unless a test pins another locale before Open.
class Calculator : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        f = FormCalculadora;
    }
    void TearDown() override {
        if (f->isVisible()) f->Close();
    }
    void Open() {
        f->Entrada.clear();
        f->Show();
    }
    // Presses the keys of a blank-separated list as a user's clicks: digits,
    // the four operators, "," for the separator key, "=", "C".
    void Press(const std::string& keys) {
        std::istringstream in(keys);
        std::string k;
        while (in >> k) {
            platform::TButton* b = Key(k);
            ASSERT_NE(b, nullptr) << k;
            b->click();
        }
    }
    platform::TButton* Key(const std::string& k) const {
        if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
            platform::TButton* digits[] = {f->Button0, f->Button1, f->Button2, f->Button3, f->Button4,
                                           f->Button5, f->Button6, f->Button7, f->Button8, f->Button9};
            return digits[k[0] - '0'];
        }
        if (k == "+") return f->ButtonSumar;
        if (k == "-") return f->ButtonRestar;
        if (k == "*") return f->ButtonMultiplicar;
        if (k == "/") return f->ButtonDividir;
        if (k == ",") return f->ButtonComa;
        if (k == "=") return f->ButtonResultado;
        if (k == "C") return f->ButtonClear;
        return nullptr;
    }
    std::string Display() const { return f->EditResultado->Text(); }
    std::string Expression() const { return f->EditCadena->Text(); }

    Shell shell;
    TFormCalculadora* f = nullptr;
};

struct Sequence {
    const char* keys;
    const char* display;
    const char* expression;
};

const std::string kDivError = "Cannot divide by zero";

}  // namespace

TEST_F(Calculator, KeySequencesUnderAPointLocale) {
    const Sequence cases[] = {
        // Left to right, no precedence.
        {"7 + 3 * 2 =", "20", ""},
        {"2 + 3 * 4 =", "20", ""},
        {"2 + 3 *", "3", " 2 + 3 *"},
        // The number shown serves as the second operand.
        {"5 + =", "10", ""},
        // An operator right after another replaces it.
        {"5 + -", "5", " 5 -"},
        {"5 + - 3 =", "2", ""},
        {"0 0", "0", ""},
        {"1 0", "10", ""},
        {"0 5", "5", ""},
        {"0 , 0 5", "0.05", ""},
        {"1 , , 5", "1.5", ""},
        {", ,", ".", ""},
        // The separator alone counts as 0; a cleared chain leaves no value behind.
        {", + =", "0", ""},
        {", + 4 =", "4", ""},
        {"7 + 1 = C , - =", "0", ""},
        // The separator right after an operator goes on the number shown; the
        // next digit starts the new number without it.
        {"5 + , 3 =", "8", ""},
        {"7 =", "7", ""},
        {"7 = =", "7", ""},
        // The result carries on as the first value of the next chain.
        {"5 + 3 = * 2 =", "16", ""},
        {"5 + = + 3 =", "13", ""},
        {"5 - 8 =", "-3", ""},
        {"1 / 3 =", "0.333333333333333", ""},
        {"0 , 1 + 0 , 2 =", "0.3", ""},
        {"5 + 3 C 2 =", "2", ""},
        {"5 + 3 C", "", ""},
        // An operator on an empty display does nothing.
        {"C + 4 =", "4", ""},
        // A digit after "=" starts a new number.
        {"2 + 2 = 9", "9", ""},
        // A division by zero shows the error; the next key starts afresh.
        {"8 / 0 =", kDivError.c_str(), ""},
        {"8 / 0 +", kDivError.c_str(), ""},
        {"0 / 0 =", kDivError.c_str(), ""},
        {"8 / 0 = 4", "4", ""},
        {"8 / 0 = 4 + 1 =", "5", ""},
        {"8 / 0 + 3 * 2 =", "6", ""},
        {"8 / 0 = +", "", ""},
        {"8 / 0 = ,", ".", ""},
        {"8 / 0 = =", "", ""},
        {"8 / 0 = C", "", ""},
        {"8 / 2 =", "4", ""},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.keys);
        Open();
        Press(c.keys);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(Expression(), c.expression);
        f->Close();
    }
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(Calculator, TheSeparatorIsTheLocalesAndNumbersAreWrittenWithIt) {
    shell.app.UseLocale(platform::LocaleEsES());
    const Sequence cases[] = {
        {"0 , 0 5", "0,05", ""},
        {"1 , 5 + 1 , 2 5 *", "1,25", " 1,5 + 1,25 *"},
        {"1 , 5 + 1 , 2 5 * 2 =", "5,5", ""},
        {"1 / 4 =", "0,25", ""},
        {", + 2 =", "2", ""},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.keys);
        Open();
        EXPECT_EQ(f->ButtonComa->Caption(), ",");
        Press(c.keys);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(Expression(), c.expression);
        f->Close();
    }
    // Back under a point locale the key follows at the next showing.
    shell.app.UseLocale(platform::LocaleEnUS());
    Open();
    EXPECT_EQ(f->ButtonComa->Caption(), ".");
}

TEST_F(Calculator, AResultTooLargeToHoldIsAnErrorTooAndNeverInfinity) {
    Open();
    for (int i = 0; i < 155; ++i) f->Button9->click();
    Press("* =");
    EXPECT_EQ(Display(), "Number too large");
    f->ButtonAceptar->click();
    EXPECT_EQ(f->Resultado, "");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Calculator, EveryShowingStartsAfreshInItsOwnWindow) {
    Open();
    EXPECT_EQ(f->Caption(), "Calculator");
    EXPECT_EQ(f->width(), 416);
    EXPECT_EQ(f->height(), 411);
    EXPECT_EQ(f->geometry().center(), MainForm->geometry().center());
    EXPECT_EQ(f->ButtonComa->Caption(), ".");
    for (auto [b, caption] : {std::pair{f->ButtonSumar, "+"}, {f->ButtonRestar, "-"}, {f->ButtonMultiplicar, "*"},
                              {f->ButtonDividir, "/"}, {f->ButtonResultado, "="}, {f->ButtonClear, "C"},
                              {f->Button0, "0"}, {f->Button7, "7"}})
        EXPECT_EQ(b->Caption(), caption);
    EXPECT_EQ(f->ButtonAceptar->toolTip().toStdString(), "Use the result");
    EXPECT_TRUE(f->EditResultado->isReadOnly());
    EXPECT_TRUE(f->EditCadena->isReadOnly());
    EXPECT_TRUE(f->EditResultado->alignment() & Qt::AlignRight);
    EXPECT_TRUE(f->EditCadena->alignment() & Qt::AlignRight);

    Press("1 2 + 3 *");
    f->resize(300, 300);
    f->Close();
    Open();
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(Expression(), "");
    EXPECT_EQ(f->OperadorPendiente, "");
    EXPECT_TRUE(f->NuevoNumero);
    EXPECT_FALSE(f->CifraTecleada);
    EXPECT_EQ(f->width(), 416);
    EXPECT_EQ(f->height(), 411);
    // Nothing of the last chain is carried over.
    Press("4 =");
    EXPECT_EQ(Display(), "4");
}

TEST_F(Calculator, BothLinesDropEveryKey) {
    Open();
    Press("1 2");
    for (platform::TEdit* e : {f->EditResultado, f->EditCadena}) {
        ASSERT_TRUE(e->OnKeyPress);
        for (char32_t typed : {U'5', U'a', U'+', char32_t(8), char32_t(13), U','}) {
            char32_t k = typed;
            e->OnKeyPress(e, k);
            EXPECT_EQ(k, char32_t(0));
        }
    }
    EXPECT_EQ(Display(), "12");
}

TEST_F(Calculator, AcceptHandsTheDisplayBackAndEverythingElseNothing) {
    struct Leaving {
        const char* keys;
        const char* how;  // "accept", "cancel" or "frame"
        const char* result;
        bool stays;  // the window is still shown afterwards
    };
    const Leaving cases[] = {
        {"7 =", "accept", "7", false},
        {"7", "accept", "7", false},
        // Accept finishes the pending operation first.
        {"7 + 3", "accept", "10", false},
        {"1 , 5 *", "accept", "2.25", false},
        {"", "accept", "", false},
        // While the error shows, accepting hands back nothing.
        {"8 / 0 =", "accept", "", false},
        // A division by zero found by accepting stays on show to be seen.
        {"8 / 0", "accept", "", true},
        {"7 + 3 =", "cancel", "", false},
        {"7 + 3 =", "frame", "", false},
    };
    for (const Leaving& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + c.how);
        f->Resultado = "left over";
        Open();
        Press(c.keys);
        if (std::string(c.how) == "accept")
            f->ButtonAceptar->click();
        else if (std::string(c.how) == "cancel")
            f->ButtonCancelar->click();
        else
            f->close();  // the window manager's close button
        EXPECT_EQ(f->Resultado, c.result);
        EXPECT_EQ(f->isVisible(), c.stays);
        if (c.stays) {
            EXPECT_EQ(Display(), kDivError);
            f->ButtonCancelar->click();
            EXPECT_EQ(f->Resultado, "");
        }
    }
}

TEST_F(Calculator, ShownModallyThroughTheDialogService) {
    // The user's keys once the window is up; should they not close it, it is
    // closed all the same.
    auto run = [this](const std::string& keys, bool accept) {
        QTimer reserva;
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [this] { f->Close(); });
        reserva.start(3000);
        QTimer::singleShot(0, [this, keys, accept] {
            Press(keys);
            (accept ? f->ButtonAceptar : f->ButtonCancelar)->click();
        });
        f->Entrada.clear();
        return f->ShowModal();
    };
    EXPECT_EQ(run("1 2 * 3", true), platform::mrOk);
    EXPECT_EQ(f->Resultado, "36");
    EXPECT_EQ(run("1 2 * 3", false), platform::mrCancel);
    EXPECT_EQ(f->Resultado, "");
    EXPECT_EQ(shell.app.dialogs.modalForms, (std::vector<std::string>{"FormCalculadora", "FormCalculadora"}));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Calculator, Screenshot) {
    Open();
    Press("1 2 5 , 5 + 3 0 *");
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/calculator.png";
    const QPixmap shot = f->grab();
    EXPECT_EQ(shot.size(), QSize(416, 411));
    ASSERT_TRUE(shot.save(path, "PNG")) << path.toStdString();
}
