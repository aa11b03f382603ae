// The main window: one object that joins the parts every subsystem declares.
#pragma once
#include "accounts/MainFormAccounts.h"
#include "accounts/MainFormCategories.h"
#include "accounts/MainFormIcons.h"
#include "app/MainFormCore.h"

class TMainForm : public virtual MainFormAccounts, public virtual MainFormCategories, public virtual MainFormIcons {
public:
    TMainForm() = default;
};

extern TMainForm* MainForm;
