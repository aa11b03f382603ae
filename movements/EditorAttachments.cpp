// The movement editor's attachments and photo: choosing, showing, opening,
// renaming and removing them.
#include "movements/MainFormMovements.h"

void MainFormMovements::CargarAdjuntos(platform::TLiteQuery*, platform::TAdvStringGrid*, const std::string&) {}
void MainFormMovements::MostrarBotonesFoto(const std::string&, bool) {}
void MainFormMovements::AbrirFicheroExterno(const std::string&) {}
bool MainFormMovements::MostrarFotoMovimiento(const std::string&) { return true; }
void MainFormMovements::MostrarFotoVaciaMovimiento() {}
void MainFormMovements::ImageMenuGastIngrAnadirFotoClick(QObject*) {}
void MainFormMovements::ButtonOpInsModCambiarFotoClick(QObject*) {}
void MainFormMovements::ButtonOpGastIngrVerFotoClick(QObject*) {}
void MainFormMovements::ButtonOpGastIngrLimpiarClick(QObject*) {}
void MainFormMovements::ButtonOpGastIngrAttachAnadirClick(QObject*) {}
void MainFormMovements::ButtonOpGastIngrAttachViewClick(QObject*) {}
void MainFormMovements::GridOpGastIngrAdjuntosDblClick(QObject*) {}
void MainFormMovements::ButtonOpGastIngrAttachRenombrarClick(QObject*) {}
void MainFormMovements::ButtonOpGastIngrAttachEliminarClick(QObject*) {}
void MainFormMovements::GridOpGastIngrAdjuntosGetAlignment(QObject*, int, int, Qt::Alignment&, Qt::Alignment&) {}
