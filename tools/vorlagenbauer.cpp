// Writes the preset tree files: parameters, switches, colours, leaf mesh,
// random table and the names of the preset's own pictures.
//
//   vorlagenbauer BILDORDNER ZIELORDNER
//
// BILDORDNER holds the pictures of `texturbilder --vorlagen`; each leaf mesh
// is trimmed to its leaf picture, so the pictures must be made first. The
// files in presets/ are this program's output (the build checks that they
// still are).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/Baumdatei.h"
#include "files/Dateifenster.h"
#include "files/Dateinamen.h"
#include "files/OffenerBaum.h"
#include "files/Texturen.h"
#include "files/Vorlagen.h"
#include "geometry/Ast.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

// A leaf mesh: a grid over the unit square, cupped across and bowed along,
// trimmed afterwards to the leaf picture.
struct Blattnetz {
  int Spalten = 4;  // cells across
  int Zeilen = 4;   // cells along
  double Wolbung = 0.0;  // depth of the edges below the midrib
  double Bogen = 0.0;    // depth of the tip below the stem
};

struct Vorlagenwerte {
  const char* Name;
  std::vector<std::pair<const char*, int>> Werte;  // differences from the defaults
  bool Mittelast = true;
  bool Blaetter = true;
  Farbe Blattfarbe;
  Farbe Stammfarbe;
  Blattnetz Netz;
  int Zufallsrunden = 1;  // which of the generator's tables grows the tree
};

