// The icon picture lists: the compiled atlases cut into their cells.
#include <QPixmap>
#include <QRect>

#include "accounts/IconCatalogue.h"
#include "accounts/MainFormIcons.h"
#include "platform/ui/ImageList.h"

std::vector<QPixmap> CortarAtlasIconos(const QPixmap& atlas, int lado) {
    std::vector<QPixmap> celdas;
    if (atlas.width() != ColumnasAtlasIconos * lado || atlas.height() != FilasAtlasIconos * lado) return celdas;
    celdas.reserve(NumImagenesIconos);
    for (int i = 0; i < NumImagenesIconos; ++i)
        celdas.push_back(
            atlas.copy(QRect((i % ColumnasAtlasIconos) * lado, (i / ColumnasAtlasIconos) * lado, lado, lado)));
    return celdas;
}

static void InicializarRecursos() { Q_INIT_RESOURCE(tallyro); }

void MainFormIcons::CargarImagenesIconos(QObject* dueno) {
    InicializarRecursos();
    ImageListIconos = new platform::TImageList(dueno, "ImageListIconos", 48, 48);
    ImageListIconosPetit = new platform::TImageList(dueno, "ImageListIconosPetit", 32, 32);
    for (const QPixmap& p : CortarAtlasIconos(QPixmap(":/icons/iconos-48.png"), 48)) ImageListIconos->Add(p);
    for (const QPixmap& p : CortarAtlasIconos(QPixmap(":/icons/iconos-32.png"), 32)) ImageListIconosPetit->Add(p);
}
