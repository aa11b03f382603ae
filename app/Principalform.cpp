#include "app/Principalform.h"

TMainForm* MainForm = nullptr;
