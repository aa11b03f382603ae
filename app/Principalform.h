// The main window: one object that joins the parts every subsystem declares.
#pragma once
#include "app/MainFormCore.h"

class TMainForm : public virtual MainFormCore {
public:
    TMainForm() = default;
};

extern TMainForm* MainForm;
