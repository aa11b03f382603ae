// Pictures of the budgets page drawn by the program itself: one per kind of
// period, and the progress bar of a summary row.
#pragma once
#include <QColor>
#include <QPixmap>
#include <string>
#include <vector>

// 32 px pictures by pres_tipo (0 week, 1 month, 2 year, 3 no end, 4 two
// months, 5 quarter): a calendar leaf with the days the period lasts.
std::vector<QPixmap> ImagenesTiposPresupuesto();

// A bar filled to `valor` percent (at most the whole bar) in `color`, with
// the percentage written on it; `valor` "" draws an empty bar with "-".
QPixmap BarraProgresoPresupuesto(const std::string& valor, const QColor& color, int ancho, int alto);
