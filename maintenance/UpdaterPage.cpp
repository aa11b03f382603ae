// The update page of the ribbon: what the update is doing, its progress,
// and a way back to the program when no updater could be obtained.
#include <QStyle>
#include <QVBoxLayout>

#include "maintenance/IconButton.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormMaintenance::CrearPaginaActualizar() {
    auto* p = PaginaActualizar;
    LabelActInfo = new TLabel(p, "LabelActInfo", "");
    LabelActInfo->setWordWrap(true);
    ProgressBarAct = new TProgressBar(p, "ProgressBarAct");
    ProgressBarAct->SetMax(100);
    ProgressBarAct->setMaximumWidth(520);
    ButtonActVolver = BotonIcono(p, "ButtonActVolver", QStyle::SP_ArrowBack);
    ButtonActVolver->SetCaption("Back");
    ButtonActVolver->hide();
    p->Layout()->setContentsMargins(24, 24, 24, 24);
    p->Layout()->addWidget(LabelActInfo);
    p->Layout()->addWidget(ProgressBarAct);
    p->Layout()->addWidget(ButtonActVolver, 0, Qt::AlignLeft);
    p->Layout()->addStretch(1);
    PaginaActualizar->SetTabVisible(false);
    ButtonActComprobar->OnClick = [this](QObject* s) { ButtonActComprobarClick(s); };
    ButtonActVolver->OnClick = [this](QObject* s) { ButtonActVolverClick(s); };
}
