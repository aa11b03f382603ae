// The movement search's question as its filter page holds it, and the one
// statement that answers it, every value from the user bound.
#pragma once
#include <optional>
#include <string>

#include "platform/db/LiteQuery.h"
#include "platform/os/DateTime.h"

struct PreguntaBusqueda {
    std::string idCuenta;
    platform::TDateTime desde = 0, hasta = 0;
    // The category condition the filter gives (FiltroSQL on "c._id"); "" for all.
    std::string condicionCategorias;
    // As typed in their boxes.
    std::string minimo, maximo, nombre, notas;
    int tipo = 0;  // 0 all, 1 income, any other expenses
    int foto = 0;  // 0 all, 1 with a photo, any other without
};

// Slots of a result row, in the statement's column order.
enum CampoBusqueda {
    kBusId,
    kBusFecha,
    kBusCategoria,
    kBusIconoCategoria,
    kBusNombre,
    kBusCantidad,
    kBusIconoPago,
    kBusTipo,
    kBusTipoDatos,
    kBusKilometros,
    kBusVolumen,
    kBusCoste,
    kBusIdCategoria,
    kCamposBusqueda
};

// An amount bound as typed: blanks around it dropped and commas read as the
// decimal point. An empty text sets no bound (true, no value); a text that
// is then no plain decimal is refused (false).
bool LeerLimiteBusqueda(const std::string& texto, std::optional<double>& limite);
// The LIKE pattern (ESCAPE '\') that finds the text anywhere, its "%", "_"
// and "\" standing for themselves.
std::string PatronContiene(const std::string& texto);
// Composes the search on the query. False when a bound is refused: then the
// query holds no statement and nothing is to be run.
bool PrepararBusqueda(platform::TLiteQuery* query, const PreguntaBusqueda& p);
