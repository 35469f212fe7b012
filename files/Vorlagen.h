#pragma once

// The preset trees shipped with the program: tree files with their own
// pictures in one folder, found relative to the executable.

#include <string>
#include <vector>

#include "base/Ergebnis.h"

struct Vorlage {
  const char* Name;        // file name without ".dryx"; its pictures start with it
  const char* Schluessel;  // language key of the name shown to the user
};

// In the order the menu shows them.
const std::vector<Vorlage>& Vorlagen();

// The presets folder for a program in `programmverzeichnis` (with its
// trailing separator): "presets/" in the installed data folder, else
// "../presets/" beside the build tree's program folders. Empty when neither
// exists.
std::string VorlagenOrdner(const std::string& programmverzeichnis);

// The tree file meant by `angabe`: a preset name ("birke") in `ordner`, or,
// when it holds a '/' or ends in ".dryx", the path itself. An unknown name
// is an Eingabe error listing the presets; a preset name without a presets
// folder (`ordner` empty) a Datei error.
Ergebnis<std::string> VorlagenPfad(const std::string& angabe, const std::string& ordner);
