// The system's country and language as the web service's statistics take
// them: the numeric nation and language ids of the old desktop platform,
// found from the locale's name, in upper-case hexadecimal.
#pragma once
#include <string>

// Nation id of the locale's country ("es_ES" -> 217); 0 when unknown.
int IdPaisSistema(const std::string& nombreLocale);
// Language id of the locale ("es_ES" -> 3082); 0 when unknown.
int IdLenguajeSistema(const std::string& nombreLocale);
// Upper-case hexadecimal with at least `digitos` digits (217, 4 -> "00D9").
std::string HexadecimalRelleno(int valor, int digitos);
