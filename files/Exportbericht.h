#pragma once

// What an export reports besides its file: as an Ergebnis<Exportbericht>,
// an error means no file was written (an old file is untouched); the notes
// tell what was left out on the way (a picture that could not be copied or
// embedded, data the format has no place for) while the export itself
// succeeded.

#include <string>
#include <vector>

#include "base/Ergebnis.h"

struct Exportbericht {
  std::vector<std::string> Hinweise;
};
