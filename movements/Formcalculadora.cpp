#include "movements/Formcalculadora.h"

#include <QVBoxLayout>

TFormCalculadora* FormCalculadora = nullptr;

TFormCalculadora::TFormCalculadora() : platform::TForm("FormCalculadora") {
    resize(300, 380);
    setLayout(new QVBoxLayout);

    DoCreate();
}

TFormCalculadora::~TFormCalculadora() { DoDestroy(); }
