// The budgets, objectives and shopping-lists subsystem's part of the main
// window. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class MainFormPlanning : public virtual MainFormCore {
public:
    MainFormPlanning();
    platform::TPage* PaginaOpPresupuestos = nullptr;
    platform::TPager* PagerOpPresupuestos = nullptr;
    platform::TPage* PaginaPresupuestosResumen = nullptr;
    platform::TPage* PaginaOpPresupuestosAnadir = nullptr;
    platform::TDateTimePicker* DTOpPresFechaAcumStarts = nullptr;
    platform::TPage* PaginaObjetivos = nullptr;
    platform::TPager* PagerObjetivos = nullptr;
    platform::TPage* PaginaObjetivosAnadirEditar = nullptr;
    platform::TDateTimePicker* DTOpObjAnadirFechaIni = nullptr;
    platform::TDateTimePicker* DTOpObjAnadirFechaFin = nullptr;
    platform::TPager* PagerListaDeCompras = nullptr;
    platform::TPage* PaginaListaDeComprasResumen = nullptr;
    platform::TPage* PaginaListaDeComprasEditar = nullptr;
    platform::TPage* PaginaListaDeComprasAnadir = nullptr;
    platform::TDateTimePicker* DTListaComprasAnadirListaFecha = nullptr;
    platform::TAdvStringGrid* GridListaDeComprasLista = nullptr;
    platform::TButton* ButtonPresupuestos = nullptr;
    platform::TComboBox* CBCatFiltroListaCompras = nullptr;

    void ButtonPresupuestosClick(QObject* Sender);
    // After a movement save: true when the increase of the editor's amount
    // takes a warned budget covering the category to its warning percentage.
    bool ComprobarAvisoPresupuesto(platform::TLiteQuery* query, const std::string& idCategoria,
                                   const std::string& idCuenta);
    void CargarListasCompras(platform::TLiteQuery* query, platform::TAdvStringGrid* grid);

    void ActionMenuOpPresExecute(QObject* Sender);

protected:
    void CrearPaginasPlanificacion();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosPlanificacion();
