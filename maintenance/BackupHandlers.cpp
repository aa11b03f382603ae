// The handlers of the backups and restore pages.
#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/Unitgeneral.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/MainFormBackups.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileListBox.h"
#include "platform/ui/Pager.h"

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

namespace {

void Aviso(const std::string& texto, BoxIcon icono) { Dialogs().ShowMessage(texto, "", icono, BoxButtons::Ok); }

// Points the list at the folder and reads it again; the mask stays.
void Listar(platform::TFileListBox* lista, const std::string& carpeta) {
    // `carpeta` may be the list's own Directory, as when the restore handler refreshes the list;
    // then only the Update has an effect.
    lista->Directory = carpeta;
    lista->Update();
}

}  // namespace

void MainFormBackups::ButtonOpBackupsClick(QObject*) {
    try {
        PagerOpciones->SetActivePage(PaginaOpcionesBackups);
        // The option is read on each click, so the box shows the stored folder again, whatever it
        // held before. If the read throws, the page is already in front and the box keeps its
        // former text.
        EditOpBackupsUbicacion->SetText(LeerCarpetaBackups(LiteQuery1, DirAplicacion));
    } catch (const std::exception& e) {
        // Exceptions end here, logged under a number that tells the handler, without a message
        // box. The log has its own query, apart from LiteQuery1, which may have been left open by
        // the failure.
        GuardarError("198", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormBackups::ButtonBackupsBotonCambiarClick(QObject*) {
    try {
        // The dialog gets the shown folder in `carpeta` and hands the chosen one back in the same
        // variable; false means nothing was chosen, and nothing changes.
        std::string carpeta = EditOpBackupsUbicacion->Text();
        if (!Dialogs().ChooseFolder(Traducir("OPCIONES_Backups_ubicacion_local"), carpeta)) return;
        // Value-initialised, so the fields not set here stay empty. Field 0 is the same key that
        // LeerCarpetaBackups looks up, and field 1 the text it reads back.
        RegistroOpcion opcion{};
        opcion[0] = OpcionCarpetaBackups;
        opcion[1] = carpeta;
        // An empty result means the option was not stored. The box changes only after a successful
        // store, so it doesn't show a folder that the next backup would not use.
        if (GuardarOpcion(LiteQuery1, opcion, true).empty()) {
            Aviso(TextoFallo(), BoxIcon::Error);
        } else {
            EditOpBackupsUbicacion->SetText(carpeta);
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("199", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormBackups::ButtonBackupsManualClick(QObject*) {
    try {
        // The choice holds for this one copy: neither the stored option nor the box takes the new
        // folder.
        std::string carpeta = EditOpBackupsUbicacion->Text();
        if (!Dialogs().ChooseFolder(Traducir("OPCIONES_Backup_manual"), carpeta)) return;
        // The name is made after the dialog closes, so it carries the time of the copy and not of
        // the click: 5 July 2014 at 09:07 gives Tallyro_Backup_y2014-m7-d5-h9-m7.bck in the chosen
        // folder.
        const std::string destino =
            platform::PathJoin(carpeta, NombreBackup(platform::Now()) + "." + ExtensionBackup);
        CrearCarpetaBackups(carpeta);
        // A manual backup is no automatic one: no row, no option.
        const std::string fallo = platform::CopyDatabase(*LiteConnection1, destino);
        // The copy reports failure as text, empty on success. That text goes to the log only; the
        // user sees the general message and the destination path.
        if (!fallo.empty()) {
            GuardarError("287", destino + ": " + fallo, LiteQueryErrores, VersionTexto());
            Aviso(Traducir("OPCIONES_Backups_file_no_creada") + "\n\n" + destino, BoxIcon::Error);
            return;
        }
        Aviso(Traducir("OPCIONES_Backups_file_creada") + "\n\n" + destino, BoxIcon::Information);
    } catch (const std::exception& e) {
        GuardarError("287", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormBackups::ButtonOpRestaurarBackupClick(QObject*) {
    try {
        PagerOpciones->SetActivePage(PaginaOpcionesRestaurar);
        const std::string carpeta = LeerCarpetaBackups(LiteQuery1, DirAplicacion);
        EditOpRestaurarUbicacion->SetText(carpeta);
        // With a missing folder the box still shows its path, but the list keeps the directory and
        // files it had.
        if (platform::DirectoryExists(carpeta)) Listar(FileListBoxRestaurar, carpeta);
    } catch (const std::exception& e) {
        GuardarError("200", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormBackups::ButtonRestaurarCambiarDirClick(QObject*) {
    try {
        std::string carpeta = EditOpRestaurarUbicacion->Text();
        if (!Dialogs().ChooseFolder(Traducir("OPCIONES_Backups_disponibles"), carpeta)) return;
        // Only the list and the box follow the choice. The option is not written, so opening the
        // page again returns to the stored folder.
        EditOpRestaurarUbicacion->SetText(carpeta);
        Listar(FileListBoxRestaurar, carpeta);
    } catch (const std::exception& e) {
        GuardarError("201", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormBackups::ButtonOpRestaurarSelClick(QObject*) {
    try {
        // An empty name means no file is selected, and the click does nothing.
        const std::string nombre = FileListBoxRestaurar->FileName();
        if (nombre.empty()) return;
        // The path starts from the list's own Directory, where the name was read, and not from the
        // box: the two differ when the stored folder was missing and the list was left alone.
        const std::string fichero = platform::PathJoin(FileListBoxRestaurar->Directory, nombre);
        // Nothing is replaced before the user has seen what the file holds.
        const auto preguntar = [](const DatosBackup& datos) {
            // Handed to RestaurarBackup, which supplies the date and the number of movements found
            // in the file. Any answer but Yes counts as a refusal. The date follows the user's
            // locale: short date, then long time.
            const platform::LocaleInfo& local = platform::CurrentLocale();
            const std::string texto =
                Traducir("OPCIONES_Restaurar_pregunta") + "\n\n" + Traducir("GENERAL_Fecha") + ": " +
                platform::FormatDateTime(local.shortDateFormat + " " + local.longTimeFormat, datos.fecha) + "\n" +
                Traducir("ONLINE_Transacciones") + ": " + std::to_string(datos.movimientos) + "\n\n" +
                Traducir("OPCIONES_Restaurar_vuelta_atras");
            return Dialogs().ShowMessage(texto, "", BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
        };
        // Each outcome returns on its own. Only Hecha reloads the window; the others leave it as
        // it is, and Cancelada shows nothing because the user has just refused.
        switch (RestaurarBackup(fichero, preguntar)) {
            case Restauracion::NoExiste:
                Aviso(Traducir("OPCIONES_Restaurar_no_existe") + "\n\n" + fichero, BoxIcon::Error);
                // The list still offers a file that is gone, so it is read again from the same
                // folder.
                Listar(FileListBoxRestaurar, FileListBoxRestaurar->Directory);
                return;
            case Restauracion::NoValida:
                Aviso(Traducir("OPCIONES_Restaurar_no_valido") + "\n\n" + fichero, BoxIcon::Error);
                return;
            case Restauracion::Cancelada:
                return;
            case Restauracion::SinVueltaAtras:
                Aviso(Traducir("OPCIONES_Restaurar_sin_vuelta"), BoxIcon::Error);
                return;
            case Restauracion::Fallida:
                Aviso(Traducir("OPCIONES_Restaurar_ko"), BoxIcon::Error);
                return;
            case Restauracion::Hecha:
                // VueltaAtras tells the user where the former data is, before the window starts
                // again.
                Aviso(Traducir("OPCIONES_Restaurar_ok") + "\n\n" + Traducir("OPCIONES_Restaurar_datos_anteriores") +
                          ":\n" + VueltaAtras,
                      BoxIcon::Information);
                // The whole window starts again from the restored file.
                MainForm->FormShow(MainForm);
                return;
        }
    } catch (const std::exception& e) {
        GuardarError("202", e.what(), LiteQueryErrores, VersionTexto());
    }
}
