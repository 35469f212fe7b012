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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Makes the corners and triangles of one part from what a run of the
// emitters sends and hands them to `Ziel`, which has Ecke(const Netzecke&)
// and Dreieck(a, b, c) as Netzsenke has. A writer passes its own final sink
// class so that the calls per corner are direct; Aufbereitung passes any
// Netzsenke.
template <class Ziel>
class Aufbereiter final : public Exportsenke {
public:
  // `teilen`: corners of a leaf are shared (the leaves). `raster`: the
  // positions will be written on this grid, so area is judged on it;
  // without, area is judged on whole micrometres, as OBJ writes them (six
  // decimals) and as a float file keeps them at least.
  Aufbereiter(Ziel& ziel, bool teilen, const Raster* raster);

  void Punkt(const Exportpunkt& p) override;
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override;
  // Everything a point or triangle passes through inlined into the loop.
  [[gnu::flatten]] void Punkte(const Exportpunkt* punkte, std::size_t anzahl) override {
    for (std::size_t i = 0; i < anzahl; ++i) Aufbereiter::Punkt(punkte[i]);
  }
  [[gnu::flatten]] void Dreiecke(const uint32_t* ecken, std::size_t anzahl) override {
    for (std::size_t i = 0; i < anzahl; ++i, ecken += 3) Aufbereiter::Dreieck(ecken[0], ecken[1], ecken[2]);
  }
  // Passes on the triangles still waiting; false when one named a point
  // that never came.
  bool Abschliessen();

  uint64_t Ecken() const { return m_ecken; }
  uint64_t Dreiecke() const { return m_dreiecke; }
  uint64_t OhneFlaeche() const { return m_ohneFlaeche; }

private:
  void Weitergeben(uint32_t a, uint32_t b, uint32_t c);
  bool HatFlaeche(uint32_t a, uint32_t b, uint32_t c) const;
  void Freigeben();

  // Points the triangles still may name, by their number modulo Fenster:
  // the emitters name only points of the segment or leaf at hand, at most
  // two rings of 16 back. A triangle naming an older one makes the run fail.
  static constexpr uint32_t Fenster = 1u << 12;
  static constexpr uint32_t Keiner = ~0u;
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
    uint32_t Naechster;  // in its slot, Keiner at the end
  };
  struct Fach {
    uint32_t Erster = Keiner, Letzter = Keiner;
  };

  Ziel& m_ziel;
  bool m_teilen;
  const Raster* m_raster;
  std::vector<Punktstand> m_punkte;
  std::vector<Ablage> m_ablage;  // recent corners by a hash of position and texture coordinate
  // A triangle waits for the point it names last. Those that wait for a
  // point less than Fenster ahead (all the emitters send: the ring above a
  // wood segment) wait in the slot of that point, by the order they came,
  // and go on when it comes; the few that wait longer wait in m_spaet,
  // kept sorted by that point and, of equal ones, by the order they came.
  std::vector<Fach> m_faecher;
  std::vector<Wartend> m_wartend;  // the slots' entries; emptied when none waits
  std::size_t m_wartezahl = 0;
  std::vector<Wartend> m_spaet;
  std::size_t m_spaetErster = 0;
  uint64_t m_eingang = 0;
  uint64_t m_ecken = 0;
  uint64_t m_dreiecke = 0;
  uint64_t m_ohneFlaeche = 0;
  bool m_stimmig = true;
};

// For any Netzsenke (OBJ, counting).
using Aufbereitung = Aufbereiter<Netzsenke>;

extern template class Aufbereiter<Netzsenke>;

