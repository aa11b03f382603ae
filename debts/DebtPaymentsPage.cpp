// The form design of the payments page of a debt: the list with its delete
// button on the left, the new payment's box on the right, Back below.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "debts/DebtRecords.h"
#include "debts/EditorLayout.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Builds the payments page of a debt inside the given page and leaves the widgets that the form's
// handlers use in its members. Layouts are nested: the root column takes a row with the payment
// list and the entry box, then a row with Back. No data is read here; the grid starts without
// payments. The events are tied at the end, each lambda passing the call to a method of the form.
// Those lambdas hold the form's pointer, so the form has to outlive the page's widgets.
void MainFormDebts::CrearPaginaPagosDeuda(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    LabelDeudasAnadirPagoDeudaId =
        CabeceraFormulario(pagina, "LabelDeudasAnadirPagoDeudaId", "LabelDeudasPagosTitulo", "Payments");

    auto* columnas = new QHBoxLayout;
    auto* lista = new QVBoxLayout;
    // Only three columns are laid out; the id of a payment goes into hidden cell 25, outside them,
    // and so needs no width here.
    GridOpDeudasPagosGrid = new TAdvStringGrid(pagina, "GridOpDeudasPagosGrid", kColumnasPagos, 2);
    GridOpDeudasPagosGrid->setMinimumWidth(470);
    // Stretch 1 hands the spare height to the grid, while the delete row below keeps its own
    // height.
    lista->addWidget(GridOpDeudasPagosGrid, 1);
    auto* borrar = new QHBoxLayout;
    ButtonOpDeudaPagosEliminarSel = new TButton(pagina, "ButtonOpDeudaPagosEliminarSel", "Delete selected");
    ButtonOpDeudaPagosEliminarSel->setIcon(platform::StandardIcon(QStyle::SP_TrashIcon));
    ButtonOpDeudaPagosEliminarSel->setMinimumHeight(34);
    borrar->addWidget(ButtonOpDeudaPagosEliminarSel);
    borrar->addStretch(1);
    lista->addLayout(borrar);
    // The factors 3 here and 2 for the box share the width: of 1000 free pixels the list gets
    // about 600 and the box 400, as far as the minimum widths allow.
    columnas->addLayout(lista, 3);

    GroupBoxDeudasAnadirPagoAnadir = new TGroupBox(pagina, "GroupBoxDeudasAnadirPagoAnadir", "ADD PAYMENT");
    auto* g = new QGridLayout(GroupBoxDeudasAnadirPagoAnadir);
    g->setVerticalSpacing(10);
    // Only the middle column grows, so the labels on its left and the calculator button on its
    // right keep their own width.
    g->setColumnStretch(1, 1);
    QWidget* caja = GroupBoxDeudasAnadirPagoAnadir;
    // One minimum width for the three labels lines up the fields beside them. The box is captured
    // through a local pointer, as a lambda cannot capture a member by name.
    auto etiqueta = [caja](const char* nombre, const char* texto) {
        auto* l = new TLabel(caja, nombre, texto);
        l->setMinimumWidth(90);
        return l;
    };
    g->addWidget(etiqueta("LabelDeudasPagoCantidad", "Amount"), 0, 0);
    EditDeudasAnadirPagoCantidad = CampoNumero(caja, "EditDeudasAnadirPagoCantidad", 20);
    g->addWidget(EditDeudasAnadirPagoCantidad, 0, 1);
    ButtonDeudasAnadirPagoCalc = new TButton(caja, "ButtonDeudasAnadirPagoCalc");
    // The catalogue number counts from the first catalogue picture, which comes after the fixed
    // ones in the list: with 3 fixed pictures, number 7 is picture 10. A negative number or a
    // missing list gives the button the text "=" instead, so that it is never blank.
    const int numero = NumeroCatalogoIcono("icono_general_calculadora");
    if (ImageListIconosPetit && numero >= 0)
        ButtonDeudasAnadirPagoCalc->setIcon(QIcon(ImageListIconosPetit->Picture(NumImagenesFijas + numero)));
    else
        ButtonDeudasAnadirPagoCalc->setText("=");
    ButtonDeudasAnadirPagoCalc->setIconSize(QSize(22, 22));
    ButtonDeudasAnadirPagoCalc->setToolTip("Calculator");
    g->addWidget(ButtonDeudasAnadirPagoCalc, 0, 2);
    ButtonOpDeudaPagosPagarTodo = new TButton(caja, "ButtonOpDeudaPagosPagarTodo", "Pay the rest");
    // The cell spans columns 1 and 2; aligned left, the button keeps its own width instead of
    // filling both.
    g->addWidget(ButtonOpDeudaPagosPagarTodo, 1, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(etiqueta("LabelDeudasPagoFecha", "Date"), 2, 0);
    DTPicketDeudaAnadirPagoFecha = new TDateTimePicker(caja, "DTPicketDeudaAnadirPagoFecha");
    DTPicketDeudaAnadirPagoFecha->setMinimumWidth(140);
    g->addWidget(DTPicketDeudaAnadirPagoFecha, 2, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(etiqueta("LabelDeudasPagoNombre", "Name"), 3, 0);
    EditDeudasAnadirPagoNombre = new TEdit(caja, "EditDeudasAnadirPagoNombre");
    EditDeudasAnadirPagoNombre->setMaxLength(30);
    g->addWidget(EditDeudasAnadirPagoNombre, 3, 1, 1, 2);
    ButtonDeudasInsPagoAnadir = new TButton(caja, "ButtonDeudasInsPagoAnadir", "Add");
    ButtonDeudasInsPagoAnadir->setIcon(platform::StandardIcon(QStyle::SP_DialogApplyButton));
    ButtonDeudasInsPagoAnadir->setMinimumSize(120, 36);
    g->addWidget(ButtonDeudasInsPagoAnadir, 4, 1, 1, 2, Qt::AlignRight);
    // Aligned to the top, the box keeps its natural height instead of stretching to that of the
    // list.
    columnas->addWidget(GroupBoxDeudasAnadirPagoAnadir, 2, Qt::AlignTop);
    raiz->addLayout(columnas, 1);

    auto* acciones = new QHBoxLayout;
    ButtonOpDeudasAnadirPagoAtras = new TButton(pagina, "ButtonOpDeudasAnadirPagoAtras", "Back");
    ButtonOpDeudasAnadirPagoAtras->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
    ButtonOpDeudasAnadirPagoAtras->setMinimumSize(100, 40);
    // The stretch comes before the button and so pushes Back to the right edge.
    acciones->addStretch(1);
    acciones->addWidget(ButtonOpDeudasAnadirPagoAtras);
    raiz->addLayout(acciones);

    // The two alignments are references: what the handler writes in them is what the grid uses.
    GridOpDeudasPagosGrid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridOpDeudasPagosGridGetAlignment(s, r, c, h, v);
    };
    ButtonOpDeudaPagosEliminarSel->OnClick = [this](QObject* s) { ButtonOpDeudaPagosEliminarSelClick(s); };
    ButtonDeudasAnadirPagoCalc->OnClick = [this](QObject* s) { ButtonDeudasAnadirPagoCalcClick(s); };
    ButtonOpDeudaPagosPagarTodo->OnClick = [this](QObject* s) { ButtonOpDeudaPagosPagarTodoClick(s); };
    ButtonDeudasInsPagoAnadir->OnClick = [this](QObject* s) { ButtonDeudasInsPagoAnadirClick(s); };
    ButtonOpDeudasAnadirPagoAtras->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirPagoAtrasClick(s); };
}
