// Reading a language file: its bytes to lines of UTF-8 text, and one line to
// a key and its text. No XML parsing: nothing is decoded or trimmed, so a
// file's texts are shown exactly as written between the tags.
#pragma once
#include <string>
#include <vector>

// The file's bytes as UTF-8 lines. A byte-order mark selects UTF-8, UTF-16LE
// or UTF-16BE; without one the bytes are taken as UTF-8 when they are valid
// UTF-8, else as Windows-1252. Lines end at CR LF, LF or CR.
std::vector<std::string> LineasArchivoIdioma(const std::string& bytes);

// One entry of a line: the key after "name=" up to the first ">", the text
// from there up to the first "</string>", each without one surrounding
// double quote at either end. False (nothing set) for a line without
// "</string>".
bool AnalizarLineaIdioma(const std::string& linea, std::string& clave, std::string& texto);
