// Facts about files and the parts of a path, as the attachment, backup and
// import code records them. Paths may come with "/" or "\" separators (rows
// written by the Windows and phone editions use "\"); both count.
#pragma once
#include <string>

#include "platform/os/StringList.h"

// "TAMANO" (bytes) or "FECHA_MOD" (dd/mm/yyyy hh:mm:ss, local time), the word
// in any case; "-1" when the file cannot be opened; "" for another word or
// after a failure (logged "UG_03").
std::string InfoFichero(const std::string& ruta, const std::string& que);
// The text after the last "." of the name part, or the whole name part when
// it has none; at most 666 characters, trimmed. Never holds a separator.
std::string ExtensionFichero(const std::string& ruta);
// The text after the last separator; the whole path when there is none.
std::string NombreFichero(const std::string& ruta);
// Appends the folder, a "/" and the name of every plain file of the folder
// (no folders, links, hidden or special entries). A missing folder lists
// nothing; false when the folder cannot be read.
bool ListarFicheros(const std::string& carpeta, platform::TStringList* lista);

// The one way a path is made from a stored row: carpeta/id.extension, the
// file of a FICHEROS row. Row values come from other devices too, so a part
// that is empty, holds a separator, "..", or a control character, an id that
// starts with a point (a hidden file), or a name longer than a file system
// takes, gives "" and the caller leaves the row's file alone. carpeta is the
// program's own.
std::string RutaFicheroFila(const std::string& carpeta, const std::string& id, const std::string& extension);
