// The calculator: a chain of operations worked left to right as the operator
// keys are pressed. The caller empties Entrada, shows it modally and reads
// Resultado afterwards: the display text on accept, empty otherwise.
#pragma once
#include <string>

#include "platform/ui/Form.h"

namespace platform {
class TButton;
class TEdit;
}  // namespace platform

class TFormCalculadora : public platform::TForm {
public:
    TFormCalculadora();
    ~TFormCalculadora() override;

    platform::TEdit* EditCadena = nullptr;     // the running expression
    platform::TEdit* EditResultado = nullptr;  // the number typed, or the result
    platform::TButton* Button0 = nullptr;
    platform::TButton* Button1 = nullptr;
    platform::TButton* Button2 = nullptr;
    platform::TButton* Button3 = nullptr;
    platform::TButton* Button4 = nullptr;
    platform::TButton* Button5 = nullptr;
    platform::TButton* Button6 = nullptr;
    platform::TButton* Button7 = nullptr;
    platform::TButton* Button8 = nullptr;
    platform::TButton* Button9 = nullptr;
    platform::TButton* ButtonSumar = nullptr;
    platform::TButton* ButtonRestar = nullptr;
    platform::TButton* ButtonMultiplicar = nullptr;
    platform::TButton* ButtonDividir = nullptr;
    platform::TButton* ButtonComa = nullptr;
    platform::TButton* ButtonResultado = nullptr;
    platform::TButton* ButtonClear = nullptr;
    platform::TButton* ButtonAceptar = nullptr;
    platform::TButton* ButtonCancelar = nullptr;

    std::string Entrada;
    std::string Resultado;
    double Acumulado = 0;
    std::string OperadorPendiente;
    bool NuevoNumero = true;
    bool CifraTecleada = false;
    // A division by zero (or a result too large to hold) is on the display;
    // the next key starts afresh.
    bool ErrorMostrado = false;

    // Resets the window for a new calculation.
    void FormActivate(platform::TForm* Sender);
    void FormClose(platform::TForm* Sender, platform::TCloseAction& Action);
    void Button7Click(QObject* Sender);
    void ButtonSumarClick(QObject* Sender);
    void ButtonComaClick(QObject* Sender);
    void ButtonResultadoClick(QObject* Sender);
    void ButtonClearClick(QObject* Sender);
    void ButtonAceptarClick(QObject* Sender);
    void ButtonCancelarClick(QObject* Sender);
    void EditResultadoKeyPress(QObject* Sender, char32_t& Key);

private:
    // The display's value; an empty display or the separator alone is 0.
    double ValorPantalla() const;
    // Acumulado worked with the pending operator and v (v alone when none is
    // pending); answers "" or the key of the error text when there is no
    // finite result (a division by zero, a number too large).
    std::string Operar(double v, double& resultado);
    // Shows the error text on an emptied calculator.
    void MostrarError(const std::string& clave);
    void CaretAlFinal();
    bool aceptado_ = false;
};

extern TFormCalculadora* FormCalculadora;
