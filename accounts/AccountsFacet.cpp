// How the accounts subsystem joins the main window, in three facets: the
// icon pictures and grids, the accounts pages with the password prompt and
// the initial balances window, and the category administration page.
#include "accounts/Forminputs.h"
#include "accounts/Formsaldosiniciales.h"
#include "accounts/MainFormAccounts.h"
#include "accounts/MainFormCategories.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"

using namespace platform;

MainFormIcons::MainFormIcons() {
    FacetaVentana f;
    f.nombre = "icons";
    // The image lists belong to the window, which is a QObject.
    f.crearPaginas = [this] { CargarImagenesIconos(dynamic_cast<QObject*>(this)); };
    f.prepararInicio = [this] { PrimerIndiceIcono = 13; };
    f.inicioConDatos = [this] {
        LlenarGridIconos(GridIconosGlobal, "TODOS", "-1", false);
        IconoCategoriaSel = "-1";
        LlenarGridIconos(GridIconos, "TODOS", IconoCategoriaSel, true);
        LlenarComboGruposIconos(CBCatFiltros);
        CBCatFiltros->SetItemIndex(0);
    };
    UnirFaceta(std::move(f));
}

MainFormAccounts::MainFormAccounts() {
    FacetaVentana f;
    f.nombre = "accounts";
    f.crearPaginas = [this] { CrearPaginasCuentas(); };
    f.prepararInicio = [this] {
        PagerCuentas->SetTabHeight(0);
        FormInputs->PagerPrincipal->SetTabHeight(0);
    };
    f.inicioConDatos = [this] {
        PagerCuentas->SetActivePage(PaginaCuentasMostrar);
        PaginaCuentasMostrar->SetTabVisible(false);
        PaginaCuentasAnadir->SetTabVisible(false);
        LlenarCombosCuenta();
    };
    f.inicioMostrado = [this] { MostrarCuentas(LiteQuery1, GridCuentas); };
    f.paginaActivada = [this](TPage* pagina) {
        if (pagina == PaginaCuentas) MostrarCuentas(LiteQuery1, GridCuentas);
    };
    f.textos = TextosCuentas;
    f.dialogos = {DialogoDe(1, FormInputs), DialogoDe(4, FormSaldosIniciales)};
    UnirFaceta(std::move(f));
}

MainFormCategories::MainFormCategories() {
    FacetaVentana f;
    f.nombre = "categories";
    f.crearPaginas = [this] {
        CrearPaginaCategorias();
        ActionMenuOpCategories->OnExecute = [this](QObject* s) { ActionMenuOpCategoriesExecute(s); };
    };
    f.prepararInicio = [this] { PagerOpCategories->SetTabHeight(0); };
    f.textos = TextosCategorias;
    UnirFaceta(std::move(f));
}

void MainFormCategories::ActionMenuOpCategoriesExecute(QObject*) { ButtonMenuAdminCategoriaGrupos->Click(); }
