// The backups and restore pages of the options: the folder of the automatic
// backups, a backup made now into a chosen folder, and a backup put back in
// place of the database.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/MainFormCore.h"
#include "platform/os/DateTime.h"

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
        Hecha,          // the file is the database now
        NoExiste,       // the chosen file is gone; nothing changed
        NoValida,       // not a sound database of this program; nothing changed
        Cancelada,      // the user said no; nothing changed
        SinVueltaAtras, // the current data could not be kept; nothing changed
        Fallida,        // it failed on the way; the database is what it was
    };
    // What the user is asked about before a restore: when the file was
    // written and how many movements it holds.
    struct DatosBackup {
        platform::TDateTime fecha = 0;
        std::int64_t movimientos = 0;
    };
    // Puts the backup file in place of the database. The file is checked on
    // a private copy (so it cannot change meanwhile) and `confirmar` is asked
    // with what it holds. The copy then gets its marks (not due for a backup,
    // a full exchange for every online account, this installation's backup
    // folder), so they go into the database with its pages in one
    // transaction. The current data is first kept as a backup in the backups
    // folder (the way back, in VueltaAtras), and any failure puts it back.
    // Temp keeps nothing afterwards. No window is touched.
    Restauracion RestaurarBackup(const std::string& fichero,
                                 const std::function<bool(const DatosBackup&)>& confirmar = {});
    // The backup of the data the last restore replaced (or would have).
    std::string VueltaAtras;
    // What a restore killed halfway left behind (its private copy in Temp, a
    // way back cut short in the backups folder) goes; the database itself is
    // whole either way. Run at every start, once the database is open.
    void TerminarRestauracionInterrumpida();

protected:
    void CrearPaginasBackups();
};

// This part's fixed window texts.
std::span<const EntradaTexto> TextosBackups();
