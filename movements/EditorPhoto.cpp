// The movement editor's photo box: choosing, showing, opening and removing
// the photo, and the shell's "open" the attachments and coupons share.
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <stdexcept>

#include "app/Principalform.h"
#include "core/ShellOpenFile.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "movements/EditorFilePictures.h"
#include "movements/MainFormMovements.h"
#include "movements/NormalForms.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace {

// The pictures Qt's image plugins read.
std::string FiltroFotos() { return Traducir("GENERAL_Foto") + " (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)"; }

// A button of another page, found by its component name in the window.
QPushButton* BotonDeVentana(const char* nombre) {
    return MainForm ? MainForm->findChild<QPushButton*>(QString::fromLatin1(nombre)) : nullptr;
}

}  // namespace

void MainFormMovements::MostrarBotonesFoto(const std::string& pagina, bool visible) {
    try {
        QWidget* ver = nullptr;
        QWidget* limpiar = nullptr;
        if (pagina == "MOVIMENTS") {
            ver = ButtonOpGastIngrVerFoto;
            limpiar = ButtonOpGastIngrLimpiar;
        } else if (pagina == "CUPONES") {
            // The coupon editor's own buttons, by name: that page is built
            // by its own subsystem.
            ver = BotonDeVentana("ButtonOpCuponesVerFoto");
            limpiar = BotonDeVentana("ButtonOpCuponesLimpiar");
        } else {
            return;
        }
        if (!ver || !limpiar) throw std::runtime_error("No photo buttons on page " + pagina);
        ver->setVisible(visible);
        limpiar->setVisible(visible);
    } catch (const std::exception& e) {
        GuardarError("62", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::AbrirFicheroExterno(const std::string& ruta) {
    if (ruta.empty()) return;
    // Both forms of the path are tried; then the user is told where it is.
    AbrirOIndicarFichero(ruta, OtraFormaNormal(ruta));
}

bool MainFormMovements::MostrarFotoMovimiento(const std::string& ruta) {
    // An unreadable file leaves the box as it was.
    QPixmap foto;
    if (ruta.empty() || !foto.load(QString::fromStdString(ruta))) return false;
    if (ImageMenuGastIngrAnadirFoto) ImageMenuGastIngrAnadirFoto->SetPicture(foto);
    return true;
}

void MainFormMovements::MostrarFotoVaciaMovimiento() {
    if (!ImageMenuGastIngrAnadirFoto) return;
    ImageMenuGastIngrAnadirFoto->Clear();
    ImageMenuGastIngrAnadirFoto->SetPicture(DibujarFotoVacia(ImageMenuGastIngrAnadirFoto->width()));
}

void MainFormMovements::ImageMenuGastIngrAnadirFotoClick(QObject*) {
    try {
        std::string ruta;
        if (!platform::Dialogs().OpenFile(Traducir("GENERAL_Cambiar_foto"), FiltroFotos(), ruta)) return;
        // Gone since it was chosen: nothing to take.
        if (!platform::FileExists(ruta)) return;
        if (!MostrarFotoMovimiento(ruta)) throw std::runtime_error("Not a picture that can be read: " + ruta);
        RutaFotoMov = ruta;
        FotoCambiada = true;
        MovTieneFoto = true;
        MostrarBotonesFoto("MOVIMENTS", true);
    } catch (const std::exception& e) {
        GuardarError("54", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::ButtonOpInsModCambiarFotoClick(QObject*) {
    ImageMenuGastIngrAnadirFotoClick(ImageMenuGastIngrAnadirFoto);
}

void MainFormMovements::ButtonOpGastIngrVerFotoClick(QObject*) { AbrirFicheroExterno(RutaFotoMov); }

void MainFormMovements::ButtonOpGastIngrLimpiarClick(QObject*) {
    // Only the editor forgets the photo; the save road drops its stored rows.
    MovTieneFoto = false;
    MostrarFotoVaciaMovimiento();
    MostrarBotonesFoto("MOVIMENTS", false);
}
