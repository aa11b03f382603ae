// The condition a filter text (a comma list of ids) adds to a WHERE clause.
#include <vector>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"

std::string MainFormCategories::FiltroSQL(const std::string& lista, const std::string& columna) {
    constexpr int kMaxIds = 5000;
    std::string condicion;
    try {
        if (lista.empty() || lista == "-1") return "";
        std::vector<std::string> ids(kMaxIds);
        const int total = Dividir(lista, ",", ids.data(), kMaxIds);
        const std::string columnaSQL = EscaparComillas(columna);
        // One IN list: a chain of ORs this long is refused by the engine
        // ("Expression tree is too large").
        condicion = " AND (" + columnaSQL + " IN (";
        for (int i = 0; i < total && i < kMaxIds; ++i)
            condicion += (i == 0 ? "" : ",") + TextoSQL(ids[static_cast<size_t>(i)]);
        condicion += "))";
        // Callers never build longer lists; one that does is cut and the cut is logged.
        if (total > kMaxIds)
            GuardarError("148", "filter list of " + std::to_string(total) + " ids cut to " + std::to_string(kMaxIds),
                         LiteQueryErrores, VersionTexto());
        return condicion;
    } catch (const std::exception& e) {
        GuardarError("148", e.what(), LiteQueryErrores, VersionTexto());
        return condicion;
    }
}
