// The wait window: a small borderless window shown in front of the main
// window while a long task runs. Callers write its labels and bar directly,
// show it without waiting and close it when done; it takes no input.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TFormEspera : public platform::TForm {
public:
    TFormEspera();
    ~TFormEspera() override;

    platform::TPanel* AdvPanel1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TCircularProgress* ProgressBar = nullptr;
    platform::TProgressBar* ProgressBar2 = nullptr;

    void FormCreate(platform::TForm* Sender);
    void FormActivate(platform::TForm* Sender);
    void FormClose(platform::TForm* Sender, platform::TCloseAction& Action);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

extern TFormEspera* FormEspera;
