// What the budget and objective editors share: their filters through the
// filter dialog, and the save and delete buttons (the check of the record,
// the question, the change as one, the boxes and the way back).
#pragma once
#include <string>

#include "core/MainFormCore.h"
#include "core/Records.h"
#include "planning/FilteredRecordStore.h"

// The all-key of the filter dialog is stored as "" (all).
std::string FiltroAGuardar(const std::string& filtro);
// Shows the filter dialog (modo "CATEGORIES" or "CUENTAS") over `filtro`
// for the account. False when the user went back: `filtro` stays as it
// was; else it holds the answer as stored.
bool PedirFiltro(const std::string& idCuenta, const std::string& modo, std::string& filtro);

// The save button: a record that is not valid gets the missing-data notice
// and nothing is stored; else GuardarConFiltros through the window's query
// for the account in use, then the general error box or `volver` clicked.
void GuardarDesdeEditor(MainFormCore& ventana, const AlmacenFiltrado& almacen, bool valido, const std::string& id,
                        const Registro20& datos, const std::string& filtroCuentas, const std::string& filtroCat,
                        platform::TButton* volver);
// The delete button: nothing for a record not yet stored (id ""); else the
// question `pregunta` (a text key) and, on yes, EliminarConFiltros, then
// the general error box or `volver` clicked.
void EliminarDesdeEditor(MainFormCore& ventana, const AlmacenFiltrado& almacen, const std::string& id,
                         const char* pregunta, platform::TButton* volver);
