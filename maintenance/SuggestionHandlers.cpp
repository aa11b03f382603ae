// The suggestions page's handlers: opening it, going back, and sending.
// Sending is refused within an hour of the last suggestion sent; a send
// that fails says so, keeps the text and does not start the hour.
#include <QCoreApplication>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "maintenance/MainFormMaintenance.h"
#include "maintenance/SuggestionMail.h"
#include "online/Formonline.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using platform::BoxButtons;
using platform::BoxIcon;

namespace {

// Takes a language key, not a text: the message is looked up at the moment of the call.
void Aviso(const char* clave, BoxIcon icono) {
    platform::Dialogs().ShowMessage(Traducir(clave), "", icono, BoxButtons::Ok);
}

// When FormOnline exists the closing is left to it; otherwise the wait form is closed directly,
// and only if it is showing. That makes it fit for the error path too, where the wait may never
// have been shown.
void CerrarEsperaSugerencia() {
    if (FormOnline) FormOnline->CerrarEspera();
    else if (FormEspera && FormEspera->isVisible()) FormEspera->Close();
}

}  // namespace

void MainFormMaintenance::ButtonOpcionesEnviarSugerenciasClick(QObject*) {
    PagerOpciones->SetActivePage(PaginaOpcionesEnviarSugerencia);
}

void MainFormMaintenance::ButtonOpcionesSugerenciasAtrasClick(QObject*) {
    PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales);
}

// Checks the hour, locks the window, sends, records the moment, unlocks and then tells the result.
// A failed send is caught inside and still goes through the unlocking steps; other failures end in
// the outer catch.
void MainFormMaintenance::ButtonOpSugerenciaEnviarClick(QObject*) {
    TMainForm* ventana = MainForm;
    try {
        const std::string memo = MemoOpcionesSugerencia->Text();
        // Only a wholly empty memo stops here, without a message; spaces count as text.
        if (memo.empty()) return;

        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add(std::string("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='") +
                            sugerencia::kOpcionUltima + "'");
        AbrirConsulta(LiteQuery1);
        // Stays true when the option has no row, that is, when no suggestion has been recorded
        // yet.
        bool permitida = true;
        if (!LiteQuery1->Eof())
            permitida = sugerencia::Permitida(sugerencia::LeerMomento(LiteQuery1->Fields(0).AsString()),
                                              platform::Now());
        CerrarConsulta(LiteQuery1);
        if (!permitida) {
            Aviso("ERROR_Demasiadas_sugerencias_en_poco_tiempo", BoxIcon::Warning);
            return;
        }

        // The send keeps processing events while it waits, so with the window enabled the user
        // could press the button again in the middle of it.
        if (ventana) ventana->setEnabled(false);
        if (FormEspera) {
            FormEspera->Label1->SetCaption(Traducir("OPCIONES_Enviando_sugerencia"));
            FormEspera->Label2->SetCaption("");
            FormEspera->ProgressBar2->hide();
            FormEspera->ProgressBar2->SetMax(100);
            FormEspera->ProgressBar2->SetPosition(10);
            FormEspera->Show();
        }

        // The text itself never goes to the error log: it is the user's, and
        // the log is uploaded.
        bool enviada = true;
        // A try of its own, so that a failed send still closes the wait form and enables the
        // window before the user is told.
        try {
            sugerencia::Enviar(sugerencia::Cuerpo(memo, EditMailToRespond->Text()), platform::Now(),
                               [] { QCoreApplication::processEvents(); });
        } catch (const std::exception& e) {
            enviada = false;
            GuardarError("194", sugerencia::TextoParaRegistro(e), LiteQueryErrores, VersionTexto());
        }

        if (enviada) {
            // Recorded only after a send that worked, under the same key the query above reads, so
            // the next press finds this moment.
            RegistroOpcion opcion{};
            opcion[0] = sugerencia::kOpcionUltima;
            opcion[5] = FechaSQL("IGUAL", platform::Now());
            GuardarOpcion(LiteQuery1, opcion, true);
            CerrarConsulta(LiteQuery1);
            MemoOpcionesSugerencia->SetText("");
        }
        // The wait form goes and the window comes back before either message is shown.
        CerrarEsperaSugerencia();
        if (ventana) ventana->setEnabled(true);

        if (!enviada) {
            Aviso("OPCIONES_Sugerencia_no_enviada", BoxIcon::Error);
            return;
        }
        Aviso("OPCIONES_Sugerencia_enviada_correctamente", BoxIcon::Information);
        // Presses the back button instead of changing the page here, so both ways of leaving share
        // one handler.
        ButtonOpcionesSugerenciasAtras->Click();
    } catch (const std::exception& e) {
        // The failure may have come after the window was disabled; without this it would stay
        // locked.
        if (ventana) ventana->setEnabled(true);
        GuardarError("193", e.what(), LiteQueryErrores, VersionTexto());
        CerrarEsperaSugerencia();
    }
}
