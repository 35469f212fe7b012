#pragma once

// Reads the first IndexedFaceSet of a VRML97 scene, placed by the Transforms
// that enclose it, as a mesh for the leaf.
//
// The reader follows the file format's grammar as far as a leaf needs it:
// commas are blanks, "#" starts a comment up to the end of the line, strings
// may hold anything, DEF names a node and USE repeats it, PROTO and
// EXTERNPROTO declarations and ROUTEs are passed over, and nodes it does not
// know are read by their brackets. The face set is the first in the order of
// the file, at any depth of the scene graph (not inside PROTO declarations).

#include <string>

#include "Blattuebernahme.h"
#include "base/Ergebnis.h"

// Right-handed rotation of P by phi about the axis (ax, ay, az); an axis
// shorter than 0.0001 in every component turns about y.
void Punkt_drehen(CVektor& P, float ax, float ay, float az, float phi);

// `inhalt`: the whole file. A file that is not such a scene gives what is
// wrong, with the line (Beschaedigt). Faces of three or more corners become fans
// (a, b, c), (a, c, d), ...; faces of fewer corners are dropped. The points
// come in the leaf's axes: the file's (X, Y, Z) is (Z, Y, X).
Ergebnis<Rohblatt> Vrml97Lesen(const std::string& inhalt);
