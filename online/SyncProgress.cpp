/*
 * Shows the state of a synchronisation in the status bar and, while it exists, in the wait window.
 * MostrarFinSync turns an outcome into text through TextoFinSync and hands it to
 * MostrarEstadoSync, which writes texts and bars alike. A window or panel that does not exist is
 * skipped. Each update ends by running pending window messages, so other handlers can run in the
 * middle of the caller's work.
 */
#include "online/SyncProgress.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "platform/ui/Application.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"

namespace {

// The status bar's first panel shows the progress: a bar laid over it, made
// on the first use.
QProgressBar* BarraDeEstado() {
    if (!MainForm || !MainForm->StatusBar) return nullptr;
    auto* panel = MainForm->StatusBar->findChild<QLabel*>(MainForm->StatusBar->objectName() + ".Panel0");
    if (!panel) return nullptr;
    // The bar is looked up by name on each call and no pointer is kept; finding it also avoids
    // giving the panel a second layout.
    auto* barra = panel->findChild<QProgressBar*>("StatusBarProgress");
    if (!barra) {
        auto* capa = new QHBoxLayout(panel);
        capa->setContentsMargins(2, 2, 2, 2);
        barra = new QProgressBar(panel);
        barra->setObjectName("StatusBarProgress");
        barra->setTextVisible(false);
        capa->addWidget(barra);
    }
    return barra;
}

}  // namespace

void MostrarEstadoSync(const std::string& texto, int posicion, int maximo) {
    // A maximum of zero or less becomes 1, which keeps the clamp's bounds in order and the bar out
    // of Qt's busy display. Position 130 of 100 shows as 100.
    const int tope = maximo > 0 ? maximo : 1;
    const int valor = std::clamp(posicion, 0, tope);
    if (MainForm && MainForm->StatusBar) MainForm->StatusBar->SetPanelText(1, texto);
    if (QProgressBar* barra = BarraDeEstado()) {
        // The maximum goes first because QProgressBar ignores a value outside its range: 250 of
        // 300 would be lost while the old maximum is 100.
        barra->setMaximum(tope);
        barra->setValue(valor);
    }
    if (FormEspera) {
        FormEspera->Label2->SetCaption(texto);
        FormEspera->ProgressBar2->SetMax(tope);
        FormEspera->ProgressBar2->SetPosition(valor);
    }
    if (platform::Application) platform::Application->ProcessMessages();
}

std::string TextoPasoSync(int paso, const std::string& usuario) {
    return Traducir("CUENTAS_SYNC_Sincronizando_paso") + " " + std::to_string(paso) + ":" + usuario;
}

std::string TextoFinSync(FinSync fin) {
    switch (fin) {
        case FinSync::Hecha:
            return Traducir("SYNC_Estado_hecha") + " " + platform::FormatDateTime("HH:mm", platform::Now());
        case FinSync::Incompleta:
            return Traducir("SYNC_Estado_incompleta");
        case FinSync::LoginRechazado:
            return Traducir("SYNC_Estado_login_rechazado");
        case FinSync::ServicioFallo:
            return Traducir("SYNC_Estado_servicio_fallo");
        case FinSync::SinInternet:
            return Traducir("SYNC_Estado_sin_internet");
    }
    return Traducir("SYNC_Estado_incompleta");
}

void MostrarFinSync(FinSync fin) { MostrarEstadoSync(TextoFinSync(fin), 0); }
