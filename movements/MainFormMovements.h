// The movements subsystem's part of the main window: the expense and income
// page and the routines other pages call. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "app/MainFormCore.h"

class MainFormMovements : public virtual MainFormCore {
public:
    platform::TPage* PaginaAnadirGastoIngreso = nullptr;
    platform::TPager* PagerMenuGastosIngresos = nullptr;
    platform::TPage* PaginaMenuGastIngrResumen = nullptr;
    platform::TButton* ButtonAnadirGastosIngresos = nullptr;
    platform::TButton* ButtonOpGastIngrTransferencia = nullptr;
    platform::TDateTimePicker* DTMenuIngrGastFecha = nullptr;
    platform::TChart* ChartResumenRapido = nullptr;

    void ButtonAnadirGastosIngresosClick(QObject* Sender);
    void LlenarTiposMovimiento(platform::TImagePicker* picker);
    void EditIngrGastCantidadKeyPress(QObject* Sender, char32_t& Key);
    // The quick chart of the information page: incomes, expenses and their
    // difference for the previous and the current month of the account.
    void CargarGraficoResumenRapido(platform::TLiteQuery* query, platform::TChart* chart,
                                    const std::string& idCuenta);

protected:
    void CrearPaginasMovimientos();
};
