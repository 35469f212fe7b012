#pragma once

// The rebuild: reads the controls into the parameter set, derives the radius
// table and grows a new skeleton.

#include <cstdint>
#include <string>

#include "Eingabefelder.h"
#include "Parameter.h"

// Largest skeleton the program grows, and the most triangles one drawing
// pass of it may emit. A rebuild that would exceed either is refused.
constexpr uint64_t MaxZweige = 300000;
constexpr uint64_t MaxDreiecke = 8000000;

// Number of branches Wachsen would create for these parameters (saturating).
uint64_t ZweigeVorhersagen(const CParameterSatz& satz);
// An upper bound of the triangles one drawing pass emits: every branch drawn
// (no MinRad cut), leaves with `blattDreiecke` triangles each.
uint64_t DreieckeVorhersagen(const CParameterSatz& satz, int32_t blattDreiecke);
// Empty when the tree fits the bounds, else the message to show.
std::string GroessePruefen(const CParameterSatz& satz, int32_t blattDreiecke);

// Result of a rebuild: empty, or why it was refused. A refused rebuild keeps
// the previous skeleton and puts the previous values back into the edits.
struct NeuaufbauErgebnis {
  std::string Meldung;
  bool Abgelehnt() const { return !Meldung.empty(); }
};

NeuaufbauErgebnis Neuaufbau(Baumfelder& felder, int32_t blattDreiecke);

// The radius table and total length of the main axis (steps of the rebuild
// that need no controls).
void RadienBerechnen(CParameterSatz& satz);
