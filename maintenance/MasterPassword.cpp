// The master password: set, changed and cleared on the security page of the
// options, stored as a digest in the option "MASTER_PASSWORD"; with one
// stored the window starts locked on its ribbon page until it is typed.
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/md5.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"

using namespace platform;

namespace {

std::string Guardada(MainFormMaintenance& v) { return v.LeerOpcion(v.LiteQuery1, "MASTER_PASSWORD", "", "op_dato1_str"); }

// The digest of the master password given at the lock in this run: while
// that is what is stored, a new run of the start (a language change) does not
// lock again. Another stored password (a restore) locks; a change or removal
// the user asks for forgets it, so the next run of the start follows what is
// stored, whether the change was written or not. Kept on the security page,
// which lives as long as the window.
constexpr const char* kDesbloqueada = "digestoDesbloqueadoEnEstaEjecucion";
std::string Desbloqueada(const MainFormMaintenance& v) {
    return v.PaginaSeguridad->property(kDesbloqueada).toString().toStdString();
}

}  // namespace

std::string MainFormMaintenance::DigestoMaestro(const std::string& texto) {
    // Apostrophes doubled, as every stored digest was made.
    return CalcularMD5(EscaparComillas(texto));
}

void MainFormMaintenance::AplicarBloqueoMaestro() {
    const std::string maestra = Guardada(*this);
    if (maestra.empty() || maestra == Desbloqueada(*this)) {
        PaginaSeguridad->SetTabVisible(false);
        PaginaSeguridad->SetTabEnabled(false);
        return;
    }
    // What the start left, for the unlocking to give back.
    if (!bloqueada_) {
        pestanasAntesDelBloqueo_.clear();
        for (int i = 0; i < PagerPrincipal->PageCount(); ++i) {
            TPage* p = PagerPrincipal->Page(i);
            pestanasAntesDelBloqueo_.push_back({p, p != PaginaSeguridad && p->TabVisible(), p->TabEnabled()});
        }
        paginaAntesDelBloqueo_ = PagerPrincipal->ActivePage();
        menuAntesDelBloqueo_ = ButtonMenu->isEnabled();
        indicadorAntesDelBloqueo_ = !StatusIndicatorVersion->isHidden();
    }
    bloqueada_ = true;
    // Only the password page until the master password is given.
    for (int i = 0; i < PagerPrincipal->PageCount(); ++i) {
        PagerPrincipal->Page(i)->SetTabVisible(false);
        PagerPrincipal->Page(i)->SetTabEnabled(false);
    }
    PaginaSeguridad->SetTabVisible(true);
    PaginaSeguridad->SetTabEnabled(true);
    PagerPrincipal->SetActivePage(PaginaSeguridad);
    ButtonMenu->setEnabled(false);
    StatusIndicatorVersion->hide();
    EditSeguridadMasterPassword->clear();
    EditSeguridadMasterPassword->setFocus();
}

void MainFormMaintenance::ButtonSeguridadAceptarPassClick(QObject*) {
    try {
        const std::string tecleada = DigestoMaestro(EditSeguridadMasterPassword->Text());
        const std::string maestra = Guardada(*this);
        if (!maestra.empty() && maestra != tecleada) {
            // The field keeps its text; there is no limit on the tries.
            Dialogs().ShowMessage(Traducir("ERROR_Password_incorrecto"), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        // Unlocked: the window as a start without a master password leaves
        // it, for the rest of the run.
        EditSeguridadMasterPassword->clear();
        if (bloqueada_) {
            for (const EstadoPestana& e : pestanasAntesDelBloqueo_) {
                e.pagina->SetTabVisible(e.visible);
                e.pagina->SetTabEnabled(e.activa);
            }
            ButtonMenu->setEnabled(menuAntesDelBloqueo_);
            StatusIndicatorVersion->setVisible(indicadorAntesDelBloqueo_);
        }
        PaginaSeguridad->SetTabVisible(false);
        PaginaSeguridad->SetTabEnabled(false);
        TPage* destino = bloqueada_ && paginaAntesDelBloqueo_ && paginaAntesDelBloqueo_ != PaginaSeguridad
                             ? paginaAntesDelBloqueo_
                             : PaginaCuentas;
        if (bloqueada_) PaginaSeguridad->setProperty(kDesbloqueada, QString::fromStdString(maestra));
        bloqueada_ = false;
        PagerPrincipal->SetActivePage(destino);
    } catch (const std::exception& e) {
        GuardarError("291", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMaintenance::ButtonopcionesSeguridadClick(QObject*) {
    try {
        PagerOpciones->SetActivePage(PaginaOpcionesSeguridad);
        EditOpcionesSegMasterPassword->clear();
        EditOpcionesSegMasterPassword->hide();
        const bool hay = !Guardada(*this).empty();
        ButtonOpcionesSegMasterPasswordCambiar->setVisible(hay);
        CBOpSeguridadMasterPassword->SetChecked(hay);
        // Setting the box runs its click, as on the page it was made for.
        CBOpSeguridadMasterPasswordClick(CBOpSeguridadMasterPassword);
    } catch (const std::exception& e) {
        GuardarError("290", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMaintenance::CBOpSeguridadMasterPasswordClick(QObject*) {
    try {
        if (!CBOpSeguridadMasterPassword->Checked()) {
            EditOpcionesSegMasterPassword->hide();
            ButtonOpcionesSegMasterPasswordCambiar->hide();
            return;
        }
        const bool hay = !Guardada(*this).empty();
        EditOpcionesSegMasterPassword->setVisible(!hay);
        ButtonOpcionesSegMasterPasswordCambiar->setVisible(hay);
    } catch (const std::exception& e) {
        GuardarError("292", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMaintenance::ButtonOpcionesSegMasterPasswordCambiarClick(QObject*) {
    ButtonOpcionesSegMasterPasswordCambiar->hide();
    EditOpcionesSegMasterPassword->show();
    EditOpcionesSegMasterPassword->setFocus();
}

void MainFormMaintenance::ButtonMasterPasswordValidarClick(QObject*) {
    try {
        RegistroOpcion opcion{};
        opcion[0] = "MASTER_PASSWORD";
        if (CBOpSeguridadMasterPassword->Checked()) {
            // A stored password that is not being changed: nothing to do.
            if (EditOpcionesSegMasterPassword->isHidden()) return;
            // The text as it is, an empty one included.
            opcion[1] = DigestoMaestro(EditOpcionesSegMasterPassword->Text());
        }
        PaginaSeguridad->setProperty(kDesbloqueada, QVariant());
        // A setting that could not be stored is not reported as saved.
        if (GuardarOpcion(LiteQuery1, opcion, true).empty()) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        EditOpcionesSegMasterPassword->clear();
        Dialogs().ShowMessage(Traducir("OPCIONES_SEGURIDAD_Master_password_correcto"), "", BoxIcon::Information,
                              BoxButtons::Ok);
        AdvGlowButton19->Click();
    } catch (const std::exception& e) {
        GuardarError("293", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Back to the general options.
void MainFormMaintenance::AdvGlowButton19Click(QObject*) { PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales); }
