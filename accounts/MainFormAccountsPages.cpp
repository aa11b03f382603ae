// The accounts subsystem's pages of the main window: the accounts list and
// the account editor.
#include <QVBoxLayout>

#include "accounts/MainFormAccounts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

void MainFormAccounts::CrearPaginasCuentas() {
    PagerCuentas = new TPager(PaginaCuentas, "PagerCuentas");
    PaginaCuentas->Layout()->addWidget(PagerCuentas, 1);
    PaginaCuentasMostrar = PagerCuentas->AddPage("PaginaCuentasMostrar", "Accounts");
    GridCuentas = new TAdvStringGrid(PaginaCuentasMostrar, "GridCuentas", 6, 2);
    PaginaCuentasMostrar->Layout()->addWidget(GridCuentas, 1);
    PaginaCuentasAnadir = PagerCuentas->AddPage("PaginaCuentasAnadir", "Account");
}
