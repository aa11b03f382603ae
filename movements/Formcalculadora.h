// The calculator; its contents come with the movements issues.
#pragma once
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormCalculadora : public platform::TForm {
public:
    TFormCalculadora();
    ~TFormCalculadora() override;

    // The caller empties Entrada and reads Resultado after the showing:
    // the result on accept, empty otherwise.
    std::string Entrada, Resultado;
};

extern TFormCalculadora* FormCalculadora;
