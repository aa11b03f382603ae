// How a subsystem joins the main window from its own folder. Each
// subsystem's part of the window fills one FacetaVentana in its constructor
// and hands it to MainFormCore::UnirFaceta; the shell then runs the hooks of
// every facet, in the order the facets joined (the order of the main
// window's bases), at fixed points of the window's life. A facet leaves
// empty what it has no part in.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/TextTable.h"
#include "platform/ui/Forward.h"

// A dialog a facet owns: made once after the main window, in `orden` (the
// program's creation order), freed in the reverse order.
struct DialogoFaceta {
    int orden = 0;
    std::function<platform::TForm*()> crear;
    std::function<void()> liberar;
};

struct FacetaVentana {
    std::string nombre;
    // Builds the facet's pages and binds its handlers, after the shell's own
    // part of the window is built.
    std::function<void()> crearPaginas;
    // Start-up, before the database opens: first values of its controls.
    std::function<void()> prepararInicio;
    // Start-up, the database open and the stored language's texts applied:
    // fills its combos, grids and captions that come from data.
    std::function<void()> inicioConDatos;
    // Start-up, last: the language check has run and the window is shown.
    std::function<void()> inicioMostrado;
    // The account in use's date format, onto the facet's own date pickers.
    std::function<void(const std::string& formato)> aplicarFormatoFecha;
    // A page of the ribbon became the active one.
    std::function<void(platform::TPage* pagina)> paginaActivada;
    // The facet's table of fixed window texts.
    std::span<const EntradaTexto> (*textos)() = nullptr;
    std::vector<DialogoFaceta> dialogos;
};

// The dialog kept in `global` (the pointer the program reaches it by), of
// class F, made and freed by its facet.
template <class F>
DialogoFaceta DialogoDe(int orden, F*& global) {
    return {orden,
            [&global]() -> platform::TForm* {
                global = new F;
                return global;
            },
            [&global] {
                delete global;
                global = nullptr;
            }};
}
