#pragma once

// What an export reports besides its file: as an Ergebnis<Exportbericht>,
// an error means no file was written (an old file is untouched); the notes
// tell what was left out on the way (a picture that could not be copied or
// embedded, data the format has no place for) while the export itself
// succeeded. The error's kind: Datei when a file cannot be made, written
// or put in place (naming that file, which may be one beside the target),
// Eingabe for a target or options that do not fit, Grenze over a format's
// size bound or out of memory, Beschaedigt when the geometry or the bytes
// made do not add up; the target is the file of the others.

#include <string>
#include <vector>

#include "base/Ergebnis.h"

struct Exportbericht {
  std::vector<std::string> Hinweise;
};

// A writer's refusal when the emitters' runs of a part did not add up.
inline Fehler EmitterUnstimmig(const std::string& pfad) {
  return FehlerMit(Fehlerart::Beschaedigt, "the emitters numbered a different count of points than they wrote", pfad);
}
