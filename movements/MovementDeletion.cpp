// Deleting the movement open in the editor with its repetition and files.
#include "movements/MainFormMovements.h"

void MainFormMovements::ButtonOpGastrIngrAnadirEliminarClick(QObject*) {}
bool MainFormMovements::EliminarMovimiento(platform::TLiteQuery*, const std::string&, const std::string&) {
    return false;
}
