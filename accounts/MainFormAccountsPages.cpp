// The accounts subsystem's pages of the main window: the accounts list and
// editor pages, the category administration page and the icon grids.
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

    PaginaOpCategories = PagerMenu->AddPage("PaginaOpCategories", "Categories");
    PagerOpCategories = new TPager(PaginaOpCategories, "PagerOpCategories");
    PaginaOpCategories->Layout()->addWidget(PagerOpCategories, 1);
    PaginaOpCategoriesResumen = PagerOpCategories->AddPage("PaginaOpCategoriesResumen", "Categories");
    CBCatFiltros = new TComboBox(PaginaOpCategoriesResumen, "CBCatFiltros");
    PaginaOpCategoriesResumen->Layout()->addWidget(CBCatFiltros);
    GridIconos = new TAdvStringGrid(PaginaOpCategoriesResumen, "GridIconos", 8, 1);
    PaginaOpCategoriesResumen->Layout()->addWidget(GridIconos, 1);

    GridIconosGlobal = new TAdvStringGrid(PaginaInterno, "GridIconosGlobal", 8, 1);
    PaginaInterno->Layout()->addWidget(GridIconosGlobal, 1);

    ButtonMenuAdminCategoriaGrupos = new TButton(PaginaOperaciones, "ButtonMenuAdminCategoriaGrupos", "Categories");
    PaginaOperaciones->AddToToolbar(ButtonMenuAdminCategoriaGrupos);
    ButtonMenuAdminCategoriaGrupos->OnClick = [this](QObject* s) { ButtonMenuAdminCategoriaGruposClick(s); };
}
