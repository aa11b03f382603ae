// The history of typed values; its contents come with the movements issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormHistoricoValores : public platform::TForm {
public:
    TFormHistoricoValores();
    ~TFormHistoricoValores() override;

};

extern TFormHistoricoValores* FormHistoricoValores;
