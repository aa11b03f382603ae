/*
 * Asks for a password in a small tool window and hands the typed text back in Resultado. Modo must
 * be set before the window is shown, because the show handler picks the title from it and clears
 * the previous answer. Accepting stores the text with mrOk, cancelling empties it with mrCancel.
 * The text isn't compared with anything here; that is left to the caller.
 */
#include "accounts/Forminputs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Language.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/TextProperty.h"

TFormInputs* FormInputs = nullptr;

TFormInputs::TFormInputs() : platform::TForm("FormInputs") {
    setWindowFlags(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    PagerPrincipal = new platform::TPager(this, "PagerPrincipal");
    layout->addWidget(PagerPrincipal);
    PaginaConfirmarPassword = PagerPrincipal->AddPage("PaginaConfirmarPassword", "");

    QVBoxLayout* pagina = PaginaConfirmarPassword->Layout();
    LabelConfPass = new platform::TLabel(PaginaConfirmarPassword, "LabelConfPass");
    LabelConfPass->setAlignment(Qt::AlignCenter);
    EditConfPassEdit = new platform::TEdit(PaginaConfirmarPassword, "EditConfPassEdit");
    EditConfPassEdit->setMaxLength(30);
    EditConfPassEdit->setEchoMode(QLineEdit::Password);
    ButtonConfPassBoton = new platform::TButton(PaginaConfirmarPassword, "ButtonConfPassBoton");
    ButtonConfPassBoton->setIcon(platform::StandardIcon(QStyle::SP_DialogApplyButton));
    ButtonConfPassBoton->setDefault(true);
    ButtonCancelar = new platform::TButton(PaginaConfirmarPassword, "ButtonCancelar");
    ButtonCancelar->setIcon(platform::StandardIcon(QStyle::SP_DialogCancelButton));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ButtonConfPassBoton);
    botones->addWidget(ButtonCancelar);
    botones->addStretch();
    pagina->addStretch();
    pagina->addWidget(LabelConfPass);
    pagina->addWidget(EditConfPassEdit);
    pagina->addLayout(botones);
    pagina->addStretch();

    OnShow = [this](platform::TForm* sender) { FormActivate(sender); };
    ButtonConfPassBoton->OnClick = [this](platform::TObject* sender) { ButtonConfPassBotonClick(sender); };
    ButtonCancelar->OnClick = [this](platform::TObject* sender) { ButtonCancelarClick(sender); };
    // Comes last, when the controls and handlers it may reach are in place.
    DoCreate();
}

TFormInputs::~TFormInputs() { DoDestroy(); }

// Runs at each show, so a reused form never starts with the last password.
void TFormInputs::FormActivate(platform::TForm*) {
    Resultado.clear();
    EditConfPassEdit->SetText("");
    resize(416, 281);
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        move(principal->geometry().center() - rect().center());
    // Any other mode keeps the page and captions as they were.
    if (Modo != "CONFIRMAR_PASSWORD" && Modo != "INTRODUCIR_PASSWORD") return;
    PagerPrincipal->SetActivePage(PaginaConfirmarPassword);
    const std::string titulo =
        platform::UpperCase(Traducir(Modo == "CONFIRMAR_PASSWORD" ? "GENERAL_Confirmar_password" : "GENERAL_Introducir_password"));
    LabelConfPass->SetCaption(titulo);
    PaginaConfirmarPassword->SetCaption(titulo);
    EditConfPassEdit->setFocus();
}

void TFormInputs::ButtonConfPassBotonClick(platform::TObject*) {
    // An empty entry only shows a message; the window stays open and Resultado stays empty.
    if (EditConfPassEdit->Text().empty()) {
        platform::Dialogs().ShowMessage(Traducir("ERROR_Faltan_datos"), "", platform::BoxIcon::Information,
                                        platform::BoxButtons::Ok);
        return;
    }
    Resultado = EditConfPassEdit->Text();
    ModalResult = platform::mrOk;
    Close();
}

void TFormInputs::ButtonCancelarClick(platform::TObject*) {
    Resultado.clear();
    ModalResult = platform::mrCancel;
    Close();
}
