// The calculator; its contents come with the movements issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormCalculadora : public platform::TForm {
public:
    TFormCalculadora();
    ~TFormCalculadora() override;

    // Emptied by every caller before showing; the display text on accept,
    // empty otherwise.
    std::string Entrada, Resultado;
};

extern TFormCalculadora* FormCalculadora;
