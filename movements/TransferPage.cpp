// The form design of the transfer page: origin and destination accounts,
// both amounts with their calculators, notes and the repetition. The design
// captions are English; the language's texts replace them.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// The font comes in by value, so a widget's own font changes only when the result is handed to
// setFont. Starting from that font keeps its family; the size is in pixels, not points.
QFont Negrita(QFont f, int pixels) {
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

// A label of the form's left column.
TLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new TLabel(padre, nombre, texto);
    // The minimum holds the column at 130 pixels even when the translated captions are short.
    l->setMinimumWidth(130);
    return l;
}

// The currency beside an amount: wide enough for the longer symbols.
TLabel* Moneda(QWidget* padre, const char* nombre) {
    auto* l = new TLabel(padre, nombre);
    l->setMinimumWidth(48);
    l->setFont(Negrita(l->font(), 14));
    return l;
}

}  // namespace

// Builds the page from top to bottom, keeps in members the controls that handlers need, and
// connects the handlers last, when every control they are attached to exists. The combo boxes get
// no entries here, so whatever fills them has to run after this method. The handlers capture
// `this`, so the form must outlive the page's controls.
void MainFormMovements::CrearPaginaTransferencia(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* titulo = new TLabel(pagina, "LabelTransfTitulo", "Transfer between accounts");
    titulo->setFont(Negrita(titulo->font(), 20));
    auto* info = new TLabel(pagina, "LabelTransfInfo", "Move money from one of your accounts to another.");
    raiz->addWidget(titulo);
    raiz->addWidget(info);

    // The transfer on the left, its repetition on the right.
    auto* columnas = new QHBoxLayout;
    auto* datos = new TGroupBox(pagina, "GroupBoxTransfDatos");
    auto* g = new QGridLayout(datos);
    g->setVerticalSpacing(10);
    // Column 1 holds the fields and takes all the spare width; captions, currencies and calculator
    // buttons keep their own.
    g->setColumnStretch(1, 1);

    // Stays null when there is no image list or the catalogue gives a negative number; the buttons
    // then show "=" instead. Catalogue pictures follow the fixed ones in the list, so number 5 is
    // picture NumImagenesFijas + 5.
    QIcon calculadora;
    const int numero = NumeroCatalogoIcono("icono_general_calculadora");
    if (ImageListIconosPetit && numero >= 0)
        calculadora = QIcon(ImageListIconosPetit->Picture(NumImagenesFijas + numero));
    // Reads calculadora by reference, so the icon must be settled before the first call.
    auto botonCalculadora = [&](const char* nombre) {
        auto* b = new TButton(datos, nombre);
        if (calculadora.isNull()) b->setText("=");
        else b->setIcon(calculadora);
        b->setIconSize(QSize(22, 22));
        b->setToolTip("Calculator");
        return b;
    };
    // Takes the member pointer by reference, fills it and returns the same edit, so one addWidget
    // call can both create and place it. The member is usable from that call on.
    auto cantidad = [&](TEdit*& edit, const char* nombre) {
        edit = new TEdit(datos, nombre);
        edit->setMaxLength(20);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };

    g->addWidget(Etiqueta(datos, "LabelTransfCuentaOrigen", "From account"), 0, 0);
    LabelOpMovCuentaOrigen = new TLabel(datos, "LabelOpMovCuentaOrigen");
    LabelOpMovCuentaOrigen->setFont(Negrita(LabelOpMovCuentaOrigen->font(), 14));
    // Row 0, column 1, one row high and three columns wide: the name runs over columns 1 to 3,
    // which the amount rows split into edit, currency and button.
    g->addWidget(LabelOpMovCuentaOrigen, 0, 1, 1, 3);

    g->addWidget(Etiqueta(datos, "LabelTransfCantidad", "Amount"), 1, 0);
    g->addWidget(cantidad(EditMovTransfCantidad, "EditMovTransfCantidad"), 1, 1);
    LabelTransfMonedaOrigen = Moneda(datos, "LabelTransfMonedaOrigen");
    g->addWidget(LabelTransfMonedaOrigen, 1, 2);
    AdvGlowButton2 = botonCalculadora("AdvGlowButton2");
    g->addWidget(AdvGlowButton2, 1, 3);

    g->addWidget(Etiqueta(datos, "LabelTransfCuentaDestino", "To account"), 2, 0);
    CBOpMovTransfCuentaDestino = new TComboBox(datos, "CBOpMovTransfCuentaDestino");
    CBOpMovTransfCuentaDestino->setMaxVisibleItems(20);
    g->addWidget(CBOpMovTransfCuentaDestino, 2, 1, 1, 3);

    g->addWidget(Etiqueta(datos, "LabelTransfCantidadDestino", "Amount received"), 3, 0);
    g->addWidget(cantidad(EditMovTransfCantidadDestino, "EditMovTransfCantidadDestino"), 3, 1);
    LabelTransfMonedaDestino = Moneda(datos, "LabelTransfMonedaDestino");
    g->addWidget(LabelTransfMonedaDestino, 3, 2);
    AdvGlowButton3 = botonCalculadora("AdvGlowButton3");
    g->addWidget(AdvGlowButton3, 3, 3);

    g->addWidget(Etiqueta(datos, "LabelTransfFecha", "Date"), 4, 0);
    DTOpMovTransf = new TDateTimePicker(datos, "DTOpMovTransf");
    DTOpMovTransf->setMinimumWidth(140);
    // Without the alignment the picker would be stretched over the whole width of column 1.
    g->addWidget(DTOpMovTransf, 4, 1, Qt::AlignLeft);

    g->addWidget(Etiqueta(datos, "LabelTransfNotas", "Notes"), 5, 0);
    EditOpTransfNotas = new TEdit(datos, "EditOpTransfNotas");
    EditOpTransfNotas->setMaxLength(100);
    g->addWidget(EditOpTransfNotas, 5, 1, 1, 3);
    // The stretch factors 3 here and 2 for the right side share the width: of 1000 pixels, about
    // 600 go to the transfer and 400 to the repetition. The top alignment keeps the box at its own
    // height when the other side is taller.
    columnas->addWidget(datos, 3, Qt::AlignTop);

    // Repeat or not; the group with the interval shows only for "yes".
    auto* derecha = new QVBoxLayout;
    auto* repeticion = new TGroupBox(pagina, "GroupBoxTransfRepeticion", "Repetition");
    auto* r = new QVBoxLayout(repeticion);
    auto* siNo = new QHBoxLayout;
    RBTransfRepSi = new TRadioButton(repeticion, "RBTransfRepSi", "Yes");
    RBTransfRepNo = new TRadioButton(repeticion, "RBTransfRepNo", "No");
    // Set before OnClick is attached further down, so this first choice does not reach
    // RBTransfRepSiClick. The interval group is therefore hidden by hand below to agree with "No";
    // change both together.
    RBTransfRepNo->SetChecked(true);
    siNo->addWidget(RBTransfRepSi);
    siNo->addWidget(RBTransfRepNo);
    siNo->addStretch(1);
    r->addLayout(siNo);

    GroupBoxTransfRepite = new TGroupBox(repeticion, "GroupBoxTransfRepite");
    auto* rg = new QGridLayout(GroupBoxTransfRepite);
    rg->setVerticalSpacing(10);
    rg->addWidget(new TLabel(GroupBoxTransfRepite, "LabelTransfSeRepiteCada", "Repeats every"), 0, 0);
    EditTransfProximaRepCalcular = new TEdit(GroupBoxTransfRepite, "EditTransfProximaRepCalcular");
    // Four characters keep a typed count at 9999 or less, well within the nine digits
    // CuentaRepeticion accepts.
    EditTransfProximaRepCalcular->setMaxLength(4);
    EditTransfProximaRepCalcular->setAlignment(Qt::AlignRight);
    EditTransfProximaRepCalcular->setMaximumWidth(60);
    CBMenuTransfRepSeRepiteIntervalo = new TComboBox(GroupBoxTransfRepite, "CBMenuTransfRepSeRepiteIntervalo");
    CBMenuTransfRepSeRepiteIntervalo->setMinimumWidth(110);
    auto* cada = new QHBoxLayout;
    cada->addWidget(EditTransfProximaRepCalcular);
    cada->addWidget(CBMenuTransfRepSeRepiteIntervalo, 1);
    rg->addLayout(cada, 0, 1);
    rg->addWidget(new TLabel(GroupBoxTransfRepite, "LabelTransfProximaRep", "Next repetition"), 1, 0);
    DTMenuTransfRepSeRepiteProximaRep = new TDateTimePicker(GroupBoxTransfRepite, "DTMenuTransfRepSeRepiteProximaRep");
    DTMenuTransfRepSeRepiteProximaRep->setMinimumWidth(140);
    rg->addWidget(DTMenuTransfRepSeRepiteProximaRep, 1, 1, Qt::AlignLeft);
    GroupBoxTransfRepite->setVisible(false);
    r->addWidget(GroupBoxTransfRepite);
    derecha->addWidget(repeticion);
    // Takes the spare height below the group, so the repetition box stays at the top, level with
    // the transfer box.
    derecha->addStretch(1);
    columnas->addLayout(derecha, 2);
    raiz->addLayout(columnas);
    // Added between the columns and the buttons, so that spare height falls there: the form stays
    // at the top and the buttons at the bottom edge.
    raiz->addStretch(1);

    auto* acciones = new QHBoxLayout;
    ButtonOpTransferenciaValidar = new TButton(pagina, "ButtonOpTransferenciaValidar", "Make the transfer");
    ButtonOpTransferenciaValidar->setIcon(platform::StandardIcon(QStyle::SP_DialogSaveButton));
    ButtonOpTransferenciaValidar->setMinimumSize(180, 40);
    ButtonOpTransferenciaAtras = new TButton(pagina, "ButtonOpTransferenciaAtras", "Back");
    ButtonOpTransferenciaAtras->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
    ButtonOpTransferenciaAtras->setMinimumSize(100, 40);
    // Placed before the buttons, the stretch pushes both to the right.
    acciones->addStretch(1);
    acciones->addWidget(ButtonOpTransferenciaValidar);
    acciones->addWidget(ButtonOpTransferenciaAtras);
    raiz->addLayout(acciones);

    // The list copies the pointers held at this moment, so both edits must already be made. The
    // key is passed on by reference, which lets the shared handler change it for either amount.
    for (TEdit* e : {EditMovTransfCantidad, EditMovTransfCantidadDestino})
        e->OnKeyPress = [this](QObject* s, char32_t& k) { EditIngrGastCantidadKeyPress(s, k); };
    // Only the origin amount reports its key-ups; typing in the received amount runs no such
    // handler.
    BindKeyUp(EditMovTransfCantidad, [this](QObject* s) { EditMovTransfCantidadKeyUp(s); });
    BindKeyUp(EditTransfProximaRepCalcular, [this](QObject* s) { EditTransfProximaRepCalcularKeyUp(s); });
    CBOpMovTransfCuentaDestino->OnChange = [this](QObject* s) { CBOpMovTransfCuentaDestinoChange(s); };
    CBMenuTransfRepSeRepiteIntervalo->OnChange = [this](QObject* s) { CBMenuTransfRepSeRepiteIntervaloChange(s); };
    // The unit changes by mouse only.
    CBMenuTransfRepSeRepiteIntervalo->OnKeyPress = [this](QObject* s, char32_t& k) {
        CBMenuGastIngrAnadirCategoriaKeyPress(s, k);
    };
    // One handler serves both buttons, so it has to learn from the sender or the checked state
    // which answer was given.
    for (TRadioButton* b : {RBTransfRepSi, RBTransfRepNo}) b->OnClick = [this](QObject* s) { RBTransfRepSiClick(s); };
    AdvGlowButton2->OnClick = [this](QObject* s) { AdvGlowButton2Click(s); };
    AdvGlowButton3->OnClick = [this](QObject* s) { AdvGlowButton3Click(s); };
    ButtonOpTransferenciaValidar->OnClick = [this](QObject* s) { ButtonOpTransferenciaValidarClick(s); };
    ButtonOpTransferenciaAtras->OnClick = [this](QObject* s) { ButtonOpTransferenciaAtrasClick(s); };
    // The list page, built before this one, holds the button that opens it.
    if (ButtonOpGastIngrTransferencia)
        ButtonOpGastIngrTransferencia->OnClick = [this](QObject* s) { ButtonOpGastIngrTransferenciaClick(s); };
}
