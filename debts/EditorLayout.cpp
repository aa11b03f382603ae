// The widgets the debt, payment and coupon forms build alike.
#include "debts/EditorLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"

using namespace platform;

// Builds the pieces that the debt, payment and coupon forms have in common, so that they look and
// behave alike. The functions create controls under the parent they are given, which owns them
// through Qt, and answer plain pointers that the caller keeps but does not delete. The control
// names passed in must match those in the text table, since the English words set here are only
// first texts. Key handlers go to the global MainForm, which is read when a key arrives and not
// while the form is being built.
QFont Negrita(QFont f, int pixels) {
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

TLabel* CabeceraFormulario(TPage* pagina, const char* nombreId, const char* nombreTitulo, const char* titulo) {
    auto* id = new TLabel(pagina, nombreId);
    // The label is never added to the layout: it only holds the id of the row in the form, for
    // other code to read back.
    id->setVisible(false);
    auto* cabecera = new TLabel(pagina, nombreTitulo, titulo);
    cabecera->setFont(Negrita(cabecera->font(), 20));
    pagina->Layout()->addWidget(cabecera);
    return id;
}

TLabel* EtiquetaFormulario(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new TLabel(padre, nombre, texto);
    l->setMinimumWidth(130);
    return l;
}

QGridLayout* RejillaDatos(QWidget* caja) {
    auto* g = new QGridLayout(caja);
    g->setVerticalSpacing(10);
    g->setColumnStretch(1, 1);
    return g;
}

TEdit* CampoNumero(QWidget* padre, const char* nombre, int maximo) {
    auto* e = new TEdit(padre, nombre);
    e->setMaxLength(maximo);
    e->setAlignment(Qt::AlignRight);
    // The key is passed by reference, so the main window's shared amount handler can alter or
    // discard it before the field takes it.
    e->OnKeyPress = [](QObject* s, char32_t& k) { MainForm->EditIngrGastCantidadKeyPress(s, k); };
    return e;
}

TButton* BotonCalculadora(QWidget* padre, const char* nombre, TImageList* iconos) {
    auto* b = new TButton(padre, nombre);
    QIcon calculadora;
    const int numero = NumeroCatalogoIcono("icono_general_calculadora");
    // The catalogue's pictures come after the fixed ones in the image list, so catalogue number 4
    // is picture NumImagenesFijas + 4. A negative number means the name is not in the catalogue.
    if (iconos && numero >= 0) calculadora = QIcon(iconos->Picture(NumImagenesFijas + numero));
    // Reached with an empty icon when there is no image list, no such catalogue entry or no
    // picture; the button then still shows something to click.
    if (calculadora.isNull()) b->setText("=");
    else b->setIcon(calculadora);
    b->setIconSize(QSize(22, 22));
    b->setToolTip("Calculator");
    return b;
}

TImagePicker* SelectorCategoria(QWidget* padre, const char* nombre, TImageList* iconos) {
    auto* c = new TImagePicker(padre, nombre);
    c->Images = iconos;
    c->setMaxVisibleItems(15);
    BindKeyPress(c, [](QObject* s, char32_t& k) { MainForm->CBMenuGastIngrAnadirCategoriaKeyPress(s, k); });
    return c;
}

CajaExpiracion CrearCajaExpiracion(QWidget* padre, const char* nombreCaja, const char* nombreSinFecha,
                                   const char* nombreConFecha, const char* nombreDia, const char* nombreAvisar) {
    // The struct owns nothing: its controls are children of the box, which belongs to padre.
    CajaExpiracion c{};
    c.caja = new TGroupBox(padre, nombreCaja, "Expiry");
    auto* e = new QGridLayout(c.caja);
    // Sharing the box as parent makes the two radio buttons exclude each other. Neither is checked
    // here, so the caller must choose the starting state.
    c.sinFecha = new TRadioButton(c.caja, nombreSinFecha, "No expiry date");
    c.conFecha = new TRadioButton(c.caja, nombreConFecha, "Expires on");
    c.dia = new TDateTimePicker(c.caja, nombreDia);
    c.dia->setMinimumWidth(140);
    c.avisar = new TCheckBox(c.caja, nombreAvisar, "Show a warning?");
    e->addWidget(c.sinFecha, 0, 0, 1, 2);
    e->addWidget(c.conFecha, 1, 0);
    e->addWidget(c.dia, 1, 1, Qt::AlignLeft);
    e->addWidget(c.avisar, 2, 1);
    e->setColumnStretch(1, 1);
    return c;
}

void ColumnasFormulario(QVBoxLayout* raiz, QWidget* datos, QVBoxLayout* derecha) {
    auto* columnas = new QHBoxLayout;
    columnas->addWidget(datos, 3, Qt::AlignTop);
    // The stretch goes in after whatever derecha already holds, so fill that column before
    // calling; widgets added later would end up below the empty space.
    derecha->addStretch(1);
    columnas->addLayout(derecha, 2);
    raiz->addLayout(columnas);
    // For the same reason, anything added to raiz after this call, such as a row of buttons, sits
    // at the bottom of the page.
    raiz->addStretch(1);
}

TButton* BotonAccion(QWidget* pagina, const char* nombre, const char* texto, QStyle::StandardPixmap icono, int ancho) {
    auto* b = new TButton(pagina, nombre, texto);
    b->setIcon(platform::StandardIcon(icono));
    // This is a minimum and not a fixed size, so a longer translated text can still widen the
    // button.
    b->setMinimumSize(ancho, 40);
    return b;
}
