// The movement search: its filters, the one statement that finds the
// movements, the results with their total rows, and its templates.
#include "reports/MainFormReports.h"

void MainFormReports::ButtonMenuBusquedaClick(QObject*) {}
void MainFormReports::LimpiarFiltrosBusqueda() {}
void MainFormReports::ButtonBuscarFiltroCategoriasClick(QObject*) {}
void MainFormReports::ButtonBuscarRealizarBusquedaClick(QObject*) {}
void MainFormReports::ButtonOpBuscarResultadosVolverClick(QObject*) {}
void MainFormReports::ButtonOpBuscarPlantillaClick(QObject*) {}
void MainFormReports::ButtonOpBuscarLimpiarClick(QObject*) {}
void MainFormReports::GridOpBuscarResultadosGridDblClick(QObject*) {}
void MainFormReports::GridOpBuscarResultadosGridClick(QObject*) {}
void MainFormReports::GridOpBuscarResultadosGridGetAlignment(QObject*, int, int, Qt::Alignment&, Qt::Alignment&) {}
void MainFormReports::GridOpBuscarResultadosGridGetCellColor(QObject*, int, int, QBrush&, QFont&, QColor&) {}
void MainFormReports::GridOpBuscarResultadosGridGetWordWrap(QObject*, int, int, bool&) {}
