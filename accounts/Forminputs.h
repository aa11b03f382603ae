// The password prompt: a small modal window that asks for a password once,
// to confirm one just typed ("CONFIRMAR_PASSWORD") or to open a protected
// account ("INTRODUCIR_PASSWORD"). Callers set Modo, show it modally and read
// Resultado: the typed text, or "" when the user cancelled or closed it.
#pragma once
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

class TFormInputs : public platform::TForm {
public:
    TFormInputs();
    ~TFormInputs() override;

    std::string Modo;
    std::string Resultado;

    // Its tab strip is hidden by the main window's start-up.
    platform::TPager* PagerPrincipal = nullptr;
    platform::TPage* PaginaConfirmarPassword = nullptr;
    platform::TLabel* LabelConfPass = nullptr;
    platform::TEdit* EditConfPassEdit = nullptr;
    platform::TButton* ButtonConfPassBoton = nullptr;
    platform::TButton* ButtonCancelar = nullptr;

    void FormActivate(platform::TForm* Sender);
    void ButtonConfPassBotonClick(platform::TObject* Sender);
    void ButtonCancelarClick(platform::TObject* Sender);
};

extern TFormInputs* FormInputs;
