// The accounts' part of the main window: the account store, the account in
// use and the balance of an account at a date.
#pragma once
#include <string>

#include "app/MainFormCore.h"
#include "core/Records.h"
#include "platform/os/DateTime.h"

class MainFormAccounts : public virtual MainFormCore {
public:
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
};
