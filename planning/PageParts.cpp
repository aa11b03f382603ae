// Small pieces of the planning pages' form design.
#include "planning/PageParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Builds the widgets that the planning editors have in common, so that their rows, sizes and
// captions match. The functions create controls under the parent they are given and hand them back
// as a result or through reference parameters, which are usually the form's own fields. An editor
// starts with CrearMarcoEditor, whose grid then takes the amount row, while the filter boxes and
// the action row go into layouts of their own. Qt's parent and child ownership frees the controls,
// so callers must not delete them.
QFont FuenteNegrita(QFont fuente, int pixeles) {
    fuente.setBold(true);
    fuente.setPixelSize(pixeles);
    return fuente;
}

TButton* BotonConIcono(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono, int ancho,
                       int alto) {
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(platform::StandardIcon(icono));
    b->setMinimumSize(ancho, alto);
    return b;
}

TLabel* EtiquetaCampo(QWidget* padre, const char* nombre, const char* texto, int ancho) {
    auto* l = new TLabel(padre, nombre, texto);
    l->setMinimumWidth(ancho);
    return l;
}

void PonerIconoCatalogo(TButton* boton, TImageList* iconos, const char* icono, const char* sustituto) {
    // A negative number means the catalogue has no such picture. Catalogue pictures come after the
    // fixed ones in the list, so number 4 is found at NumImagenesFijas + 4.
    const int numero = NumeroCatalogoIcono(icono);
    if (iconos && numero >= 0)
        boton->setIcon(QIcon(iconos->Picture(NumImagenesFijas + numero)));
    else
        boton->setText(sustituto);
}

MarcoEditor CrearMarcoEditor(TPage* pagina, const char* nombreTitulo, const char* titulo, const char* nombreDatos,
                             const char* nombreEtiqueta, TEdit*& nombre, const char* nombreEdit) {
    auto* t = new TLabel(pagina, nombreTitulo, titulo);
    t->setFont(FuenteNegrita(t->font(), 20));
    pagina->Layout()->addWidget(t);

    MarcoEditor m{};
    // Created without a parent: the caller must add it to the page's layout, and the record's box
    // to it, once the fields are in place.
    m.columnas = new QHBoxLayout;
    m.datos = new TGroupBox(pagina, nombreDatos);
    m.campos = new QGridLayout(m.datos);
    m.campos->setVerticalSpacing(12);
    m.campos->setColumnStretch(1, 1);
    m.campos->addWidget(EtiquetaCampo(m.datos, nombreEtiqueta, "Name"), 0, 0);
    nombre = new TEdit(m.datos, nombreEdit);
    nombre->setMaxLength(100);
    // The name covers columns 1 to 3, the same width that the amount, currency and calculator fill
    // together in the row below.
    m.campos->addWidget(nombre, 0, 1, 1, 3);
    return m;
}

void CrearFilaImporte(QGridLayout* campos, int fila, const NombresImporte& nombres, TImageList* iconos,
                      TEdit*& importe, TLabel*& moneda, TButton*& calculadora) {
    // The parent is taken from the layout, so the grid must already be installed on its box, as
    // CrearMarcoEditor does; a grid without a widget would give null here.
    QWidget* datos = campos->parentWidget();
    campos->addWidget(EtiquetaCampo(datos, nombres.etiqueta, nombres.texto), fila, 0);
    importe = new TEdit(datos, nombres.importe);
    importe->setMaxLength(20);
    importe->setAlignment(Qt::AlignRight);
    campos->addWidget(importe, fila, 1);
    moneda = new TLabel(datos, nombres.moneda);
    moneda->setMinimumWidth(48);
    moneda->setFont(FuenteNegrita(moneda->font(), 14));
    campos->addWidget(moneda, fila, 2);
    calculadora = new TButton(datos, nombres.calculadora);
    PonerIconoCatalogo(calculadora, iconos, "icono_general_calculadora", "=");
    calculadora->setIconSize(QSize(22, 22));
    calculadora->setToolTip("Calculator");
    campos->addWidget(calculadora, fila, 3);
}

void CrearCajaFiltro(QWidget* pagina, QVBoxLayout* filtros, const char* caja, const char* titulo,
                     TAdvStringGrid*& grid, const char* nombreGrid, TButton*& boton, const char* nombreBoton) {
    auto* box = new TGroupBox(pagina, caja, titulo);
    auto* v = new QVBoxLayout(box);
    grid = new TAdvStringGrid(box, nombreGrid, 2, 2);
    grid->setMinimumWidth(400);
    grid->setShowGrid(false);
    // The grid only displays the filter; changes go through the button below it.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grid, 1);
    boton = new TButton(box, nombreBoton, "Edit filter");
    boton->setIcon(platform::StandardIcon(QStyle::SP_FileDialogContentsView));
    boton->setMinimumHeight(32);
    v->addWidget(boton, 0, Qt::AlignRight);
    // Equal stretch makes the boxes added to the same column share its height.
    filtros->addWidget(box, 1);
}

void CrearFilaAcciones(TPage* pagina, TButton*& eliminar, const char* nombreEliminar, TButton*& guardar,
                       const char* nombreGuardar, const char* textoGuardar, TButton*& volver,
                       const char* nombreVolver) {
    auto* acciones = new QHBoxLayout;
    eliminar = BotonConIcono(pagina, nombreEliminar, "Delete", QStyle::SP_TrashIcon, 120);
    guardar = BotonConIcono(pagina, nombreGuardar, textoGuardar, QStyle::SP_DialogSaveButton, 180);
    volver = BotonConIcono(pagina, nombreVolver, "Back", QStyle::SP_ArrowBack, 110);
    acciones->addWidget(eliminar);
    // The stretch separates Delete from the other two buttons, leaving it alone on the left.
    acciones->addStretch(1);
    acciones->addWidget(guardar);
    acciones->addWidget(volver);
    pagina->Layout()->addLayout(acciones);
}