// Colours stand in for the pictures when textures are switched off.
const std::vector<Vorlagenwerte>& Werte() {
  static const std::vector<Vorlagenwerte> liste = {
      {"linde",
       {{"AnzahlKnoten", 5}, {"Kippwinkel", 40}, {"VerhNaechster", 72}, {"VerhSeitenast", 80},
        {"Laenge", 420}, {"Radius", 50}, {"Zufall", 30}, {"Gravitation", 5}, {"GravitationBlaetter", 20},
        {"Blattgroesse", 170}, {"Blattbreite", 170}, {"AnzahlBlaetter", 3}, {"BlattStufen", 2}},
       true, true, {0.27f, 0.55f, 0.18f}, {0.42f, 0.38f, 0.33f}, {4, 4, 0.08, 0.05}, 2},
      {"birke",
       {{"AnzahlKnoten", 6}, {"AnzahlZweige", 3}, {"Kippwinkel", 28}, {"VerhNaechster", 78},
        {"VerhSeitenast", 70}, {"Laenge", 380}, {"Radius", 22}, {"Zufall", 35}, {"Gravitation", 25},
        {"GravitationBlaetter", 40}, {"Blattgroesse", 130}, {"Blattbreite", 100}, {"AnzahlBlaetter", 3},
        {"BlattStufen", 2}},
       true, true, {0.50f, 0.68f, 0.25f}, {0.88f, 0.86f, 0.82f}, {4, 6, 0.05, 0.1}, 3},
      {"weide",
       {{"AnzahlKnoten", 5}, {"AnzahlZweige", 5}, {"Kippwinkel", 50}, {"VerhNaechster", 75},
        {"VerhSeitenast", 80}, {"Laenge", 380}, {"Radius", 50}, {"Gravitation", 70},
        {"GravitationBlaetter", 90}, {"Blattgroesse", 260}, {"Blattbreite", 90}, {"AnzahlBlaetter", 3},
        {"BlattStufen", 2}},
       true, true, {0.52f, 0.62f, 0.36f}, {0.45f, 0.40f, 0.32f}, {3, 8, 0.0, 0.0}, 4},
      {"tanne",
       {{"AnzahlKnoten", 10}, {"RekursionStop", 2}, {"AnzahlZweige", 7}, {"Kippwinkel", 70},
        {"Drehwinkel", 37}, {"VerhNaechster", 88}, {"VerhSeitenast", 55}, {"Laenge", 200}, {"Radius", 40},
        {"Zufall", 15}, {"Gravitation", 8}, {"GravitationBlaetter", 0}, {"Blattgroesse", 130},
        {"Blattbreite", 100}, {"AnzahlBlaetter", 5}, {"BlattStufen", 9}},
       true, true, {0.16f, 0.38f, 0.26f}, {0.36f, 0.28f, 0.24f}, {4, 6, 0.0, 0.0}, 5},
      {"kiefer",
       {{"AnzahlKnoten", 6}, {"AnzahlZweige", 3}, {"Kippwinkel", 35}, {"VerhNaechster", 55},
        {"VerhSeitenast", 100}, {"Laenge", 700}, {"Radius", 40}, {"Gravitation", 30},
        {"GravitationBlaetter", -20}, {"Blattgroesse", 170}, {"Blattbreite", 170}, {"AnzahlBlaetter", 2},
        {"BlattStufen", 2}},
       false, true, {0.36f, 0.54f, 0.24f}, {0.58f, 0.34f, 0.22f}, {4, 4, 0.0, 0.0}, 6},
      {"zypresse",
       {{"AnzahlKnoten", 8}, {"RekursionStop", 3}, {"AnzahlZweige", 5}, {"Kippwinkel", 12},
        {"VerhNaechster", 78}, {"VerhSeitenast", 70}, {"Laenge", 320}, {"Radius", 40}, {"Gravitation", -20},
        {"GravitationBlaetter", -30}, {"Blattgroesse", 140}, {"Blattbreite", 100}, {"AnzahlBlaetter", 4},
        {"BlattStufen", 5}},
       true, true, {0.20f, 0.40f, 0.22f}, {0.50f, 0.30f, 0.22f}, {4, 4, 0.0, 0.0}, 7},
      {"pappel",
       {{"AnzahlKnoten", 6}, {"Kippwinkel", 15}, {"VerhNaechster", 76}, {"VerhSeitenast", 75},
        {"Laenge", 430}, {"Radius", 40}, {"Gravitation", -10}, {"Blattgroesse", 130}, {"Blattbreite", 130},
        {"AnzahlBlaetter", 3}, {"BlattStufen", 2}},
       true, true, {0.34f, 0.60f, 0.24f}, {0.66f, 0.65f, 0.60f}, {4, 4, 0.05, 0.0}, 8},
      {"ahorn",
       {{"AnzahlKnoten", 5}, {"AnzahlZweige", 5}, {"Kippwinkel", 45}, {"VerhNaechster", 70},
        {"VerhSeitenast", 75}, {"Laenge", 380}, {"Radius", 45}, {"Gravitation", 0}, {"Blattgroesse", 130},
        {"Blattbreite", 130}, {"AnzahlBlaetter", 2}, {"BlattStufen", 2}},
       true, true, {0.90f, 0.42f, 0.14f}, {0.52f, 0.47f, 0.42f}, {4, 4, 0.06, 0.0}, 9},
      {"kirsche",
       {{"AnzahlKnoten", 5}, {"Kippwinkel", 30}, {"VerhNaechster", 75}, {"VerhSeitenast", 100},
        {"Laenge", 350}, {"Radius", 35}, {"Gravitation", 15}, {"Blattgroesse", 130}, {"Blattbreite", 130},
        {"AnzahlBlaetter", 3}, {"BlattStufen", 2}},
       false, true, {0.96f, 0.78f, 0.86f}, {0.40f, 0.20f, 0.18f}, {4, 4, 0.0, 0.0}, 10},
      {"jungbaum",
       {{"AnzahlKnoten", 3}, {"Kippwinkel", 35}, {"VerhNaechster", 75}, {"Laenge", 600}, {"Radius", 14},
        {"Blattgroesse", 160}, {"Blattbreite", 160}, {"AnzahlBlaetter", 4}, {"BlattStufen", 2}},
       true, true, {0.40f, 0.74f, 0.24f}, {0.55f, 0.55f, 0.47f}, {4, 4, 0.1, 0.05}, 11},
      {"winterbaum",
       {{"AnzahlKnoten", 7}, {"AnzahlZweige", 3}, {"Kippwinkel", 35}, {"Drehwinkel", 90},
        {"VerhNaechster", 76}, {"VerhSeitenast", 85}, {"Laenge", 380}, {"Radius", 55}, {"MinRad", 1},
        {"AnzahlSeiten", 10}, {"Zufall", 45}, {"Gravitation", 10}, {"Blattgroesse", 120},
        {"Blattbreite", 120}},
       true, false, {0.60f, 0.42f, 0.24f}, {0.30f, 0.28f, 0.26f}, {4, 4, 0.1, 0.0}, 12},
      {"strauch",
       {{"AnzahlKnoten", 6}, {"RekursionStop", 2}, {"AnzahlZweige", 9}, {"Kippwinkel", 35},
        {"VerhNaechster", 70}, {"VerhSeitenast", 450}, {"Laenge", 100}, {"Radius", 8}, {"Gravitation", 20},
        {"GravitationBlaetter", 20}, {"Blattgroesse", 190}, {"Blattbreite", 180}, {"AnzahlBlaetter", 5},
        {"BlattStufen", 4}},
       true, true, {0.22f, 0.48f, 0.22f}, {0.50f, 0.42f, 0.34f}, {4, 4, 0.0, 0.0}, 13},
      {"windbaum",
       {{"AnzahlKnoten", 5}, {"Kippwinkel", 30}, {"Laenge", 480}, {"Radius", 50}, {"Biegung_z", 22},
        {"Gravitation", 0}, {"GravitationBlaetter", 30}, {"Blattgroesse", 150}, {"Blattbreite", 150},
        {"AnzahlBlaetter", 3}, {"BlattStufen", 2}},
       true, true, {0.42f, 0.50f, 0.25f}, {0.62f, 0.60f, 0.56f}, {4, 4, 0.0, 0.0}, 14},
      {"palme",
       {{"AnzahlKnoten", 2}, {"AnzahlZweige", 16}, {"Kippwinkel", 60}, {"VerhNaechster", 8},
        {"VerhSeitenast", 100}, {"Laenge", 950}, {"Radius", 30}, {"Biegung_z", 6}, {"Gravitation", 0},
        {"GravitationBlaetter", 25}, {"Blattgroesse", 560}, {"Blattbreite", 180}, {"AnzahlBlaetter", 1},
        {"BlattStufen", 1}},
       false, true, {0.34f, 0.54f, 0.20f}, {0.50f, 0.42f, 0.34f}, {3, 8, 0.05, 0.35}, 15},
  };
  return liste;
}

