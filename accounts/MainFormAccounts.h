// The accounts subsystem's part of the main window: the account store, the
// balance of an account at a date, the deletion of an account's data, the
// accounts page (list, open and leave an account) and the account editor.
#pragma once
#include <QtCore/qnamespace.h>
#include <map>
#include <string>

#include "core/MainFormCore.h"
#include "core/Records.h"
#include "platform/os/DateTime.h"

class QGroupBox;
class TMainForm;

class MainFormAccounts : public virtual MainFormCore {
public:
    MainFormAccounts();
    platform::TPager* PagerCuentas = nullptr;
    platform::TPage* PaginaCuentasMostrar = nullptr;
    platform::TPage* PaginaCuentasAnadir = nullptr;

    // The accounts list. Each row keeps, past its three visible columns, the
    // account's id, kind (0 local, 1 online), decimals, currency and whether
    // its balance is shown, in these hidden columns.
    platform::TAdvStringGrid* GridCuentas = nullptr;
    static constexpr int kColId = 25;
    static constexpr int kColTipo = 26;
    static constexpr int kColDecimales = 27;
    static constexpr int kColMoneda = 28;
    static constexpr int kColVerSaldo = 29;
    QGroupBox* GroupBoxMostrarCuentas = nullptr;
    platform::TButton* ButtonMostrarCuentaSeleccionar = nullptr;
    platform::TButton* ButtonMostrarCuentasEditar = nullptr;
    platform::TButton* ButtonCuentasAnadir = nullptr;
    platform::TLabel* LabelCuentasSinCuentas = nullptr;
    platform::TButton* ButtonCuentasAnadir2 = nullptr;
    platform::TLabel* LabelCuentasDonar = nullptr;
    platform::TLabel* LabelCuentasAndroid = nullptr;

    // The operations page's own buttons for the open account.
    platform::TButton* ButtonMenuLogout = nullptr;
    platform::TButton* ButtonEditarCuenta = nullptr;

    // The account editor. The save button's Tag is the mode: 1 insert, 0 edit.
    platform::TLabel* LabelCompteInsId = nullptr;
    platform::TLabel* LabelEditCuentaTitulo = nullptr;
    platform::TLabel* LabelCuentasEditarNombre = nullptr;
    platform::TLabel* LabelCuentasEditarTipo = nullptr;
    platform::TLabel* LabelCuentasEditarDivisa = nullptr;
    platform::TLabel* LabelCuentasEditarSaldoIni = nullptr;
    platform::TLabel* LabelCuentasEditarFormatoFecha = nullptr;
    platform::TLabel* LabelCuentasEditarMesStarts = nullptr;
    platform::TLabel* LabelCuentasEditarNDecimales = nullptr;
    platform::TLabel* LabelCuentasEditarOrdenCat = nullptr;
    platform::TEdit* EditEditCuentaNombre = nullptr;
    platform::TComboBox* CBEditCuentaDivisa = nullptr;
    platform::TButton* ButtonCuentasEditarDivisa = nullptr;
    platform::TComboBox* CBEditarCuentaFormatoFecha = nullptr;
    platform::TComboBox* CBEditarCuentaMesStarts = nullptr;
    platform::TComboBox* CBEditarCuentaNDecimales = nullptr;
    platform::TComboBox* CBEditarCuentaOrdenCat = nullptr;
    platform::TEdit* EditCuentasEditarSaldoIniIni = nullptr;
    platform::TButton* ButtonCuentasEditarBalanceIni = nullptr;
    QGroupBox* GroupBoxCuentasSeguridad = nullptr;
    platform::TCheckBox* CheckBoxEditarCuentaProteger = nullptr;
    platform::TEdit* EditEditarCuentaPassword = nullptr;
    platform::TButton* ButtonCuentasInsCambiar = nullptr;
    platform::TCheckBox* CheckCuentasEditarSeguridadSel = nullptr;
    platform::TCheckBox* CheckCuentasEditarSeguridadShowSaldoFin = nullptr;
    QGroupBox* GroupBoxCuentasCambioFechas = nullptr;
    platform::TCheckBox* CheckBoxCambioFechasGastos = nullptr;
    platform::TCheckBox* CheckBoxCambioFechasEstadisticas = nullptr;
    platform::TLabel* LabelCuentaTipo = nullptr;
    platform::TLabel* LabelCuentaOnlineUsuario = nullptr;
    platform::TButton* ButtonCuentasBotonCambiarOnline = nullptr;
    platform::TButton* ButtonCuentasEditarInfo = nullptr;
    platform::TButton* ButtonCuentasEliminar = nullptr;
    platform::TButton* ButtonEditarCuentaValidar = nullptr;
    platform::TButton* ButtonCuentasCancelar = nullptr;

