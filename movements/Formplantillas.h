// The templates dialog, shared by every editor and page that keeps templates.
// The caller sets Tipo, IdCuenta and Datos (its current field text), shows it
// modally and reads Resultado: "" (nothing chosen), "CREACION_OK" (a template
// was made from Datos) or the _id of the template to apply.
#pragma once
#include <string>

#include <QtCore/qnamespace.h>

#include "core/Records.h"
#include "platform/db/LiteQuery.h"
#include "platform/ui/Form.h"

namespace platform {
class TAdvStringGrid;
class TButton;
class TComboBox;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TPage;
class TPager;
}  // namespace platform

// Slots of the record GuardarPlantilla stores.
using RegistroPlantilla = Registro20;
constexpr int kPlantTipo = 0;
constexpr int kPlantNombre = 1;
constexpr int kPlantIcono = 2;
constexpr int kPlantDatos = 3;

class TFormPlantillas : public platform::TForm {
public:
    TFormPlantillas();
    ~TFormPlantillas() override;

    platform::TPager* PagerPlantillas = nullptr;
    // The list of the account's templates of the kind.
    platform::TPage* PaginaPlantillasDisponibles = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TAdvStringGrid* GridPlantillasDisp = nullptr;
    platform::TButton* ButtonPlantillaSeleccionar = nullptr;
    platform::TButton* ButtonEliminarPlantilla = nullptr;
    platform::TButton* ButtonCrearPlantilla = nullptr;
    platform::TButton* ButtonVolver = nullptr;
    // A new template: its name and its icon.
    platform::TPage* PaginaCreacionPlantilla = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TEdit* EditPlantillaCrearnombre = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TImage* ImageCatIconoActual = nullptr;
    platform::TGroupBox* GroupBoxCatIconosDisponibles = nullptr;
    platform::TComboBox* CBCatFiltros = nullptr;
    platform::TAdvStringGrid* GridIconos = nullptr;
    platform::TButton* ButtonCrearPlantillaAnadir = nullptr;
    platform::TButton* ButtonCrearPlantVolver = nullptr;

    std::string Tipo, IdCuenta, Datos, Resultado;
    // The icon chosen on the create page; "-1" while none is.
    const std::string& IconoSeleccionado() const { return IconoSel; }

    // Runs at every showing: list page, no answer, the list reloaded.
    void FormActivate(platform::TForm* Sender);
    void CargarPlantillas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void ButtonPlantillaSeleccionarClick(QObject* Sender);
    void GridPlantillasDispDblClick(QObject* Sender);
    void ButtonEliminarPlantillaClick(QObject* Sender);
    void ButtonVolverClick(QObject* Sender);
    void ButtonCrearPlantillaClick(QObject* Sender);
    void ButtonCrearPlantVolverClick(QObject* Sender);
    void PrepararCreacion();
    void CBCatFiltrosChange(QObject* Sender);
    void CBCatFiltrosKeyPress(QObject* Sender, char32_t& Key);
    void GridIconosClickCell(QObject* Sender, int ARow, int ACol);
    void GridIconosGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign, Qt::Alignment& VAlign);
    void GridPlantillasDispGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                        Qt::Alignment& VAlign);
    void ButtonCrearPlantillaAnadirClick(QObject* Sender);

    // The template store: an empty id makes a new row, replacing the
    // account's template of the same name and kind; any other id updates
    // that row. Answers the id, or "" when nothing was stored (logged).
    std::string GuardarPlantilla(platform::TLiteQuery* query, const std::string& id, const RegistroPlantilla& datos,
                                 const std::string& idCuenta);

private:
    std::string IconoSel = "-1";
};

extern TFormPlantillas* FormPlantillas;
