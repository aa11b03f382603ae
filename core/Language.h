// Translation of a key ("GENERAL_Nombre", "ERROR_Faltan_datos", ...) into
// the loaded language. The texts belong to the main window, which makes
// itself known here when it is built.
#pragma once
#include <string>

class MainFormCore;

// The text of the key in the loaded language, letter case of the key
// ignored, the first entry winning; "???" for a key the language lacks;
// "" after a failure (logged "UG_09"), which includes every lookup before
// the first load.
std::string Traducir(const std::string& clave);

// The window whose language lists Traducir reads; nullptr when none.
void EstablecerVentanaIdioma(MainFormCore* ventana);
MainFormCore* VentanaIdioma();
