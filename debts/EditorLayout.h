// The widgets the debt, payment and coupon forms build alike: the hidden id
// with the title, the data box's grid and labels, number fields, the
// calculator button, the category picker, the expiry box, the two columns
// and the buttons of the actions row.
#pragma once
#include <QFont>
#include <QStyle>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace platform {
class TButton;
class TCheckBox;
class TDateTimePicker;
class TEdit;
class TGroupBox;
class TImageList;
class TImagePicker;
class TLabel;
class TPage;
class TRadioButton;
}  // namespace platform

// `f` in bold at `pixels` pixels.
QFont Negrita(QFont f, int pixels);
// The page's hidden id label (answered) and its bold title on the page's layout.
platform::TLabel* CabeceraFormulario(platform::TPage* pagina, const char* nombreId, const char* nombreTitulo,
                                     const char* titulo);
// A label of a form's left column.
platform::TLabel* EtiquetaFormulario(QWidget* padre, const char* nombre, const char* texto);
// The grid of a form's data box: rows 10 pixels apart, the fields' column takes the room.
QGridLayout* RejillaDatos(QWidget* caja);
// A right-aligned number field of at most `maximo` characters that takes
// digits and one separator only.
platform::TEdit* CampoNumero(QWidget* padre, const char* nombre, int maximo);
// The calculator button: the catalogue's calculator picture of `iconos`, "="
// when there is none.
platform::TButton* BotonCalculadora(QWidget* padre, const char* nombre, platform::TImageList* iconos);
// A category picker with the pictures of `iconos`; it changes by mouse only.
platform::TImagePicker* SelectorCategoria(QWidget* padre, const char* nombre, platform::TImageList* iconos);

// The controls of a form's expiry box: no expiry or a day, and the warning
// box beside the day.
struct CajaExpiracion {
    platform::TGroupBox* caja;
    platform::TRadioButton* sinFecha;
    platform::TRadioButton* conFecha;
    platform::TDateTimePicker* dia;
    platform::TCheckBox* avisar;
};
CajaExpiracion CrearCajaExpiracion(QWidget* padre, const char* nombreCaja, const char* nombreSinFecha,
                                   const char* nombreConFecha, const char* nombreDia, const char* nombreAvisar);

// The form's data box on the left and `derecha` on the right, three parts to
// two, with the room to spare below them.
void ColumnasFormulario(QVBoxLayout* raiz, QWidget* datos, QVBoxLayout* derecha);
// A button of the actions row: the style's picture, `ancho` wide and 40 high.
platform::TButton* BotonAccion(QWidget* pagina, const char* nombre, const char* texto, QStyle::StandardPixmap icono,
                               int ancho);
