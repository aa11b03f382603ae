// The maintenance subsystem's pages of the main window: the colour theme,
// the update display and the security button of the general options, the
// security page of the options, the presentation pager, and the
// lock page that a master password leaves alone.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "maintenance/IconButton.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Both password fields show "#" for every typed character.
constexpr char32_t kMascara = U'#';

}  // namespace

// The facet's crearPaginas step runs this before the start-up steps, which use the controls made
// here without a null check. PaginaOpcionesOpGenerales, PagerOpciones and PaginaSeguridad must
// exist already. Each control gets its page or box as parent, so Qt deletes it with that parent.
void MainFormMaintenance::CrearPaginasMantenimiento() {
    auto* general = PaginaOpcionesOpGenerales;
    CBOpcionesTema = new TComboBox(general, "CBOpcionesTema");
    // The second argument is the name under which TextosMantenimiento lists a control; renaming it
    // here alone would part the control from its translated text. The English captions stand only
    // until the start-up texts are written.
    LabelOpcionesTema = new TLabel(general, "LabelOpcionesTema", "Colour theme");
    LabelOpcionesActInfo = new TLabel(general, "LabelOpcionesActInfo", "Not checked");
    ButtonActComprobar = new TButton(general, "ButtonActComprobar", "Check");
    ButtonopcionesSeguridad = BotonIcono(general, "ButtonopcionesSeguridad", QStyle::SP_VistaShield);
    ButtonopcionesSeguridad->SetCaption("Security");
    // An empty layout gives a null item, and an item holding a widget gives a null layout. The
    // cast turns both into null, so they take the plain branch below.
    if (auto* form = qobject_cast<QFormLayout*>(general->Layout()->itemAt(0) ? general->Layout()->itemAt(0)->layout()
                                                                               : nullptr)) {
        form->addRow(LabelOpcionesTema, CBOpcionesTema);
        form->addRow(LabelOpcionesActInfo, ButtonActComprobar);
        // The empty label keeps the button in the field column, in line with the controls above
        // it.
        form->addRow("", ButtonopcionesSeguridad);
    } else {
        // Without a form the controls are stacked in this order, each label just before the
        // control it describes.
        for (QWidget* w : std::initializer_list<QWidget*>{LabelOpcionesTema, CBOpcionesTema, LabelOpcionesActInfo,
                                                          ButtonActComprobar, ButtonopcionesSeguridad})
            general->Layout()->addWidget(w);
    }
    CBOpcionesTema->OnChange = [this](QObject* s) { CBOpcionesTemaChange(s); };
    CBOpcionesTema->OnKeyPress = [this](QObject* s, char32_t& k) { CBOpcionesTemaKeyPress(s, k); };
    ButtonopcionesSeguridad->OnClick = [this](QObject* s) { ButtonopcionesSeguridadClick(s); };
    CrearPaginaActualizar();

    // The security page of the options: the master password.
    PaginaOpcionesSeguridad = PagerOpciones->AddPage("PaginaOpcionesSeguridad", "Security");
    {
        auto* p = PaginaOpcionesSeguridad;
        CBOpSeguridadMasterPassword = new TCheckBox(p, "CBOpSeguridadMasterPassword", "Master password");
        EditOpcionesSegMasterPassword = new TEdit(p, "EditOpcionesSegMasterPassword");
        // The mask changes only what is shown; ButtonMasterPasswordValidarClick takes its digest
        // from the typed text.
        EditOpcionesSegMasterPassword->SetPasswordChar(kMascara);
        EditOpcionesSegMasterPassword->setMaximumWidth(320);
        ButtonOpcionesSegMasterPasswordCambiar = new TButton(p, "ButtonOpcionesSegMasterPasswordCambiar", "Change");
        ButtonMasterPasswordValidar = BotonIcono(p, "ButtonMasterPasswordValidar", QStyle::SP_DialogApplyButton);
        AdvGlowButton19 = BotonIcono(p, "AdvGlowButton19", QStyle::SP_ArrowBack);
        // The field and the Change button share a row because the handlers show at most one of
        // them. A hidden field also carries meaning: with the box checked, applying then leaves
        // the stored password as it is.
        auto* fila = new QHBoxLayout;
        fila->addWidget(EditOpcionesSegMasterPassword);
        fila->addWidget(ButtonOpcionesSegMasterPasswordCambiar);
        fila->addStretch(1);
        auto* botones = new QHBoxLayout;
        botones->addWidget(AdvGlowButton19);
        botones->addWidget(ButtonMasterPasswordValidar);
        botones->addStretch(1);
        p->Layout()->addWidget(CBOpSeguridadMasterPassword);
        p->Layout()->addLayout(fila);
        p->Layout()->addLayout(botones);
        p->Layout()->addStretch(1);
        // This handler also runs when the page is opened, so it must only adjust visibility;
        // storing waits for the apply button.
        CBOpSeguridadMasterPassword->OnClick = [this](QObject* s) { CBOpSeguridadMasterPasswordClick(s); };
        ButtonOpcionesSegMasterPasswordCambiar->OnClick = [this](QObject* s) {
            ButtonOpcionesSegMasterPasswordCambiarClick(s);
        };
        ButtonMasterPasswordValidar->OnClick = [this](QObject* s) { ButtonMasterPasswordValidarClick(s); };
        // A successful apply clicks this button to leave the page, so the handler serves both ways
        // back.
        AdvGlowButton19->OnClick = [this](QObject* s) { AdvGlowButton19Click(s); };
    }

    PaginaPresentacion = PagerOpciones->AddPage("PaginaPresentacion", "Presentation");
    // A pager inside an options page; prepararInicio sets its tab height to 0.
    PagerPresentacion = new TPager(PaginaPresentacion, "PagerPresentacion");
    PaginaPresentacion->Layout()->addWidget(PagerPresentacion, 1);
    PaginaPresentacion1 = PagerPresentacion->AddPage("PaginaPresentacion1", "Welcome");

    // The lock page: the password and its button, in the middle.
    auto* seguridad = new QWidget(PaginaSeguridad);
    // Passing the widget installs the layout on it, whereas the row below has no parent until
    // addLayout takes it in.
    auto* columna = new QVBoxLayout(seguridad);
    Label132 = new TLabel(seguridad, "Label132", "Master password");
    EditSeguridadMasterPassword = new TEdit(seguridad, "EditSeguridadMasterPassword");
    EditSeguridadMasterPassword->SetPasswordChar(kMascara);
    EditSeguridadMasterPassword->setMinimumWidth(260);
    ButtonSeguridadAceptarPass = BotonIcono(seguridad, "ButtonSeguridadAceptarPass", QStyle::SP_DialogOkButton);
    auto* fila = new QHBoxLayout;
    fila->addWidget(EditSeguridadMasterPassword);
    fila->addWidget(ButtonSeguridadAceptarPass);
    columna->addWidget(Label132, 0, Qt::AlignHCenter);
    columna->addLayout(fila);
    // Spare height is split 1 to 2: with 300 pixels left over, 100 go above the box and 200 below,
    // so it sits a little above the centre.
    PaginaSeguridad->Layout()->addStretch(1);
    PaginaSeguridad->Layout()->addWidget(seguridad, 0, Qt::AlignHCenter);
    PaginaSeguridad->Layout()->addStretch(2);
    // Enter goes through the button's Click, so this one handler checks the password either way.
    ButtonSeguridadAceptarPass->OnClick = [this](QObject* s) { ButtonSeguridadAceptarPassClick(s); };
    // Enter in the field unlocks, as the button does.
    QObject::connect(EditSeguridadMasterPassword, &QLineEdit::returnPressed,
                     [this] { ButtonSeguridadAceptarPass->Click(); });
}
