// The id of this installation that the web service tells devices apart by,
// and the machine id it was made of before each installation kept its own.
#pragma once
#include <string>

// Eight upper-case hexadecimal digits, the same on every run on this
// machine; a new row id (36 characters) when the machine has no readable id.
std::string IdMaquina();

// The device id this installation sends: "WINDOWS-" and eight upper-case
// hexadecimal digits, kept in data/device.ini of the application folder
// `carpeta` (readable by its owner only) and made on the first start that
// finds none. It lives with the installation, not in its database, so a
// restored backup brings no other installation's id along; a file copied
// with its folder to another place, or found on another machine, is not
// taken, so two installations never send the same id.
// `enUsoAntes`: the folder was already in use online before ids were kept
// per installation; the first such folder on this machine keeps the id it
// sent then (the "WINDOWS-" form of IdMaquina), the others get a new one.
std::string IdDispositivoInstalacion(const std::string& carpeta, bool enUsoAntes);
