// The category and account filter dialog; its contents come with the planning issues.
#pragma once
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormFiltroCatCuentas : public platform::TForm {
public:
    TFormFiltroCatCuentas();
    ~TFormFiltroCatCuentas() override;
    // The dialog's inner pager; its tab strip is hidden at start.
    platform::TPager* PagerPrincipal = nullptr;
    std::string IdCuenta, Modo, FiltroActual, Resultado;
};

extern TFormFiltroCatCuentas* FormFiltroCatCuentas;
