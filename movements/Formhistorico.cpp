#include "movements/Formhistorico.h"

#include <QVBoxLayout>

TFormHistoricoValores* FormHistoricoValores = nullptr;

TFormHistoricoValores::TFormHistoricoValores() : platform::TForm("FormHistoricoValores") {
    resize(400, 400);
    setLayout(new QVBoxLayout);

    DoCreate();
}

TFormHistoricoValores::~TFormHistoricoValores() { DoDestroy(); }
