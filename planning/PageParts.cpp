// Small pieces of the planning pages' form design.
#include "planning/PageParts.h"

#include "platform/ui/Controls.h"

using namespace platform;

QFont FuenteNegrita(QFont fuente, int pixeles) {
    fuente.setBold(true);
    fuente.setPixelSize(pixeles);
    return fuente;
}

TButton* BotonConIcono(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono, int ancho,
                       int alto) {
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setMinimumSize(ancho, alto);
    return b;
}

TLabel* EtiquetaCampo(QWidget* padre, const char* nombre, const char* texto, int ancho) {
    auto* l = new TLabel(padre, nombre, texto);
    l->setMinimumWidth(ancho);
    return l;
}
