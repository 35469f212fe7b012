#pragma once

// The rebuild: takes new values into a tree, checks its size, derives the
// radius table and grows a new skeleton.

#include <cstdint>
#include <string>

#include "Arbeitsbaum.h"
#include "Ast.h"
#include "base/Ergebnis.h"
#include "Eingabefelder.h"
#include "Parameter.h"
#include "Blattdaten.h"

// Largest skeleton the program grows, the most triangles and points one
// drawing pass of it may emit, and the largest VRML2 export it may write.
// A rebuild that would exceed any of them is refused.
constexpr uint64_t MaxZweige = 300000;
constexpr uint64_t MaxDreiecke = 8000000;
constexpr uint64_t MaxPunkte = 16000000;
constexpr uint64_t MaxExportbytes = 2000000000;
// Points are floats (at most about 3.4e38); a tree reaching farther could
// emit infinities, which no export format can hold.
constexpr double MaxAusdehnung = 1e36;

// What of the leaf decides the size of a pass.
struct Blattumfang {
  int32_t Punkte = 0;
  int32_t Dreiecke = 0;
  int32_t Texturpunkte = 0;    // 0: the points' x and y are the texture coordinates
  int32_t Texturdreiecke = 0;  // written once per leaf when there are texture points
  double Betrag = 0.0;         // largest |coordinate| of a point or the stem point
  double Texturbetrag = 0.0;   // largest |coordinate| of a texture point
};
Blattumfang UmfangVon(const CBlatt& blatt);

// Everything one pass of a tree emits, worked out from the parameters alone
// before anything is grown. Counts saturate at UINT64_MAX.
struct Baumumfang {
  uint64_t Zweige = 0;
  uint64_t Dreiecke = 0;     // every branch drawn (no MinRad cut), leaves included
  uint64_t Punkte = 0;       // wood ring points and leaf points, as the export records them
  uint64_t Exportbytes = 0;  // an upper bound of the VRML2 file
  double Ausdehnung = 0.0;   // a bound of |coordinate| of every emitted point, in cm
};
Baumumfang UmfangVorhersagen(const CParameterSatz& satz, const Blattumfang& blatt);

// Number of branches Wachsen would create for these parameters (saturating).
uint64_t ZweigeVorhersagen(const CParameterSatz& satz);
// An upper bound of the triangles one drawing pass emits: every branch drawn
// (no MinRad cut), leaves with `blattDreiecke` triangles each.
uint64_t DreieckeVorhersagen(const CParameterSatz& satz, int32_t blattDreiecke);
// Done when the tree fits the bounds, else Grenze with the message to show;
// it names the parameter to lower and how far.
Status GroessePruefen(const CParameterSatz& satz, const Blattumfang& blatt);
// The same for a leaf known only by its triangle count (of a plain leaf,
// about as many points as triangles).
Status GroessePruefen(const CParameterSatz& satz, int32_t blattDreiecke);

// Grows `baum` anew from the values and switches of `werte` (its skeleton
// fields are not read; a value outside its limits keeps the tree's current
// one). A tree over the size bound is refused (Grenze): the tree keeps its
// values and skeleton; when it has no skeleton yet, the trunk alone is grown
// instead and the error says so.
Status Neuaufbau(Arbeitsbaum& baum, CParameterSatz werte, const CBlatt& blatt);

// The same with the values read from the controls: a text that is no value
// within its limits is put back to the current value, and a refused rebuild
// puts the values the tree stands on back into the edits.
Status Neuaufbau(Baumfelder& felder, Arbeitsbaum& baum, const CBlatt& blatt);
