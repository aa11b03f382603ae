// The icon picture lists: the compiled atlases, each decoded once per
// process, whose cells the lists share rather than copy.
#include <QImage>
#include <QString>

#include "accounts/IconCatalogue.h"
#include "accounts/MainFormIcons.h"
#include "platform/ui/ImageList.h"

static void InicializarRecursos() { Q_INIT_RESOURCE(tallyro); }

// Kept for the whole process: the lists' pictures point into its pixels, and
// a picture handed to a widget may outlive the list that gave it.
static const QImage& AtlasIconos(int lado) {
    static const QImage atlas48 = QImage(":/icons/iconos-48.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    static const QImage atlas32 = QImage(":/icons/iconos-32.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return lado == 48 ? atlas48 : atlas32;
}

void MainFormIcons::CargarImagenesIconos(QObject* dueno) {
    InicializarRecursos();
    ImageListIconos = new platform::TImageList(dueno, "ImageListIconos", 48, 48);
    ImageListIconosPetit = new platform::TImageList(dueno, "ImageListIconosPetit", 32, 32);
    ImageListIconos->AddAtlas(AtlasIconos(48), ColumnasAtlasIconos, NumImagenesIconos);
    ImageListIconosPetit->AddAtlas(AtlasIconos(32), ColumnasAtlasIconos, NumImagenesIconos);
}
