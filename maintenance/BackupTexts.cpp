// Fixed texts of the backups and restore pages and of their buttons in the
// general options.
#include "core/TextTable.h"
#include "maintenance/MainFormBackups.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each entry joins a widget of MainForm, by the name given to it in CrearPaginasBackups, to the
// key of its text. A name changed on one side only leaves the entry without its widget. One key
// can serve twice: OPCIONES_Backups is the button's caption as it is and the page title in the
// Mayusculas form.
constexpr EntradaTexto kTextos[] = {
    {"MainForm", "ButtonOpBackups", P::Caption, "OPCIONES_Backups", F::Normal},
    {"MainForm", "ButtonOpRestaurarBackup", P::Caption, "OPCIONES_Restaurar", F::Normal},
    // The backups page.
    {"MainForm", "LabelOpBackupsTitulo", P::Caption, "OPCIONES_Backups", F::Mayusculas},
    {"MainForm", "LabelOpBackupsUbicacion", P::Caption, "OPCIONES_Backups_ubicacion_local", F::Normal},
    {"MainForm", "ButtonBackupsBotonCambiar", P::Caption, "GENERAL_Cambiar", F::Normal},
    {"MainForm", "ButtonBackupsManual", P::Caption, "OPCIONES_Backup_manual", F::Normal},
    {"MainForm", "LabelOpBackupsExplicacion1", P::Caption, "OPCIONES_Backups_explicacion_copias_1", F::Normal},
    {"MainForm", "LabelOpBackupsExplicacion2", P::Caption, "OPCIONES_Backups_explicacion_copias_2", F::Normal},
    // The restore page.
    {"MainForm", "LabelOpRestaurarTitulo", P::Caption, "OPCIONES_Backups_disponibles", F::Mayusculas},
    {"MainForm", "LabelOpRestaurarUbicacion", P::Caption, "OPCIONES_Restaurar_actual", F::Normal},
    {"MainForm", "ButtonRestaurarCambiarDir", P::Caption, "GENERAL_Cambiar", F::Normal},
    {"MainForm", "ButtonOpRestaurarSel", P::Caption, "OPCIONES_Restaurar_seleccionado", F::Normal},
    {"MainForm", "LabelOpRestaurarCuidado", P::Caption, "OPCIONES_Restaurar_cuidado_con_las_fechas", F::Normal},
};

}  // namespace

// The span only points at the table, which is constant and lives as long as the program, so the
// caller may keep it.
std::span<const EntradaTexto> TextosBackups() { return kTextos; }
