// The version check and the usage statistics report: the answer shows on
// the new-version indicator and the options page's update button.
#include <QPalette>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/SystemIds.h"
#include "online/Thread_general.h"
#include "online/WebRequest.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StatusIndicator.h"

namespace {

// Works on a copy of the button's palette and replaces one role, so its other colours stay as they
// were.
void ColorTexto(platform::TButton* boton, Qt::GlobalColor color) {
    QPalette p = boton->palette();
    p.setColor(QPalette::ButtonText, color);
    boton->setPalette(p);
}

}  // namespace

// Updates the window from the version answer first and sends the statistics afterwards, so trouble
// with the report cannot undo what the user already sees.
void Thread_general::CompruebaActYNotificaEst() {
    try {
        std::string partes[20];
        // Only the first field, up to the first ";", decides between the two states.
        Dividir(MainForm->ConsultarUltimaVersion(IdHTTPThread), ";", partes, 20);
        if (partes[0] == "DESACTUALIZADO") {
            MainForm->StatusIndicatorVersion->show();
            MainForm->LabelOpcionesActInfo->SetCaption(Traducir("GENERAL_Nueva_version_disp"));
            MainForm->ButtonActComprobar->SetCaption(Traducir("GENERAL_Actualizar"));
            ColorTexto(MainForm->ButtonActComprobar, Qt::red);
            // Tag goes with the caption: 1 beside "Actualizar", 0 beside "Comprobar". Caption,
            // colour and Tag are set together in both branches and have to change together.
            MainForm->ButtonActComprobar->Tag = 1;
        } else {
            MainForm->StatusIndicatorVersion->hide();
            MainForm->LabelOpcionesActInfo->SetCaption(Traducir("GENERAL_No_hay_nuevas_actualizaciones"));
            MainForm->ButtonActComprobar->SetCaption(Traducir("GENERAL_Comprobar"));
            ColorTexto(MainForm->ButtonActComprobar, Qt::black);
            MainForm->ButtonActComprobar->Tag = 0;
        }
        const std::string resultado = NotificarEstadisticas();
        // An empty result means NotificarEstadisticas has already dealt with its own failure, so
        // it is not logged a second time.
        if (resultado != "CORRECTO" && !resultado.empty())
            GuardarError("SERV_37", "COMPR VERSION Devuelve=" + resultado.substr(0, 200), LiteQueryThread,
                         MainForm->VersionTexto());
    } catch (const std::exception& e) {
        GuardarError("SERV_38", web::TextoParaRegistro(e), LiteQueryThread, MainForm->VersionTexto());
    }
}

// Returns the service's answer unchanged, or "" after an exception; the caller decides what counts
// as success.
std::string Thread_general::NotificarEstadisticas() {
    try {
        const std::string locale = platform::CurrentLocale().name;
        // Country and language go as hexadecimal numbers filled up to four digits: 1033 is sent as
        // "0409".
        const std::vector<web::Campo> campos = {
            {"frase_clau", web::FraseAcceso(web::kEstadisticas)},
            {"version", "2"},
            {"version_programa", MainForm->VersionTexto()},
            {"id_disco_duro", MainForm->IdDispositivo},
            {"pais_sistema", HexadecimalRelleno(IdPaisSistema(locale), 4)},
            {"lenguaje_sistema", HexadecimalRelleno(IdLenguajeSistema(locale), 4)},
        };
        return web::PeticionFormulario(*IdHTTPThread, web::kEstadisticas, campos);
    } catch (const std::exception& e) {
        // Being offline is an ordinary state for this check, so it leaves no entry; other failures
        // do.
        if (!web::EsSinConexion(e))
            GuardarError("216", web::TextoParaRegistro(e), LiteQueryThread, MainForm->VersionTexto());
        return "";
    }
}
