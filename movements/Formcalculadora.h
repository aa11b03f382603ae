// The calculator; its contents come with the movements issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormCalculadora : public platform::TForm {
public:
    TFormCalculadora();
    ~TFormCalculadora() override;

};

extern TFormCalculadora* FormCalculadora;