    // Where leaving the editor goes: "OPERACIONES", "ESTADISTICAS", anything
    // else the accounts list.
    std::string PaginaRetorno;
    // The password field holds a newly typed password that saving digests.
    bool PasswordEditado = false;
    // An account is open: set when the list opens one, cleared by leaving it.
    bool CuentaAbierta = false;

    // Writes one COMPTES row; answers its id, or "" when nothing was written.
    std::string GuardarCuenta(platform::TLiteQuery* query, const std::string& id, const RegistroCuenta& datos);

    // Deletes the account's row and its rows in every account table; local
    // only: nothing is queued for upload.
    void EliminarDatosCuenta(const std::string& idCuenta, platform::TLiteQuery* query);
    // DELETE FROM tabla WHERE columna='valor'; the table and column are the program's own.
    void EliminarRegistros(platform::TLiteQuery* query, const std::string& valor, const std::string& tabla,
                           const std::string& columna);

    // Initial balance of a year plus incomes minus expenses from 1 January up
    // to the limit day ("INICIAL": before it, otherwise: including it).
    double CalcularSaldoCuenta(platform::TLiteQuery* query, const std::string& modo, platform::TDateTime fechaAno,
                               platform::TDateTime fecha, const std::string& idCuenta);
    // The same balance of every account of COMPTES, by account id, from one
    // statement; an account whose figures cannot be read gets 0 and a log entry.
    std::map<std::string, double> SaldosCuentas(platform::TLiteQuery* query, const std::string& modo,
                                                platform::TDateTime fechaAno, platform::TDateTime fecha);

    // Makes the account the account in use; false when COMPTES has no such row.
    bool CargarCuenta(platform::TLiteQuery* query, const std::string& idCuenta);
    // The account in use's date format and remembered ranges, on every date picker.
    void AplicarFechasCuenta(platform::TLiteQuery* query, const std::string& idCuenta);
    // Leaves the query open on the account's initial balances, of one year
    // and one row when those are not empty.
    void ConsultarSaldosIniciales(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& ano,
                                  const std::string& id);
    // Inserts the account's initial balance of a year; "" or FalloSQL. A year
    // or value that is not a plain decimal fails like a broken statement.
    std::string InsertarSaldoInicial(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& ano,
                                     const std::string& valor);

    // The accounts list with each account's balance of the current year.
    void MostrarCuentas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void GridCuentasGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign, Qt::Alignment& VAlign);
    // Colours of the kind and balance cells.
    void GridCuentasGetCellColor(QObject* Sender, int ARow, int ACol);
    void GridCuentasClick(QObject* Sender);
    void GridCuentasDblClick(QObject* Sender);

    // "CORRECTA", "INCORRECTA" or "NO_CONTESTA"; asks for the password of a
    // protected account. Leaves the query open.
    std::string ComprobarPasswordCuenta(const std::string& idCuenta, platform::TLiteQuery* query);
    void ButtonMostrarCuentaSeleccionarClick(QObject* Sender);
    void ButtonMostrarCuentasEditarClick(QObject* Sender);
    void ButtonMenuLogoutClick(QObject* Sender);

    // The account editor.
    void ButtonCuentasAnadirClick(QObject* Sender);
    void ActionNuevaCuentaExecute(QObject* Sender);
    void ButtonEditarCuentaClick(QObject* Sender);
    void ButtonEditarCuentaValidarClick(QObject* Sender);
    void ButtonCuentasCancelarClick(QObject* Sender);
    void CheckBoxEditarCuentaProtegerClick(QObject* Sender);
    void ButtonCuentasInsCambiarClick(QObject* Sender);
    void EditEditarCuentaPasswordKeyPress(QObject* Sender, char32_t& Key);
    void ButtonCuentasEditarDivisaClick(QObject* Sender);
    void ButtonCuentasEditarInfoClick(QObject* Sender);
    void ButtonCuentasEditarBalanceIniClick(QObject* Sender);
    void CBEditCuentaDivisaKeyPress(QObject* Sender, char32_t& Key);
    void ButtonCuentasEliminarClick(QObject* Sender);

    void LimpiarEditorCuenta();
    // The currency, date-format and order combos; again after a change of language.
    void LlenarCombosCuenta();
    // Loads the account into the editor in edit mode and shows the editor.
    void CargarCuentaEnEditor(const std::string& idCuenta, platform::TLiteQuery* query);
    bool ValidarDatosCuenta();

protected:
    // Builds this subsystem's pages into the window.
    void CrearPaginasCuentas();

private:
    // The whole window, for the services of the other subsystems.
    TMainForm* Ventana();
    // The selected row's text colour follows the first cell of that row.
    void ColorSeleccionCuentas();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosCuentas();
