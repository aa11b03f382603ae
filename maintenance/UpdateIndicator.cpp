// The new-version indicator of the status bar: a click leads to the options
// page, where the update button and its text are.
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Pager.h"

void MainFormMaintenance::StatusIndicatorVersionClick(QObject*) { PagerPrincipal->SetActivePage(PaginaOpciones); }
