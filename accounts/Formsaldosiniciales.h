// The initial balances window; its contents come with the accounts issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormSaldosIniciales : public platform::TForm {
public:
    TFormSaldosIniciales();
    ~TFormSaldosIniciales() override;

};

extern TFormSaldosIniciales* FormSaldosIniciales;
