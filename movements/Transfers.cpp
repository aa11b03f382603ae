// Transfers between two accounts of the user: the page prepared, checked and
// booked as two movements.
#include "movements/MainFormMovements.h"

void MainFormMovements::ButtonOpGastIngrTransferenciaClick(QObject*) {}
void MainFormMovements::PrepararTransferencia(platform::TLiteQuery*, const std::string&) {}
void MainFormMovements::CBOpMovTransfCuentaDestinoChange(QObject*) {}
void MainFormMovements::EditMovTransfCantidadKeyUp(QObject*) {}
void MainFormMovements::EditTransfProximaRepCalcularKeyUp(QObject*) {}
void MainFormMovements::CBMenuTransfRepSeRepiteIntervaloChange(QObject*) {}
void MainFormMovements::RBTransfRepSiClick(QObject*) {}
void MainFormMovements::AdvGlowButton2Click(QObject*) {}
void MainFormMovements::AdvGlowButton3Click(QObject*) {}
bool MainFormMovements::ValidarDatosTransferencia() { return false; }
void MainFormMovements::ButtonOpTransferenciaValidarClick(QObject*) {}
void MainFormMovements::ButtonOpTransferenciaAtrasClick(QObject*) {}
