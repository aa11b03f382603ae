// The updater's files in the application folder, the key its publisher
// signs it with, and the check that must pass before it may run.
#pragma once
#include <string>

inline constexpr const char* kFicheroActualizador = "AutoUpdate.exe";
inline constexpr const char* kFicheroDescargaActualizador = "AutoUpdate.lck";
inline constexpr const char* kFicheroFirmaActualizador = "AutoUpdate.exe.sig";

// The path of one of the files above in the folder.
std::string RutaEn(const std::string& carpeta, const char* fichero);

// The 32 raw bytes of the public key the updater must be signed with: the
// key file the installation names, else the program's own key. A named file
// that holds no Ed25519 key gives "", and then nothing verifies.
std::string ClavePublicaActualizador();

// True when the updater and its signature are in the folder and the
// signature verifies.
bool ActualizadorVerificado(const std::string& carpeta);
