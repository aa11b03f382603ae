#include "movements/Formplantillas.h"

#include <QVBoxLayout>

TFormPlantillas* FormPlantillas = nullptr;

TFormPlantillas::TFormPlantillas() : platform::TForm("FormPlantillas") {
    resize(480, 400);
    setLayout(new QVBoxLayout);

    DoCreate();
}

TFormPlantillas::~TFormPlantillas() { DoDestroy(); }
