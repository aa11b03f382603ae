// The categories' part of the main window: the category and payment-method
// stores, the group tree kept in CATEGORIES, the usage counters, deletion
// and repair, plus two services the other pages rely on; the category
// administration page.
#pragma once
#include <string>

#include "accounts/MainFormIcons.h"
#include "core/MainFormCore.h"
#include "core/Records.h"

class QBrush;
class QColor;
class QFont;
class QGroupBox;
namespace platform {
class TRadioButton;
}

class MainFormCategories : public virtual MainFormIcons {
public:
    MainFormCategories();
    // The category administration page inside the operations pager, with
    // its list, editor and copy pages.
    platform::TPage* PaginaMenuAdminCategorias = nullptr;
    platform::TPager* PagerOpCategories = nullptr;
    platform::TPage* PaginaOpCategoriesResumen = nullptr;
    platform::TPage* PaginaOpCategoriesAnadir = nullptr;
    platform::TPage* PaginaCategoriesCopiarCats = nullptr;
    platform::TButton* ButtonMenuAdminCategoriaGrupos = nullptr;

    // The list.
    platform::TRadioButton* RadioMenuCategoriasCategorias = nullptr;
    platform::TRadioButton* RadioMenuCategoriasFormasDePago = nullptr;
    platform::TAdvStringGrid* GridMenuCategories = nullptr;
    platform::TLabel* LabelMenuCatNinguna = nullptr;
    platform::TButton* ButtonMenuCatAnadir = nullptr;
    platform::TButton* ButtonMenuCatEditar = nullptr;
    platform::TButton* ButtonOpCatsImprimirGrid = nullptr;
    platform::TButton* ButtonOpCatsConvertirGrid = nullptr;
    platform::TButton* ButtonMenuCatCopiarCategorias = nullptr;
    // The list's hidden columns: the row id, the kind of row ("GRUPO",
    // "CATEGORIA", "FORMA_DE_PAGO"), the category type, the icon, and the
    // group (for payment methods the default mark).
    static constexpr int kColCatId = 25;
    static constexpr int kColCatClase = 26;
    static constexpr int kColCatTipo = 27;
    static constexpr int kColCatIcono = 28;
    static constexpr int kColCatGrupo = 29;

    // The editor.
    platform::TLabel* LabelMenuCatIdSel = nullptr;
    platform::TLabel* LabelMenuCatTipo = nullptr;
    platform::TComboBox* CBMenuCatTipo = nullptr;
    platform::TLabel* LabelMenuCatNombre = nullptr;
    platform::TEdit* EditMenuCatNombre = nullptr;
    platform::TLabel* LabelCatIcono = nullptr;  // "Label3"
    QGroupBox* GroupBoxCatIconosDisponibles = nullptr;
    QGroupBox* GroupBoxMenuCatOpcionesCategoria = nullptr;
    platform::TLabel* LabelCatGrupo = nullptr;  // "Label1"
    platform::TImagePicker* CBMenuCatGrupo = nullptr;
    platform::TLabel* LabelCatTipoTransaccion = nullptr;  // "Label2"
    platform::TImagePicker* CBMenuCatTipoTransaccion = nullptr;
    platform::TLabel* Label128 = nullptr;
    platform::TComboBox* CBMenuCatTipoDatos = nullptr;
    platform::TCheckBox* CheckBoxCatAnadirTodasCategorias = nullptr;
    platform::TCheckBox* CheckBoxAnadirFormadePagoDef = nullptr;
    platform::TButton* ButtonCatInsertar = nullptr;
    platform::TButton* ButtonOpCatAnadirEliminar = nullptr;
    platform::TButton* ButtonMenuCatAnadirCancelar = nullptr;

    // The copy page.
    platform::TLabel* Label118 = nullptr;
    platform::TLabel* Image45 = nullptr;
    platform::TComboBox* CBCatsCopiarCatsCuentasDisp = nullptr;
    platform::TComboBox* CBCatsCopiarCatsCuentasDispCodigoOculto = nullptr;
    platform::TButton* ButtonCatCopiarCatsSiguiente = nullptr;
    platform::TButton* ButtonCatCopiarCatsAtras = nullptr;

