// The form design of the coupon form: the coupon on the left; its expiry and
// its photo on the right; the actions along the bottom. The design captions
// are English; the language's texts replace them.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "debts/EditorLayout.h"
#include "debts/MainFormDebts.h"
#include "movements/EditorFilePictures.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Builds the coupon form's widgets once and keeps them in the window's members, through which the
// rest of the coupon code reaches them. The widgets come first, laid out as two columns above a
// row of actions, and the click handlers are bound at the end. What is set here is only the
// starting look; PrepararFormCupon and CargarCupon fill the fields and decide which buttons show
// for each coupon.
constexpr int kLadoFotoCupon = 170;

}  // namespace

// Must run before any other method that touches the form, since the member pointers they use are
// assigned here.
void MainFormDebts::CrearPaginaCupon(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    LabelMenuCuponesAnadirIdSel =
        CabeceraFormulario(pagina, "LabelMenuCuponesAnadirIdSel", "LabelCuponesTitulo", "Coupon");

    // The coupon.
    auto* datos = new TGroupBox(pagina, "GroupBoxCuponesDatos");
    // Column 0 holds the labels and columns 1 to 3 the fields. Most fields span all three; the
    // value row splits them into number, calculator button and type.
    QGridLayout* g = RejillaDatos(datos);
    g->addWidget(EtiquetaFormulario(datos, "LabelCuponesFabricante", "Shop or brand"), 0, 0);
    EditOpCuponesFabricante = new TEdit(datos, "EditOpCuponesFabricante");
    EditOpCuponesFabricante->setMaxLength(100);
    g->addWidget(EditOpCuponesFabricante, 0, 1, 1, 3);
    g->addWidget(EtiquetaFormulario(datos, "LabelCuponesCategoria", "Category"), 1, 0);
    CBMenuCuponesCategoria = SelectorCategoria(datos, "CBMenuCuponesCategoria", ImageListIconosPetit);
    g->addWidget(CBMenuCuponesCategoria, 1, 1, 1, 3);
    g->addWidget(EtiquetaFormulario(datos, "LabelCuponesCantidad", "Number of coupons"), 2, 0);
    EditCuponesCantidad = CampoNumero(datos, "EditCuponesCantidad", 9);
    EditCuponesCantidad->setMaximumWidth(90);
    // Aligned left because the field is at most 90 wide and would otherwise be placed within a
    // wider cell.
    g->addWidget(EditCuponesCantidad, 2, 1, Qt::AlignLeft);
    g->addWidget(EtiquetaFormulario(datos, "LabelCuponesValor", "Value"), 3, 0);
    EditCuponesValor = CampoNumero(datos, "EditCuponesValor", 20);
    g->addWidget(EditCuponesValor, 3, 1);
    ButtonCuponesCalculadora = BotonCalculadora(datos, "ButtonCuponesCalculadora", ImageListIconosPetit);
    g->addWidget(ButtonCuponesCalculadora, 3, 2);
    // Left without items here: PrepararFormCupon puts in the currency symbol and "%" each time the
    // form is prepared.
    CBCuponesTipoValor = new TComboBox(datos, "CBCuponesTipoValor");
    CBCuponesTipoValor->setMinimumWidth(70);
    g->addWidget(CBCuponesTipoValor, 3, 3);
    g->addWidget(EtiquetaFormulario(datos, "LabelCuponesInfo", "Additional information"), 4, 0);
    EditCuponesAnadirInfoAdicional = new TEdit(datos, "EditCuponesAnadirInfoAdicional");
    EditCuponesAnadirInfoAdicional->setMaxLength(100);
    g->addWidget(EditCuponesAnadirInfoAdicional, 4, 1, 1, 3);

    // Made without a parent; it is filled with the expiry and photo boxes and then handed to
    // ColumnasFormulario as the right-hand column.
    auto* derecha = new QVBoxLayout;
    // Whether it expires; the day and the warning box only when it does.
    const CajaExpiracion expira =
        CrearCajaExpiracion(pagina, "GroupBoxCuponesExpiracion", "RadioCuponesSinFechaExp", "RadioCuponesConFechaExp",
                            "DTPickerCuponesFechaExp", "CheckBoxCuponesAnadirNotificar");
    // The returned struct is local to this method, so its pointers are copied to the members that
    // the form's code uses.
    RadioCuponesSinFechaExp = expira.sinFecha;
    RadioCuponesConFechaExp = expira.conFecha;
    DTPickerCuponesFechaExp = expira.dia;
    CheckBoxCuponesAnadirNotificar = expira.avisar;
    // Set before OnClick is bound below, so RadioCuponesSinFechaExpClick does not run from here.
    // PrepararFormCupon starts a new coupon with the same choice.
    RadioCuponesConFechaExp->SetChecked(true);
    derecha->addWidget(expira.caja);

    // The photo and its buttons.
    auto* cajaFoto = new TGroupBox(pagina, "GroupBoxCuponesFoto", "Photo");
    auto* foto = new QHBoxLayout(cajaFoto);
    ImageMenuCuponesAnadirFoto = new TImage(cajaFoto, "ImageMenuCuponesAnadirFoto");
    // The fixed side also fixes width(), which MostrarFotoVaciaCupon reads to draw the empty
    // picture at this same size.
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
    // Takes up the spare height, so the three buttons stay together at the top beside the photo.
    botonesFoto->addStretch(1);
    foto->addLayout(botonesFoto);
    foto->addStretch(1);
    // With no photo yet there is nothing to view or delete. Choosing one stays possible, so that
    // button is left visible.
    ButtonOpCuponesVerFoto->setVisible(false);
    ButtonOpCuponesLimpiar->setVisible(false);
    derecha->addWidget(cajaFoto);
    ColumnasFormulario(raiz, datos, derecha);

    auto* acciones = new QHBoxLayout;
    ButtonOpCuponesPlantillas =
        BotonAccion(pagina, "ButtonOpCuponesPlantillas", "Templates", QStyle::SP_FileDialogListView, 120);
    ButtonOpCuponesValidar = BotonAccion(pagina, "ButtonOpCuponesValidar", "Save", QStyle::SP_DialogSaveButton, 140);
    ButtonOpCuponesMarcarUsado =
        BotonAccion(pagina, "ButtonOpCuponesMarcarUsado", "Mark as used", QStyle::SP_DialogApplyButton, 140);
    ButtonOpCuponesEliminar = BotonAccion(pagina, "ButtonOpCuponesEliminar", "Delete", QStyle::SP_TrashIcon, 110);
    ButtonOpCuponesVolver = BotonAccion(pagina, "ButtonOpCuponesVolver", "Back", QStyle::SP_ArrowBack, 100);
    acciones->addWidget(ButtonOpCuponesPlantillas);
    // The stretch keeps the templates button at the left edge and pushes the other actions to the
    // right.
    acciones->addStretch(1);
    for (TButton* b : {ButtonOpCuponesValidar, ButtonOpCuponesMarcarUsado, ButtonOpCuponesEliminar,
                       ButtonOpCuponesVolver})
        acciones->addWidget(b);
    // Added after the two columns, which puts the actions at the bottom, since a vertical layout
    // stacks in the order of adding.
    raiz->addLayout(acciones);
    // These two act on a stored coupon, so they stay hidden until CargarCupon shows them;
    // PrepararFormCupon hides them again.
    ButtonOpCuponesMarcarUsado->setVisible(false);
    ButtonOpCuponesEliminar->setVisible(false);

    // Both radio buttons need the handler, as a click on either may change whether the day and the
    // notice box are shown.
    for (TRadioButton* b : {RadioCuponesSinFechaExp, RadioCuponesConFechaExp})
        b->OnClick = [this](QObject* s) { RadioCuponesSinFechaExpClick(s); };
    // The handlers capture this, so the window object must live as long as its buttons can be
    // clicked.
    ButtonCuponesCalculadora->OnClick = [this](QObject* s) { ButtonCuponesCalculadoraClick(s); };
    // A click on the picture and the change button below end in the same file chooser, because the
    // button's handler calls the picture's.
    ImageMenuCuponesAnadirFoto->OnClick = [this](QObject* s) { ImageMenuCuponesAnadirFotoClick(s); };
    ButtonOpCuponesInsCambiarFoto->OnClick = [this](QObject* s) { ButtonOpCuponesInsCambiarFotoClick(s); };
    ButtonOpCuponesVerFoto->OnClick = [this](QObject* s) { ButtonOpCuponesVerFotoClick(s); };
    ButtonOpCuponesLimpiar->OnClick = [this](QObject* s) { ButtonOpCuponesLimpiarClick(s); };
    // Saving is the step that writes the photo's row and file; the photo handlers above change
    // only the form's state.
    ButtonOpCuponesValidar->OnClick = [this](QObject* s) { ButtonOpCuponesValidarClick(s); };
    ButtonOpCuponesEliminar->OnClick = [this](QObject* s) { ButtonOpCuponesEliminarClick(s); };
    ButtonOpCuponesMarcarUsado->OnClick = [this](QObject* s) { ButtonOpCuponesMarcarUsadoClick(s); };
    ButtonOpCuponesPlantillas->OnClick = [this](QObject* s) { ButtonOpCuponesPlantillasClick(s); };
    ButtonOpCuponesVolver->OnClick = [this](QObject* s) { ButtonOpCuponesVolverClick(s); };
}
