// The movement list: balances of the period, titles and one row per movement.
#include "movements/MainFormMovements.h"

void MainFormMovements::CargarResumenMovimientos(platform::TLiteQuery*, platform::TAdvStringGrid*, platform::TDateTime,
                                                 platform::TDateTime, const std::string&) {}
void MainFormMovements::DTOpGastIngrResumenFechaIniCloseUp(QObject*) {}
void MainFormMovements::DTOpGastIngrResumenFechaIniKeyUp(QObject*) {}
void MainFormMovements::ButtonGastIngrOpCambiarOrdenClick(QObject*) {}
void MainFormMovements::GridMenuGastIngrResumenClick(QObject*) {}
void MainFormMovements::GridMenuGastIngrResumenDblClick(QObject*) {}
void MainFormMovements::GridMenuGastIngrResumenGetAlignment(QObject*, int, int, Qt::Alignment&, Qt::Alignment&) {}
void MainFormMovements::GridMenuGastIngrResumenGetCellColor(QObject*, int, int, QBrush&, QFont&, QColor&) {}
void MainFormMovements::GridMenuGastIngrResumenGetWordWrap(QObject*, int, int, bool&) {}
