#pragma once

// The triangles of a part as glTF and OBJ write them, made from what the
// emitters send:
//  - in the editor's axes, the glTF ones: seen at the view's turn 0 and
//    tilt 0 the camera lies on +Z looking towards -Z, +X to the right, +Y up;
//    in metres, with unit normals;
//  - without triangles of no area (the view draws the tips of branches as
//    such; other programs stumble over them), judged on the positions as
//    the file holds them;
//  - with the corners of a leaf shared where position, texture coordinate
//    and normal agree (the view draws three corners per triangle).
// VRML2 keeps the sink's own axes and lists (see Exportsenke.h).

#include <cstdint>
#include <vector>

#include "geometry/Exportsenke.h"

struct Netzecke {
  float Pos[3];
  float Normale[3];
  float UV[2];  // v counted from the picture's bottom, as the view does
};

class Netzsenke {
public:
  virtual ~Netzsenke() = default;
  virtual void Ecke(const Netzecke& ecke) = 0;
  // Corners are numbered from 0 in the order Ecke received them; a triangle
  // comes only after its three corners, in the emitters' winding.
  virtual void Dreieck(uint32_t a, uint32_t b, uint32_t c) = 0;
};

// A grid of 16-bit steps over a box: position = Mitte + Schritt * q with
// q in [-32767, 32767], the same step on every axis (a scale that differs
// per axis would bend the normals of a reader).
struct Raster {
  double Mitte[3] = {0.0, 0.0, 0.0};
  double Schritt = 1.0;
  static Raster UeberBox(const float* min, const float* max);
  void Rastern(const float* pos, int16_t* q) const;
};

// The box of the positions and texture coordinates a run sends, for a grid
// before the real run.
class Boxmessung : public Exportsenke {
public:
  void Punkt(const Exportpunkt& p) override;
  void Dreieck(uint32_t, uint32_t, uint32_t) override {}
  float Min[3] = {1e30f, 1e30f, 1e30f};
  float Max[3] = {-1e30f, -1e30f, -1e30f};
  float UVMin[2] = {1e30f, 1e30f};  // v counted from the picture's top, as glTF does
  float UVMax[2] = {-1e30f, -1e30f};
};

class Aufbereitung : public Exportsenke {
public:
  // `teilen`: corners of a leaf are shared (the leaves). `raster`: the
  // positions will be written on this grid, so area is judged on it;
  // without, area is judged on whole micrometres, as OBJ writes them (six
  // decimals) and as a float file keeps them at least.
  Aufbereitung(Netzsenke& ziel, bool teilen, const Raster* raster);

  void Punkt(const Exportpunkt& p) override;
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override;
  // Passes on the triangles still waiting; false when one named a point
  // that never came.
  bool Abschliessen();

  uint64_t Ecken() const { return m_ecken; }
  uint64_t Dreiecke() const { return m_dreiecke; }
  uint64_t OhneFlaeche() const { return m_ohneFlaeche; }

private:
  void Weitergeben(uint32_t a, uint32_t b, uint32_t c);
  bool HatFlaeche(uint32_t a, uint32_t b, uint32_t c) const;

  // Points the triangles still may name, by their number modulo Fenster:
  // the emitters name only points of the segment or leaf at hand, at most
  // two rings of 16 back. A triangle naming an older one makes the run fail.
  static constexpr uint32_t Fenster = 1u << 12;
  struct Punktstand {
    double Mikro[3];  // position in whole micrometres
    int16_t Gerastert[3];
    uint32_t Nummer;  // of its corner
  };
  struct Ablage {
    Netzecke Ecke;
    uint32_t Nummer;
    bool Belegt = false;
  };
  struct Wartend {
    uint64_t Braucht;  // points that must have come
    uint32_t a, b, c;
  };

  Netzsenke& m_ziel;
  bool m_teilen;
  const Raster* m_raster;
  std::vector<Punktstand> m_punkte;
  std::vector<Ablage> m_ablage;  // recent corners by a hash of position and texture coordinate
  // Waiting triangles from m_erster on, by the point they wait for and, of
  // those, in the order they came: nearly every triangle of the wood waits
  // for the ring above, and comes in that order, so a queue kept sorted
  // costs a comparison where a heap cost a walk through its levels.
  std::vector<Wartend> m_wartend;
  std::size_t m_erster = 0;
  uint64_t m_eingang = 0;
  uint64_t m_ecken = 0;
  uint64_t m_dreiecke = 0;
  uint64_t m_ohneFlaeche = 0;
  bool m_stimmig = true;
};
