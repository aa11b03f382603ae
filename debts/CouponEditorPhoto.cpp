// The coupon form's photo box: choosing, showing, opening and removing the
// photo. Only Validate writes the photo's row and file.
#include <QPixmap>
#include <QString>
#include <stdexcept>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "debts/MainFormDebts.h"
#include "movements/EditorFilePictures.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

bool MainFormDebts::MostrarFotoCupon(const std::string& ruta) {
    // An unreadable file leaves the box as it was.
    QPixmap foto;
    if (ruta.empty() || !foto.load(QString::fromStdString(ruta))) return false;
    ImageMenuCuponesAnadirFoto->SetPicture(foto);
    return true;
}

void MainFormDebts::MostrarFotoVaciaCupon() {
    ImageMenuCuponesAnadirFoto->Clear();
    ImageMenuCuponesAnadirFoto->SetPicture(DibujarFotoVacia(ImageMenuCuponesAnadirFoto->width()));
}

void MainFormDebts::ImageMenuCuponesAnadirFotoClick(QObject*) {
    try {
        std::string ruta;
        const std::string filtro = Traducir("GENERAL_Foto") + " (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)";
        if (!platform::Dialogs().OpenFile(Traducir("GENERAL_Cambiar_foto"), filtro, ruta)) return;
        // Gone since it was chosen: nothing to take.
        if (!platform::FileExists(ruta)) return;
        if (!MostrarFotoCupon(ruta)) throw std::runtime_error("Not a picture that can be read: " + ruta);
        RutaFotoCupon = ruta;
        CuponTieneFoto = true;
        FotoCuponCambiada = true;
        MainForm->MostrarBotonesFoto("CUPONES", true);
    } catch (const std::exception& e) {
        GuardarError("123", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormDebts::ButtonOpCuponesInsCambiarFotoClick(QObject*) { ImageMenuCuponesAnadirFotoClick(MainForm); }

void MainFormDebts::ButtonOpCuponesVerFotoClick(QObject*) { MainForm->AbrirFicheroExterno(RutaFotoCupon); }

void MainFormDebts::ButtonOpCuponesLimpiarClick(QObject*) {
    // Only the form forgets the photo; Validate drops its stored rows.
    CuponTieneFoto = false;
    MostrarFotoVaciaCupon();
    MainForm->MostrarBotonesFoto("CUPONES", false);
}
