// The accounts subsystem's part of the main window: the accounts page, the
// category administration page and the icon grids, with the routines the
// start-up sequence and the menu call. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "app/MainFormCore.h"

namespace platform {
class TButton;
class TComboBox;
}  // namespace platform
class QObject;

class MainFormAccounts : public virtual MainFormCore {
public:
    platform::TPager* PagerCuentas = nullptr;
    platform::TPage* PaginaCuentasMostrar = nullptr;
    platform::TPage* PaginaCuentasAnadir = nullptr;
    platform::TAdvStringGrid* GridCuentas = nullptr;
    // The category administration page inside the operations pager.
    platform::TPage* PaginaOpCategories = nullptr;
    platform::TPager* PagerOpCategories = nullptr;
    platform::TPage* PaginaOpCategoriesResumen = nullptr;
    platform::TButton* ButtonMenuAdminCategoriaGrupos = nullptr;
    // Icon grids: the hidden catalogue and the category editor's.
    platform::TAdvStringGrid* GridIconosGlobal = nullptr;
    platform::TAdvStringGrid* GridIconos = nullptr;
    platform::TComboBox* CBCatFiltros = nullptr;

    void ButtonMenuAdminCategoriaGruposClick(QObject* Sender);
    void MostrarCuentas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void LlenarCombosCuenta();
    void LlenarGridIconos(platform::TAdvStringGrid* grid, const std::string& grupo, const std::string& iconoSel,
                          bool conImagenes);
    void LlenarComboGruposIconos(platform::TComboBox* combo);

protected:
    // Builds this subsystem's pages into the window.
    void CrearPaginasCuentas();
};
