#pragma once

// The settings file "Ramivo.ini": int32 version 1, background colour R, G, B.

#include <string>

#include "Fensterzustand.h"
#include "base/Ergebnis.h"

// Takes the complete values a (possibly short) file holds; false when it
// does not open.
bool EinstellungenLesen(const std::string& pfad, Farbe& hintergrund);
// Replaces the file only once it is written whole; a failure (Datei) names
// the file.
Status EinstellungenSchreiben(const std::string& pfad, const Farbe& hintergrund);
