// The form design of the coupon summary page: its buttons, the box of used
// and expired coupons and the grid with its events.
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "debts/CouponRecords.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Creates the page's controls and stores them in the form's members. The loading and event methods
// use those pointers, so this has to run before any of them.
void MainFormDebts::CrearPaginaResumenCupones(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* arriba = new QHBoxLayout;
    ButtonCuponesAnadir = new TButton(pagina, "ButtonCuponesAnadir", "Add a coupon");
    ButtonCuponesAnadir->setIcon(platform::StandardIcon(QStyle::SP_FileIcon));
    ButtonCuponesAnadir->setMinimumHeight(36);
    ButtonCuponesEditar = new TButton(pagina, "ButtonCuponesEditar", "Edit the coupon");
    ButtonCuponesEditar->setIcon(platform::StandardIcon(QStyle::SP_FileDialogDetailedView));
    ButtonCuponesEditar->setMinimumHeight(36);
    CheckBoxCuponesMostrarUtilizados =
        new TCheckBox(pagina, "CheckBoxCuponesMostrarUtilizados", "Show used and expired?");
    arriba->addWidget(ButtonCuponesAnadir);
    arriba->addWidget(ButtonCuponesEditar);
    arriba->addSpacing(20);
    arriba->addWidget(CheckBoxCuponesMostrarUtilizados);
    // The stretch takes up the free width and so pushes the two report buttons to the right end of
    // the row.
    arriba->addStretch(1);
    ButtonCuponesResumeConvExcel = new TButton(pagina, "ButtonCuponesResumeConvExcel");
    ButtonCuponesResumeConvExcel->setIcon(platform::StandardIcon(QStyle::SP_DialogSaveButton));
    ButtonCuponesResumenImprimir = new TButton(pagina, "ButtonCuponesResumenImprimir");
    ButtonCuponesResumenImprimir->setIcon(platform::StandardIcon(QStyle::SP_FileDialogContentsView));
    // The report buttons get no caption, only an icon, so both share one icon size and a lower
    // height than the add and edit buttons.
    for (TButton* b : {ButtonCuponesResumeConvExcel, ButtonCuponesResumenImprimir}) {
        b->setIconSize(QSize(20, 20));
        b->setMinimumHeight(30);
        arriba->addWidget(b);
    }
    raiz->addLayout(arriba);

    // Starts with two rows, the titles and one row below. Only the six visible columns are counted
    // here; the hidden cells use column numbers 23 to 25, beyond them.
    GridOpMenuCuponesResumen = new TAdvStringGrid(pagina, "GridOpMenuCuponesResumen", kColumnasResumenCupones, 2);
    // The stretch factor of 1 gives the grid the height that the button row leaves over.
    raiz->addWidget(GridOpMenuCuponesResumen, 1);
    auto* grid = GridOpMenuCuponesResumen;
    grid->OnClickCell = [this](QObject* s, int, int) { GridOpMenuCuponesResumenClick(s); };
    // The double click comes from the Qt table's own signal, which carries only row and column, so
    // the lambda passes the grid as sender. It also holds the form's pointer, so the form must
    // outlive the grid's signals.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridOpMenuCuponesResumenDblClick(grid); });
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridOpMenuCuponesResumenGetAlignment(s, r, c, h, v);
    };
    // Column comes before row here, unlike the alignment event above; swapping them would still
    // compile, since both are int.
    grid->OnGetWordWrap = [this](QObject* s, int c, int r, bool& w) { GridOpMenuCuponesResumenGetWordWrap(s, c, r, w); };

    ButtonCuponesAnadir->OnClick = [this](QObject* s) { ButtonCuponesAnadirClick(s); };
    // This handler also answers a double click on the grid, which presses the button.
    ButtonCuponesEditar->OnClick = [this](QObject* s) { ButtonCuponesEditarClick(s); };
    CheckBoxCuponesMostrarUtilizados->OnClick = [this](QObject* s) { CheckBoxCuponesMostrarUtilizadosClick(s); };
    ButtonCuponesResumeConvExcel->OnClick = [this](QObject* s) { ButtonCuponesResumeConvExcelClick(s); };
    ButtonCuponesResumenImprimir->OnClick = [this](QObject* s) { ButtonCuponesResumenImprimirClick(s); };
}
