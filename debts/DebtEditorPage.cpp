// The form design of the debt form: the debt on the left; its expiry, its
// repetition and its payments on the right; the actions along the bottom.
// The design captions are English; the language's texts replace them.
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "platform/ui/KeyUp.h"
#include "app/Principalform.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

QFont Negrita(QFont f, int pixels) {
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

// A label of the form's left column.
TLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new TLabel(padre, nombre, texto);
    l->setMinimumWidth(130);
    return l;
}

}  // namespace

void MainFormDebts::CrearPaginaDeuda(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    LabelMenuDeudasAnadirIdSel = new TLabel(pagina, "LabelMenuDeudasAnadirIdSel");
    LabelMenuDeudasAnadirIdSel->setVisible(false);
    auto* titulo = new TLabel(pagina, "LabelDeudasTitulo", "Debt");
    titulo->setFont(Negrita(titulo->font(), 20));
    raiz->addWidget(titulo);

    QIcon calculadora;
    const int numero = NumeroCatalogoIcono("icono_general_calculadora");
    if (ImageListIconosPetit && numero >= 0)
        calculadora = QIcon(ImageListIconosPetit->Picture(NumImagenesFijas + numero));

    // The debt.
    auto* columnas = new QHBoxLayout;
    auto* datos = new TGroupBox(pagina, "GroupBoxOpDeudasAnadirDatos");
    auto* g = new QGridLayout(datos);
    g->setVerticalSpacing(10);
    g->setColumnStretch(1, 1);
    g->addWidget(Etiqueta(datos, "LabelDeudasTipo", "Type"), 0, 0);
    CBOpDeudasAnadirTipoDeuda = new TComboBox(datos, "CBOpDeudasAnadirTipoDeuda");
    g->addWidget(CBOpDeudasAnadirTipoDeuda, 0, 1, 1, 2);
    g->addWidget(Etiqueta(datos, "LabelDeudasPersona", "Person or company"), 1, 0);
    EditOpDeudasPersonaEntidad = new TEdit(datos, "EditOpDeudasPersonaEntidad");
    EditOpDeudasPersonaEntidad->setMaxLength(100);
    g->addWidget(EditOpDeudasPersonaEntidad, 1, 1, 1, 2);
    g->addWidget(Etiqueta(datos, "LabelDeudasCantidad", "Amount"), 2, 0);
    EditDeudasAnadirCantidad = new TEdit(datos, "EditDeudasAnadirCantidad");
    EditDeudasAnadirCantidad->setMaxLength(20);
    EditDeudasAnadirCantidad->setAlignment(Qt::AlignRight);
    g->addWidget(EditDeudasAnadirCantidad, 2, 1);
    BotonDeudasAnadirCalculadora = new TButton(datos, "BotonDeudasAnadirCalculadora");
    if (calculadora.isNull()) BotonDeudasAnadirCalculadora->setText("=");
    else BotonDeudasAnadirCalculadora->setIcon(calculadora);
    BotonDeudasAnadirCalculadora->setIconSize(QSize(22, 22));
    BotonDeudasAnadirCalculadora->setToolTip("Calculator");
    g->addWidget(BotonDeudasAnadirCalculadora, 2, 2);
    g->addWidget(Etiqueta(datos, "LabelDeudasCategoria", "Category"), 3, 0);
    CBMenuDeudasAnadirCategoria = new TImagePicker(datos, "CBMenuDeudasAnadirCategoria");
    CBMenuDeudasAnadirCategoria->Images = ImageListIconosPetit;
    CBMenuDeudasAnadirCategoria->setMaxVisibleItems(15);
    g->addWidget(CBMenuDeudasAnadirCategoria, 3, 1, 1, 2);
    g->addWidget(Etiqueta(datos, "LabelDeudasPrioridad", "Priority"), 4, 0);
    CBOpDeudasAnadirPrioridad = new TComboBox(datos, "CBOpDeudasAnadirPrioridad");
    g->addWidget(CBOpDeudasAnadirPrioridad, 4, 1, 1, 2);
    g->addWidget(Etiqueta(datos, "LabelDeudasFecha", "Date"), 5, 0);
    DTPickerDeudaFecha = new TDateTimePicker(datos, "DTPickerDeudaFecha");
    DTPickerDeudaFecha->setMinimumWidth(140);
    g->addWidget(DTPickerDeudaFecha, 5, 1, Qt::AlignLeft);
    g->addWidget(Etiqueta(datos, "LabelDeudasNotas", "Notes"), 6, 0);
    EditMenuDeudasAnadirNotas = new TEdit(datos, "EditMenuDeudasAnadirNotas");
    EditMenuDeudasAnadirNotas->setMaxLength(200);
    g->addWidget(EditMenuDeudasAnadirNotas, 6, 1, 1, 2);
    columnas->addWidget(datos, 3, Qt::AlignTop);

    auto* derecha = new QVBoxLayout;
    // Whether it expires; the day and the warning box only when it does.
    auto* expira = new TGroupBox(pagina, "GroupBoxOpDeudasAnadirExpiracion", "Expiry");
    auto* e = new QGridLayout(expira);
    RadioOpDeudasAnadirSinFechaExp = new TRadioButton(expira, "RadioOpDeudasAnadirSinFechaExp", "No expiry date");
    RadioOpDeudasAnadirConFechaExp = new TRadioButton(expira, "RadioOpDeudasAnadirConFechaExp", "Expires on");
    DTPickerDeudasAnadirFechaExpiracion = new TDateTimePicker(expira, "DTPickerDeudasAnadirFechaExpiracion");
    DTPickerDeudasAnadirFechaExpiracion->setMinimumWidth(140);
    CheckBoxOpDeudasAnadirEnviarNotificacion =
        new TCheckBox(expira, "CheckBoxOpDeudasAnadirEnviarNotificacion", "Show a warning?");
    e->addWidget(RadioOpDeudasAnadirSinFechaExp, 0, 0, 1, 2);
    e->addWidget(RadioOpDeudasAnadirConFechaExp, 1, 0);
    e->addWidget(DTPickerDeudasAnadirFechaExpiracion, 1, 1, Qt::AlignLeft);
    e->addWidget(CheckBoxOpDeudasAnadirEnviarNotificacion, 2, 1);
    e->setColumnStretch(1, 1);
    RadioOpDeudasAnadirSinFechaExp->SetChecked(true);
    DTPickerDeudasAnadirFechaExpiracion->setVisible(false);
    CheckBoxOpDeudasAnadirEnviarNotificacion->setVisible(false);
    derecha->addWidget(expira);

    // Repeat or not; the group with the interval shows only for "yes".
    auto* repeticion = new TGroupBox(pagina, "GroupBoxOpDeudasAnadirRep", "Repetition");
    auto* r = new QVBoxLayout(repeticion);
    auto* siNo = new QHBoxLayout;
    ButtonMenuDeudasAnadirRepSi = new TRadioButton(repeticion, "ButtonMenuDeudasAnadirRepSi", "Yes");
    ButtonMenuDeudasAnadirRepNo = new TRadioButton(repeticion, "ButtonMenuDeudasAnadirRepNo", "No");
    ButtonMenuDeudasAnadirRepNo->SetChecked(true);
    siNo->addWidget(ButtonMenuDeudasAnadirRepSi);
    siNo->addWidget(ButtonMenuDeudasAnadirRepNo);
    siNo->addStretch(1);
    r->addLayout(siNo);
    GroupBoxOpDeudasAnadirRepeticion = new TGroupBox(repeticion, "GroupBoxOpDeudasAnadirRepeticion");
    auto* rg = new QGridLayout(GroupBoxOpDeudasAnadirRepeticion);
    rg->setVerticalSpacing(10);
    rg->addWidget(new TLabel(GroupBoxOpDeudasAnadirRepeticion, "LabelDeudasSeRepiteCada", "Repeats every"), 0, 0);
    EditMenuDeudasRepSeRepite = new TEdit(GroupBoxOpDeudasAnadirRepeticion, "EditMenuDeudasRepSeRepite");
    EditMenuDeudasRepSeRepite->setMaxLength(4);
    EditMenuDeudasRepSeRepite->setAlignment(Qt::AlignRight);
    EditMenuDeudasRepSeRepite->setMaximumWidth(60);
    CBMenuDeudasSeRepiteIntervalo = new TComboBox(GroupBoxOpDeudasAnadirRepeticion, "CBMenuDeudasSeRepiteIntervalo");
    CBMenuDeudasSeRepiteIntervalo->setMinimumWidth(110);
    auto* cada = new QHBoxLayout;
    cada->addWidget(EditMenuDeudasRepSeRepite);
    cada->addWidget(CBMenuDeudasSeRepiteIntervalo, 1);
    rg->addLayout(cada, 0, 1);
    rg->addWidget(new TLabel(GroupBoxOpDeudasAnadirRepeticion, "LabelDeudasProximaRep", "Next repetition"), 1, 0);
    DTMenuDeudasSeRepiteProximaRep = new TDateTimePicker(GroupBoxOpDeudasAnadirRepeticion, "DTMenuDeudasSeRepiteProximaRep");
    DTMenuDeudasSeRepiteProximaRep->setMinimumWidth(140);
    rg->addWidget(DTMenuDeudasSeRepiteProximaRep, 1, 1, Qt::AlignLeft);
    GroupBoxOpDeudasAnadirRepeticion->setVisible(false);
    r->addWidget(GroupBoxOpDeudasAnadirRepeticion);
    derecha->addWidget(repeticion);

    // The payments of a stored debt.
    GroupBoxDeudasPagos = new TGroupBox(pagina, "GroupBoxDeudasPagos", "Payments");
    auto* p = new QGridLayout(GroupBoxDeudasPagos);
    p->setVerticalSpacing(8);
    p->addWidget(new TLabel(GroupBoxDeudasPagos, "LabelDeudasNPagos", "Number of payments"), 0, 0);
    LabelDeudasEditarNPagos = new TLabel(GroupBoxDeudasPagos, "LabelDeudasEditarNPagos");
    LabelDeudasEditarNPagos->setFont(Negrita(LabelDeudasEditarNPagos->font(), 14));
    p->addWidget(LabelDeudasEditarNPagos, 0, 1);
    p->addWidget(new TLabel(GroupBoxDeudasPagos, "LabelDeudasPagado", "Paid"), 1, 0);
    LabelDeudasEditarPorPagar = new TLabel(GroupBoxDeudasPagos, "LabelDeudasEditarPorPagar");
    LabelDeudasEditarPorPagar->setFont(Negrita(LabelDeudasEditarPorPagar->font(), 14));
    p->addWidget(LabelDeudasEditarPorPagar, 1, 1);
    ButtonDeudasAnadirVerPagos = new TButton(GroupBoxDeudasPagos, "ButtonDeudasAnadirVerPagos", "Add payment");
    ButtonDeudasAnadirVerPagos->setMinimumHeight(32);
    p->addWidget(ButtonDeudasAnadirVerPagos, 2, 0, 1, 2);
    p->setColumnStretch(1, 1);
    GroupBoxDeudasPagos->setVisible(false);
    derecha->addWidget(GroupBoxDeudasPagos);
    derecha->addStretch(1);
    columnas->addLayout(derecha, 2);
    raiz->addLayout(columnas);
    raiz->addStretch(1);

    auto* acciones = new QHBoxLayout;
    auto boton = [&](TButton*& b, const char* nombre, const char* texto, QStyle::StandardPixmap icono, int ancho) {
        b = new TButton(pagina, nombre, texto);
        b->setIcon(pagina->style()->standardIcon(icono));
        b->setMinimumSize(ancho, 40);
        return b;
    };
    acciones->addWidget(boton(ButtonOpDeudasAnadirPlantillas, "ButtonOpDeudasAnadirPlantillas", "Templates",
                              QStyle::SP_FileDialogListView, 120));
    acciones->addStretch(1);
    acciones->addWidget(
        boton(ButtonOpDeudasAnadirValidar, "ButtonOpDeudasAnadirValidar", "Save", QStyle::SP_DialogSaveButton, 140));
    acciones->addWidget(
        boton(ButtonOpDeudasAnadirEliminar, "ButtonOpDeudasAnadirEliminar", "Delete", QStyle::SP_TrashIcon, 110));
    acciones->addWidget(boton(ButtonOpDeudasAnadirAtras, "ButtonOpDeudasAnadirAtras", "Back", QStyle::SP_ArrowBack, 100));
    raiz->addLayout(acciones);

    // Amounts take digits and one separator; the pickers change by mouse only.
    EditDeudasAnadirCantidad->OnKeyPress = [](QObject* s, char32_t& k) { MainForm->EditIngrGastCantidadKeyPress(s, k); };
    platform::BindKeyPress(CBMenuDeudasAnadirCategoria,
                     [](QObject* s, char32_t& k) { MainForm->CBMenuGastIngrAnadirCategoriaKeyPress(s, k); });
    for (TComboBox* c : {CBOpDeudasAnadirTipoDeuda, CBOpDeudasAnadirPrioridad})
        platform::BindKeyPress(c, [this](QObject* s, char32_t& k) { CBOpDeudasAnadirPrioridadKeyPress(s, k); });
    platform::BindKeyPress(CBMenuDeudasSeRepiteIntervalo,
                     [this](QObject* s, char32_t& k) { CBMenuDeudasSeRepiteIntervaloKeyPress(s, k); });
    CBMenuDeudasSeRepiteIntervalo->OnChange = [this](QObject* s) { CBMenuDeudasSeRepiteIntervaloChange(s); };
    BindKeyUp(EditMenuDeudasRepSeRepite, [this](QObject* s) { EditMenuDeudasRepSeRepiteKeyUp(s); });
    for (TRadioButton* b : {RadioOpDeudasAnadirSinFechaExp, RadioOpDeudasAnadirConFechaExp})
        b->OnClick = [this](QObject* s) { RadioOpDeudasAnadirSinFechaExpClick(s); };
    for (TRadioButton* b : {ButtonMenuDeudasAnadirRepSi, ButtonMenuDeudasAnadirRepNo})
        b->OnClick = [this](QObject* s) { ButtonMenuDeudasAnadirRepSiClick(s); };
    BotonDeudasAnadirCalculadora->OnClick = [this](QObject* s) { BotonDeudasAnadirCalculadoraClick(s); };
    ButtonDeudasAnadirVerPagos->OnClick = [this](QObject* s) { ButtonDeudasAnadirVerPagosClick(s); };
    ButtonOpDeudasAnadirValidar->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirValidarClick(s); };
    ButtonOpDeudasAnadirEliminar->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirEliminarClick(s); };
    ButtonOpDeudasAnadirAtras->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirAtrasClick(s); };
    ButtonOpDeudasAnadirPlantillas->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirPlantillasClick(s); };
}
