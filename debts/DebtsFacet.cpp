// How the debts and coupons subsystem joins the main window: its pages, its
// first values at start-up, its date pickers and its texts.
#include "debts/MainFormDebts.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"

using namespace platform;

// Registers the debts and coupons part with the main window by filling a FacetaVentana with
// callbacks and passing it to UnirFaceta. The constructor itself touches no control, since the
// page pointers are still null at that point. The callbacks use those controls unchecked, so
// crearPaginas has to run before prepararInicio and aplicarFormatoFecha. They capture this and
// must not be called once the window is gone.
MainFormDebts::MainFormDebts() {
    FacetaVentana f;
    f.nombre = "debts";
    f.crearPaginas = [this] {
        CrearPaginasDeudas();
        ActionMenuOpDeudas->OnExecute = [this](QObject* s) { ActionMenuOpDeudasExecute(s); };
        ActionMenuOpCupones->OnExecute = [this](QObject* s) { ActionMenuOpCuponesExecute(s); };
    };
    f.prepararInicio = [this] {
        // The next-repetition picker is absent here because its day is worked out from the form's
        // count, day and interval.
        DTPickerDeudasAnadirFechaExpiracion->SetDate(Today());
        DTPickerDeudaFecha->SetDate(Today());
        DTPicketDeudaAnadirPagoFecha->SetDate(Today());
        DTPickerCuponesFechaExp->SetDate(Today());
        // With no tab strip to click, the user changes page only through the code behind the
        // buttons.
        PagerOpDeudas->SetTabHeight(0);
        PagerOpCupones->SetTabHeight(0);
    };
    f.aplicarFormatoFecha = [this](const std::string& formato) {
        // A new date picker of these pages must join this list, or it keeps its own display
        // format.
        for (TDateTimePicker* p : {DTPickerDeudasAnadirFechaExpiracion, DTMenuDeudasSeRepiteProximaRep,
                                   DTPickerDeudaFecha, DTPicketDeudaAnadirPagoFecha, DTPickerCuponesFechaExp})
            p->SetDisplayFormat(formato);
    };
    f.textos = TextosDeudas;
    UnirFaceta(std::move(f));
}

// Goes through the ribbon button's Click, so the menu action and the button share one handler.
void MainFormDebts::ActionMenuOpDeudasExecute(QObject*) { ButtonAnadirDeudas->Click(); }
void MainFormDebts::ActionMenuOpCuponesExecute(QObject*) { ButtonCupones->Click(); }
