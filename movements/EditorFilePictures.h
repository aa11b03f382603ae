// Pictures the movement editor's file boxes draw themselves: the file-type
// marks of the attachments grid, the empty photo and the grid's buttons.
#pragma once
#include <QIcon>
#include <QPixmap>
#include <string>

class QObject;
namespace platform {
class TImageList;
}

// The number of a file-type picture by extension (any case): 4 spreadsheet,
// 5 audio, 6 PDF, 7 RAR, 8 text document, 9 XML, 10 ZIP, 11 picture, 3 any
// other.
int ImagenTipoFichero(const std::string& extension);

// Side in pixels of the file-type pictures.
inline constexpr int kLadoImagenTipoFichero = 28;
// The file-type pictures in number order (0 to 2 are the generic one, so the
// numbers above index the list), owned by `dueno`.
platform::TImageList* CrearImagenesTiposFichero(QObject* dueno, const std::string& nombre);

// The photo box's picture for a movement without a photo: a camera outline.
QPixmap DibujarFotoVacia(int lado);

// The attachments box's button marks.
enum class MarcaBotonAdjunto { Anadir, Ver, Renombrar, Eliminar };
QIcon DibujarMarcaBotonAdjunto(MarcaBotonAdjunto marca);
