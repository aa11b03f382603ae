// The main window: one object that joins the parts every subsystem declares.
#pragma once
#include "accounts/MainFormAccounts.h"
#include "accounts/MainFormCategories.h"
#include "app/MainFormCore.h"

class TMainForm : public virtual MainFormAccounts, public virtual MainFormCategories {
public:
    TMainForm() = default;
};

extern TMainForm* MainForm;
