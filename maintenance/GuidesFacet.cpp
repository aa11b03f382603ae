// How the guides join the main window: the presentation pages, the
// tutorials page and the link buttons, built after the pages they sit on.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maintenance/MainFormGuides.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

MainFormGuides::MainFormGuides() {
    FacetaVentana f;
    f.nombre = "guides";
    f.crearPaginas = [this] {
        CrearPaginasPresentacion();
        CrearPaginaTutoriales();
        CrearBotonesEnlaces();
        // On the general options: the two guides side by side, then the
        // phone edition's box.
        auto* guias = new QWidget(PaginaOpcionesOpGenerales);
        auto* fila = new QHBoxLayout(guias);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->addWidget(ButtonopcionesVerPresentacion);
        fila->addWidget(ButtonOpcionesVerTutoriales);
        fila->addStretch(1);
        QLayoutItem* primero = PaginaOpcionesOpGenerales->Layout()->itemAt(0);
        if (auto* form = qobject_cast<QFormLayout*>(primero ? primero->layout() : nullptr)) form->addRow("", guias);
        else PaginaOpcionesOpGenerales->Layout()->insertWidget(0, guias);
        PaginaOpcionesOpGenerales->Layout()->insertWidget(1, GroupBoxOpcionesAndroid);
    };
    f.inicioConDatos = [this] { PonerImagenesGuias(); };
    f.textos = TextosGuias;
    UnirFaceta(std::move(f));
}