// Copies a picture that already has the texture size; others are sampled
// at their nearest texel (the preset pictures are all made at that size).
class NaechsterSkalierer : public Bildskalierer {
public:
  void Skalieren(const uint8_t* rgba, int breite, int hoehe, uint8_t* ziel) override {
    for (int r = 0; r < TexturGroesse; ++r)
      for (int q = 0; q < TexturGroesse; ++q)
        for (int k = 0; k < 4; ++k)
          ziel[(r * TexturGroesse + q) * 4 + k] =
              rgba[((r * hoehe / TexturGroesse) * breite + q * breite / TexturGroesse) * 4 + k];
  }
};

void NetzBauen(const Blattnetz& netz, CBlatt& blatt) {
  blatt.Punkte.clear();
  blatt.Dreiecke.clear();
  blatt.TexturkoordinatenLoeschen();
  const int breite = netz.Spalten + 1;
  for (int j = 0; j <= netz.Zeilen; ++j) {
    for (int k = 0; k <= netz.Spalten; ++k) {
      const double x = double(k) / netz.Spalten, y = double(j) / netz.Zeilen;
      const double quer = 2.0 * x - 1.0;
      const double z = -netz.Wolbung * quer * quer - netz.Bogen * y * y;
      blatt.Punkte.push_back({float(x), float(y), float(z)});
    }
  }
  // Counter-clockwise in the x-y plane, as the generated leaves are.
  for (int j = 0; j < netz.Zeilen; ++j) {
    for (int k = 0; k < netz.Spalten; ++k) {
      const int32_t b = j * breite + k;
      blatt.Dreiecke.push_back({b, b + 1, b + breite + 1});
      blatt.Dreiecke.push_back({b, b + breite + 1, b + breite});
    }
  }
  blatt.AnzahlPunkte = int32_t(blatt.Punkte.size());
  blatt.AnzahlDreiecke.Wert = int32_t(blatt.Dreiecke.size());
  blatt.Stielpunkt = {0.5f, 0.0f, 0.0f};
}

// Trimming keeps unused points; drop them so the file holds only the mesh.
void UnbenutztePunkteEntfernen(CBlatt& blatt) {
  std::vector<int32_t> neu(blatt.Punkte.size(), -1);
  std::vector<CVektor> punkte;
  for (CDreieck& d : blatt.Dreiecke) {
    for (int32_t* i : {&d.a, &d.b, &d.c}) {
      if (neu[*i] < 0) {
        neu[*i] = int32_t(punkte.size());
        punkte.push_back(blatt.Punkte[*i]);
      }
      *i = neu[*i];
    }
  }
  blatt.Punkte = punkte;
  blatt.AnzahlPunkte = int32_t(punkte.size());
}

