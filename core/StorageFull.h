// A full disk behind a failure: noticed where failures are logged, told to
// the user in place of the general error the next time one is shown.
#pragma once
#include <string>

// Looks at a logged failure's text for the engine's or the system's words
// for a full disk (or a file-size limit).
void AnotarFalloAlmacenamiento(const std::string& mensaje);
void AnotarDiscoLleno();
// True once after a full disk was noticed; the notice is then spent.
bool TomarDiscoLleno();
// The translated text of a failed action: "ERROR_Disco_lleno" when a full
// disk was noticed since the user was last told, else the key's own text.
std::string TextoFallo(const std::string& clave = "ERROR_GENERAL");
