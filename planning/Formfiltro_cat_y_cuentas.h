// The category and account filter dialog: the caller sets IdCuenta, Modo
// ("CATEGORIES", "CUENTAS" or "CATEGORIES_COPIAR") and FiltroActual, shows it
// modally and reads Resultado: "TODOS_QZV" for all, a comma list of the
// checked ids, or "" when the user went back.
#pragma once
#include <memory>
#include <string>

#include "platform/os/StringList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

#include <QtCore/qnamespace.h>

class QBrush;
class QColor;
class QFont;
class QGroupBox;
namespace platform {
class TAdvStringGrid;
class TButton;
class TRadioButton;
}  // namespace platform

class TFormFiltroCatCuentas : public platform::TForm {
public:
    TFormFiltroCatCuentas();
    ~TFormFiltroCatCuentas() override;

    // The dialog's inner pager; its tab strip is hidden at start.
    platform::TPager* PagerPrincipal = nullptr;
    platform::TPage* PaginaCategories = nullptr;
    QGroupBox* AdvGroupBox2 = nullptr;
    platform::TRadioButton* RadioMostTodos = nullptr;
    platform::TRadioButton* RadioFiltrSeleccionados = nullptr;
    QGroupBox* GroupBoxFiltroCategories = nullptr;
    platform::TAdvStringGrid* GridDatos = nullptr;
    platform::TButton* ButtonSelTodos = nullptr;
    platform::TButton* ButtonUnSelTodos = nullptr;
    // Saves the checked ids as a filter template, or applies one.
    platform::TButton* ButtonPlantillas = nullptr;
    platform::TButton* ButtonAceptar = nullptr;
    platform::TButton* ButtonVolver = nullptr;

    // Ids of the filter shown, one per entry.
    std::unique_ptr<platform::TStringList> Seleccion;
    std::string IdCuenta, Modo, FiltroActual, Resultado;

    void FormCreate(platform::TForm* Sender);
    void FormDestroy(platform::TForm* Sender);
    // Prepares the window for the caller's members; runs at every showing.
    void FormActivate(platform::TForm* Sender);
    void RadioMostTodosClick(QObject* Sender);
    void GridDatosCheckBoxClick(QObject* Sender, int ACol, int ARow, bool State);
    void ButtonSelTodosClick(QObject* Sender);
    void ButtonUnSelTodosClick(QObject* Sender);
    void ButtonAceptarClick(QObject* Sender);
    void ButtonVolverClick(QObject* Sender);
    void ButtonPlantillasClick(QObject* Sender);
    void GridDatosGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont, QColor& AFontColor);
    void GridDatosGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign, Qt::Alignment& VAlign);
    // Gives every row under the group row `fila`, at any depth, the state.
    void MarcarHijos(bool estado, int fila);

private:
    // Seleccion from a filter text split at "," (at most 500 ids).
    void LeerSeleccion(const std::string& filtro);
    void MarcarTodos(bool estado);
    // The ids of the checked rows in grid order, joined by ",".
    std::string IdsMarcados() const;
    bool modoCategorias() const { return Modo != "CUENTAS"; }
};

extern TFormFiltroCatCuentas* FormFiltroCatCuentas;
