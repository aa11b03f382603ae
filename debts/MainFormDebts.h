// The debts and coupons subsystem's part of the main window. Bodies not yet
// written stay empty.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class MainFormDebts : public virtual MainFormCore {
public:
    MainFormDebts();
    platform::TPage* PaginaOpDeudas = nullptr;
    platform::TPager* PagerOpDeudas = nullptr;
    platform::TPage* PaginaOpDeudasResumen = nullptr;
    platform::TPage* PaginaOpCupones = nullptr;
    platform::TPager* PagerOpCupones = nullptr;
    platform::TPage* PaginaOpCuponesResumen = nullptr;
    platform::TButton* ButtonAnadirDeudas = nullptr;
    platform::TButton* ButtonCupones = nullptr;
    platform::TDateTimePicker* DTPickerDeudasAnadirFechaExpiracion = nullptr;
    platform::TDateTimePicker* DTMenuDeudasSeRepiteProximaRep = nullptr;  // next repetition of a debt
    platform::TPage* PaginaOpDeudasAnadirPago = nullptr;
    platform::TDateTimePicker* DTPickerDeudaFecha = nullptr;  // day of a payment
    platform::TPage* PaginaCuponesAnadir = nullptr;
    platform::TDateTimePicker* DTPickerCuponesFechaExp = nullptr;  // expiry day of a coupon
    platform::TAdvStringGrid* GridOpCuentasAvisos = nullptr;

    void ButtonAnadirDeudasClick(QObject* Sender);
    void ButtonCuponesClick(QObject* Sender);
    int CargarAvisos(platform::TLiteQuery* query, const std::string& idCuenta, int modo,
                     platform::TAdvStringGrid* grid);

    void ActionMenuOpDeudasExecute(QObject* Sender);
    void ActionMenuOpCuponesExecute(QObject* Sender);

protected:
    void CrearPaginasDeudas();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosDeudas();
