// The movement editor: a new movement prepared, a stored one loaded, and the
// reactions of its controls.
#include "movements/MainFormMovements.h"

void MainFormMovements::ButtonMenuGastIngrAnadirClick(QObject*) {}
void MainFormMovements::ButtonMenuGastIngrEditarClick(QObject*) {}
void MainFormMovements::PrepararFormMovimiento() {}
bool MainFormMovements::CargarMovimiento(platform::TLiteQuery*, const std::string&) { return false; }
void MainFormMovements::CargarSelectorCategorias(const std::string&, platform::TImagePicker*, platform::TStringList*,
                                                 const std::string&, platform::TLiteQuery*, bool) {}
void MainFormMovements::CBMenuGastIngrAnadirCategoriaChange(QObject*) {}
void MainFormMovements::ButtonMenuGastIngrAnadirRepNoClick(QObject*) {}
void MainFormMovements::EditMenuGastIngrRepSeRepiteKeyUp(QObject*) {}
void MainFormMovements::CBMenuGastIngrRepSeRepiteIntervaloChange(QObject*) {}
void MainFormMovements::ButtonMenuGastIngrCalculadoraClick(QObject*) {}
void MainFormMovements::CBMenuGastIngrAnadirCategoriaKeyPress(QObject*, char32_t&) {}
