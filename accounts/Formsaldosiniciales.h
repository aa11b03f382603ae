// The initial balances window: lists an account's initial balance of each
// year and adds, changes or deletes one. The caller sets IdCuenta and shows
// it modally; it works on the main window's query.
#pragma once
#include <string>

#include "platform/db/LiteQuery.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StringGrid.h"

class QGroupBox;

class TFormSaldosIniciales : public platform::TForm {
public:
    TFormSaldosIniciales();
    ~TFormSaldosIniciales() override;

    // The account whose balances are shown.
    std::string IdCuenta;

    platform::TPanel* PanelSaldosIniciales = nullptr;
    platform::TLabel* LabelTitulo = nullptr;
    QGroupBox* AdvGroupBox2 = nullptr;
    platform::TAdvStringGrid* GridSaldosIniciales = nullptr;
    platform::TButton* ButtonSaldosInicialesEliminar = nullptr;
    QGroupBox* AdvGroupBox1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TComboBox* CBSaldosInicialesAno = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TEdit* EditSaldoIniValor = nullptr;
    platform::TButton* ButtonSaldoInicialAnadir = nullptr;
    platform::TButton* ButtonVolver = nullptr;

    void FormShow(platform::TForm* Sender);
    // The title and the list of the account's balances, newest year first.
    void CargarSaldos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);
    void ButtonSaldoInicialAnadirClick(platform::TObject* Sender);
    void ButtonSaldosInicialesEliminarClick(platform::TObject* Sender);
    void ButtonVolverClick(platform::TObject* Sender);
    void EditSaldoIniValorKeyPress(platform::TObject* Sender, char32_t& Key);
    void CBSaldosInicialesAnoKeyPress(platform::TObject* Sender, char32_t& Key);
};

extern TFormSaldosIniciales* FormSaldosIniciales;
