// The debts and coupons subsystem's pages of the main window: the debts and
// coupons pages inside the operations pager (each page is built in its own
// file), their ribbon buttons and the warnings grid of the account
// information page.
#include <QVBoxLayout>

#include "debts/CouponRecords.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

void MainFormDebts::CrearPaginasDeudas() {
    PaginaOpDeudas = PagerMenu->AddPage("PaginaOpDeudas", "Debts");
    PagerOpDeudas = new TPager(PaginaOpDeudas, "PagerOpDeudas");
    PaginaOpDeudas->Layout()->addWidget(PagerOpDeudas, 1);
    PaginaOpDeudasResumen = PagerOpDeudas->AddPage("PaginaOpDeudasResumen", "Debts");
    PaginaOpDeudasAnadirDeuda = PagerOpDeudas->AddPage("PaginaOpDeudasAnadirDeuda", "Debt");
    PaginaOpDeudasAnadirPago = PagerOpDeudas->AddPage("PaginaOpDeudasAnadirPago", "Payments");
    CrearPaginaResumenDeudas(PaginaOpDeudasResumen);
    CrearPaginaDeuda(PaginaOpDeudasAnadirDeuda);
    CrearPaginaPagosDeuda(PaginaOpDeudasAnadirPago);

    PaginaOpCupones = PagerMenu->AddPage("PaginaOpCupones", "Coupons");
    PagerOpCupones = new TPager(PaginaOpCupones, "PagerOpCupones");
    PaginaOpCupones->Layout()->addWidget(PagerOpCupones, 1);
    PaginaOpCuponesResumen = PagerOpCupones->AddPage("PaginaOpCuponesResumen", "Coupons");
    PaginaCuponesAnadir = PagerOpCupones->AddPage("PaginaCuponesAnadir", "Coupon");
    CrearPaginaResumenCupones(PaginaOpCuponesResumen);
    CrearPaginaCupon(PaginaCuponesAnadir);

    // The warnings are read, never chosen: no selection hides a row's level colour.
    PaginaInformacion->Layout()->addWidget(new TLabel(PaginaInformacion, "LabelInfoAvisos"));
    GridOpCuentasAvisos = new TAdvStringGrid(PaginaInformacion, "GridOpCuentasAvisos", kColumnasAvisos, 2);
    GridOpCuentasAvisos->setSelectionMode(QAbstractItemView::NoSelection);
    GridOpCuentasAvisos->setFocusPolicy(Qt::NoFocus);
    GridOpCuentasAvisos->setMinimumHeight(180);
    PaginaInformacion->Layout()->addWidget(GridOpCuentasAvisos, 2);
    GridOpCuentasAvisos->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridOpCuentasAvisosGetCellColor(s, r, c, b, f, fc);
    };
    GridOpCuentasAvisos->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridOpCuentasAvisosGetAlignment(s, r, c, h, v);
    };

    ButtonAnadirDeudas = new TButton(PaginaOperaciones, "ButtonAnadirDeudas", "Debts");
    PaginaOperaciones->AddToToolbar(ButtonAnadirDeudas);
    ButtonAnadirDeudas->OnClick = [this](QObject* s) { ButtonAnadirDeudasClick(s); };
    ButtonCupones = new TButton(PaginaOperaciones, "ButtonCupones", "Coupons");
    PaginaOperaciones->AddToToolbar(ButtonCupones);
    ButtonCupones->OnClick = [this](QObject* s) { ButtonCuponesClick(s); };
}
