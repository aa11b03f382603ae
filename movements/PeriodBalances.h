// The balances the movement list shows above its rows: the account's
// balance before the period's first day and at the end of its last day,
// each the initial balance of its day's year plus that year's incomes minus
// its expenses up to the day, as the balance routine gives them.
#pragma once
#include <string>

#include "platform/os/DateTime.h"

namespace platform {
class TLiteQuery;
}

struct SaldosPeriodo {
    double inicial = 0;
    double final = 0;
    // False when the end balance is not answered here: the last day lies in
    // another year than the first, or before it.
    bool finalLeido = false;
};

// The year's rows before the period are summed once: when both days fall
// in one year the end balance is the start one plus the period's own net.
// Throws when a statement fails.
SaldosPeriodo SaldosDelPeriodo(platform::TLiteQuery* query, const std::string& idCuenta, platform::TDateTime inicio,
                               platform::TDateTime fin);
