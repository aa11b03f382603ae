// The shopping lists' part of the main window: the list and item stores
// with the items' order, the lists page with its list editor, the items of
// one list and the item editor.
#pragma once
#include <QtCore/qnamespace.h>
#include <string>
#include <vector>

#include "core/MainFormCore.h"

class QBrush;
class QColor;
class QFont;
class TMainForm;

// Slots of RegistroListaCompras (6 to 19 stay empty).
inline constexpr int kListaNombre = 0;
inline constexpr int kListaPrioridad = 1;
inline constexpr int kListaIcono = 2;
inline constexpr int kListaNotas = 3;
inline constexpr int kListaPosicio = 4;
inline constexpr int kListaFecha = 5;  // day text, "" for none

// Slots of RegistroValorLista (13 to 19 stay empty). On insert an empty slot
// takes its column's default; on update it leaves the column as it is.
inline constexpr int kValNombre = 0;
inline constexpr int kValCategoria = 1;
inline constexpr int kValEstado = 2;
inline constexpr int kValCantidadTipo = 3;
inline constexpr int kValCantidad = 4;
inline constexpr int kValUnidades = 5;
inline constexpr int kValPrecioU = 6;
inline constexpr int kValPosicio = 7;
inline constexpr int kValDescuento = 8;
inline constexpr int kValTipoDescu = 9;
inline constexpr int kValNotas = 10;
inline constexpr int kValEstadoAnotado = 11;
inline constexpr int kValCantHecha = 12;

// What an item costs: unit price times quantity, less the discount as an
// amount (tipo 0) or a percentage (any other tipo).
double TotalLineaValor(double precio, double cantidad, double descuento, int tipoDescuento);

class MainFormShopping : public virtual MainFormCore {
public:
    platform::TPager* PagerListaDeCompras = nullptr;
    platform::TPage* PaginaListaDeComprasResumen = nullptr;
    platform::TPage* PaginaListaDeComprasAnadir = nullptr;
    platform::TPage* PaginaListaDeComprasValores = nullptr;
    platform::TPage* PaginaListaComprasValoresAnadir = nullptr;

    // List store.
    // Inserts (id "") or updates a LISTA_COMPRAS row; answers its id, or ""
    // when nothing was written.
    std::string GuardarListaCompras(platform::TLiteQuery* query, const std::string& id,
                                    const RegistroListaCompras& datos, const std::string& idCuenta);
    // Deletes a list of the account with its items of that account, each
    // deletion queued, all or none; false when nothing was deleted.
    bool EliminarListaCompras(platform::TLiteQuery* query, const std::string& idLista, const std::string& idCuenta);
    // Leaves the query open on the items (every column and icono_cat) of an
    // account, of one list or of all ("" ), by position and name.
    void ConsultarValoresLista(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& idLista,
                               const std::string& ids);

    // Item store and order. Every change keeps the items of a list at the
    // positions 1 to n, as one change.
    std::string GuardarValorLista(platform::TLiteQuery* query, const std::string& id, const std::string& idCuenta,
                                  const std::string& idLista, const RegistroValorLista& datos);
    bool MoverValorLista(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& idLista,
                         const std::string& idValor, int posicion);
    bool EliminarValorLista(platform::TLiteQuery* query, const std::string& idValor, const std::string& idLista,
                            const std::string& idCuenta);
    // Sets the done mark ("HECHO") or the entered mark (any other tipo) of
    // the items, valor "0" or "1"; false when nothing was written.
    bool MarcarValoresLista(platform::TLiteQuery* query, const std::vector<std::string>& ids, const std::string& tipo,
                            const std::string& valor);

    // Lists page.
    platform::TLabel* LabelListaComprasTitulo = nullptr;
    platform::TAdvStringGrid* GridListaDeComprasLista = nullptr;
    platform::TButton* ButtonListaComprasListaAnadir = nullptr;
    platform::TButton* ButtonListaComprasListaEditar = nullptr;
    platform::TButton* ButtonListaComprasListaSeleccionar = nullptr;
    // Hidden columns of the lists grid.
    static constexpr int kColListaHechos = 20;
    static constexpr int kColListaItems = 21;
    static constexpr int kColListaId = 25;
    static constexpr int kColListaIcono = 28;

