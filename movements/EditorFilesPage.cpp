// The form design of the movement editor's photo and attachments boxes.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "movements/EditorFilePictures.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// Sets both the square side of the photo and the minimum height of the attachments grid, so
// changing it resizes the two boxes together.
constexpr int kLadoFoto = 141;

}  // namespace

// Builds both boxes in one row under `padre` and keeps their controls in the form's members, which
// the click handlers and MostrarBotonesFoto use later. It has to run before them:
// MostrarBotonesFoto throws, and logs the error, while the view and clear buttons are null.
QWidget* MainFormMovements::CrearCajasFicherosEditor(QWidget* padre) {
    auto* cajas = new QWidget(padre);
    cajas->setObjectName("CajasFicherosEditor");
    auto* fila = new QHBoxLayout(cajas);
    fila->setContentsMargins(0, 0, 0, 0);

    // The photo box: the picture, and beside it the buttons to change, view
    // and remove it (the last two only while there is a photo).
    auto* cajaFoto = new TGroupBox(cajas, "AdvGroupBox5");
    auto* foto = new QHBoxLayout(cajaFoto);
    ImageMenuGastIngrAnadirFoto = new TImage(cajaFoto, "ImageMenuGastIngrAnadirFoto");
    ImageMenuGastIngrAnadirFoto->setFixedSize(kLadoFoto, kLadoFoto);
    ImageMenuGastIngrAnadirFoto->setCursor(Qt::PointingHandCursor);
    // Drawn at the control's fixed side. MostrarFotoVaciaMovimiento later redraws it from width(),
    // which the fixed size keeps at the same 141.
    ImageMenuGastIngrAnadirFoto->SetPicture(DibujarFotoVacia(kLadoFoto));
    foto->addWidget(ImageMenuGastIngrAnadirFoto, 0, Qt::AlignTop);
    auto* botonesFoto = new QVBoxLayout;
    ButtonOpInsModCambiarFoto = new TButton(cajaFoto, "ButtonOpInsModCambiarFoto");
    ButtonOpGastIngrVerFoto = new TButton(cajaFoto, "ButtonOpGastIngrVerFoto");
    ButtonOpGastIngrLimpiar = new TButton(cajaFoto, "ButtonOpGastIngrLimpiar");
    for (TButton* b : {ButtonOpInsModCambiarFoto, ButtonOpGastIngrVerFoto, ButtonOpGastIngrLimpiar})
        botonesFoto->addWidget(b);
    // The stretch takes the spare height, so the buttons stay at the top beside the picture.
    botonesFoto->addStretch(1);
    foto->addLayout(botonesFoto);
    // The box starts with the empty drawing, so there is nothing to view or clear. Hiding them
    // explicitly keeps Qt from showing them along with their parent; MostrarBotonesFoto switches
    // both as a pair.
    ButtonOpGastIngrVerFoto->setVisible(false);
    ButtonOpGastIngrLimpiar->setVisible(false);
    // The picture and the change button lead to the same file choice, since
    // ButtonOpInsModCambiarFotoClick only forwards to this handler. The lambdas hold `this`, so
    // the form must be alive whenever a click arrives.
    ImageMenuGastIngrAnadirFoto->OnClick = [this](QObject* s) { ImageMenuGastIngrAnadirFotoClick(s); };
    ButtonOpInsModCambiarFoto->OnClick = [this](QObject* s) { ButtonOpInsModCambiarFotoClick(s); };
    ButtonOpGastIngrVerFoto->OnClick = [this](QObject* s) { ButtonOpGastIngrVerFotoClick(s); };
    ButtonOpGastIngrLimpiar->OnClick = [this](QObject* s) { ButtonOpGastIngrLimpiarClick(s); };
    fila->addWidget(cajaFoto);

    // The attachments box: the list and a column of buttons to add, open,
    // rename and delete.
    auto* cajaAdjuntos = new TGroupBox(cajas, "AdvGroupBox8");
    auto* adjuntos = new QHBoxLayout(cajaAdjuntos);
    GridOpGastIngrAdjuntos = new TAdvStringGrid(cajaAdjuntos, "GridOpGastIngrAdjuntos", 1, 2);
    GridOpGastIngrAdjuntos->SetFixedRows(1);
    GridOpGastIngrAdjuntos->SetColWidth(0, 280);
    // The minimum width is the 280 of column 0 plus 4 pixels; a wider column needs a wider minimum
    // too, or it no longer fits at the smallest size.
    GridOpGastIngrAdjuntos->setMinimumSize(284, kLadoFoto);
    // The returned pointer can be dropped because the grid is passed as the list's owner.
    CrearImagenesTiposFichero(GridOpGastIngrAdjuntos, "ImageListTiposFichero");
    adjuntos->addWidget(GridOpGastIngrAdjuntos, 1);
    auto* botonesAdjuntos = new QVBoxLayout;
    ButtonOpGastIngrAttachAnadir = new TButton(cajaAdjuntos, "ButtonOpGastIngrAttachAnadir");
    ButtonOpGastIngrAttachView = new TButton(cajaAdjuntos, "ButtonOpGastIngrAttachView");
    ButtonOpGastIngrAttachRenombrar = new TButton(cajaAdjuntos, "ButtonOpGastIngrAttachRenombrar");
    ButtonOpGastIngrAttachEliminar = new TButton(cajaAdjuntos, "ButtonOpGastIngrAttachEliminar");
    // The order here is the order down the column. A new button needs its pair here and its own
    // OnClick below, as the loop sets only its look and place.
    const std::pair<TButton*, MarcaBotonAdjunto> marcas[] = {
        {ButtonOpGastIngrAttachAnadir, MarcaBotonAdjunto::Anadir},
        {ButtonOpGastIngrAttachView, MarcaBotonAdjunto::Ver},
        {ButtonOpGastIngrAttachRenombrar, MarcaBotonAdjunto::Renombrar},
        {ButtonOpGastIngrAttachEliminar, MarcaBotonAdjunto::Eliminar},
    };
    for (const auto& [boton, marca] : marcas) {
        boton->setIcon(DibujarMarcaBotonAdjunto(marca));
        // A 20 pixel icon in a 34 by 30 button leaves 7 pixels at each side and 5 above and below.
        boton->setIconSize(QSize(20, 20));
        boton->setFixedSize(34, 30);
        botonesAdjuntos->addWidget(boton);
    }
    botonesAdjuntos->addStretch(1);
    adjuntos->addLayout(botonesAdjuntos);
    ButtonOpGastIngrAttachAnadir->OnClick = [this](QObject* s) { ButtonOpGastIngrAttachAnadirClick(s); };
    ButtonOpGastIngrAttachView->OnClick = [this](QObject* s) { ButtonOpGastIngrAttachViewClick(s); };
    ButtonOpGastIngrAttachRenombrar->OnClick = [this](QObject* s) { ButtonOpGastIngrAttachRenombrarClick(s); };
    ButtonOpGastIngrAttachEliminar->OnClick = [this](QObject* s) { ButtonOpGastIngrAttachEliminarClick(s); };
    // The cell's row and column are dropped; the handler gets only the grid.
    QObject::connect(GridOpGastIngrAdjuntos, &QTableWidget::cellDoubleClicked,
                     [this](int, int) { GridOpGastIngrAdjuntosDblClick(GridOpGastIngrAdjuntos); });
    // Both alignments are passed on by reference, so what the handler sets gets back to the grid.
    GridOpGastIngrAdjuntos->OnGetAlignment = [this](QObject* s, int row, int col, Qt::Alignment& h,
                                                    Qt::Alignment& v) {
        GridOpGastIngrAdjuntosGetAlignment(s, row, col, h, v);
    };
    // With stretch 1 against the photo box's 0, extra width goes to the attachments.
    fila->addWidget(cajaAdjuntos, 1);
    return cajas;
}
