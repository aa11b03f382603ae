// A full exchange for the online accounts after a backup is put back: the
// restored database may lack rows the service holds and claim rows were sent
// that the service never kept. The next synchronisation of each online
// account then asks for every deletion and every row again, and sends every
// local row again.
#pragma once
#include <string>

namespace platform {
class TLiteQuery;
}

// Every row of every online account marked changed, and a full exchange due
// for each, in the caller's transaction. False after a failed statement.
bool PrepararIntercambioCompleto(platform::TLiteQuery* q);
// Whether the account's next synchronisation is a full exchange.
bool IntercambioCompletoPendiente(platform::TLiteQuery* q, const std::string& cuenta);
// The account's full exchange completed.
void TerminarIntercambioCompleto(platform::TLiteQuery* q, const std::string& cuenta);
