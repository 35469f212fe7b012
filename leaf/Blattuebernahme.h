#pragma once

// The step every leaf object import ends with, whatever format the mesh came
// from: turning the blade into the leaf's plane, scaling into the unit square,
// the checks, and replacing the leaf.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Blatt.h"
#include "Blattmodell.h"
#include "base/Ergebnis.h"

// Which plane of the file holds the leaf's blade. The leaf's y runs along the
// stem, x across the blade, z is the depth. In the file's axes (X, Y, Z):
//   YZ: leaf (x, y, z) = (Z, Y, X)    the mapping of the VRML leaf import
//   XY: leaf (x, y, z) = (X, Y, -Z)   a leaf standing upright, seen from +Z
//   XZ: leaf (x, y, z) = (X, -Z, -Y)  a leaf lying flat in a Y-up file, tip towards -Z
// Erkennen takes the plane across the object's thinnest extent, and YZ when
// no extent is the thinnest on its own; a leaf that then reaches farther
// below the stem (-y) than above it is turned half round in its plane, since
// exporters disagree on the sign of "forward". All are the same mirror image
// of the file's object, turned.
enum class Blattebene { YZ, XY, XZ, Erkennen };

// A face index that is not one (a triangle of the reader, before the checks).
struct Rohdreieck {
  int64_t a = 0;
  int64_t b = 0;
  int64_t c = 0;
};

// A mesh as a reader delivers it: points placed by the file's transforms and
// already in the leaf's axes of the YZ plane (the file's (Z, Y, X)), before
// any scaling.
struct Rohblatt {
  std::vector<CVektor> Punkte;  // at most MaxBlattPunkte of them
  std::size_t Punktzahl = 0;    // all points of the object, also those not kept
  std::vector<Rohdreieck> Dreiecke;
  std::vector<CTexturpunkt> Texturpunkte;
  // Empty with texture points: the triangles index the texture points too.
  std::vector<Rohdreieck> Texturdreiecke;
};

// The leaf's plane for `ebene`; Erkennen looks at the points.
Blattebene EbeneBestimmen(const std::vector<CVektor>& punkte, Blattebene ebene);

// Checks the mesh (RohblattPruefen, without asking for an area) and, when it
// is sound, makes it the leaf (topology
// "object"), fills and disables the count edit and the trim button. On
// failure the leaf and the controls are unchanged and the error says why: a
// mesh that is no leaf or cannot be scaled (Beschaedigt), or one that would
// make the tree too large (Grenze).
// `baum`: the values of the tree the leaf goes on, whose size it must keep
// within the bounds.
Status BlattUebernehmen(Rohblatt netz, Blattebene ebene, CBlatt& blatt,
                        const CParameterSatz& baum, Blattbedienung& bedienung);

// `fehler` with the file's name in front of its sentence and as its file.
Fehler ImBlattobjekt(const std::string& pfad, Fehler fehler);
