// The templates window; its contents come with the movements issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormPlantillas : public platform::TForm {
public:
    TFormPlantillas();
    ~TFormPlantillas() override;

};

extern TFormPlantillas* FormPlantillas;
