// The backups and restore pages of the options: the folder of the automatic
// backups, a backup made now into a chosen folder, and a backup put back in
// place of the database.
#pragma once
#include <string>

#include "core/MainFormCore.h"

namespace platform {
class TFileListBox;
}

class MainFormBackups : public virtual MainFormCore {
public:
    MainFormBackups();

    // The general options' buttons that open the two pages.
    platform::TButton* ButtonOpBackups = nullptr;
    platform::TButton* ButtonOpRestaurarBackup = nullptr;
    // The backups page.
    platform::TPage* PaginaOpcionesBackups = nullptr;
    platform::TLabel* LabelOpBackupsTitulo = nullptr;
    platform::TLabel* LabelOpBackupsUbicacion = nullptr;
    platform::TEdit* EditOpBackupsUbicacion = nullptr;
    platform::TButton* ButtonBackupsBotonCambiar = nullptr;
    platform::TLabel* LabelOpBackupsExplicacion1 = nullptr;
    platform::TLabel* LabelOpBackupsExplicacion2 = nullptr;
    platform::TButton* ButtonBackupsManual = nullptr;
    platform::TButton* ButtonOpBackupsAtras = nullptr;
    // The restore page.
    platform::TPage* PaginaOpcionesRestaurar = nullptr;
    platform::TLabel* LabelOpRestaurarTitulo = nullptr;
    platform::TLabel* LabelOpRestaurarUbicacion = nullptr;
    platform::TEdit* EditOpRestaurarUbicacion = nullptr;
    platform::TButton* ButtonRestaurarCambiarDir = nullptr;
    platform::TFileListBox* FileListBoxRestaurar = nullptr;
    platform::TLabel* LabelOpRestaurarCuidado = nullptr;
    platform::TButton* ButtonOpRestaurarSel = nullptr;
    platform::TButton* AdvGlowButton4 = nullptr;

    void ButtonOpBackupsClick(QObject* Sender);
    void ButtonBackupsBotonCambiarClick(QObject* Sender);
    void ButtonBackupsManualClick(QObject* Sender);
    void ButtonOpRestaurarBackupClick(QObject* Sender);
    void ButtonRestaurarCambiarDirClick(QObject* Sender);
    void ButtonOpRestaurarSelClick(QObject* Sender);

    enum class Restauracion {
        Hecha,     // the file is the database now
        NoExiste,  // the chosen file is gone; nothing changed
        NoValida,  // not a sound database of this program; nothing changed
        Fallida,   // it failed on the way; the safety copy is the database
    };
    // Puts the backup file in place of the database: the file is checked
    // first (on a private copy, so it cannot change meanwhile), a safety
    // copy is kept in Temp, the window's connections are closed for the
    // change, and any failure puts the safety copy back. On success the due
    // mark becomes "HECHO" and Temp keeps nothing. No window is touched.
    Restauracion RestaurarBackup(const std::string& fichero);

protected:
    void CrearPaginasBackups();
};

// This part's fixed window texts.
std::span<const EntradaTexto> TextosBackups();