namespace exportnetz_intern {

constexpr float Meter = 0.01f;  // the tree is grown in centimetres

// The sink's axes to the view's: the sink is the drawn scene turned a
// quarter about the vertical (x = -drawn z, z = drawn x), so this turns it
// back; a turn keeps every triangle's front.
//
// Here and below a corner is read and written field by field: a corner
// copied or compared as a block keeps it in memory, and a block read right
// after single stores waits for them to land.
inline void Umrechnen(const Exportpunkt& p, Netzecke& e) {
  e.Pos[0] = p.Pos.z * Meter;
  e.Pos[1] = p.Pos.y * Meter;
  e.Pos[2] = -p.Pos.x * Meter;
  float n0 = p.Normale.z, n1 = p.Normale.y, n2 = -p.Normale.x;
  const float quadrat = n0 * n0 + n1 * n1 + n2 * n2;
  // The emitters' normals are unit vectors up to rounding; only those that
  // are not are scaled. A point without a normal (a tip) gets any unit one.
  if (!(std::fabs(quadrat - 1.0f) < 1e-6f)) {
    const float laenge = std::sqrt(quadrat);
    if (laenge > 0.0f && std::isfinite(laenge)) {
      n0 /= laenge, n1 /= laenge, n2 /= laenge;
    } else {
      n0 = 0.0f, n1 = 1.0f, n2 = 0.0f;
    }
  }
  e.Normale[0] = n0;
  e.Normale[1] = n1;
  e.Normale[2] = n2;
  e.UV[0] = p.U;
  e.UV[1] = p.V;
}

inline uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

inline uint32_t Streuwert(const Netzecke& e) {
  const uint32_t w[5] = {Bits(e.Pos[0]), Bits(e.Pos[1]), Bits(e.Pos[2]), Bits(e.UV[0]), Bits(e.UV[1])};
  uint32_t h = 2166136261u;
  for (const uint32_t k : w) h = (h ^ k) * 16777619u;
  return h ^ (h >> 15);
}

// Two flat triangles of one plane get normals that differ in the last
// bits; a difference this small does not show.
inline bool GleicheEcke(const Netzecke& a, const Netzecke& b) {
  for (int i = 0; i < 3; ++i)
    if (Bits(a.Pos[i]) != Bits(b.Pos[i])) return false;
  for (int i = 0; i < 2; ++i)
    if (Bits(a.UV[i]) != Bits(b.UV[i])) return false;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a.Normale[i] - b.Normale[i]) > 1e-4f) return false;
  return true;
}

inline void Kopieren(const Netzecke& von, Netzecke& nach) {
  for (int i = 0; i < 3; ++i) nach.Pos[i] = von.Pos[i], nach.Normale[i] = von.Normale[i];
  nach.UV[0] = von.UV[0];
  nach.UV[1] = von.UV[1];
}

constexpr std::size_t Ablagegroesse = 1024;

}  // namespace exportnetz_intern

template <class Ziel>
Aufbereiter<Ziel>::Aufbereiter(Ziel& ziel, bool teilen, const Raster* raster)
    : m_ziel(ziel), m_teilen(teilen), m_raster(raster), m_punkte(Fenster), m_faecher(Fenster) {
  if (m_teilen) m_ablage.resize(exportnetz_intern::Ablagegroesse);
}

template <class Ziel>
void Aufbereiter<Ziel>::Punkt(const Exportpunkt& p) {
  using namespace exportnetz_intern;
  Punktstand& stand = m_punkte[m_eingang % Fenster];
  Netzecke e;
  Umrechnen(p, e);
  if (m_raster) {
    m_raster->Rastern(e.Pos, stand.Gerastert);
  } else {
    // Halves to even as OBJ's six decimals round them (adding and taking
    // away 1.5 * 2^52 rounds a double below 2^51 in the FPU's mode, which
    // is to even); exact in doubles for trees under 90 m.
    constexpr double Runden = 6755399441055744.0;
    for (int i = 0; i < 3; ++i) stand.Mikro[i] = (double(e.Pos[i]) * 1e6 + Runden) - Runden;
  }
  bool neu = true;
  if (m_teilen) {
    Ablage& a = m_ablage[Streuwert(e) % Ablagegroesse];
    if (a.Belegt && GleicheEcke(a.Ecke, e)) {
      stand.Nummer = a.Nummer;
      neu = false;
    } else {
      Kopieren(e, a.Ecke);
      a.Nummer = uint32_t(m_ecken);
      a.Belegt = true;
    }
  }
  if (neu) {
    stand.Nummer = uint32_t(m_ecken++);
    m_ziel.Ecke(e);
  }
  ++m_eingang;
  if (m_wartezahl != 0 || m_spaetErster != m_spaet.size()) Freigeben();
}

