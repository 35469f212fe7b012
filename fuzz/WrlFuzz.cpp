// Feeds arbitrary bytes to the VRML leaf import through a real file, the way
// the menu handler reaches it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "leaf/Blattmodell.h"
#include "leaf/WrlImport.h"

namespace {

// The input as a file of its own, removed again after each run.
std::string Schreiben(const uint8_t* daten, size_t groesse) {
  char muster[] = "/tmp/ramivo_wrlfuzz_XXXXXX";
  const int fd = mkstemp(muster);
  if (fd < 0) std::abort();
  for (size_t geschrieben = 0; geschrieben < groesse;) {
    const ssize_t n = write(fd, daten + geschrieben, groesse - geschrieben);
    if (n <= 0) std::abort();
    geschrieben += size_t(n);
  }
  close(fd);
  return muster;
}

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string pfad = Schreiben(daten, groesse);

  CBlatt blatt;
  EinfacheBlattbedienung bedienung;
  Blatt_erzeugen(blatt, bedienung);
  const CBlatt vorher = blatt;
  const ImportErgebnis e = WRL_Blatt_laden(pfad, blatt, bedienung);
  std::remove(pfad.c_str());

  // Whatever the file held, the leaf stays drawable.
  Pruefen(!Aktualisierung);
  Pruefen(e.Erfolg || !e.Meldung.empty());
  if (!e.Erfolg) {
    // A refused file changes nothing.
    Pruefen(blatt.Topologie == vorher.Topologie && blatt.Punkte.size() == vorher.Punkte.size() &&
            blatt.Dreiecke.size() == vorher.Dreiecke.size() && bedienung.ZahlAktiv);
  }
  Pruefen(blatt.AnzahlPunkte == int32_t(blatt.Punkte.size()) && blatt.AnzahlPunkte <= MaxBlattPunkte);
  Pruefen(blatt.AnzahlDreiecke.Wert == int32_t(blatt.Dreiecke.size()));
  Pruefen(blatt.AnzahlTexturpunkte == int32_t(blatt.Texturpunkte.size()));
  Pruefen(blatt.AnzahlTexturdreiecke == int32_t(blatt.Texturdreiecke.size()));
  for (const CDreieck& d : blatt.Dreiecke)
    for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < blatt.AnzahlPunkte);
  if (blatt.AnzahlTexturpunkte != 0) {
    Pruefen(blatt.Texturdreiecke.size() >= blatt.Dreiecke.size());
    for (const CDreieck& d : blatt.Texturdreiecke)
      for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < blatt.AnzahlTexturpunkte);
  }
  return 0;
}
