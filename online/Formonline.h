// The online-user window; its contents come with the online issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormOnline : public platform::TForm {
public:
    TFormOnline();
    ~TFormOnline() override;
    // Closes the wait window when it is visible.
    void CerrarEspera();
};

extern TFormOnline* FormOnline;