// Each preset is a tree of its own; the generator and its last table run on
// from one preset to the next, as the presets were first made.
bool VorlageSchreiben(const Vorlagenwerte& v, const std::string& bildordner, const std::string& ziel,
                      Arbeitsbaum& zufall) {
  const auto offen = std::make_unique<OffenerBaum>();
  OffenerBaum& baum = *offen;
  CBlatt& Blatt = baum.Blatt;
  baum.Generator = zufall.Generator;
  std::copy(std::begin(zufall.Zufallstabelle), std::end(zufall.Zufallstabelle), std::begin(baum.Zufallstabelle));
  for (int i = 0; i < v.Zufallsrunden; ++i) ZufallstabelleNeu(baum);
  zufall.Generator = baum.Generator;
  std::copy(std::begin(baum.Zufallstabelle), std::end(baum.Zufallstabelle), std::begin(zufall.Zufallstabelle));

  EinfachesDateifenster fenster(baum.Satz);
  for (const auto& [name, wert] : v.Werte) {
    const int index = Parameterindex(name);
    if (index < 0) {
      std::fprintf(stderr, "%s: unknown parameter %s\n", v.Name, name);
      return false;
    }
    fenster.Parameterfeld(index).TextSetzen(std::to_string(wert));
  }
  fenster.MittelastSetzen(v.Mittelast);
  fenster.BlaetterSetzen(v.Blaetter);

  NaechsterSkalierer skalierer;
  const std::string name = v.Name;
  Status geladen = TexturLaden(PfadVerbinden(bildordner, name + "_blatt.jpg"), Blatttextur, baum, fenster,
                               skalierer, name + "_blatt.jpg");
  if (geladen)
    geladen = TexturLaden(PfadVerbinden(bildordner, name + "_borke.jpg"), Borketextur, baum, fenster, skalierer,
                          name + "_borke.jpg");
  if (!geladen) {
    std::fprintf(stderr, "%s: %s\n", v.Name, geladen.Problem().Meldung.c_str());
    return false;
  }
  NetzBauen(v.Netz, Blatt);
  Blatt_trimmen(Blatt, baum.BlattPixel, fenster.Blattfeld);
  UnbenutztePunkteEntfernen(Blatt);

  const Status ergebnis = Neuaufbau(fenster, baum, Blatt);
  if (!ergebnis) {
    std::fprintf(stderr, "%s: %s\n", v.Name, ergebnis.Problem().Meldung.c_str());
    return false;
  }
  // Every value must have been taken: a refused one would silently keep the default.
  for (const auto& [pname, wert] : v.Werte) {
    if (baum.Satz.Parameter(Parameterindex(pname)).Wert != wert) {
      std::fprintf(stderr, "%s: %s=%d outside its limits\n", v.Name, pname, wert);
      return false;
    }
  }
  fenster.Ansicht.Blattfarbe = v.Blattfarbe;
  fenster.Ansicht.Stammfarbe = v.Stammfarbe;

  const std::string pfad = PfadVerbinden(ziel, name + ".dryx");
  if (const Status s = DryxSpeichern(pfad, baum, fenster.Zustand()); !s) {
    std::fprintf(stderr, "%s: %s\n", pfad.c_str(), s.Problem().Meldung.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PICTURE_DIRECTORY TARGET_DIRECTORY\n", argv[0]);
    return 2;
  }
  if (Werte().size() != Vorlagen().size()) {
    std::fprintf(stderr, "the preset list and the preset values disagree\n");
    return 1;
  }
  Arbeitsbaum zufall;
  for (std::size_t i = 0; i < Werte().size(); ++i) {
    if (std::string(Werte()[i].Name) != Vorlagen()[i].Name) {
      std::fprintf(stderr, "preset %zu: %s against %s\n", i, Werte()[i].Name, Vorlagen()[i].Name);
      return 1;
    }
    if (!VorlageSchreiben(Werte()[i], argv[1], argv[2], zufall)) return 1;
  }
  return 0;
}
