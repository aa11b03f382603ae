// The form design of the movement editor page: the movement's data on the
// left (labels left, fields right), the repetition and fuel tabs on the
// right, the photo and attachments boxes (built by their own file) below,
// and the actions along the bottom. The design captions are English; the
// language's texts replace them.
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>

#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {


// A small calculator: body, display and a grid of keys.
QIcon IconoCalculadora() {
    QPixmap p(32, 32);
    // A new pixmap holds undefined pixels until it is filled. The clear ground also keeps the
    // button's own colour visible around the rounded body.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x33, 0x44, 0x55), 1.5));
    g.setBrush(QColor(0x5b, 0x6f, 0x86));
    g.drawRoundedRect(QRectF(5, 1.5, 22, 29), 3, 3);
    // The outline is for the body only. With the pen left on, each small shape below would gain a
    // 1.5 pixel border and the keys would nearly touch.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xd8, 0xf0, 0xd0));
    g.drawRect(QRectF(8, 4.5, 16, 6));
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 3; ++col) {
            // The key in the bottom right corner is the orange one, the other eight are light
            // grey.
            g.setBrush(fila == 2 && col == 2 ? QColor(0xf0, 0x90, 0x30) : QColor(0xf4, 0xf4, 0xf4));
            // Keys are 4.5 wide on a step of 6 and 4 high on a step of 5.5. The last one (fila 2,
            // col 2) starts at 20, 24 and ends at 24.5, 28, inside the body, which ends at 27,
            // 30.5. A fourth row would start at 29.5 and run over the edge.
            g.drawRoundedRect(QRectF(8 + col * 6, 13 + fila * 5.5, 4.5, 4), 1, 1);
        }
    return QIcon(p);
}

// The font comes in by value, so the caller's own font is untouched and must be set back on the
// control. Family and other traits are kept; the pixel size replaces any point size the font had.
QFont Negrita(QFont f, int pixels) {
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

}  // namespace

