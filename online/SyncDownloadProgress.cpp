// Progress of the synchronisation steps on the main window and the wait window.
#include "online/SyncDownloadProgress.h"

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

// Shows one step's text and position on whichever windows exist, then lets pending messages run so
// they repaint; event handlers may therefore run inside this call.
void MostrarProgresoSync(const std::string& texto, int posicion, int maximo) {
    if (MainForm && MainForm->StatusBar) MainForm->StatusBar->SetPanelText(1, texto);
    if (FormEspera) {
        FormEspera->Label2->SetCaption(texto);
        // Without a positive maximum the position counts out of 100.
        FormEspera->ProgressBar2->SetMax(maximo > 0 ? maximo : 100);
        FormEspera->ProgressBar2->SetPosition(posicion);
    }
    if (platform::Application) platform::Application->ProcessMessages();
}

std::string TextoPasoSync(int paso, const std::string& usuario) {
    return Traducir("CUENTAS_SYNC_Sincronizando_paso") + " " + std::to_string(paso) + ":" + usuario;
}
