// What a synchronisation shows while it runs: the status bar's text and
// progress panels and the wait window's second label and bar.
#pragma once
#include <string>

enum class FinSync;

// The text into the status panel and the wait window's label, the position
// of `maximo` into both bars; then pending window messages run.
void MostrarEstadoSync(const std::string& texto, int posicion, int maximo = 100);
// "Synchronising, step N:" followed by the online user, in the user's language.
std::string TextoPasoSync(int paso, const std::string& usuario);
// How a synchronisation the user started ended, in the user's language:
// done at the local hh:mm, or why not.
std::string TextoFinSync(FinSync fin);
// That text into the status panel, both bars emptied.
void MostrarFinSync(FinSync fin);