// Builds the controls under the given page and stores in members those the rest of the form uses.
// Qt parents own them, so nothing is deleted here. It is meant to run once per page: a second run
// would point the members at a new set while the first stayed on the page. Handlers are bound last
// because they are assigned through those members, which must be filled by then.
void MainFormMovements::CrearPaginaEditorMovimiento(TPage* pagina) {
    TPage* editar = pagina;
    auto* columnas = new QHBoxLayout;

    // The movement's data.
    auto* datos = new TGroupBox(editar, "GroupBoxMenuGastIngrDatos");
    // Given the group box as parent, the grid becomes its layout at once, and nested rows are
    // added to it with addLayout.
    auto* rejilla = new QGridLayout(datos);
    rejilla->setVerticalSpacing(8);
    // Spare width goes to the fields; the label column stays as wide as its widest label.
    rejilla->setColumnStretch(1, 1);
    // Puts a label in column 0 of the given row and returns it. Only the payment method label is
    // kept in a member, since it has to be hidden later; the other calls drop the result.
    auto etiqueta = [&](const char* nombre, const char* caption, int fila) {
        auto* l = new TLabel(datos, nombre, caption);
        rejilla->addWidget(l, fila, 0);
        return l;
    };

    // The amount with its calculator; releasing a key in the amount or the
    // volume updates the price of the fuel tab.
    etiqueta("LabelMenuGastIngrCantidad", "Amount", 0);
    EditIngrGastCantidad = new TEdit(datos, "EditIngrGastCantidad");
    EditIngrGastCantidad->setFont(Negrita(EditIngrGastCantidad->font(), 16));
    EditIngrGastCantidad->setMinimumHeight(32);
    ButtonMenuGastIngrCalculadora = new TButton(datos, "ButtonMenuGastIngrCalculadora");
    ButtonMenuGastIngrCalculadora->setIcon(IconoCalculadora());
    ButtonMenuGastIngrCalculadora->setIconSize(QSize(24, 24));
    ButtonMenuGastIngrCalculadora->setMinimumSize(40, 32);
    auto* cantidad = new QHBoxLayout;
    // The stretch gives the field all the spare width, so the calculator button stays at its own
    // size when the window grows.
    cantidad->addWidget(EditIngrGastCantidad, 1);
    cantidad->addWidget(ButtonMenuGastIngrCalculadora);
    rejilla->addLayout(cantidad, 0, 1);

    etiqueta("LabelMenuGastIngrFecha", "Date", 1);
    DTMenuIngrGastFecha = new TDateTimePicker(datos, "DTMenuIngrGastFecha");
    DTMenuIngrGastFecha->setMinimumWidth(160);
    // Without the left alignment the picker would be stretched across the whole field column.
    rejilla->addWidget(DTMenuIngrGastFecha, 1, 1, Qt::AlignLeft);

    // The category, or for a transfer half the label naming the other account.
    etiqueta("LabelMenuGastIngrCategoria", "Category", 2);
    CBMenuGastIngrAnadirCategoria = new TImagePicker(datos, "CBMenuGastIngrAnadirCategoria");
    // The image list is read from its member at this point, so it has to be assigned before the
    // page is built.
    CBMenuGastIngrAnadirCategoria->Images = ImageListIconos;
    CBMenuGastIngrAnadirCategoria->setMinimumHeight(56);
    CBMenuGastIngrAnadirCategoria->setMaxVisibleItems(8);
    LabelOpMovGastIngrTransferencia = new TLabel(datos, "LabelOpMovGastIngrTransferencia");
    LabelOpMovGastIngrTransferencia->setFont(Negrita(LabelOpMovGastIngrTransferencia->font(), 15));
    // The same minimum height as the category picker: swapping one for the other does not move the
    // rows below.
    LabelOpMovGastIngrTransferencia->setMinimumHeight(56);
    // The picker and this label share one cell, and just one of them is meant to be visible. The
    // page starts in the state of an ordinary movement, with the picker shown.
    LabelOpMovGastIngrTransferencia->hide();
    auto* categoria = new QHBoxLayout;
    categoria->addWidget(CBMenuGastIngrAnadirCategoria, 1);
    categoria->addWidget(LabelOpMovGastIngrTransferencia, 1);
    rejilla->addLayout(categoria, 2, 1);

    etiqueta("LabelMenuGastIngrTipo", "Type", 3);
    CBMenuGastIngrAnadirTipo = new TImagePicker(datos, "CBMenuGastIngrAnadirTipo");
    CBMenuGastIngrAnadirTipo->Images = ImageListIconosPetit;
    rejilla->addWidget(CBMenuGastIngrAnadirTipo, 3, 1);

    Label8 = etiqueta("Label8", "Payment method", 4);
    // Hidden for a transfer half, it still holds the width of the labels.
    {
        // sizePolicy() returns a copy, so the changed policy has no effect until it is set back on
        // the label.
        QSizePolicy politica = Label8->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        Label8->setSizePolicy(politica);
    }
    CBMenuGastIngrAnadirFormaPago = new TImagePicker(datos, "CBMenuGastIngrAnadirFormaPago");
    CBMenuGastIngrAnadirFormaPago->Images = ImageListIconosPetit;
    rejilla->addWidget(CBMenuGastIngrAnadirFormaPago, 4, 1);

    // The name with its history button.
    etiqueta("LabelMenuGastIngrNombre", "Name", 5);
    EditMenuGastIngrAnadirNombre = new TEdit(datos, "EditMenuGastIngrAnadirNombre");
    ButtonGastIngrHistory = new TButton(datos, "ButtonGastIngrHistory");
    ButtonGastIngrHistory->setIcon(platform::StandardIcon(QStyle::SP_FileDialogContentsView));
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(EditMenuGastIngrAnadirNombre, 1);
    nombre->addWidget(ButtonGastIngrHistory);
    rejilla->addLayout(nombre, 5, 1);

    etiqueta("LabelMenuGastIngrNotas", "Notes", 6);
    EditMenuGastIngrAnadirNotas = new TEdit(datos, "EditMenuGastIngrAnadirNotas");
    rejilla->addWidget(EditMenuGastIngrAnadirNotas, 6, 1);
    // Row 7 holds nothing. It takes the spare height, so rows 0 to 6 stay together at the top of
    // the box.
    rejilla->setRowStretch(7, 1);

    // The id of the movement in the editor; never shown.
    LabelMenuGastIngrIdSel = new TLabel(datos, "LabelMenuGastIngrIdSel");
    // The label is in no layout, so if shown it would lie over the first row at the corner of the
    // box.
    LabelMenuGastIngrIdSel->hide();
    // The factor 3 here against 2 for the tabs shares the width: of 1000 pixels about 600 go to
    // the data and 400 to the tabs, as far as minimum sizes allow.
    columnas->addWidget(datos, 3);

    // The repetition tab, and the fuel tab shown for vehicle categories only.
    PagerGastIngrOtrosExtras = new TPager(editar, "PagerGastIngrOtrosExtras");
    PaginaGastIngrAnadirRepeticion = PagerGastIngrOtrosExtras->AddPage("PaginaGastIngrAnadirRepeticion", "Repetition");
    {
        TPage* rep = PaginaGastIngrAnadirRepeticion;
        auto* eleccion = new QHBoxLayout;
        eleccion->addWidget(new TLabel(rep, "LabelMenuGastIngrRepeticion", "Repetition"));
        eleccion->addSpacing(12);
        // The two choices share a parent of their own, so they exclude each other only.
        auto* botones = new QWidget(rep);
        auto* botonesFila = new QHBoxLayout(botones);
        // A plain widget's layout brings its own margins; at zero the two choices line up with the
        // label beside them.
        botonesFila->setContentsMargins(0, 0, 0, 0);
        // Neither choice is checked here. The state of both, and of the box they govern, has to be
        // set when a movement is loaded or started.
        ButtonMenuGastIngrAnadirRepSi = new TRadioButton(botones, "ButtonMenuGastIngrAnadirRepSi", "Yes");
        ButtonMenuGastIngrAnadirRepNo = new TRadioButton(botones, "ButtonMenuGastIngrAnadirRepNo", "No");
        botonesFila->addWidget(ButtonMenuGastIngrAnadirRepSi);
        botonesFila->addSpacing(12);
        botonesFila->addWidget(ButtonMenuGastIngrAnadirRepNo);
        eleccion->addWidget(botones);
        eleccion->addStretch(1);
        rep->Layout()->addLayout(eleccion);

        GroupBoxMenuGastIngrAnadirRepeticion = new TGroupBox(rep, "GroupBoxMenuGastIngrAnadirRepeticion");
        auto* g = new QGridLayout(GroupBoxMenuGastIngrAnadirRepeticion);
        g->setVerticalSpacing(8);
        g->setColumnStretch(1, 1);
        g->addWidget(new TLabel(GroupBoxMenuGastIngrAnadirRepeticion, "LabelMenuGastIngrRepSeRepite", "Repeats every"),
                     0, 0);
        EditMenuGastIngrRepSeRepite = new TEdit(GroupBoxMenuGastIngrAnadirRepeticion, "EditMenuGastIngrRepSeRepite");
        EditMenuGastIngrRepSeRepite->setMaximumWidth(60);
        CBMenuGastIngrRepSeRepiteIntervalo =
            new TComboBox(GroupBoxMenuGastIngrAnadirRepeticion, "CBMenuGastIngrRepSeRepiteIntervalo");
        CBMenuGastIngrRepSeRepiteIntervalo->setMinimumWidth(110);
        auto* cada = new QHBoxLayout;
        cada->addWidget(EditMenuGastIngrRepSeRepite);
        cada->addWidget(CBMenuGastIngrRepSeRepiteIntervalo);
        // The stretch keeps the number and its interval side by side at the left, so they read as
        // one phrase.
        cada->addStretch(1);
        g->addLayout(cada, 0, 1);
        g->addWidget(new TLabel(GroupBoxMenuGastIngrAnadirRepeticion, "LabelMenuGastIngrRepProxima", "Next repetition"),
                     1, 0);
        DTMenuGastIngrRepSeRepiteProximaRep =
            new TDateTimePicker(GroupBoxMenuGastIngrAnadirRepeticion, "DTMenuGastIngrRepSeRepiteProximaRep");
        DTMenuGastIngrRepSeRepiteProximaRep->setMinimumWidth(160);
        g->addWidget(DTMenuGastIngrRepSeRepiteProximaRep, 1, 1, Qt::AlignLeft);
        // The create-now box shows the limit of the copies while it is checked.
        CheckBoxGastIngrCrearRepeticiones =
            new TCheckBox(GroupBoxMenuGastIngrAnadirRepeticion, "CheckBoxGastIngrCrearRepeticiones");
        // One row high and two columns wide, as the box has no separate label in column 0.
        g->addWidget(CheckBoxGastIngrCrearRepeticiones, 2, 0, 1, 2);
        Label119 = new TLabel(GroupBoxMenuGastIngrAnadirRepeticion, "Label119");
        DTPicketGastIngrFechaLimite =
            new TDateTimePicker(GroupBoxMenuGastIngrAnadirRepeticion, "DTPicketGastIngrFechaLimite");
        DTPicketGastIngrFechaLimite->setMinimumWidth(160);
        g->addWidget(Label119, 3, 0);
        g->addWidget(DTPicketGastIngrFechaLimite, 3, 1, Qt::AlignLeft);
        // Label and picker are hidden to match the unchecked box. Being hidden explicitly, they
        // stay so when the group box around them is shown, and have to be shown and hidden as a
        // pair.
        Label119->setVisible(false);
        DTPicketGastIngrFechaLimite->setVisible(false);
        // Hidden as a whole until repetition is chosen; the stretch below then keeps it at the top
        // of the tab.
        GroupBoxMenuGastIngrAnadirRepeticion->setVisible(false);
        rep->Layout()->addWidget(GroupBoxMenuGastIngrAnadirRepeticion);
        rep->Layout()->addStretch(1);
    }
    PaginaGastIngrAnadirDatosGasofa = PagerGastIngrOtrosExtras->AddPage("PaginaGastIngrAnadirDatosGasofa", "Fuel");
    // Only the tab is hidden: the page and its fields exist from the start, so code can fill or
    // read them whatever the category.
    PaginaGastIngrAnadirDatosGasofa->SetTabVisible(false);
    {
        TPage* gasofa = PaginaGastIngrAnadirDatosGasofa;
        // The three fields are created in the order they are read, which is also Qt's default
        // order for the Tab key.
        EditIngrGastKilometres = new TEdit(gasofa, "EditIngrGastKilometres");
        EditIngrGastVolumen = new TEdit(gasofa, "EditIngrGastVolumen");
        EditIngrGastCoste = new TEdit(gasofa, "EditIngrGastCoste");
        // No parent is given, because the page already has a layout and Qt refuses a second one on
        // the same widget. The addLayout call below hands over its ownership.
        auto* g = new QGridLayout;
        g->setVerticalSpacing(8);
        g->setColumnStretch(1, 1);
        g->addWidget(new TLabel(gasofa, "LabelIngrGastKilometres", "Mileage"), 0, 0);
        g->addWidget(EditIngrGastKilometres, 0, 1);
        g->addWidget(new TLabel(gasofa, "LabelIngrGastVolumen", "Volume"), 1, 0);
        g->addWidget(EditIngrGastVolumen, 1, 1);
        g->addWidget(new TLabel(gasofa, "LabelIngrGastCoste", "Price per litre"), 2, 0);
        g->addWidget(EditIngrGastCoste, 2, 1);
        gasofa->Layout()->addLayout(g);
        gasofa->Layout()->addStretch(1);
    }
    // Set once both pages exist, so the pager opens on the tab that is visible for any category.
    PagerGastIngrOtrosExtras->SetActivePage(PaginaGastIngrAnadirRepeticion);
    columnas->addWidget(PagerGastIngrOtrosExtras, 2);
    // Added without a stretch factor, while the boxes below get 1: spare height of the page goes
    // to the photo and attachments.
    editar->Layout()->addLayout(columnas);

    // The photo and attachments boxes.
    editar->Layout()->addWidget(CrearCajasFicherosEditor(editar), 1);

    // The actions: Delete for a stored movement on the left; templates,
    // Save and Back at the right end.
    auto* acciones = new QHBoxLayout;
    // The name lets the row be looked up among the page's children, as no member keeps a pointer
    // to it.
    acciones->setObjectName("AccionesEditorMovimiento");
    ButtonOpGastrIngrAnadirEliminar = new TButton(editar, "ButtonOpGastrIngrAnadirEliminar", "Delete");
    ButtonOpGastrIngrAnadirEliminar->setIcon(platform::StandardIcon(QStyle::SP_TrashIcon));
    ButtonOpGastrIngrAnadirEliminar->setMinimumHeight(36);
    ButtonOpGastrIngrAnadirEliminar->hide();
    acciones->addWidget(ButtonOpGastrIngrAnadirEliminar);
    // This gap takes the spare width, so the buttons at the right stay in place whether Delete is
    // shown or hidden.
    acciones->addStretch(1);
    ButtonOpGastIngrPlantillas = new TButton(editar, "ButtonOpGastIngrPlantillas", "Templates");
    ButtonOpGastIngrPlantillas->setIcon(platform::StandardIcon(QStyle::SP_FileDialogListView));
    ButtonOpGastIngrPlantillas->setMinimumHeight(36);
    ButtonMenuOpIngrGastValidar = new TButton(editar, "ButtonMenuOpIngrGastValidar", "Save");
    ButtonMenuOpIngrGastValidar->setIcon(platform::StandardIcon(QStyle::SP_DialogSaveButton));
    ButtonMenuOpIngrGastValidar->setMinimumSize(140, 36);
    ButtonMenuOpIngrGastAtras = new TButton(editar, "ButtonMenuOpIngrGastAtras", "Back");
    ButtonMenuOpIngrGastAtras->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
    ButtonMenuOpIngrGastAtras->setMinimumSize(100, 36);
    acciones->addWidget(ButtonOpGastIngrPlantillas);
    acciones->addSpacing(16);
    acciones->addWidget(ButtonMenuOpIngrGastValidar);
    acciones->addWidget(ButtonMenuOpIngrGastAtras);
    editar->Layout()->addLayout(acciones);

    // Handlers.
    ButtonMenuGastIngrCalculadora->OnClick = [this](QObject* s) { ButtonMenuGastIngrCalculadoraClick(s); };
    // Like the other handlers, this one captures the form itself, so the form must outlive its
    // controls. Controls are passed as the sender and members are read at the time of the event.
    CBMenuGastIngrAnadirCategoria->OnChange = [this](QObject* s) { CBMenuGastIngrAnadirCategoriaChange(s); };
    ButtonGastIngrHistory->OnClick = [this](QObject* s) { ButtonGastIngrHistoryClick(s); };
    ButtonOpGastrIngrAnadirEliminar->OnClick = [this](QObject* s) { ButtonOpGastrIngrAnadirEliminarClick(s); };
    ButtonOpGastIngrPlantillas->OnClick = [this](QObject* s) { ButtonOpGastIngrPlantillasClick(s); };
    ButtonMenuOpIngrGastValidar->OnClick = [this](QObject* s) { ButtonMenuOpIngrGastValidarClick(s); };
    ButtonMenuOpIngrGastAtras->OnClick = [this](QObject* s) { ButtonMenuOpIngrGastAtrasClick(s); };
    // One handler serves both choices: it runs for Yes as well as for No, despite its name.
    for (TRadioButton* r : {ButtonMenuGastIngrAnadirRepSi, ButtonMenuGastIngrAnadirRepNo})
        r->OnClick = [this](QObject* s) { ButtonMenuGastIngrAnadirRepNoClick(s); };
    BindKeyUp(EditMenuGastIngrRepSeRepite, [this](QObject* s) { EditMenuGastIngrRepSeRepiteKeyUp(s); });
    CBMenuGastIngrRepSeRepiteIntervalo->OnChange = [this](QObject* s) { CBMenuGastIngrRepSeRepiteIntervaloChange(s); };
    CheckBoxGastIngrCrearRepeticiones->OnClick = [this](QObject* s) { CheckBoxGastIngrCrearRepeticionesClick(s); };
    // The key arrives by reference, so the shared handler can change it before the field uses it.
    // The repetition count is not among these four fields.
    for (TEdit* e : {EditIngrGastCantidad, EditIngrGastKilometres, EditIngrGastVolumen, EditIngrGastCoste})
        e->OnKeyPress = [this](QObject* s, char32_t& k) { EditIngrGastCantidadKeyPress(s, k); };
    // Mileage and price are left out on purpose of the binding: releasing a key in the price field
    // does not start its own update, so a price typed by hand is not replaced while it is being
    // typed.
    for (TEdit* e : {EditIngrGastCantidad, EditIngrGastVolumen})
        BindKeyUp(e, [this](QObject* s) { EditIngrGastCantidadKeyUp(s); });
    // The pickers change by mouse only.
    for (QWidget* selector : std::initializer_list<QWidget*>{CBMenuGastIngrAnadirCategoria, CBMenuGastIngrAnadirTipo,
                                                             CBMenuGastIngrAnadirFormaPago,
                                                             CBMenuGastIngrRepSeRepiteIntervalo})
        BindKeyPress(selector,
                                 [this](QObject* s, char32_t& k) { CBMenuGastIngrAnadirCategoriaKeyPress(s, k); });
}
