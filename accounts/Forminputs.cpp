#include "accounts/Forminputs.h"

#include <QVBoxLayout>

TFormInputs* FormInputs = nullptr;

TFormInputs::TFormInputs() : platform::TForm("FormInputs") {
    resize(360, 200);
    setLayout(new QVBoxLayout);
    PagerInputs = new platform::TPager(this, "PagerInputs");
    layout()->addWidget(PagerInputs);
    PagerInputs->AddPage("PaginaPassword", "Password");
    DoCreate();
}

TFormInputs::~TFormInputs() { DoDestroy(); }
