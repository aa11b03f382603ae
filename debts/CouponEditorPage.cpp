// The form design of the coupon form: the coupon on the left; its expiry and
// its photo on the right; the actions along the bottom. The design captions
// are English; the language's texts replace them.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "platform/ui/KeyUp.h"
#include "app/Principalform.h"
#include "debts/MainFormDebts.h"
#include "movements/EditorFilePictures.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

constexpr int kLadoFotoCupon = 170;

// A label of the form's left column.
TLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new TLabel(padre, nombre, texto);
    l->setMinimumWidth(130);
    return l;
}

}  // namespace

void MainFormDebts::CrearPaginaCupon(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    LabelMenuCuponesAnadirIdSel = new TLabel(pagina, "LabelMenuCuponesAnadirIdSel");
    LabelMenuCuponesAnadirIdSel->setVisible(false);
    auto* titulo = new TLabel(pagina, "LabelCuponesTitulo", "Coupon");
    QFont negrita = titulo->font();
    negrita.setBold(true);
    negrita.setPixelSize(20);
    titulo->setFont(negrita);
    raiz->addWidget(titulo);

    // The coupon.
    auto* columnas = new QHBoxLayout;
    auto* datos = new TGroupBox(pagina, "GroupBoxCuponesDatos");
    auto* g = new QGridLayout(datos);
    g->setVerticalSpacing(10);
    g->setColumnStretch(1, 1);
    g->addWidget(Etiqueta(datos, "LabelCuponesFabricante", "Shop or brand"), 0, 0);
    EditOpCuponesFabricante = new TEdit(datos, "EditOpCuponesFabricante");
    EditOpCuponesFabricante->setMaxLength(100);
    g->addWidget(EditOpCuponesFabricante, 0, 1, 1, 3);
    g->addWidget(Etiqueta(datos, "LabelCuponesCategoria", "Category"), 1, 0);
    CBMenuCuponesCategoria = new TImagePicker(datos, "CBMenuCuponesCategoria");
    CBMenuCuponesCategoria->Images = ImageListIconosPetit;
    CBMenuCuponesCategoria->setMaxVisibleItems(15);
    g->addWidget(CBMenuCuponesCategoria, 1, 1, 1, 3);
    g->addWidget(Etiqueta(datos, "LabelCuponesCantidad", "Number of coupons"), 2, 0);
    EditCuponesCantidad = new TEdit(datos, "EditCuponesCantidad");
    EditCuponesCantidad->setMaxLength(9);
    EditCuponesCantidad->setAlignment(Qt::AlignRight);
    EditCuponesCantidad->setMaximumWidth(90);
    g->addWidget(EditCuponesCantidad, 2, 1, Qt::AlignLeft);
    g->addWidget(Etiqueta(datos, "LabelCuponesValor", "Value"), 3, 0);
    EditCuponesValor = new TEdit(datos, "EditCuponesValor");
    EditCuponesValor->setMaxLength(20);
    EditCuponesValor->setAlignment(Qt::AlignRight);
    g->addWidget(EditCuponesValor, 3, 1);
    ButtonCuponesCalculadora = new TButton(datos, "ButtonCuponesCalculadora");
    QIcon calculadora;
    const int numero = NumeroCatalogoIcono("icono_general_calculadora");
    if (ImageListIconosPetit && numero >= 0)
        calculadora = QIcon(ImageListIconosPetit->Picture(NumImagenesFijas + numero));
    if (calculadora.isNull()) ButtonCuponesCalculadora->setText("=");
    else ButtonCuponesCalculadora->setIcon(calculadora);
    ButtonCuponesCalculadora->setIconSize(QSize(22, 22));
    ButtonCuponesCalculadora->setToolTip("Calculator");
    g->addWidget(ButtonCuponesCalculadora, 3, 2);
    CBCuponesTipoValor = new TComboBox(datos, "CBCuponesTipoValor");
    CBCuponesTipoValor->setMinimumWidth(70);
    g->addWidget(CBCuponesTipoValor, 3, 3);
    g->addWidget(Etiqueta(datos, "LabelCuponesInfo", "Additional information"), 4, 0);
    EditCuponesAnadirInfoAdicional = new TEdit(datos, "EditCuponesAnadirInfoAdicional");
    EditCuponesAnadirInfoAdicional->setMaxLength(100);
    g->addWidget(EditCuponesAnadirInfoAdicional, 4, 1, 1, 3);
    columnas->addWidget(datos, 3, Qt::AlignTop);

    auto* derecha = new QVBoxLayout;
    // Whether it expires; the day and the warning box only when it does.
    auto* expira = new TGroupBox(pagina, "GroupBoxCuponesExpiracion", "Expiry");
    auto* e = new QGridLayout(expira);
    RadioCuponesSinFechaExp = new TRadioButton(expira, "RadioCuponesSinFechaExp", "No expiry date");
    RadioCuponesConFechaExp = new TRadioButton(expira, "RadioCuponesConFechaExp", "Expires on");
    DTPickerCuponesFechaExp = new TDateTimePicker(expira, "DTPickerCuponesFechaExp");
    DTPickerCuponesFechaExp->setMinimumWidth(140);
    CheckBoxCuponesAnadirNotificar = new TCheckBox(expira, "CheckBoxCuponesAnadirNotificar", "Show a warning?");
    e->addWidget(RadioCuponesSinFechaExp, 0, 0, 1, 2);
    e->addWidget(RadioCuponesConFechaExp, 1, 0);
    e->addWidget(DTPickerCuponesFechaExp, 1, 1, Qt::AlignLeft);
    e->addWidget(CheckBoxCuponesAnadirNotificar, 2, 1);
    e->setColumnStretch(1, 1);
    RadioCuponesConFechaExp->SetChecked(true);
    derecha->addWidget(expira);

    // The photo and its buttons.
    auto* cajaFoto = new TGroupBox(pagina, "GroupBoxCuponesFoto", "Photo");
    auto* foto = new QHBoxLayout(cajaFoto);
    ImageMenuCuponesAnadirFoto = new TImage(cajaFoto, "ImageMenuCuponesAnadirFoto");
    ImageMenuCuponesAnadirFoto->setFixedSize(kLadoFotoCupon, kLadoFotoCupon);
    ImageMenuCuponesAnadirFoto->setCursor(Qt::PointingHandCursor);
    ImageMenuCuponesAnadirFoto->SetPicture(DibujarFotoVacia(kLadoFotoCupon));
    foto->addWidget(ImageMenuCuponesAnadirFoto, 0, Qt::AlignTop);
    auto* botonesFoto = new QVBoxLayout;
    ButtonOpCuponesInsCambiarFoto = new TButton(cajaFoto, "ButtonOpCuponesInsCambiarFoto", "Change photo");
    ButtonOpCuponesVerFoto = new TButton(cajaFoto, "ButtonOpCuponesVerFoto", "View photo");
    ButtonOpCuponesLimpiar = new TButton(cajaFoto, "ButtonOpCuponesLimpiar", "Delete photo");
    for (TButton* b : {ButtonOpCuponesInsCambiarFoto, ButtonOpCuponesVerFoto, ButtonOpCuponesLimpiar}) {
        b->setMinimumHeight(30);
        botonesFoto->addWidget(b);
    }
    botonesFoto->addStretch(1);
    foto->addLayout(botonesFoto);
    foto->addStretch(1);
    ButtonOpCuponesVerFoto->setVisible(false);
    ButtonOpCuponesLimpiar->setVisible(false);
    derecha->addWidget(cajaFoto);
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
    acciones->addWidget(boton(ButtonOpCuponesPlantillas, "ButtonOpCuponesPlantillas", "Templates",
                              QStyle::SP_FileDialogListView, 120));
    acciones->addStretch(1);
    acciones->addWidget(
        boton(ButtonOpCuponesValidar, "ButtonOpCuponesValidar", "Save", QStyle::SP_DialogSaveButton, 140));
    acciones->addWidget(boton(ButtonOpCuponesMarcarUsado, "ButtonOpCuponesMarcarUsado", "Mark as used",
                              QStyle::SP_DialogApplyButton, 140));
    acciones->addWidget(boton(ButtonOpCuponesEliminar, "ButtonOpCuponesEliminar", "Delete", QStyle::SP_TrashIcon, 110));
    acciones->addWidget(boton(ButtonOpCuponesVolver, "ButtonOpCuponesVolver", "Back", QStyle::SP_ArrowBack, 100));
    raiz->addLayout(acciones);
    ButtonOpCuponesMarcarUsado->setVisible(false);
    ButtonOpCuponesEliminar->setVisible(false);

    // Numbers take digits and one separator; the category changes by mouse only.
    for (TEdit* numero : {EditCuponesCantidad, EditCuponesValor})
        numero->OnKeyPress = [](QObject* s, char32_t& k) { MainForm->EditIngrGastCantidadKeyPress(s, k); };
    platform::BindKeyPress(CBMenuCuponesCategoria,
                     [](QObject* s, char32_t& k) { MainForm->CBMenuGastIngrAnadirCategoriaKeyPress(s, k); });
    for (TRadioButton* b : {RadioCuponesSinFechaExp, RadioCuponesConFechaExp})
        b->OnClick = [this](QObject* s) { RadioCuponesSinFechaExpClick(s); };
    ButtonCuponesCalculadora->OnClick = [this](QObject* s) { ButtonCuponesCalculadoraClick(s); };
    ImageMenuCuponesAnadirFoto->OnClick = [this](QObject* s) { ImageMenuCuponesAnadirFotoClick(s); };
    ButtonOpCuponesInsCambiarFoto->OnClick = [this](QObject* s) { ButtonOpCuponesInsCambiarFotoClick(s); };
    ButtonOpCuponesVerFoto->OnClick = [this](QObject* s) { ButtonOpCuponesVerFotoClick(s); };
    ButtonOpCuponesLimpiar->OnClick = [this](QObject* s) { ButtonOpCuponesLimpiarClick(s); };
    ButtonOpCuponesValidar->OnClick = [this](QObject* s) { ButtonOpCuponesValidarClick(s); };
    ButtonOpCuponesEliminar->OnClick = [this](QObject* s) { ButtonOpCuponesEliminarClick(s); };
    ButtonOpCuponesMarcarUsado->OnClick = [this](QObject* s) { ButtonOpCuponesMarcarUsadoClick(s); };
    ButtonOpCuponesPlantillas->OnClick = [this](QObject* s) { ButtonOpCuponesPlantillasClick(s); };
    ButtonOpCuponesVolver->OnClick = [this](QObject* s) { ButtonOpCuponesVolverClick(s); };
}
