// The program's main window and its dialogs made over a benchmark's
// application folder, offscreen, as the program entry makes them. One window
// at a time: its parts are globals of the program.
#pragma once

class BenchFolder;

// Makes the window over the folder, unless it is already there; the window of
// another folder is taken down first.
void VentanaSobre(const BenchFolder& carpeta);
// Takes the window down; before the application object goes.
void CerrarVentana();
// Processes every pending event.
void ProcesarEventos();
