// ramivo-leaf-reader FILE: reads one leaf object file with the mesh library
// and writes the mesh, or why there is none, to standard output as one
// answer (leaf/Blattantwort.h). The editor and ramivo-cli start it for every
// leaf object that is not VRML, so that a hostile file ends this process
// and not theirs.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "Schranken.h"
#include "leaf/AssimpImport.h"
#include "leaf/Blattantwort.h"
#include "leaf/WrlImport.h"

namespace {

bool Schreiben(const std::string& antwort) {
  std::size_t geschrieben = 0;
  while (geschrieben < antwort.size()) {
    const ssize_t n = ::write(1, antwort.data() + geschrieben, antwort.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    geschrieben += std::size_t(n);
  }
  return true;
}

std::string Antwort(const std::string& pfad) {
  const std::string fehlt = SchrankenSetzen();
  if (!fehlt.empty()) return BlattantwortAblehnung("the leaf reader cannot limit itself (" + fehlt.substr(1) + ").");
  try {
    const Ergebnis<Rohblatt> gelesen = AssimpLesen(pfad, MaxWrlBytes);
    if (!gelesen) return BlattantwortAblehnung(gelesen.Problem().Meldung);
    const Rohblatt& netz = gelesen.Wert();
    if (netz.Dreiecke.size() > MaxAntwortDreiecke || netz.Texturdreiecke.size() > MaxAntwortDreiecke)
      return BlattantwortAblehnung("the object has " + std::to_string(netz.Dreiecke.size()) +
                                   " triangles, more than a leaf can hold.");
    if (netz.Texturpunkte.size() > MaxAntwortTexturpunkte)
      return BlattantwortAblehnung("the object has " + std::to_string(netz.Texturpunkte.size()) +
                                   " texture coordinates, more than a leaf can hold.");
    return BlattantwortSchreiben(netz);
  } catch (const std::bad_alloc&) {
    return BlattantwortAblehnung("reading the file needs more than the leaf reader's " +
                                 std::to_string(SchrankeSpeicher >> 20) +
                                 " MiB of memory; it announces more data than it holds, or unpacks to too much.");
  } catch (const std::exception& e) {
    return BlattantwortAblehnung(std::string("the file cannot be read as a mesh (") + e.what() + ").");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool getrennt = argc == 3 && std::strcmp(argv[1], "--") == 0;
  if (argc != 2 && !getrennt) {
    std::fprintf(stderr, "usage: ramivo-leaf-reader FILE\n"
                         "Reads a leaf object file and writes the mesh to standard output for Ramivo.\n");
    return 64;
  }
  return Schreiben(Antwort(argv[argc - 1])) ? 0 : 1;
}
