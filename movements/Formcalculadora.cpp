// The calculator window: its keypad, the chain worked as the keys are
// pressed, and the answer handed back to the caller.
#include "movements/Formcalculadora.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/TextHelpers.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

// Works sums key by key for a modal caller. The constructor builds the keys once and wires them to
// their handlers; FormActivate resets the state at a showing. A digit key edits the text in
// EditResultado, an operator key folds that text into Acumulado through Operar and then becomes
// the pending operator, and "=" folds the last value and displays the total. CifraTecleada says a
// value is waiting to be folded, NuevoNumero that the next digit replaces the display. Accepting
// runs "=" first and copies the display into Resultado, which FormClose empties unless aceptado_
// is set.
TFormCalculadora* FormCalculadora = nullptr;

namespace {

constexpr int kAncho = 416;
constexpr int kAlto = 411;

// Read-only and without focus, so the text changes through the key handlers and not by typing into
// it.
TEdit* Linea(QWidget* padre, const std::string& nombre, double escala) {
    auto* e = new TEdit(padre, nombre);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    QFont f = e->font();
    f.setPointSizeF(f.pointSizeF() * escala);
    e->setFont(f);
    return e;
}

// A key takes no focus when pressed. Its caption is more than a label: the handlers read the
// digit, operator or separator from it.
TButton* Tecla(QWidget* padre, const std::string& nombre, const std::string& texto) {
    auto* b = new TButton(padre, nombre, texto);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

TFormCalculadora::TFormCalculadora() : TForm("FormCalculadora") {
    setWindowFlags(Qt::Tool);
    // Made before any language is loaded: the translated title comes at each showing.
    SetCaption("Calculator");
    resize(kAncho, kAlto);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(6);
    EditCadena = Linea(this, "EditCadena", 1.1);
    EditCadena->setStyleSheet("color: palette(mid);");
    EditResultado = Linea(this, "EditResultado", 2.0);
    EditResultado->setMinimumHeight(46);
    raiz->addWidget(EditCadena);
    raiz->addWidget(EditResultado);

    // A desk calculator's keypad: operators down the right, "=" and "+" tall.
    auto* teclado = new QGridLayout;
    teclado->setSpacing(6);
    ButtonClear = Tecla(this, "ButtonClear", "C");
    // The four operator captions are compared as text in Operar. Any other caption, such as a
    // typographic division sign, would match no branch there and the operand would simply replace
    // the total.
    ButtonDividir = Tecla(this, "ButtonDividir", "/");
    ButtonMultiplicar = Tecla(this, "ButtonMultiplicar", "*");
    ButtonRestar = Tecla(this, "ButtonRestar", "-");
    ButtonSumar = Tecla(this, "ButtonSumar", "+");
    ButtonResultado = Tecla(this, "ButtonResultado", "=");
    ButtonComa = Tecla(this, "ButtonComa", CurrentLocale().decimalSeparator);
    // Pointers to the members, so the loop below fills Button0 to Button9 themselves and the later
    // loops can place and wire them by digit.
    TButton** cifras[] = {&Button0, &Button1, &Button2, &Button3, &Button4,
                          &Button5, &Button6, &Button7, &Button8, &Button9};
    for (int d = 0; d < 10; ++d)
        *cifras[d] = Tecla(this, "Button" + std::to_string(d), std::to_string(d));

    teclado->addWidget(ButtonClear, 0, 0);
    teclado->addWidget(ButtonDividir, 0, 1);
    teclado->addWidget(ButtonMultiplicar, 0, 2);
    teclado->addWidget(ButtonRestar, 0, 3);
    // Digits count upwards from the bottom row, below the operators in row 0: 1 gives row 3,
    // column 0; 5 gives row 2, column 1; 9 gives row 1, column 2.
    for (int d = 1; d <= 9; ++d) teclado->addWidget(*cifras[d], 3 - (d - 1) / 3, (d - 1) % 3);
    teclado->addWidget(ButtonSumar, 1, 3, 2, 1);
    teclado->addWidget(Button0, 4, 0, 1, 2);
    teclado->addWidget(ButtonComa, 4, 2);
    teclado->addWidget(ButtonResultado, 3, 3, 2, 1);
    raiz->addLayout(teclado, 1);

    auto* pie = new QHBoxLayout;
    ButtonCancelar = new TButton(this, "ButtonCancelar");
    ButtonCancelar->setIcon(platform::StandardIcon(QStyle::SP_DialogCancelButton));
    ButtonAceptar = new TButton(this, "ButtonAceptar");
    ButtonAceptar->setIcon(platform::StandardIcon(QStyle::SP_DialogOkButton));
    for (TButton* b : {ButtonCancelar, ButtonAceptar}) {
        b->setIconSize(QSize(28, 28));
        b->setMinimumHeight(42);
        b->setFocusPolicy(Qt::NoFocus);
        pie->addWidget(b, 1);
    }
    raiz->addLayout(pie);

    // All ten digits share one handler, and the four operators another; each tells its keys apart
    // by the sender's caption.
    for (TButton** b : cifras) (*b)->OnClick = [this](QObject* s) { Button7Click(s); };
    for (TButton* b : {ButtonSumar, ButtonRestar, ButtonMultiplicar, ButtonDividir})
        b->OnClick = [this](QObject* s) { ButtonSumarClick(s); };
    ButtonComa->OnClick = [this](QObject* s) { ButtonComaClick(s); };
    ButtonResultado->OnClick = [this](QObject* s) { ButtonResultadoClick(s); };
    ButtonClear->OnClick = [this](QObject* s) { ButtonClearClick(s); };
    ButtonAceptar->OnClick = [this](QObject* s) { ButtonAceptarClick(s); };
    ButtonCancelar->OnClick = [this](QObject* s) { ButtonCancelarClick(s); };
    for (TEdit* e : {EditResultado, EditCadena})
        e->OnKeyPress = [this](QObject* s, char32_t& k) { EditResultadoKeyPress(s, k); };
    // Reset at every showing: each caller starts a new calculation.
    OnShow = [this](TForm* s) { FormActivate(s); };
    OnClose = [this](TForm* s, TCloseAction& a) { FormClose(s, a); };
    DoCreate();
}

TFormCalculadora::~TFormCalculadora() { DoDestroy(); }

// The same window serves one showing after another, so whatever a handler may have left behind is
// put back here: texts, pending operator, flags, total and answer.
void TFormCalculadora::FormActivate(TForm*) {
    // The title follows the window's language at each showing.
    SetCaption(Traducir("DEUDAS_Calculadora"));
    resize(kAncho, kAlto);
    // Centred on the window it was opened from.
    if (MainForm && MainForm->isVisible()) {
        // Read after the resize above, so the standard size is what gets centred; moveCenter
        // shifts the rectangle without changing it.
        QRect sitio = geometry();
        sitio.moveCenter(MainForm->geometry().center());
        setGeometry(sitio);
    }
    EditResultado->clear();
    EditCadena->clear();
    OperadorPendiente.clear();
    NuevoNumero = true;
    CifraTecleada = false;
    ErrorMostrado = false;
    Acumulado = 0;
    Resultado.clear();
    aceptado_ = false;
    // The separator is read again because ButtonComaClick and ValorPantalla take it from this
    // caption, while "=" writes its result with the current locale's. The two have to agree.
    ButtonComa->SetCaption(CurrentLocale().decimalSeparator);
}

void TFormCalculadora::FormClose(TForm*, TCloseAction&) {
    // Only the accept button hands a result back; the frame's close is a cancel.
    if (!aceptado_) Resultado.clear();
}

// The two special cases are answered here because neither is a number that TextoADouble could
// convert.
double TFormCalculadora::ValorPantalla() const {
    const std::string texto = EditResultado->Text();
    if (texto.empty() || texto == ButtonComa->Caption()) return 0;
    return TextoADouble(texto);
}

// The left operand is Acumulado and the right one v, so the order matters for "-" and "/". The
// members stay untouched; the caller stores the result once it has seen an empty error key.
std::string TFormCalculadora::Operar(double v, double& resultado) {
    if (OperadorPendiente == "+")
        resultado = Acumulado + v;
    else if (OperadorPendiente == "-")
        resultado = Acumulado - v;
    else if (OperadorPendiente == "*")
        resultado = Acumulado * v;
    else if (OperadorPendiente == "/") {
        // Tested before dividing, since a floating-point division by zero gives infinity or NaN
        // and would be reported below as a number too large.
        if (v == 0) return "CALCULADORA_Error_division";
        resultado = Acumulado / v;
    } else {
        // The first value of a chain, also after "=": whatever Acumulado still holds is ignored.
        resultado = v;
    }
    // A result too large to hold is no number to hand back either.
    return std::isfinite(resultado) ? "" : "CALCULADORA_Error_desbordamiento";
}

// The order matters: ButtonClearClick empties the display and lowers ErrorMostrado, so the text
// and the flag can only be set after it.
void TFormCalculadora::MostrarError(const std::string& clave) {
    ButtonClearClick(ButtonClear);
    EditResultado->SetText(Traducir(clave));
    ErrorMostrado = true;
}

// Moves the cursor to the end without selecting, which keeps the last digits in view when the
// number is wider than the display.
void TFormCalculadora::CaretAlFinal() { EditResultado->end(false); }

void TFormCalculadora::Button7Click(QObject* Sender) {
    if (ErrorMostrado) ButtonClearClick(ButtonClear);
    auto* tecla = dynamic_cast<TButton*>(Sender);
    if (!tecla) return;
    const std::string cifra = tecla->Caption();
    CifraTecleada = true;
    // A lone zero is replaced, so the display never starts with a zero before a digit.
    if (EditResultado->Text() == "0") EditResultado->clear();
    // After an operator or "=" the display still shows the old value; the first digit of the next
    // one wipes it. With "12 +" on show, pressing 3 gives "3" and not "123".
    if (NuevoNumero) EditResultado->clear();
    EditResultado->SetText(EditResultado->Text() + cifra);
    CaretAlFinal();
    NuevoNumero = false;
}

// Works the chain strictly left to right, without precedence: in 2 + 3 * 4 the "*" key first turns
// 2 + 3 into 5, and "=" then gives 20. After an error the key only clears, because the emptied
// display ends the method.
void TFormCalculadora::ButtonSumarClick(QObject* Sender) {
    if (ErrorMostrado) ButtonClearClick(ButtonClear);
    auto* tecla = dynamic_cast<TButton*>(Sender);
    if (!tecla || EditResultado->Text().empty()) return;
    const std::string operador = tecla->Caption();
    if (CifraTecleada) {
        // The operand joins the expression before it is worked; should Operar fail, MostrarError
        // empties this line again.
        EditCadena->SetText(EditCadena->Text() + " " + EditResultado->Text() + " " + operador);
        NuevoNumero = true;
        double valor = 0;
        if (const std::string error = Operar(ValorPantalla(), valor); !error.empty()) {
            MostrarError(error);
            return;
        }
        Acumulado = valor;
    } else {
        std::string cadena = EditCadena->Text();
        if (!cadena.empty()) {
            // No digit since the last operator, so the user is changing their mind: " 5 +" becomes
            // " 5 -" and Acumulado stays as it is. The expression always ends in the operator
            // here, which is why its last character can be replaced.
            cadena.back() = operador.front();
            EditCadena->SetText(cadena);
        }
    }
    OperadorPendiente = operador;
    CifraTecleada = false;
}

void TFormCalculadora::ButtonComaClick(QObject*) {
    if (ErrorMostrado) ButtonClearClick(ButtonClear);
    const std::string coma = ButtonComa->Caption();
    const std::string texto = EditResultado->Text();
    // A number holds one separator at most; a second press leaves the text alone.
    if (texto.find(coma) == std::string::npos) EditResultado->SetText(texto + coma);
    CaretAlFinal();
}

// With an error on display the key only clears it.
void TFormCalculadora::ButtonResultadoClick(QObject*) {
    if (ErrorMostrado) {
        ButtonClearClick(ButtonClear);
        return;
    }
    // Without a pending operator the number stays as shown, so pressing "=" again does not repeat
    // the last operation. In "5 + =" the display still holds 5, which serves as both operands and
    // gives 10.
    if (!OperadorPendiente.empty() && !EditResultado->Text().empty()) {
        double valor = 0;
        if (const std::string error = Operar(ValorPantalla(), valor); !error.empty()) {
            MostrarError(error);
            return;
        }
        EditResultado->SetText(FloatToText(valor, CurrentLocale().decimalSeparator));
        // The result carries on as the first value of the next chain, also
        // when no digit was typed after the operator ("5 + =").
        CifraTecleada = true;
    }
    // Acumulado keeps its old value, which does no harm: with no operator pending, Operar takes
    // the display alone. After 5 + 3 = 8, pressing "*" makes 8 the new total.
    EditCadena->clear();
    OperadorPendiente.clear();
    NuevoNumero = true;
    CaretAlFinal();
}

// Also called by the other handlers to leave the error state, and by MostrarError to enter it.
// Resultado is not touched.
void TFormCalculadora::ButtonClearClick(QObject*) {
    EditResultado->clear();
    EditCadena->clear();
    OperadorPendiente.clear();
    NuevoNumero = true;
    CifraTecleada = false;
    ErrorMostrado = false;
    Acumulado = 0;
}

void TFormCalculadora::ButtonAceptarClick(QObject*) {
    if (ErrorMostrado) {
        Resultado.clear();
    } else {
        // Finishes a chain still open, so accepting "5 + 3" hands back 8 and not 3.
        ButtonResultadoClick(ButtonResultado);
        // A division by zero found now stays on the display for the user to see.
        if (ErrorMostrado) return;
        Resultado = EditResultado->Text();
    }
    // Set before Close, because FormClose empties Resultado when it is false.
    aceptado_ = true;
    ModalResult = mrOk;
    Close();
    if (MainForm) MainForm->Show();
}

void TFormCalculadora::ButtonCancelarClick(QObject*) {
    Resultado.clear();
    ModalResult = mrCancel;
    Close();
    if (MainForm) MainForm->Show();
}

// Drops the typed character for both displays.
void TFormCalculadora::EditResultadoKeyPress(QObject*, char32_t& Key) { Key = 0; }
