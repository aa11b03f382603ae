#include "planning/Formfiltro_cat_y_cuentas.h"

#include <QVBoxLayout>

TFormFiltroCatCuentas* FormFiltroCatCuentas = nullptr;

TFormFiltroCatCuentas::TFormFiltroCatCuentas() : platform::TForm("FormFiltroCatCuentas") {
    resize(520, 480);
    setLayout(new QVBoxLayout);
    PagerPrincipal = new platform::TPager(this, "PagerPrincipal");
    layout()->addWidget(PagerPrincipal);
    PagerPrincipal->AddPage("PaginaFiltro", "Filter");
    DoCreate();
}

TFormFiltroCatCuentas::~TFormFiltroCatCuentas() { DoDestroy(); }
