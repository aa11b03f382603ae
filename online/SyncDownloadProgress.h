// Progress of the synchronisation steps: the status bar's text panel and the
// wait window's label and bar, then the pending window messages.
#pragma once
#include <string>

// `texto` in the status bar and the wait window, the bar at posicion of maximo.
void MostrarProgresoSync(const std::string& texto, int posicion, int maximo = 100);
// The step's text: "Synchronising, step N:" and the online user.
std::string TextoPasoSync(int paso, const std::string& usuario);
