#include "core/MainFormCore.h"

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
    EstablecerVentanaIdioma(this);
}

MainFormCore::~MainFormCore() {
    if (VentanaIdioma() == this) EstablecerVentanaIdioma(nullptr);
    for (auto* lista : {IdsGruposCategoria, IdsCategoriasMov, IdsCategoriasLista, IdsFormasPagoMov,
                        IdsCategoriasDeudas, IdsCategoriasCupones, IdsCuentasDestino})
        delete lista;
    delete LiteQueryErrores;
    delete LiteConnectionErrores;
    delete LiteScript1;
    delete LiteQuery1;
    delete LiteConnection1;
}

std::string MainFormCore::VersionTexto() const { return "1.15"; }
