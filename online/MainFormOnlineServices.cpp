// Routines of the online subsystem that the window shell and the accounts
// pages call. The question before leaving is here; the synchronisation
// itself comes with the online issues.
#include "core/Unitgeneral.h"
#include "online/MainFormOnline.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

void MainFormOnline::ButtonOperacionesSincronizarClick(QObject*) {}
void MainFormOnline::RefrescarPaginaActiva() {}
void MainFormOnline::ButtonCuentasBotonCambiarOnlineClick(QObject*) {}

void MainFormOnline::PreguntarSincronizarAlSalir() {
    try {
        if (!SyncPendiente) return;
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT COUNT(_id) FROM COMPTES WHERE compt_tipo_compte=1");
        int online = 0;
        if (AbrirConsulta(LiteQuery1, 666, true).empty() && !LiteQuery1->Eof())
            online = LiteQuery1->Fields(0).AsInteger();
        CerrarConsulta(LiteQuery1);
        if (online < 1) return;
        // The question's text comes from the language files once they load.
        const std::string pregunta = Traducir("SINCRONIZAR_Desea_antes_de_irse");
        if (platform::Dialogs().ShowMessage(pregunta, "", platform::BoxIcon::Warning, platform::BoxButtons::YesNo) ==
            platform::BoxAnswer::Yes)
            ButtonOperacionesSincronizar->Click();
        NotificarCambioSync();
    } catch (const std::exception& e) {
        GuardarError("227", e.what(), LiteQueryErrores, VersionTexto());
    }
}
