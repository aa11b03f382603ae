// What a synchronisation shows while it runs: the status bar's text and
// progress panels and the wait window's second label and bar.
#pragma once
#include <string>

// The text into the status panel and the wait window's label, the position
// of `maximo` into both bars; then pending window messages run.
void MostrarEstadoSync(const std::string& texto, int posicion, int maximo = 100);
// "Synchronising, step N:" followed by the online user, in the user's language.
std::string TextoPasoSync(int paso, const std::string& usuario);
