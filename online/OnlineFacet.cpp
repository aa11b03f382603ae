// How the online subsystem joins the main window: its pages, its texts and
// the online-user window.
#include "online/Formonline.h"
#include "online/MainFormOnline.h"
#include "platform/net/HttpClient.h"

MainFormOnline::MainFormOnline() {
    FacetaVentana f;
    f.nombre = "online";
    f.crearPaginas = [this] { CrearPaginasOnline(); };
    f.textos = TextosOnline;
    f.dialogos = {DialogoDe(3, FormOnline)};
    UnirFaceta(std::move(f));
}

MainFormOnline::~MainFormOnline() { delete IdHTTP1; }
