// Lookups over the generated icon catalogue table.
#include "accounts/IconCatalogue.h"

#include <string_view>
#include <unordered_map>

int NumeroCatalogoIcono(const std::string& nombre) {
    // Built on the first call and kept. The keys are views of the names in the constant table, so
    // no text is copied; if a name were repeated, emplace would keep its first entry.
    static const std::unordered_map<std::string_view, int> porNombre = [] {
        std::unordered_map<std::string_view, int> m;
        for (const auto& icono : IconosCatalogo) m.emplace(icono.nombre, icono.numero);
        return m;
    }();
    const auto it = porNombre.find(nombre);
    return it == porNombre.end() ? -1 : it->second;
}

std::vector<FilaIconos> FilasGridIconos(const std::string& claveGrupo, int primerIndice) {
    std::vector<FilaIconos> filas;
    const bool todos = claveGrupo == ClaveTodosGrupos;
    for (int g = 0; g < NumGruposIconos; ++g) {
        if (!todos && claveGrupo != GruposIconos[g].clave) continue;
        FilaIconos encabezado;
        encabezado.encabezado = true;
        encabezado.claveTitulo = GruposIconos[g].claveTitulo;
        encabezado.columna25 = MarcaEncabezado;
        filas.push_back(std::move(encabezado));
        for (const auto& icono : IconosCatalogo) {
            // Scans the whole table for each shown group, so a group's icons need not be adjacent
            // and keep their table order.
            if (icono.grupo != g) continue;
            FilaIconos fila;
            // With primerIndice 13, catalogue number 5 gives "18".
            fila.columna24 = std::to_string(icono.numero + primerIndice);
            fila.columna25 = icono.nombre;
            filas.push_back(std::move(fila));
        }
    }
    return filas;
}

// Does not stop at a match, so a later equal row replaces an earlier one. An empty list also
// answers 0, which is then no existing row.
int FilaIconoSeleccionado(const std::vector<FilaIconos>& filas, const std::string& iconoSeleccionar) {
    int fila = 0;
    for (size_t i = 0; i < filas.size(); ++i)
        if (filas[i].columna25 == iconoSeleccionar) fila = static_cast<int>(i);
    return fila;
}
