#include "accounts/Formsaldosiniciales.h"

#include <QVBoxLayout>

TFormSaldosIniciales* FormSaldosIniciales = nullptr;

TFormSaldosIniciales::TFormSaldosIniciales() : platform::TForm("FormSaldosIniciales") {
    resize(480, 400);
    setLayout(new QVBoxLayout);

    DoCreate();
}

TFormSaldosIniciales::~TFormSaldosIniciales() { DoDestroy(); }
