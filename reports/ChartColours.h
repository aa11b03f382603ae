// The text forms of a chart colour: the stored one (a standard colour name
// such as "clRed", or "0x" and eight upper-case hex digits of 0x00BBGGRR)
// and the colour grid's "#rrggbb", converted here only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The 18 colours of a new account, joined by ";".
extern const char* const kColoresGraficoPorDefecto;

// The colour number of a stored colour text; nothing when it is not one.
std::optional<std::uint32_t> ColorDeTextoGuardado(const std::string& texto);
// The stored text of a colour number: its standard name when it has one.
std::string TextoGuardadoDeColor(std::uint32_t bbggrr);
// Between the stored text and the grid's "#rrggbb"; empty when unreadable.
std::string TextoGridDeGuardado(const std::string& guardado);
std::string GuardadoDeTextoGrid(const std::string& grid);
