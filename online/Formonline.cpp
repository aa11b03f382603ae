#include "online/Formonline.h"

#include <QVBoxLayout>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"

TFormOnline* FormOnline = nullptr;

TFormOnline::TFormOnline() : platform::TForm("FormOnline") {
    resize(520, 480);
    setLayout(new QVBoxLayout);

    DoCreate();
}

TFormOnline::~TFormOnline() { DoDestroy(); }

void TFormOnline::CerrarEspera() {
    try {
        if (FormEspera && FormEspera->isVisible()) FormEspera->Close();
    } catch (const std::exception& e) {
        GuardarError("ON_13", e.what(), MainForm ? MainForm->LiteQueryErrores : nullptr,
                     MainForm ? MainForm->VersionTexto() : "??");
    }
}
