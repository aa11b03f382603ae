/*
 * Creates and frees the main window's database objects. The error query has a connection of its
 * own, apart from the one that the main query and the script share.
 */
#include "app/MainFormCore.h"

#include "core/Installation.h"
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
}

MainFormCore::~MainFormCore() {
    // FormClose leaves these pointers null after freeing the lists, and deleting null does
    // nothing.
    for (auto* lista : {IdsGruposCategoria, IdsCategoriasMov, IdsCategoriasLista, IdsFormasPagoMov,
                        IdsCategoriasDeudas, IdsCategoriasCupones, IdsCuentasDestino})
        delete lista;
    // The queries and the script go before the connections they point to.
    delete LiteQueryErrores;
    delete LiteConnectionErrores;
    delete LiteScript1;
    delete LiteQuery1;
    delete LiteConnection1;
}

std::string MainFormCore::VersionTexto() const { return "1.15"; }
