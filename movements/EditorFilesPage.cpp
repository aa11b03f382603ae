// The form design of the movement editor's photo and attachments boxes.
#include <QHBoxLayout>
#include <QWidget>

#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

QWidget* MainFormMovements::CrearCajasFicherosEditor(QWidget* padre) {
    auto* cajas = new QWidget(padre);
    cajas->setObjectName("CajasFicherosEditor");
    new QHBoxLayout(cajas);
    return cajas;
}