    void ButtonMenuAdminCategoriaGruposClick(QObject* Sender);
    void RadioMenuCategoriasCategoriasClick(QObject* Sender);
    void ButtonMenuCatAnadirClick(QObject* Sender);
    void ButtonMenuCatEditarClick(QObject* Sender);
    void GridMenuCategoriesDblClick(QObject* Sender);
    void ButtonMenuCatAnadirCancelarClick(QObject* Sender);
    void CBMenuCatTipoChange(QObject* Sender);
    void CBMenuCatTipoTransaccionKeyPress(QObject* Sender, char32_t& Key);
    void GridMenuCategoriesGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                        QColor& AFontColor);
    void GridMenuCategoriesGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                        Qt::Alignment& VAlign);
    void GridMenuCategoriesClick(QObject* Sender);

    // Fills the list of the account in use; tipo "CATEGORIES" or "FORMAS_DE_PAGO".
    void LlenarGridCategorias(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& tipo);
    void LimpiarEditorCategoria();
    // Loads one row into the editor, from the table of the checked radio button.
    void CargarCategoriaEnEditor(platform::TLiteQuery* query, const std::string& id);

    // Saving and deleting from the editor.
    void ButtonCatInsertarClick(QObject* Sender);
    bool ValidarDatosCategoria();
    void ButtonOpCatAnadirEliminarClick(QObject* Sender);

    // Copying categories from another account.
    void ButtonMenuCatCopiarCategoriasClick(QObject* Sender);
    void CBCatsCopiarCatsCuentasDispKeyDown(QObject* Sender, char32_t& Key);
    void ButtonCatCopiarCatsSiguienteClick(QObject* Sender);

    // Writes one CATEGORIES row (id empty: a new row, its id chosen by slot
    // 19); answers the row's id, or "" when nothing was written.
    std::string GuardarCategoria(platform::TLiteQuery* query, const std::string& id, const RegistroCategoria& datos,
                                 const std::string& idCuenta);
    // Writes one FORMA_DE_PAGO row; a default one leaves the account no other
    // default. Answers the row's id, or "" when nothing was written.
    std::string GuardarFormaPago(platform::TLiteQuery* query, const std::string& id, const std::string& idCuenta,
                                 const RegistroFormaPago& datos);

    // The seven categories and three payment methods of a new account: que
    // "TODO" or "" both, "CATEGORIAS" or "FORMAS_DE_PAGO" one part, any other
    // text nothing. Their names are translated now and stored as text.
    void CrearCategoriasPorDefecto(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& que,
                                   const std::string& modoId = "INCREMENTAL");

    // Places the loose plain categories of the account at the top.
    bool AgruparCategoriasSueltas(platform::TLiteQuery* query, const std::string& idCuenta);
    // Writes the group's new name into the copies its members keep.
    bool RenombrarGrupoCategorias(platform::TLiteQuery* query, const std::string& idGrupo, const std::string& nombre);
    // Every member of the group goes to the top as its own group.
    bool DeshacerGrupoCategorias(platform::TLiteQuery* query, const std::string& idGrupo);
    bool CategoriaEnPresupuesto(platform::TLiteQuery* query, const std::string& id);
    // The rows found walking up from the id: 1 for a top group, 0 for no row.
    int NivelCategoria(platform::TLiteQuery* query, const std::string& id);
    // Leaves the query open on the categories of a comma list of accounts.
    // tipo: "", "TODO", "CATEGORIES" or groups; orden: "POR_ESTADISTICA",
    // "POR_NOMBRE", "POR_GRUPO", "POR_NIVEL", anything else unordered.
    void AbrirCategorias(platform::TLiteQuery* query, const std::string& tipo, const std::string& cuentas,
                         const std::string& orden, bool incluirBajas);
    std::string NombreCategoria(platform::TLiteQuery* query, const std::string& id);
    // Every row of the account (groups and removed rows too); all accounts for "".
    int ContarCategorias(platform::TLiteQuery* query, const std::string& idCuenta);

    // Movements per category over the last 61 days, today included.
    void ActualizarContadoresCategorias(platform::TLiteQuery* query, const std::string& idCuenta);
    // Removes an unused row for good, marks a used one removed; members go to the top.
    bool EliminarCategoria(platform::TLiteQuery* query, const std::string& id, const std::string& idCuenta);
    // True when no movement, debt or coupon names the row.
    bool CategoriaSinUso(platform::TLiteQuery* query, const std::string& id);
    // Movements of the account whose payment method row is missing all get
    // one new replacement method per run.
    void RepararFormasDePago(platform::TLiteQuery* query, const std::string& idCuenta);

    // For the movements: the account's reserved transfer category and
    // payment method, created once.
    void AsegurarCategoriaTransferencia(platform::TLiteQuery* query, const std::string& idCuenta);

    // For the planning pages, statistics and search: the condition that the
    // column holds one of the ids of a comma list; "" for "" and "-1".
    std::string FiltroSQL(const std::string& lista, const std::string& columna);

    void ActionMenuOpCategoriesExecute(QObject* Sender);

protected:
    // Builds the category administration page and the hidden icon catalogue.
    void CrearPaginaCategorias();

private:
    // The editor's group picker: "no group" first, then the account's active
    // groups deepest first, without the row `sinId`; IdsGruposCategoria follows it.
    void LlenarGruposEditorCategoria(platform::TLiteQuery* query, const std::string& sinId);

    // After a group moved under nuevoPadre: if that made it its own ancestor,
    // the member through which the chain came back is left loose.
    void RomperCicloGrupo(platform::TLiteQuery* query, const std::string& id, const std::string& nuevoPadre,
                          const std::string& idCuenta);
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosCategorias();