    // List editor.
    platform::TLabel* LabelListaCListaAnadirIdMod = nullptr;
    platform::TEdit* EditListaCListaAnNombre = nullptr;
    platform::TImage* ImageListaComprasIcono = nullptr;
    platform::TComboBox* CBCatFiltroListaCompras = nullptr;
    platform::TAdvStringGrid* GridListaCIconos = nullptr;
    platform::TCheckBox* CBListaCListaAnEspecificarFecha = nullptr;
    platform::TDateTimePicker* DTListaComprasAnadirListaFecha = nullptr;
    platform::TEdit* EditListaComprasNotas = nullptr;
    platform::TButton* ButtonListaCListaAnadirValidar = nullptr;
    platform::TButton* ButtonListaCListaAnadirVolver = nullptr;
    platform::TButton* ButtonListaCListaAnadirEliminar = nullptr;
    // The icon chosen in the list editor; "-1" while none is.
    std::string IconoListaCompras = "-1";

    void CargarListasCompras(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void LimpiarEditorListaCompras();
    void CargarListaCompras(platform::TLiteQuery* query, const std::string& id);
    void ButtonListaComprasListaAnadirClick(QObject* Sender);
    void ButtonListaComprasListaEditarClick(QObject* Sender);
    void ButtonListaComprasListaSeleccionarClick(QObject* Sender);
    void GridListaDeComprasListaDblClick(QObject* Sender);
    void GridListaDeComprasListaGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                             Qt::Alignment& VAlign);
    void GridListaDeComprasListaGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                             QColor& AFontColor);
    void CBCatFiltroListaComprasChange(QObject* Sender);
    void GridListaCIconosClickCell(QObject* Sender, int ARow, int ACol);
    void CBListaCListaAnEspecificarFechaClick(QObject* Sender);
    void ButtonListaCListaAnadirValidarClick(QObject* Sender);
    void ButtonListaCListaAnadirVolverClick(QObject* Sender);
    void ButtonListaCListaAnadirEliminarClick(QObject* Sender);

    // Items page.
    // The open list's id (never shown) and its name as the page's title.
    platform::TLabel* LabelListaCListaValoresId = nullptr;
    platform::TLabel* Label97 = nullptr;
    platform::TAdvStringGrid* GridListaComprasValoresGrid = nullptr;
    platform::TButton* ButtonListaValoresAnadir = nullptr;
    platform::TButton* ButtonListaValoresEditar = nullptr;
    platform::TButton* ButtonListaValoresEliminar = nullptr;
    platform::TButton* AdvGlowButton10 = nullptr;  // to the top
    platform::TButton* AdvGlowButton11 = nullptr;  // up
    platform::TButton* AdvGlowButton13 = nullptr;  // down
    platform::TButton* AdvGlowButton12 = nullptr;  // to the bottom
    platform::TButton* AdvGlowButton14 = nullptr;  // back to the lists
    platform::TButton* AdvGlowButton15 = nullptr;  // every item done
    platform::TButton* AdvGlowButton16 = nullptr;  // none done
    platform::TButton* AdvGlowButton17 = nullptr;  // every item entered
    platform::TButton* AdvGlowButton18 = nullptr;  // none entered
    // Print and spreadsheet of the grid.
    platform::TButton* ButtonListaComprasImprimirItems = nullptr;
    platform::TButton* ButtonListaComprasConvertirItems = nullptr;
    // Hidden columns of the items grid.
    static constexpr int kColValEstado = 20;
    static constexpr int kColValAnotado = 21;
    static constexpr int kColValId = 25;
    static constexpr int kColValIcono = 28;

    void CargarValoresLista(platform::TLiteQuery* query, const std::string& idLista, platform::TAdvStringGrid* grid,
                            int filaSel);
    void MarcarTodosValoresLista(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& tipo,
                                 int valor);
    void ButtonListaValoresAnadirClick(QObject* Sender);
    void ButtonListaValoresEditarClick(QObject* Sender);
    void GridListaComprasValoresGridDblClick(QObject* Sender);
    void AdvGlowButton10Click(QObject* Sender);
    void AdvGlowButton11Click(QObject* Sender);
    void AdvGlowButton13Click(QObject* Sender);
    void AdvGlowButton12Click(QObject* Sender);
    void ButtonListaValoresEliminarClick(QObject* Sender);
    void GridListaComprasValoresGridCheckBoxClick(QObject* Sender, int ACol, int ARow, bool State);
    void AdvGlowButton15Click(QObject* Sender);
    void AdvGlowButton16Click(QObject* Sender);
    void AdvGlowButton17Click(QObject* Sender);
    void AdvGlowButton18Click(QObject* Sender);
    void AdvGlowButton14Click(QObject* Sender);
    void ButtonListaComprasImprimirItemsClick(QObject* Sender);
    void ButtonListaComprasConvertirItemsClick(QObject* Sender);
    void GridListaComprasValoresGridGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                                 Qt::Alignment& VAlign);
    void GridListaComprasValoresGridGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                                 QColor& AFontColor);

    // Item editor.
    platform::TLabel* LabelListaCListaValoresAnadirId = nullptr;
    platform::TEdit* EditListaCListaValoresAnNombre = nullptr;
    platform::TImagePicker* CBListaValoresAnadirCategoria = nullptr;
    platform::TEdit* EditListaValoresAnadirCantidad = nullptr;
    platform::TEdit* EditListaValoresAnadirUnidad = nullptr;
    platform::TLabel* Label102 = nullptr;
    platform::TEdit* EditListaValoresAnadirCantidadHecha = nullptr;
    platform::TEdit* EditListaValoresAnadirPreuXUnitat = nullptr;
    platform::TEdit* EditListaValoresAnadirDescompte = nullptr;
    platform::TComboBox* CBListaValoresAnadirTipoDescompte = nullptr;
    platform::TEdit* EditListaValoresAnadirNotas = nullptr;
    platform::TCheckBox* CheckBoxListaValoresAnadirFinalizado = nullptr;
    platform::TCheckBox* CheckBoxListaValoresAnadirFinalizadoAnotado = nullptr;
    platform::TButton* ButtonListaValoresAnadirValidar = nullptr;
    platform::TButton* ButtonListaValoresAnadirVolver = nullptr;
    platform::TButton* ButtonListaValoresAnadirEliminar = nullptr;
    platform::TButton* ButtonListaValorAnadirHistorico = nullptr;
    platform::TButton* ButtonListaCValoresPlantillas = nullptr;

    void LimpiarEditorValorLista();
    void CargarValorLista(platform::TLiteQuery* query, const std::string& id);
    void ButtonListaValoresAnadirValidarClick(QObject* Sender);
    void ButtonListaValoresAnadirVolverClick(QObject* Sender);
    void ButtonListaValoresAnadirEliminarClick(QObject* Sender);
    void ButtonListaValorAnadirHistoricoClick(QObject* Sender);
    void ButtonListaCValoresPlantillasClick(QObject* Sender);
    void CBListaValoresAnadirTipoDescompteKeyPress(QObject* Sender, char32_t& Key);

protected:
    // The pages of the shopping-lists ribbon page.
    void CrearPaginasListasCompras();
    void CrearPaginaListas(platform::TPage* pagina);
    void CrearPaginaEditorLista(platform::TPage* pagina);
    void CrearPaginaValores(platform::TPage* pagina);
    void CrearPaginaEditorValor(platform::TPage* pagina);

private:
    TMainForm* Ventana();
    // Moves an item inside a list already read: its position p of n items
    // to n (clamped to 1..n), in at most three statements. Throws when one fails.
    void MoverDentroDeLista(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& idLista,
                            const std::string& idValor, int p, int n, int posicion);
    // The move buttons: the selected item to position N of the grid.
    void MoverSeleccionado(int posicion);
    // The grid's report ("CONVERTIR" or "IMPRIMIR"), and the grid filled
    // again, as the report leaves its title row in it.
    void InformeValores(const std::string& modo);
    // The category drop-down's id of the item editor; "" when none is chosen.
    std::string CategoriaElegidaValor() const;
};
