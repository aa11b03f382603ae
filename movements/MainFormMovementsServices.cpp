// Routines of the movements subsystem that the window shell and the accounts
// pages call: the ribbon button that opens the expense and income pages, and
// the key filter of every amount field.
#include <exception>

#include "accounts/MainFormCategories.h"
#include "core/Language.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

void MainFormMovements::ButtonAnadirGastosIngresosClick(QObject*) {
    try {
        // Categories live in their own part of the window.
        auto* categorias = dynamic_cast<MainFormCategories*>(this);
        if (!categorias || categorias->ContarCategorias(LiteQuery1, IdCuentaActual) <= 0) {
            Dialogs().ShowMessage(UpperCase(Traducir("CATEGORIAS_debes_crear_alguna")), "", BoxIcon::Information,
                                  BoxButtons::Ok);
            return;
        }
        PagerPrincipal->SetActivePage(PaginaOperaciones);
        PagerMenu->SetActivePage(PaginaAnadirGastoIngreso);
        // The list and the editor are switched by code only.
        PaginaMenuGastIngrResumen->SetTabVisible(false);
        PaginaMenuGastIngrAnadir->SetTabVisible(false);
        PagerMenuGastosIngresos->SetActivePage(PaginaMenuGastIngrResumen);
        CargarResumenMovimientos(LiteQuery1, GridMenuGastIngrResumen, DTOpGastIngrResumenFechaIni->Date(),
                                 DTOpGastIngrResumenFechaFin->Date(), IdCuentaActual);
    } catch (const std::exception& e) {
        // No handling of its own: shown as any unexpected failure is.
        Dialogs().ShowMessage(e.what(), "", BoxIcon::Error, BoxButtons::Ok);
    }
}

void MainFormMovements::EditIngrGastCantidadKeyPress(QObject*, char32_t& Key) {
    // The Delete key reaches here as DEL on some platforms; it types nothing.
    const bool pasa = (Key >= U'0' && Key <= U'9') || Key == 8 || Key == U',' || Key == U'.' || Key == 127;
    if (!pasa) Key = 0;
}
