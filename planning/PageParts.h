// Small pieces of the planning pages' form design: bold fonts, buttons with
// a standard picture, the labels of an editor's left column, and the parts
// the budget and objective editors share (their frame, the amount row, the
// filter boxes, the row of actions).
#pragma once
#include <QFont>
#include <QStyle>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
namespace platform {
class TAdvStringGrid;
class TButton;
class TEdit;
class TGroupBox;
class TImageList;
class TLabel;
class TPage;
}  // namespace platform

QFont FuenteNegrita(QFont fuente, int pixeles);
platform::TButton* BotonConIcono(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono,
                                 int ancho, int alto = 38);
platform::TLabel* EtiquetaCampo(QWidget* padre, const char* nombre, const char* texto, int ancho = 150);
// The catalogue picture `icono` from the small icons on the button, or the
// text `sustituto` when there are none.
void PonerIconoCatalogo(platform::TButton* boton, platform::TImageList* iconos, const char* icono,
                        const char* sustituto);

// An editor's title over a row of columns whose left one is the record's
// box: a grid of fields whose first row is the name.
struct MarcoEditor {
    QHBoxLayout* columnas;
    platform::TGroupBox* datos;
    QGridLayout* campos;
};
MarcoEditor CrearMarcoEditor(platform::TPage* pagina, const char* nombreTitulo, const char* titulo,
                             const char* nombreDatos, const char* nombreEtiqueta, platform::TEdit*& nombre,
                             const char* nombreEdit);

// The amount row of an editor's fields: the label, the amount, the
// currency and the calculator (its catalogue picture from the small icons,
// "=" without them).
struct NombresImporte {
    const char* etiqueta;
    const char* texto;
    const char* importe;
    const char* moneda;
    const char* calculadora;
};
void CrearFilaImporte(QGridLayout* campos, int fila, const NombresImporte& nombres, platform::TImageList* iconos,
                      platform::TEdit*& importe, platform::TLabel*& moneda, platform::TButton*& calculadora);

// One filter box of an editor's right column: a small grid and its button.
void CrearCajaFiltro(QWidget* pagina, QVBoxLayout* filtros, const char* caja, const char* titulo,
                     platform::TAdvStringGrid*& grid, const char* nombreGrid, platform::TButton*& boton,
                     const char* nombreBoton);

// An editor's bottom row: the delete button on the left, the save and back
// buttons on the right.
void CrearFilaAcciones(platform::TPage* pagina, platform::TButton*& eliminar, const char* nombreEliminar,
                       platform::TButton*& guardar, const char* nombreGuardar, const char* textoGuardar,
                       platform::TButton*& volver, const char* nombreVolver);
