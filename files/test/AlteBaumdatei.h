/*
 * Builds the bytes of a tree file from the plain fields of AlterBaum. Bytes() walks the fields in
 * file order and writes each one only if Version has reached the version that introduced it, so
 * one set of values gives a file of any version. The defaults give a version-19 file with 4
 * points, 2 triangles, no texture coordinates and empty picture names. Tests change a field or
 * Version, write the result and patch single int32 values at known offsets. The private helpers
 * write vectors, colors and triangles as three consecutive floats or int32s.
 */
#pragma once

// Writes tree files of any version field by field, independently of the
// program's writer, so that old versions can be tested without old files.

#include <string>
#include <vector>

#include "files/Baumdatei.h"
#include "files/Byteleser.h"

struct AlterBaum {
  int32_t Version = 19;
  // Indexed by Parameterindex(name), so the order of these numbers follows the program's parameter
  // order, not the order Bytes() writes them in.
  std::array<int32_t, AnzahlParameter> Werte{4, 16, 4, 33, 0, 57, 71, 64, 500, 45, 2,
                                             16, 3, 24, 10, 10, 0, 0, 340, 340, 1, 1};
  CVektor Stiel{0.25f, 0.125f, 0.0f};
  int32_t Mittelast = 1, Kappen = 1, Blaetter = 1;
  Farbe Blattfarbe{0.5f, 0.75f, 0.25f};
  Farbe Stammfarbe{0.3f, 0.3f, 0.3f};
  std::vector<CVektor> Punkte{{0.5f, 0, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}, {0, 0.5f, 0}};
  std::vector<CDreieck> Dreiecke{{0, 1, 2}, {0, 2, 3}};
  std::vector<CTexturpunkt> Texturpunkte;
  std::vector<CDreieck> Texturdreiecke;
  // Written in full whatever its size: 1000 floats take 4000 bytes, from offset 308 in a
  // version-19 file.
  std::vector<float> Tabelle = std::vector<float>(1000, 0.125f);
  std::string BlattName;
  std::string BorkeName;

  std::string Bytes() const {
    Byteschreiber s;
    const int v = Version;
    s.Int32(v);
    if (v >= 16)
      for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) s.Float(f);
    // The second argument is the first version that stores the value: wert("MinRad", 10) writes
    // nothing for a version-9 file, so every later field moves 4 bytes forward.
    auto wert = [&](const char* name, int ab) {
      if (v >= ab) s.Int32(Werte[std::size_t(Parameterindex(name))]);
    };
    wert("AnzahlKnoten", 1);
    wert("RekursionStop", 8);
    wert("AnzahlZweige", 1);
    wert("Kippwinkel", 1);
    wert("Drehwinkel", 1);
    wert("VerhNaechster", 1);
    wert("VerhSeitenast", 1);
    wert("Laenge", 1);
    wert("Radius", 1);
    wert("MinRad", 10);
    wert("AnzahlSeiten", 1);
    wert("AnzahlSegmente", 4);
    wert("Zufall", 1);
    wert("Gravitation", 2);
    wert("GravitationBlaetter", 11);
    wert("Biegung_x", 3);
    wert("Biegung_z", 18);
    wert("Blattwinkel", 15);
    if (v >= 15) Vektor(s, Stiel);
    wert("Blattgroesse", 1);
    wert("Blattbreite", 1);
    wert("AnzahlBlaetter", 1);
    wert("BlattStufen", 1);
    s.Int32(Mittelast);
    if (v >= 19) s.Int32(Kappen);
    s.Int32(Blaetter);
    // Version 6 alone stores points without triangles. From 7 on, both counts come first, then the
    // points, then the triangles.
    if (v == 6) {
      s.Int32(int32_t(Punkte.size()));
      for (const CVektor& p : Punkte) Vektor(s, p);
    }
    if (v >= 12) FarbeSchreiben(s, Blattfarbe);
    if (v >= 16) FarbeSchreiben(s, Stammfarbe);
    if (v >= 7) {
      s.Int32(int32_t(Punkte.size()));
      s.Int32(int32_t(Dreiecke.size()));
      for (const CVektor& p : Punkte) Vektor(s, p);
      for (const CDreieck& d : Dreiecke) Dreieck(s, d);
    }
    if (v >= 14) {
      s.Int32(int32_t(Texturpunkte.size()));
      s.Int32(int32_t(Texturdreiecke.size()));
      for (const CTexturpunkt& t : Texturpunkte) {
        s.Float(t.s);
        s.Float(t.t);
      }
      for (const CDreieck& d : Texturdreiecke) Dreieck(s, d);
    }
    // This zero int32 sits at offset 304 in a version-19 file, where the program's writer puts its
    // random read position.
    if (v >= 5) {
      s.Int32(0);
      for (float f : Tabelle) s.Float(f);
    }
    if (v >= 9) {
      s.Int32(int32_t(BlattName.size()));
      s.Bytes(BlattName);
    }
    if (v >= 10) {
      s.Int32(int32_t(BorkeName.size()));
      s.Bytes(BorkeName);
    }
    return s.Daten();
  }

private:
  static void Vektor(Byteschreiber& s, const CVektor& p) {
    s.Float(p.x);
    s.Float(p.y);
    s.Float(p.z);
  }
  static void FarbeSchreiben(Byteschreiber& s, const Farbe& f) {
    s.Float(f.R);
    s.Float(f.G);
    s.Float(f.B);
  }
  static void Dreieck(Byteschreiber& s, const CDreieck& d) {
    s.Int32(d.a);
    s.Int32(d.b);
    s.Int32(d.c);
  }
};

// Offsets inside a version-19 file of AlterBaum's layout.
constexpr std::size_t OffsetP = 160;
// Both offsets hold for any version-19 file, because everything before them has a fixed size: 4
// (version) + 20 (view) + 18·4 (values up to Blattwinkel) + 12 (stem) + 4·4 + 3·4 + 2·12 (colors)
// = 160. The triangle count follows the point count.
constexpr std::size_t OffsetT = 164;
