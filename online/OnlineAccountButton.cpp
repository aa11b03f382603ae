// The account editor's online button: turns an online account back into a
// local one, or shows the online-user window and, once the account is
// linked, runs its first synchronisation.
#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Unitgeneral.h"
#include "online/Formonline.h"
#include "online/MainFormOnline.h"
#include "online/SyncProgress.h"
#include "online/Thread_general.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timer.h"

namespace {

// Interval given to TimerIniciaServicio when the first synchronisation after a link is set up; the
// timer is switched off before it is set and on again once the job has returned.
constexpr int kIntervaloServicio = 1800000;

}  // namespace

void MainFormOnline::ButtonCuentasBotonCambiarOnlineClick(QObject*) {
    TMainForm* v = MainForm;
    try {
        v->PaginaRetorno = "EDITAR_CUENTAS";
        const std::string idCuenta = v->LabelCompteInsId->Caption();
        // Tag 1 means the click turns the account local; with another value the handler goes on to
        // the online-user window. Both early returns here come before the main window is disabled,
        // so they have nothing to undo.
        if (v->ButtonCuentasBotonCambiarOnline->Tag == 1) {
            if (platform::Dialogs().ShowMessage(Traducir("CUENTAS_Convertir_a_local_seguro"), "",
                                                platform::BoxIcon::Warning,
                                                platform::BoxButtons::YesNo) != platform::BoxAnswer::Yes)
                return;
            // The same record slots that RegistrarUsuarioOnline fills when linking: it writes "1"
            // in slot 5 with the user's email and password in 6 and 7, while this way back writes
            // "0" and leaves 6 and 7 empty.
            RegistroCuenta r{};
            r[1] = "-1";
            r[5] = "0";
            v->GuardarCuenta(LiteQuery1, idCuenta, r);
            v->ButtonCuentasCancelarClick(v->ButtonCuentasCancelar);
            return;
        }
        FormOnline->Modo = "LOGIN_ONLINE";
        // Goes in as the local id and may come out changed: linking replaces IdCuenta with the
        // chosen online id or a new one.
        FormOnline->IdCuenta = idCuenta;
        FormOnline->ShowModal();
        const std::string resultado = FormOnline->Resultado;
        if (resultado != "USUARIO_CREADO" && resultado != "USUARIO_ENLAZADO") return;

        // Read again after the window closes, because idCuenta may now name no account. Loading
        // and synchronising must use this id.
        const std::string cuenta = FormOnline->IdCuenta;
        v->CargarCuenta(LiteQuery1, cuenta);
        FormEspera->Label1->SetCaption(Traducir(resultado == "USUARIO_CREADO" ? "CUENTAS_Primera_sincronizacion"
                                                                             : "CUENTAS_SYNC_Sincronizando_cuenta"));
        FormEspera->Label2->SetCaption("");
        FormEspera->ProgressBar2->show();
        FormEspera->ProgressBar2->SetMax(100);
        FormEspera->ProgressBar2->SetPosition(10);
        FormEspera->Show();
        v->setEnabled(false);
        // The periodic job must not start inside the first synchronisation.
        TimerIniciaServicio->SetEnabled(false);
        TimerIniciaServicio->SetInterval(kIntervaloServicio);
        FinSync fin = FinSync::Incompleta;
        // Linking succeeded either way; changes still wait unless the first
        // synchronisation reached its end, and the status bar says which.
        const bool bien = EjecutarTrabajo("SINCRONIZAR;" + cuenta + ";TODOS", fin);
        TimerIniciaServicio->SetEnabled(true);
        FormOnline->CerrarEspera();
        v->setEnabled(true);
        // Both conditions are needed before the pending flag is cleared: the job succeeded and the
        // synchronisation reached its end. Otherwise SyncPendiente keeps its value.
        if (bien && fin == FinSync::Hecha) {
            SyncPendiente = false;
            NotificarCambioSync();
        }
        MostrarFinSync(fin);
        v->ButtonCuentasCancelarClick(v->ButtonCuentasCancelar);
        platform::Dialogs().ShowMessage(Traducir(resultado == "USUARIO_CREADO"
                                                     ? "CUENTAS_SYNC_El_usuario_ha_sido_creado_y_enlazado"
                                                     : "CUENTAS_SYNC_Enlazada_correctamente"),
                                        "", platform::BoxIcon::Information, platform::BoxButtons::Ok);
    } catch (const std::exception& e) {
        GuardarError("90", e.what(), LiteQueryErrores, VersionTexto());
    }
    // Repeats the enabling above for the path through the handler: an exception thrown while the
    // job runs would otherwise leave the main window disabled.
    v->setEnabled(true);
}
