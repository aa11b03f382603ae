// The accounts subsystem's part of the main window: the account store, the
// balance of an account at a date, the deletion of an account's data and
// the accounts page.
// Page routines whose issues have not come yet keep empty bodies.
#pragma once
#include <string>

#include "app/MainFormCore.h"
#include "core/Records.h"
#include "platform/os/DateTime.h"

class MainFormAccounts : public virtual MainFormCore {
public:
    platform::TPager* PagerCuentas = nullptr;
    platform::TPage* PaginaCuentasMostrar = nullptr;
    platform::TPage* PaginaCuentasAnadir = nullptr;
    platform::TAdvStringGrid* GridCuentas = nullptr;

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

    // Makes the account the account in use; false when COMPTES has no such row.
    bool CargarCuenta(platform::TLiteQuery* query, const std::string& idCuenta);
    // The account in use's date format and remembered ranges, on every date picker.
    void AplicarFechasCuenta(platform::TLiteQuery* query, const std::string& idCuenta);
    // Leaves the query open on the account's initial balances, of one year
    // and one row when those are not empty.
    void ConsultarSaldosIniciales(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& ano,
                                  const std::string& id);

    void MostrarCuentas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void LlenarCombosCuenta();

protected:
    // Builds this subsystem's pages into the window.
    void CrearPaginasCuentas();
};
