/*
 * Builds and owns the database objects shared by the window's parts, sets the application folders,
 * and keeps the list of facets through which subsystems take part in the window. Facets are stored
 * by UnirFaceta; the other routines walk that list in its order to run hooks or to gather texts
 * and dialogs. The error log's query has its own connection, apart from the main one.
 */
#include "core/MainFormCore.h"

#include <algorithm>
#include <exception>

#include "core/ErrorLog.h"
#include "core/Installation.h"
#include "core/Language.h"
#include "platform/os/Files.h"

MainFormCore::MainFormCore()
    : LiteConnection1(new platform::TLiteConnection),
      LiteQuery1(new platform::TLiteQuery),
      LiteScript1(new platform::TLiteScript),
      LiteConnectionErrores(new platform::TLiteConnection),
      LiteQueryErrores(new platform::TLiteQuery) {
    LiteQuery1->Connection = LiteConnection1;
    LiteScript1->Connection = LiteConnection1;
    LiteQueryErrores->Connection = LiteConnectionErrores;
    // The window's creation sets the folders again; routines that run without
    // a window (tools, tests of the stores) find them here.
    DirAplicacion = CarpetaAplicacion().empty() ? platform::CurrentDirectory() : CarpetaAplicacion();
    DirAdjuntos = platform::PathJoin(DirAplicacion, "data/Attach");
    DirAdjuntosTemp = platform::PathJoin(DirAplicacion, "data/Attach/temp");
    // Registers this object as the language window; the destructor withdraws it, so no pointer to
    // a destroyed window stays behind.
    EstablecerVentanaIdioma(this);
}

MainFormCore::~MainFormCore() {
    // Another window may have registered since; its registration must survive this one's end.
    if (VentanaIdioma() == this) EstablecerVentanaIdioma(nullptr);
    for (auto* lista : {IdsGruposCategoria, IdsCategoriasMov, IdsCategoriasLista, IdsFormasPagoMov,
                        IdsCategoriasDeudas, IdsCategoriasCupones, IdsCuentasDestino})
        delete lista;
    // Queries and script go before the connections they point to.
    delete LiteQueryErrores;
    delete LiteConnectionErrores;
    delete LiteScript1;
    delete LiteQuery1;
    delete LiteConnection1;
}

std::string MainFormCore::VersionTexto() const { return "1.15"; }

void MainFormCore::UnirFaceta(FacetaVentana faceta, bool primera) {
    // With `primera` the facet goes ahead of all present ones, so of two joined that way the later
    // comes first.
    facetas_.insert(primera ? facetas_.begin() : facetas_.end(), std::move(faceta));
}

void MainFormCore::RecorrerFacetas(std::function<void()> FacetaVentana::*gancho, const std::string& etiqueta) {
    // A hook must not call UnirFaceta: inserting into the vector would invalidate this loop's
    // iterators.
    for (const FacetaVentana& faceta : facetas_) {
        if (!(faceta.*gancho)) continue;
        try {
            (faceta.*gancho)();
        } catch (const std::exception& e) {
            GuardarError(etiqueta, faceta.nombre + ": " + e.what(), LiteQueryErrores, VersionTexto());
        }
    }
}

std::vector<std::span<const EntradaTexto>> MainFormCore::TablasTextos() const {
    std::vector<std::span<const EntradaTexto>> tablas;
    for (const FacetaVentana& faceta : facetas_)
        if (faceta.textos) tablas.push_back(faceta.textos());
    return tablas;
}

std::vector<const DialogoFaceta*> MainFormCore::DialogosEnOrden() const {
    // The pointers lead into facetas_, so use them before another facet joins.
    std::vector<const DialogoFaceta*> dialogos;
    for (const FacetaVentana& faceta : facetas_)
        for (const DialogoFaceta& d : faceta.dialogos) dialogos.push_back(&d);
    // Stable, so dialogs of equal `orden` keep their joining order: 2, 1, 2 becomes 1, then the
    // first 2, then the second.
    std::stable_sort(dialogos.begin(), dialogos.end(),
                     [](const DialogoFaceta* a, const DialogoFaceta* b) { return a->orden < b->orden; });
    return dialogos;
}
