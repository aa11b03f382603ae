// A temporary application folder with the debts' part of the main window on
// it, a debt record with every slot the form fills, and short ways to read
// DEUDAS rows and count rows and error-log entries.
#pragma once
#include <string>

#include "core/QueryHelpers.h"
#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "tests/support/TestDb.h"

struct DebtDb : TestDb<MainFormDebts> {
    DebtDb() { EXPECT_TRUE(Open()); }

    // One column of a DEUDAS row as SQL quotes it (12.5, 'text', NULL);
    // "<none>" without the row.
    std::string Debt(const std::string& id, const std::string& column) const {
        return Scalar("SELECT quote(" + column + ") FROM DEUDAS WHERE _id=" + TextoSQL(id));
    }
    int Count(const std::string& table, const std::string& where = "1") const {
        return std::stoi(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
    }
    int Errors(const std::string& tag) const { return Count("ERRORES", "err_tipo LIKE " + TextoSQL("%:" + tag)); }
};

// A debt as the form gives it: owed to me, with an expiry and a warning.
inline RegistroDeuda Deuda(const std::string& cantidad = "12,50", const std::string& deutor = "Ana") {
    RegistroDeuda r{};
    r[kDeudaTipo] = "1";
    r[kDeudaDeutor] = deutor;
    r[kDeudaCantidad] = cantidad;
    r[kDeudaPrioridad] = "10";
    r[kDeudaExpiracion] = "2026-04-01";
    r[kDeudaNotas] = "lunch";
    r[kDeudaCategoria] = "CAT-1";
    r[kDeudaNotificar] = "1";
    r[kDeudaNotificados] = "0,0,0,0";
    r[kDeudaRepeticion] = "-1";
    r[kDeudaFecha] = "2026-03-01";
    return r;
}
