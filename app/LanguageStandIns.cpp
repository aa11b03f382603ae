/*
 * Prepares the main window according to whether a language choice is stored. Without one the page
 * tabs and menu items are hidden and the language page is active; with one the menu is set for
 * normal use and the service timer is started.
 */
#include "app/LanguageStandIns.h"

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

void TMainForm::SeleccionarIdiomaOpciones(int indice) {
    if (CBOpcionsLlenguatge) CBOpcionsLlenguatge->SetItemIndex(indice);
}

void TMainForm::AplicarTextosIdiomaProvisional() {}

void TMainForm::ComprobarIdiomaInicialProvisional(platform::TLiteQuery* query) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
        // A failed read counts as no choice, just like an empty result.
        const bool hay = AbrirConsulta(query, 666, true).empty() && !query->Eof();
        if (!hay) {
            for (int i = 0; i < PagerPrincipal->PageCount(); ++i) PagerPrincipal->Page(i)->SetTabVisible(false);
            PagerPrincipal->SetActivePage(PaginaEscogerLenguaje);
            for (auto& item : AdvPreviewMenu1->MenuItems) item.Visible = false;
            // Sets three minutes without starting the timer; one already running keeps its
            // interval.
            if (!TimerIniciaServicio->Enabled()) TimerIniciaServicio->SetInterval(180000);
        } else {
            auto& items = AdvPreviewMenu1->MenuItems;
            // The size check covers indexes 0 to 2; further items keep their visibility.
            if (items.size() > 2) {
                items[0].Visible = true;
                items[1].Visible = false;
                items[2].Visible = true;
            }
            if (!TimerIniciaServicio->Enabled()) TimerIniciaServicio->SetEnabled(true);
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("192", e.what(), query, VersionTexto());
    }
}
