// The category administration page of the main window, with the category
// editor's icon picker, and the hidden grid of the whole icon catalogue.
#include <QAbstractItemView>
#include <QFont>
#include <QVBoxLayout>

#include "accounts/MainFormCategories.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

void MainFormCategories::CrearPaginaCategorias() {
    PaginaOpCategories = PagerMenu->AddPage("PaginaOpCategories", "Categories");
    PagerOpCategories = new TPager(PaginaOpCategories, "PagerOpCategories");
    PaginaOpCategories->Layout()->addWidget(PagerOpCategories, 1);
    PaginaOpCategoriesResumen = PagerOpCategories->AddPage("PaginaOpCategoriesResumen", "Categories");
    // The category editor's icon picker: group combo, icon grid, preview.
    CBCatFiltros = new TComboBox(PaginaOpCategoriesResumen, "CBCatFiltros");
    CBCatFiltros->setFixedWidth(185);
    CBCatFiltros->setMaxVisibleItems(20);
    PaginaOpCategoriesResumen->Layout()->addWidget(CBCatFiltros);
    CBCatFiltros->OnChange = [this](QObject* s) { CBCatFiltrosChange(s); };
    CBCatFiltros->OnKeyPress = [this](QObject* s, char32_t& k) { CBCatFiltrosKeyPress(s, k); };
    GridIconos = new TAdvStringGrid(PaginaOpCategoriesResumen, "GridIconos", 1, 1);
    // 184 wide; its height follows the page, so the window keeps its size.
    GridIconos->setMinimumWidth(184);
    PaginaOpCategoriesResumen->Layout()->addWidget(GridIconos, 1);
    GridIconos->OnClickCell = [this](QObject* s, int r, int c) { GridIconosClickCell(s, r, c); };
    ImageCatIconoActual = new TLabel(PaginaOpCategoriesResumen, "ImageCatIconoActual");
    ImageCatIconoActual->setFixedSize(50, 50);
    ImageCatIconoActual->setAlignment(Qt::AlignCenter);
    PaginaOpCategoriesResumen->Layout()->addWidget(ImageCatIconoActual);

    GridIconosGlobal = new TAdvStringGrid(PaginaInterno, "GridIconosGlobal", 1, 1);
    PaginaInterno->Layout()->addWidget(GridIconosGlobal, 1);
    for (TAdvStringGrid* g : {GridIconos, GridIconosGlobal}) {
        QFont f = g->font();
        f.setBold(true);
        f.setPixelSize(15);
        g->setFont(f);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
            GridIconosGetAlignment(s, r, c, h, v);
        };
    }
    QFont negrita = CBCatFiltros->font();
    negrita.setBold(true);
    negrita.setPixelSize(15);
    CBCatFiltros->setFont(negrita);

    ButtonMenuAdminCategoriaGrupos = new TButton(PaginaOperaciones, "ButtonMenuAdminCategoriaGrupos", "Categories");
    PaginaOperaciones->AddToToolbar(ButtonMenuAdminCategoriaGrupos);
    ButtonMenuAdminCategoriaGrupos->OnClick = [this](QObject* s) { ButtonMenuAdminCategoriaGruposClick(s); };
}

void MainFormCategories::ButtonMenuAdminCategoriaGruposClick(QObject*) {}
