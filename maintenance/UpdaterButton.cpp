// The update button of the general options: with no newer version known it
// only checks again; with one, it makes sure a verified updater is in the
// application folder (fetching it when the service asks or when it is
// missing) and closes the program, which starts the updater on its way out.
#include <algorithm>
#include <climits>
#include <exception>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "maintenance/UpdaterDownload.h"
#include "maintenance/UpdaterFiles.h"
#include "platform/os/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"

namespace {

// The window, the indicator and the ribbon take no input while the button
// works, and get it back however the handler ends.
struct SinEntrada {
    QWidget* ventana;
    QWidget* indicador;
    QWidget* cinta;
    SinEntrada(QWidget* v, QWidget* i, QWidget* c) : ventana(v), indicador(i), cinta(c) {
        for (QWidget* w : {ventana, indicador, cinta})
            if (w) w->setEnabled(false);
    }
    ~SinEntrada() {
        for (QWidget* w : {ventana, indicador, cinta})
            if (w) w->setEnabled(true);
    }
};

}  // namespace

void MainFormMaintenance::ButtonActComprobarClick(QObject*) {
    SinEntrada sinEntrada(MainForm, StatusIndicatorVersion, PagerPrincipal);
    bool descargar = false;

    if (ButtonActComprobar->Tag == 0) {
        TimerCompruebaActTimer(nullptr);
        return;
    }

    if (platform::FileExists(RutaEn(DirAplicacion, kFicheroActualizador))) {
        std::string partes[10];
        Dividir(MainForm->ConsultarUltimaVersion(MainForm->IdHTTP1), ";", partes, 10);
        descargar = partes[0] == "DESACTUALIZADO" && partes[1] == "true";
    } else {
        descargar = true;
    }

    LabelActInfo->SetCaption(Traducir("GENERAL_Comprobando_version_actualizador"));
    ProgressBarAct->SetMax(100);
    ProgressBarAct->SetPosition(0);
    ButtonActVolver->hide();
    pestanasAntesDeActualizar_.clear();
    for (int i = 0; i < PagerPrincipal->PageCount(); ++i) {
        platform::TPage* p = PagerPrincipal->Page(i);
        pestanasAntesDeActualizar_.emplace_back(p, p->TabVisible());
        p->SetTabVisible(false);
    }
    PaginaActualizar->SetTabVisible(true);
    PagerPrincipal->SetActivePage(PaginaActualizar);
    platform::Application->ProcessMessages();

    if (descargar) {
        try {
            AvisosDescarga avisos;
            avisos.tamano = [this](int64_t tamano) {
                LabelActInfo->SetCaption(Traducir("GENERAL_Descargando_archivo_actualizador"));
                ProgressBarAct->SetMax(static_cast<int>(std::min<int64_t>(tamano, INT32_MAX)));
            };
            avisos.trabajo = [this](long long cuenta) { IdFTP1Work(nullptr, 0, cuenta); };
            avisos.fin = [this]() { IdFTP1WorkEnd(nullptr, 0); };
            DescargarActualizador(DirAplicacion, avisos);
        } catch (const std::exception& e) {
            GuardarError("40", e.what(), LiteQueryErrores, VersionTexto());
        }
    }

    // Only an updater whose signature verifies is ever started.
    if (ActualizadorVerificado(DirAplicacion)) {
        LanzarActualizador = true;
        SyncPendiente = false;
        MainForm->Close();
        return;
    }
    // No updater could be obtained: the page says so and offers the way back.
    LabelActInfo->SetCaption(Traducir("GENERAL_Actualizador_no_disponible"));
    ButtonActVolver->SetCaption(Traducir("GENERAL_Volver"));
    ButtonActVolver->show();
}

void MainFormMaintenance::ButtonActVolverClick(QObject*) {
    for (const auto& [pagina, visible] : pestanasAntesDeActualizar_) pagina->SetTabVisible(visible);
    pestanasAntesDeActualizar_.clear();
    PaginaActualizar->SetTabVisible(false);
    ButtonActVolver->hide();
    PagerPrincipal->SetActivePage(PaginaOpciones);
}

void MainFormMaintenance::IdFTP1Work(QObject*, int, long long cuenta) {
    ProgressBarAct->SetPosition(static_cast<int>(std::min<long long>(cuenta, ProgressBarAct->Max())));
    platform::Application->ProcessMessages();
}

void MainFormMaintenance::IdFTP1WorkEnd(QObject*, int) {
    ProgressBarAct->SetPosition(ProgressBarAct->Max());
    platform::Application->ProcessMessages();
}
