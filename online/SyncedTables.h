// The tables that travel to and from the web service, in queue order.
#pragma once
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 21> kTablasSincronizadas = {
    "COMPTES",       "CATEGORIES",        "FORMA_DE_PAGO", "OPCIONS_A_GUARDAR",         "PLANTILLAS",
    "PRESUPUESTOS",  "REL_PRES_FILTR_CATEGORIAS",          "REL_PRES_FILTR_CUENTAS",    "MOVIMENTS",
    "CUPONES",       "DEUDAS",            "DEUDA_PAGOS",   "LISTA_COMPRAS",             "LISTA_VALORES",
    "CAMPOS_AUXILIARES", "REPETICIONES",  "SALDOS_INICIALES", "OBJETIVOS",              "REL_OBJ_FILTR_CAT",
    "REL_OBJ_FILTR_CUE", "FICHEROS"};

// Rows of a table queued per pass: the newest 300 movements, the newest 200
// debts, 100 of any other table.
inline int LimiteEncolado(std::string_view tabla) {
    if (tabla == "MOVIMENTS" || tabla == "moviments") return 300;
    if (tabla == "DEUDAS" || tabla == "deudas") return 200;
    return 100;
}
