// The accounts list: every account with its kind and its balance of the
// current year, and the looks and events of its grid.
#include <QPalette>
#include <QTableWidgetItem>

#include "accounts/BalanceText.h"
#include "accounts/MainFormAccounts.h"
#include "core/Unitgeneral.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

// Fills the list in two passes over one query: first all rows of COMPTES go into the grid, then
// the balances are worked out and placed beside them. The kCol columns carry raw values such as
// id, currency and decimals, which the second pass, the colours and the opening of an account read
// back. Without accounts the grid's box gives way to a label and a button for adding one.
void MainFormAccounts::MostrarCuentas(TLiteQuery* query, TAdvStringGrid* grid) {
    try {
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT nombre,moneda,compt_tipo_compte,_id,compt_sec_saldo_fin,compt_cant_decimales FROM COMPTES "
            "ORDER BY nombre");
        AbrirConsulta(query, 666, true);
        if (query->Eof()) {
            LabelCuentasSinCuentas->SetCaption(Traducir("CUENTAS_Sin_cuentas_creadas"));
            ButtonCuentasAnadir2->SetCaption(Traducir("CUENTAS_Anadir_cuenta"));
            LabelCuentasSinCuentas->show();
            ButtonCuentasAnadir2->show();
            GroupBoxMostrarCuentas->hide();
        } else {
            // Starts from the heading and one blank row, so no cell of an earlier, longer list
            // remains.
            grid->SetRowCount(2);
            grid->ClearCells();
            grid->SetColCount(3);
            grid->SetCell(0, 0, platform::UpperCase(Traducir("GENERAL_Nombre")));
            grid->SetCell(1, 0, platform::UpperCase(Traducir("GENERAL_Tipo")));
            grid->SetCell(2, 0, platform::UpperCase(Traducir("GENERAL_Saldo_final")));
            grid->SetColWidth(0, 300);
            grid->SetColWidth(1, 130);
            grid->SetColWidth(2, 250);

            // Every row is read first: the balances run on the same query.
            int fila = 1;
            for (; !query->Eof(); query->Next(), ++fila) {
                // The first account fits in row 1 of the two existing rows; from the second on,
                // the grid grows by one row each time.
                if (grid->RowCount() <= fila) grid->SetRowCount(fila + 1);
                grid->SetCell(0, fila, query->FieldByName("nombre").AsString());
                const std::string tipo = query->FieldByName("compt_tipo_compte").AsString();
                grid->SetCell(kColTipo, fila, tipo);
                // Only type 0 reads as local; other values, an empty one included, read as online.
                grid->SetCell(1, fila, Traducir(tipo == "0" ? "CUENTAS_Local" : "CUENTAS_Online"));
                grid->SetCell(kColDecimales, fila, query->FieldByName("compt_cant_decimales").AsString());
                grid->SetCell(kColVerSaldo, fila, query->FieldByName("compt_sec_saldo_fin").AsString());
                grid->SetCell(kColId, fila, query->FieldByName("_id").AsString());
                grid->SetCell(kColMoneda, fila, query->FieldByName("moneda").AsString());
            }
            // After the loop fila is one past the last row used, which is the row count: three
            // accounts in rows 1 to 3 leave it at 4.
            grid->SetRowCount(fila);

            // Every balance from one statement, as CalcularSaldoCuenta gives it
            // for the current year up to now.
            const TDateTime ahora = Now();
            // The range opens at the start of 1 January: on 15 May 2024 it runs from 1 January
            // 2024 to the present moment.
            const TDateTime primeroDeAno = EncodeDate(DecodeDateTime(ahora).year, 1, 1);
            const std::map<std::string, double> saldos = SaldosCuentas(query, "FINAL", primeroDeAno, ahora);
            for (int r = 1; r < grid->RowCount(); ++r) {
                const std::string ver = grid->Cell(kColVerSaldo, r);
                // An empty setting counts as permission to show the balance; only another value
                // than 1 hides it.
                if (ver.empty() || ver == "1") {
                    const auto it = saldos.find(grid->Cell(kColId, r));
                    // An account missing from the map is shown with a balance of zero.
                    const double saldo = it == saldos.end() ? 0 : it->second;
                    grid->SetCell(2, r,
                                  TextoSaldoCuenta(saldo, std::stoi(grid->Cell(kColDecimales, r)),
                                                   grid->Cell(kColMoneda, r)));
                } else {
                    // GridCuentasGetCellColor looks for this exact text. If the two differed, the
                    // leading dash would be taken for a minus sign and coloured red.
                    grid->SetCell(2, r, "---");
                }
            }
            // Colours come last because they are chosen from the cell texts. The colour handler
            // works on GridCuentas itself, so the grid passed in has to be that one.
            for (int r = 0; r < grid->RowCount(); ++r) {
                grid->SetRowHeight(r, 40);
                for (int c = 0; c < 3; ++c) GridCuentasGetCellColor(grid, r, c);
            }
            GroupBoxMostrarCuentas->show();
            LabelCuentasSinCuentas->hide();
            ButtonCuentasAnadir2->hide();
        }
        ColorSeleccionCuentas();
    } catch (const std::exception& e) {
        GuardarError("7", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormAccounts::GridCuentasGetAlignment(QObject*, int, int, Qt::Alignment& HAlign, Qt::Alignment& VAlign) {
    HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

// Colours the type and balance columns; the heading row and the name column keep theirs. The
// sender is not used.
void MainFormAccounts::GridCuentasGetCellColor(QObject*, int ARow, int ACol) {
    try {
        if (ARow < 1) return;
        if (ACol == 1) {
            GridCuentas->SetCellFontColor(1, ARow,
                                          GridCuentas->Cell(kColTipo, ARow) == "1" ? QColor(Qt::blue) : QColor(0x80, 0, 0));
        } else if (ACol == 2) {
            const std::string saldo = GridCuentas->Cell(2, ARow);
            if (saldo == "---")
                GridCuentas->SetCellFontColor(2, ARow, GridCuentas->palette().color(QPalette::Text));
            else
                GridCuentas->SetCellFontColor(2, ARow,
                                              saldo.rfind('-', 0) == 0 ? QColor(0xFF, 0, 0) : QColor(0, 0x80, 0));
        } else {
            return;
        }
        ColorSeleccionCuentas();
    } catch (const std::exception& e) {
        GuardarError("8", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Gives the selected row the text colour of its first cell. It has to run again whenever the
// current row or the colours change, hence the calls after filling, colouring and clicking.
void MainFormAccounts::ColorSeleccionCuentas() {
    if (!GridCuentas) return;
    GridCuentas->SetSelectedTextColor(GridCuentas->ItemTextColor(0, GridCuentas->Row()));
}

void MainFormAccounts::GridCuentasClick(QObject*) { ColorSeleccionCuentas(); }

// Goes through the button, so a double click meets the same password check as selecting.
void MainFormAccounts::GridCuentasDblClick(QObject*) { ButtonMostrarCuentaSeleccionar->Click(); }
