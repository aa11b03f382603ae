// Small pieces of the planning pages' form design: bold fonts, buttons with
// a standard picture, the labels of an editor's left column.
#pragma once
#include <QFont>
#include <QStyle>

class QWidget;
namespace platform {
class TButton;
class TLabel;
}  // namespace platform

QFont FuenteNegrita(QFont fuente, int pixeles);
platform::TButton* BotonConIcono(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono,
                                 int ancho, int alto = 38);
platform::TLabel* EtiquetaCampo(QWidget* padre, const char* nombre, const char* texto, int ancho = 150);
