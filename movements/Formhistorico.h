// The history of typed values: the entries of one kind of an account from
// the last two months, the most used first. The caller sets IdCuenta and
// Tipo ("MOVIMENTS" or "LISTA_VALORES"), empties Valor and shows it modally;
// a non-empty Valor afterwards is the chosen entry, with its Categoria and
// Otros.
#pragma once
#include <string>

#include <QtCore/qnamespace.h>

#include "platform/ui/Form.h"

namespace platform {
class TAdvStringGrid;
class TButton;
class TLabel;
class TPanel;
}  // namespace platform

class TFormHistoricoValores : public platform::TForm {
public:
    TFormHistoricoValores();
    ~TFormHistoricoValores() override;

    platform::TPanel* PanelHistorico = nullptr;
    platform::TLabel* LabelHistoricoTitulo = nullptr;
    platform::TAdvStringGrid* GridHistorico = nullptr;
    platform::TButton* ButtonEscoger = nullptr;
    platform::TButton* ButtonVolver = nullptr;

    std::string IdCuenta, Tipo, Valor, Categoria, Otros;

    void FormShow(platform::TForm* Sender);
    // Fills the list for IdCuenta and Tipo.
    void FormActivate(platform::TForm* Sender);
    void ButtonEscogerClick(QObject* Sender);
    void ButtonVolverClick(QObject* Sender);
    void GridHistoricoDblClick(QObject* Sender);
    void GridHistoricoGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                   Qt::Alignment& VAlign);
};

extern TFormHistoricoValores* FormHistoricoValores;
