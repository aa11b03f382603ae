// The password prompt; its pages come with the accounts issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormInputs : public platform::TForm {
public:
    TFormInputs();
    ~TFormInputs() override;
    // The prompt's inner pager; its tab strip is hidden at start.
    platform::TPager* PagerInputs = nullptr;
};

extern TFormInputs* FormInputs;
