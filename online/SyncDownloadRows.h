// The rows of one download answer applied to the local database: every value
// checked and bound into its own cell, the whole answer in one transaction,
// and the list of what was applied for the service's confirmation.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Json.h"
#include "platform/db/LiteQuery.h"

// The synchronised table named `nombre` (compared without case) in the
// program's own spelling; "" for any other name.
std::string NombreTablaSincronizada(const std::string& nombre);

// What the pages of one synchronisation leave to be logged once at its end.
struct ResumenDescarga {
    // "TABLE;id" of rows kept because their local change waits to be sent.
    std::set<std::string> conflictos;
    // Rows of tables that are not synchronised, by the name received.
    std::map<std::string, int> desconocidas;
    // Rows refused for their content, and the first reasons.
    int rechazadas = 0;
    std::vector<std::string> motivos;
    // Statements that failed, and the first of them.
    int fallidas = 0;
    std::vector<std::string> sentencias;
};

struct PaginaDescarga {
    // "TABLE;id" of every row applied, in the answer's order.
    std::vector<std::string> confirmar;
    // The answer filled the reader's table: the service has more to send.
    bool cortada = false;
    int filas = 0;
};

// Applies the `objetos` complete objects of `tabla` for the account `cuenta`.
// `etapa` follows the stage reached (4 a row's id read, 5 its statement).
// Nothing is logged here: the caller logs the summary once no transaction
// is open.
PaginaDescarga AplicarPaginaDescarga(platform::TLiteQuery* query, const TablaJson& tabla, int objetos,
                                     const std::string& cuenta, const std::string& dirAdjuntos,
                                     ResumenDescarga& resumen, int& etapa);