// Triangles waiting for the point that just came go on: first those that
// waited longer (they came first), then those of its slot.
template <class Ziel>
void Aufbereiter<Ziel>::Freigeben() {
  for (; m_spaetErster < m_spaet.size() && m_spaet[m_spaetErster].Braucht <= m_eingang; ++m_spaetErster) {
    const Wartend& w = m_spaet[m_spaetErster];
    Weitergeben(w.a, w.b, w.c);
  }
  if (m_spaetErster == m_spaet.size()) {
    m_spaet.clear();
    m_spaetErster = 0;
  }
  Fach& fach = m_faecher[m_eingang % Fenster];
  for (uint32_t k = fach.Erster; k != Keiner;) {
    const Wartend& w = m_wartend[k];
    Weitergeben(w.a, w.b, w.c);
    k = w.Naechster;
    --m_wartezahl;
  }
  fach = Fach{};
  if (m_wartezahl == 0) m_wartend.clear();
}

template <class Ziel>
void Aufbereiter<Ziel>::Dreieck(uint32_t a, uint32_t b, uint32_t c) {
  const uint64_t hoechster = std::max(a, std::max(b, c));
  if (hoechster < m_eingang) {
    Weitergeben(a, b, c);
    return;
  }
  const uint64_t braucht = hoechster + 1;
  if (braucht - m_eingang < Fenster) {
    Fach& fach = m_faecher[braucht % Fenster];
    const uint32_t k = uint32_t(m_wartend.size());
    // Field by field (see Punkt).
    Wartend& w = m_wartend.emplace_back();
    w.Braucht = braucht;
    w.a = a, w.b = b, w.c = c;
    w.Naechster = Keiner;
    if (fach.Erster == Keiner)
      fach.Erster = k;
    else
      m_wartend[fach.Letzter].Naechster = k;
    fach.Letzter = k;
    ++m_wartezahl;
    return;
  }
  const Wartend w{braucht, a, b, c, Keiner};
  // After every one waiting for the same point or an earlier one.
  std::size_t ort = m_spaet.size();
  while (ort > m_spaetErster && m_spaet[ort - 1].Braucht > w.Braucht) --ort;
  m_spaet.insert(m_spaet.begin() + std::ptrdiff_t(ort), w);
}

template <class Ziel>
inline bool Aufbereiter<Ziel>::HatFlaeche(uint32_t a, uint32_t b, uint32_t c) const {
  const Punktstand& A = m_punkte[a % Fenster];
  const Punktstand& B = m_punkte[b % Fenster];
  const Punktstand& C = m_punkte[c % Fenster];
  if (m_raster) {
    int64_t u[3], v[3];
    for (int i = 0; i < 3; ++i) {
      u[i] = int64_t(B.Gerastert[i]) - A.Gerastert[i];
      v[i] = int64_t(C.Gerastert[i]) - A.Gerastert[i];
    }
    return u[1] * v[2] - u[2] * v[1] != 0 || u[2] * v[0] - u[0] * v[2] != 0 || u[0] * v[1] - u[1] * v[0] != 0;
  }
  double u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    u[i] = B.Mikro[i] - A.Mikro[i];
    v[i] = C.Mikro[i] - A.Mikro[i];
  }
  return u[1] * v[2] - u[2] * v[1] != 0.0 || u[2] * v[0] - u[0] * v[2] != 0.0 || u[0] * v[1] - u[1] * v[0] != 0.0;
}

template <class Ziel>
inline void Aufbereiter<Ziel>::Weitergeben(uint32_t a, uint32_t b, uint32_t c) {
  const uint64_t aeltester = std::min({a, b, c});
  if (aeltester + Fenster < m_eingang) {
    m_stimmig = false;  // out of the window: the emitters never do this
    return;
  }
  if (!HatFlaeche(a, b, c)) {
    ++m_ohneFlaeche;
    return;
  }
  ++m_dreiecke;
  m_ziel.Dreieck(m_punkte[a % Fenster].Nummer, m_punkte[b % Fenster].Nummer, m_punkte[c % Fenster].Nummer);
}

template <class Ziel>
bool Aufbereiter<Ziel>::Abschliessen() {
  const bool fertig = m_wartezahl == 0 && m_spaetErster == m_spaet.size();
  if (m_wartezahl != 0) {
    m_faecher.assign(Fenster, Fach{});
    m_wartend.clear();
    m_wartezahl = 0;
  }
  m_spaet.clear();
  m_spaetErster = 0;
  return fertig && m_stimmig;
}
