// Routines of the online subsystem that the window shell and the accounts
// pages call: the question before leaving and the version request.
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/MainFormOnline.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

// Asks only when changes are waiting and at least one online account exists; otherwise it returns
// without a word.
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
        const std::string pregunta = Traducir("SINCRONIZAR_Desea_antes_de_irse");
        // A yes presses the ribbon button, so its handler looks after the timer, the wait window
        // and the pending mark. A no leaves SyncPendiente set.
        if (platform::Dialogs().ShowMessage(pregunta, "", platform::BoxIcon::Warning, platform::BoxButtons::YesNo) ==
            platform::BoxAnswer::Yes)
            ButtonOperacionesSincronizar->Click();
        NotificarCambioSync();
    } catch (const std::exception& e) {
        GuardarError("227", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// The client comes from the caller, so the worker thread can use its own and need not share the
// window's.
std::string MainFormOnline::ConsultarUltimaVersion(platform::TIdHTTP* cliente) {
    try {
        const std::vector<web::Campo> campos = {
            {"frase_clau", web::FraseAcceso(web::kUltimaVersion)},
            {"version", "2"},
            {"id_version", std::to_string(IdVersion)},
        };
        return web::PeticionFormulario(*cliente, web::kUltimaVersion, campos);
    } catch (const std::exception& e) {
        // Without a connection the answer is "" and nothing is logged; other failures also give ""
        // but leave an entry.
        if (!web::EsSinConexion(e)) GuardarError("37", web::TextoParaRegistro(e), LiteQueryErrores, VersionTexto());
        return "";
    }
}
