#pragma once

// Where the program finds its own files. In the build folder the default
// pictures lie beside the executable; installed (bin/ramivo) they lie in
// the data folder of the same prefix (share/ramivo), which the build gives
// as a path relative to bin/. Nothing is ever written into either place.

#include <string>

#include "Ergebnis.h"

// Folder of the running executable, ending with '/'; "./" when the system
// does not say.
std::string Programmverzeichnis();

// The folder of the default pictures, presets and a shipped language file
// for a program in `programmverzeichnis` (ending with '/'): the installed
// data folder when it exists, else the program's folder itself.
std::string Datenverzeichnis(const std::string& programmverzeichnis);

// Creates `ordner` and any missing parents, new ones readable only by the
// user (as the XDG base directory rules ask for the config folder). Done
// when the folder exists afterwards; otherwise why not (Datei; Eingabe for
// an empty name).
Status OrdnerAnlegen(const std::string& ordner);
