#include "Einstellungen.h"

#include <algorithm>

#include "Byteleser.h"
#include "base/DateiLesen.h"
#include "base/SicheresSchreiben.h"

namespace {
constexpr int Einstellungsversion = 1;
constexpr std::size_t Einstellungsgroesse = 16;
// Only the first 16 bytes count; a file far larger is not this program's.
constexpr std::uint64_t MaxEinstellungsdatei = 1024 * 1024;
}  // namespace

bool EinstellungenLesen(const std::string& pfad, Farbe& hintergrund) {
  // A FIFO or device would block or never end; only regular files are read.
  std::string inhalt;
  if (DateiLesen(pfad, MaxEinstellungsdatei, inhalt) != Leseausgang::Gelesen) return false;

  // The version is not looked at; a short file keeps what it lacks.
  Byteleser leser(inhalt.data(), std::min(inhalt.size(), Einstellungsgroesse));
  int32_t version;
  if (!leser.Int32(version)) return true;
  float r, g, b;
  if (!leser.Float(r)) return true;
  hintergrund.R = r;
  if (!leser.Float(g)) return true;
  hintergrund.G = g;
  if (leser.Float(b)) hintergrund.B = b;
  return true;
}

Status EinstellungenSchreiben(const std::string& pfad, const Farbe& hintergrund) {
  Byteschreiber s;
  s.Int32(Einstellungsversion);
  s.Float(hintergrund.R);
  s.Float(hintergrund.G);
  s.Float(hintergrund.B);
  return SicherSchreiben(pfad, s.Daten());
}
