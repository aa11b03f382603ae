// The movements subsystem's part of the main window: the expense and income
// page and the routines other pages call. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class MainFormMovements : public virtual MainFormCore {
public:
    MainFormMovements();

    platform::TPage* PaginaAnadirGastoIngreso = nullptr;
    platform::TPager* PagerMenuGastosIngresos = nullptr;
    platform::TPage* PaginaMenuGastIngrResumen = nullptr;
    platform::TButton* ButtonAnadirGastosIngresos = nullptr;
    platform::TButton* ButtonOpGastIngrTransferencia = nullptr;
    platform::TDateTimePicker* DTMenuIngrGastFecha = nullptr;
    // Range of the movement list.
    platform::TDateTimePicker* DTOpGastIngrResumenFechaIni = nullptr;
    platform::TDateTimePicker* DTOpGastIngrResumenFechaFin = nullptr;
    // Repetition of a movement: its next date and the day up to which copies are made.
    platform::TPager* PagerGastIngrOtrosExtras = nullptr;
    platform::TPage* PaginaGastIngrAnadirRepeticion = nullptr;
    platform::TDateTimePicker* DTMenuGastIngrRepSeRepiteProximaRep = nullptr;
    platform::TDateTimePicker* DTPicketGastIngrFechaLimite = nullptr;
    // The transfer page: its date and the next date of a repeated transfer.
    platform::TPage* PaginaTransferencia = nullptr;
    platform::TDateTimePicker* DTOpMovTransf = nullptr;
    platform::TDateTimePicker* DTMenuTransfRepSeRepiteProximaRep = nullptr;
    platform::TChart* ChartResumenRapido = nullptr;

    void ButtonAnadirGastosIngresosClick(QObject* Sender);
    void LlenarTiposMovimiento(platform::TImagePicker* picker);
    void EditIngrGastCantidadKeyPress(QObject* Sender, char32_t& Key);
    // The quick chart of the information page: incomes, expenses and their
    // difference for the previous and the current month of the account.
    void CargarGraficoResumenRapido(platform::TLiteQuery* query, platform::TChart* chart,
                                    const std::string& idCuenta);

    void ActionMenuOpGastIngrExecute(QObject* Sender);

    // Movement store.
    // Inserts a MOVIMENTS row (id empty or blank; slot 19 may preset its id)
    // or updates the row of that id, leaving the columns of empty slots as
    // they are. Answers the row id, or "" when the row was not written: a
    // number that is not a plain decimal, a refused statement or an error
    // (logged "44"). The caller's record is never changed.
    std::string GuardarMovimiento(const std::string& id, platform::TLiteQuery* query, const RegistroMovimiento& datos,
                                  const std::string& idCuenta);

    // Repetitions.

    // File store: FICHEROS rows and their files under data/Attach/.

    // Fuel figures.

    // Typed-value history.

protected:
    void CrearPaginasMovimientos();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosMovimientos();
