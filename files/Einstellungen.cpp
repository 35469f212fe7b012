#include "Einstellungen.h"

#include <cstdio>

#include "Byteleser.h"
#include "SicheresSchreiben.h"

namespace {
constexpr int Einstellungsversion = 1;
constexpr std::size_t Einstellungsgroesse = 16;
}  // namespace

bool EinstellungenLesen(const std::string& pfad, Farbe& hintergrund) {
  std::FILE* datei = std::fopen(pfad.c_str(), "rb");
  if (!datei) return false;
  char puffer[Einstellungsgroesse];
  const std::size_t gelesen = std::fread(puffer, 1, sizeof puffer, datei);
  std::fclose(datei);

  // The version is not looked at; a short file keeps what it lacks.
  Byteleser leser(puffer, gelesen);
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

bool EinstellungenSchreiben(const std::string& pfad, const Farbe& hintergrund, std::string& fehler) {
  Byteschreiber s;
  s.Int32(Einstellungsversion);
  s.Float(hintergrund.R);
  s.Float(hintergrund.G);
  s.Float(hintergrund.B);
  return SicherSchreiben(pfad, s.Daten(), fehler);
}
