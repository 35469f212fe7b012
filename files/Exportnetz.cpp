#include "Exportnetz.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float Meter = 0.01f;  // the tree is grown in centimetres

// The sink's axes to the view's: the sink is the drawn scene turned a
// quarter about the vertical (x = -drawn z, z = drawn x), so this turns it
// back; a turn keeps every triangle's front.
inline void Umrechnen(const Exportpunkt& p, Netzecke& e) {
  e.Pos[0] = p.Pos.z * Meter;
  e.Pos[1] = p.Pos.y * Meter;
  e.Pos[2] = -p.Pos.x * Meter;
  float n[3] = {p.Normale.z, p.Normale.y, -p.Normale.x};
  const float quadrat = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  // The emitters' normals are unit vectors up to rounding; only those that
  // are not are scaled. A point without a normal (a tip) gets any unit one.
  if (!(std::fabs(quadrat - 1.0f) < 1e-6f)) {
    const float laenge = std::sqrt(quadrat);
    if (laenge > 0.0f && std::isfinite(laenge)) {
      for (float& k : n) k /= laenge;
    } else {
      n[0] = 0.0f, n[1] = 1.0f, n[2] = 0.0f;
    }
  }
  std::memcpy(e.Normale, n, sizeof n);
  e.UV[0] = p.U;
  e.UV[1] = p.V;
}

inline uint32_t Streuwert(const Netzecke& e) {
  uint32_t w[5];
  std::memcpy(w, e.Pos, 12);
  std::memcpy(w + 3, e.UV, 8);
  uint32_t h = 2166136261u;
  for (const uint32_t k : w) h = (h ^ k) * 16777619u;
  return h ^ (h >> 15);
}

// Two flat triangles of one plane get normals that differ in the last
// bits; a difference this small does not show.
inline bool GleicheEcke(const Netzecke& a, const Netzecke& b) {
  if (std::memcmp(a.Pos, b.Pos, sizeof a.Pos) != 0 || std::memcmp(a.UV, b.UV, sizeof a.UV) != 0)
    return false;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a.Normale[i] - b.Normale[i]) > 1e-4f) return false;
  return true;
}

constexpr std::size_t Ablagegroesse = 1024;

}  // namespace

Raster Raster::UeberBox(const float* min, const float* max) {
  Raster r;
  double weite = 0.0;
  for (int i = 0; i < 3; ++i) {
    r.Mitte[i] = min[i] <= max[i] ? 0.5 * (double(min[i]) + double(max[i])) : 0.0;
    if (min[i] <= max[i]) weite = std::max(weite, double(max[i]) - double(min[i]));
  }
  // Half the widest side in 32767 steps, a little more so that rounding
  // stays inside.
  r.Schritt = weite > 0.0 ? weite * 0.5 / 32766.0 : 1.0;
  return r;
}

void Raster::Rastern(const float* pos, int16_t* q) const {
  for (int i = 0; i < 3; ++i) {
    const double k = std::round((double(pos[i]) - Mitte[i]) / Schritt);
    q[i] = int16_t(std::clamp(k, -32767.0, 32767.0));
  }
}

void Boxmessung::Punkt(const Exportpunkt& p) {
  Netzecke e;
  Umrechnen(p, e);
  for (int i = 0; i < 3; ++i) {
    Min[i] = std::min(Min[i], e.Pos[i]);
    Max[i] = std::max(Max[i], e.Pos[i]);
  }
  const float uv[2] = {e.UV[0], 1.0f - e.UV[1]};
  for (int i = 0; i < 2; ++i) {
    UVMin[i] = std::min(UVMin[i], uv[i]);
    UVMax[i] = std::max(UVMax[i], uv[i]);
  }
}

Aufbereitung::Aufbereitung(Netzsenke& ziel, bool teilen, const Raster* raster)
    : m_ziel(ziel), m_teilen(teilen), m_raster(raster), m_punkte(Fenster) {
  if (m_teilen) m_ablage.resize(Ablagegroesse);
}

void Aufbereitung::Punkt(const Exportpunkt& p) {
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
      a.Ecke = e;
      a.Nummer = uint32_t(m_ecken);
      a.Belegt = true;
    }
  }
  if (neu) {
    stand.Nummer = uint32_t(m_ecken++);
    m_ziel.Ecke(e);
  }
  ++m_eingang;
  // Triangles waiting for this point go on, in the order they came among
  // those that waited for the same point.
  const Wartend* wartend = m_wartend.data();
  const std::size_t ende = m_wartend.size();
  std::size_t erster = m_erster;
  for (; erster < ende && wartend[erster].Braucht <= m_eingang; ++erster)
    Weitergeben(wartend[erster].a, wartend[erster].b, wartend[erster].c);
  m_erster = erster;
  if (m_erster == m_wartend.size()) {
    m_wartend.clear();
    m_erster = 0;
  } else if (m_erster >= 1024 && 2 * m_erster >= m_wartend.size()) {
    m_wartend.erase(m_wartend.begin(), m_wartend.begin() + std::ptrdiff_t(m_erster));
    m_erster = 0;
  }
}

void Aufbereitung::Dreieck(uint32_t a, uint32_t b, uint32_t c) {
  const uint64_t hoechster = std::max(a, std::max(b, c));
  if (hoechster < m_eingang) {
    Weitergeben(a, b, c);
    return;
  }
  // After every one waiting for the same point or an earlier one; mostly
  // that is the end.
  const Wartend w{hoechster + 1, a, b, c};
  if (m_erster == m_wartend.size() || m_wartend.back().Braucht <= w.Braucht) {
    m_wartend.push_back(w);
    return;
  }
  std::size_t ort = m_wartend.size() - 1;
  while (ort > m_erster && m_wartend[ort - 1].Braucht > w.Braucht) --ort;
  m_wartend.insert(m_wartend.begin() + std::ptrdiff_t(ort), w);
}

inline bool Aufbereitung::HatFlaeche(uint32_t a, uint32_t b, uint32_t c) const {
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

void Aufbereitung::Weitergeben(uint32_t a, uint32_t b, uint32_t c) {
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

bool Aufbereitung::Abschliessen() {
  const bool fertig = m_erster == m_wartend.size();
  m_wartend.clear();
  m_erster = 0;
  return fertig && m_stimmig;
}
