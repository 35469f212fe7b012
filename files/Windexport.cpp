#include "Windexport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr double Pi2 = 6.283185307179586;

const std::pair<const char*, Windlayout> Layouts[] = {
    {"default", Windlayout::Standard}, {"gpugems3", Windlayout::GpuGems}, {"unity", Windlayout::Unity}};

// std::lround(wert * groesste) for wert in 0..1, without the library call.
inline uint32_t Normiert(float wert, float groesste) {
  const float p = std::clamp(wert, 0.0f, 1.0f) * groesste;
  const uint32_t n = uint32_t(p);
  return n + (p - float(n) >= 0.5f ? 1 : 0);
}

// Where each layout takes its channels from: 0-3 the wind values (flutter,
// phase, bend, sway), 4 a plain 0, 5 a plain 1; -1 no such attribute.
struct Belegung {
  int Farbe[4];
  int UV[2];
};
const Belegung& BelegungVon(Windlayout layout) {
  static const Belegung aus{{-1, -1, -1, -1}, {-1, -1}};
  // Flutter, phase, bend, sway; the sway and the bend once more.
  static const Belegung standard{{0, 1, 2, 3}, {3, 2}};
  // Edge flutter, phase, branch bend; alpha is the ambient occlusion there,
  // 1 leaves the picture as it is. The main bend comes from the height.
  static const Belegung gpugems{{0, 1, 2, 5}, {-1, -1}};
  // Branch phase, edge flutter, unused, ambient occlusion; primary and
  // secondary bend in the second texture coordinates.
  static const Belegung unity{{1, 0, 4, 5}, {3, 2}};
  switch (layout) {
    case Windlayout::Standard:
      return standard;
    case Windlayout::GpuGems:
      return gpugems;
    case Windlayout::Unity:
      return unity;
    case Windlayout::Aus:
      break;
  }
  return aus;
}

// The colour as normalised bytes, the second texture coordinates as
// normalised shorts, where the form puts them.
inline void Felderbytes(const Windwerte& w, const Belegung& b, const Windform& form, uint8_t* ziel) {
  const float quelle[6] = {w.Flattern, w.Phase, w.Biegung, w.Schwung, 0.0f, 1.0f};
  if (form.Farbe) {
    const uint8_t farbe[4] = {uint8_t(Normiert(quelle[b.Farbe[0]], 255.0f)), uint8_t(Normiert(quelle[b.Farbe[1]], 255.0f)),
                              uint8_t(Normiert(quelle[b.Farbe[2]], 255.0f)), uint8_t(Normiert(quelle[b.Farbe[3]], 255.0f))};
    std::memcpy(ziel, farbe, sizeof farbe);
  }
  if (form.UV) {
    const uint16_t uv[2] = {uint16_t(Normiert(quelle[b.UV[0]], 65535.0f)), uint16_t(Normiert(quelle[b.UV[1]], 65535.0f))};
    std::memcpy(ziel + form.UVAb(), uv, sizeof uv);
  }
}

// How far the sway reaches at full weight: the tree's top a fortieth of its
// height, a twig's tip a fiftieth, a leaf's edge a fifth of its length.
constexpr double Stammweite = 0.025, Astweite = 0.02, Blattweite = 0.2;
// The trunk's swing across the wind, of that along it.
constexpr double Querweite = 0.3;

}  // namespace

const char* WindlayoutName(Windlayout layout) {
  for (const auto& [name, l] : Layouts)
    if (l == layout) return name;
  return "none";
}

bool WindlayoutAusName(const std::string& name, Windlayout& layout) {
  for (const auto& [n, l] : Layouts)
    if (name == n) {
      layout = l;
      return true;
    }
  return false;
}

std::string WindlayoutNamen() {
  std::string namen;
  for (const auto& [name, l] : Layouts) namen += (namen.empty() ? "" : ", ") + std::string(name);
  return namen;
}

Windfelder WindInLayout(const Windwerte& w, Windlayout layout) {
  const Belegung& b = BelegungVon(layout);
  const float quelle[6] = {w.Flattern, w.Phase, w.Biegung, w.Schwung, 0.0f, 1.0f};
  Windfelder f;
  f.Farbe = b.Farbe[0] >= 0;
  f.UV = b.UV[0] >= 0;
  for (int i = 0; i < 4; ++i) f.FarbeWert[i] = f.Farbe ? quelle[b.Farbe[i]] : 0.0f;
  for (int i = 0; i < 2; ++i) f.UVWert[i] = f.UV ? quelle[b.UV[i]] : 0.0f;
  return f;
}

void WindfelderSchreiben(const Windwerte& w, const Windform& form, uint8_t* ziel) {
  Felderbytes(w, BelegungVon(form.Layout), form, ziel);
}

Windfelder WindWieGespeichert(const Windwerte& w, Windlayout layout) {
  const Windform form = WindformVon(layout, false, false);
  uint8_t bytes[8] = {};
  WindfelderSchreiben(w, form, bytes);
  Windfelder f = WindInLayout(w, layout);
  for (int i = 0; i < 4; ++i) f.FarbeWert[i] = f.Farbe ? float(bytes[i]) / 255.0f : 0.0f;
  uint16_t uv[2] = {0, 0};
  std::memcpy(uv, bytes + form.UVAb(), sizeof uv);
  for (int i = 0; i < 2; ++i) f.UVWert[i] = f.UV ? float(uv[i]) / 65535.0f : 0.0f;
  return f;
}

Windform WindformVon(Windlayout layout, bool animation, bool laub, bool gerastert) {
  const Windfelder f = WindInLayout({}, layout);
  Windform form;
  form.Layout = layout;
  form.Farbe = f.Farbe;
  form.UV = f.UV;
  form.Ziele = animation ? windanimation::Ziele(laub) : 0;
  form.ZieleKurz = gerastert;
  return form;
}

namespace windanimation {

int Ziele(bool laub) { return laub ? 6 : 3; }

const char* Zielname(int ziel) {
  static const char* const namen[6] = {"SwayA", "SwayB", "SwayC", "FlutterA", "FlutterB", "FlutterC"};
  return ziel >= 0 && ziel < 6 ? namen[ziel] : "";
}

double Zeit(int schluessel) { return Dauer * schluessel / (Schluessel - 1); }

float Gewicht(int ziel, int schluessel) {
  // The last key is the first: the loop closes without a jump.
  const double t = (schluessel == Schluessel - 1 ? 0 : schluessel) * (Pi2 / (Schluessel - 1));
  // The sway once a loop, the leaves once a second; each target a third of
  // a turn after the one before.
  const double takt = ziel < 3 ? 1.0 : 4.0;
  return float(0.5 + 0.5 * std::cos(takt * t - Pi2 / 3 * (ziel % 3)));
}

std::string Daten() {
  std::string daten;
  auto anhaengen = [&daten](float x) { daten.append(reinterpret_cast<const char*>(&x), sizeof x); };
  for (int k = 0; k < Schluessel; ++k) anhaengen(float(Zeit(k)));
  for (const bool laub : {false, true})
    for (int k = 0; k < Schluessel; ++k)
      for (int z = 0; z < Ziele(laub); ++z) anhaengen(Gewicht(z, k));
  return daten;
}

uint64_t HolzgewichteAb() { return 4u * Schluessel; }
uint64_t LaubgewichteAb() { return HolzgewichteAb() + 4u * Schluessel * uint64_t(Ziele(false)); }

}  // namespace windanimation

void WindVerschiebung(const Windwerte& w, const float normale[3], const Windbezug& bezug, int ziele,
                      float (*aus)[3]) {
  // Three targets k, a third of a turn (theta_k) apart, with weights
  // (1 + cos(wt - theta_k)) / 2 add up to any wave cos(wt + phase) a vertex
  // needs when each holds 4/3 cos(phase + theta_k) of it: zero on average,
  // every weight within 0..1.
  const double hoehe = bezug.Baumhoehe * 0.01;
  const double stamm = Stammweite * hoehe * w.Schwung;
  const double ast = Astweite * hoehe * w.Biegung;
  const double blatt = Blattweite * bezug.Blattlaenge * 0.01 * w.Flattern;
  const double phase = Pi2 * w.Phase;
  for (int z = 0; z < ziele; ++z) {
    const double theta = Pi2 / 3 * (z % 3);
    if (z < 3) {
      // Along the wind the trunk and, each at its own time, the branches;
      // across it the trunk a little, a quarter turn later.
      aus[z][0] = float(4.0 / 3 * (stamm * std::cos(theta) + ast * std::cos(phase + theta)));
      aus[z][1] = 0.0f;
      aus[z][2] = float(4.0 / 3 * Querweite * stamm * std::sin(theta));
    } else {
      const double weg = 4.0 / 3 * blatt * std::cos(phase + theta);
      for (int i = 0; i < 3; ++i) aus[z][i] = float(weg * normale[i]);
    }
  }
}

Windstrom::Windstrom(Exportsenke& ziel, std::unique_ptr<Windfolge> folge, Windlayout layout, const Windform& form,
                     double einheit)
    : m_ziel(ziel), m_folge(std::move(folge)), m_layout(layout), m_belegung(&BelegungVon(layout)), m_form(form),
      m_einheit(einheit) {
  for (int z = 0; z < 6; ++z)
    for (int i = 0; i < 3; ++i) {
      Min[z][i] = std::numeric_limits<float>::infinity();
      Max[z][i] = -Min[z][i];
    }
}

Windstrom::~Windstrom() = default;

void Windstrom::Punkt(const Exportpunkt& p) {
  m_werte = m_folge->Naechster(p.Pos.y);
  m_ziel.Punkt(p);
}

bool Windstrom::Stimmig() const { return m_folge->Stimmig(); }

void Windstrom::Schreiben(const Netzecke& e, uint8_t* ziel) {
  Felderbytes(m_werte, *static_cast<const Belegung*>(m_belegung), m_form, ziel);
  if (m_form.Ziele > 0) {
    float weg[6][3];
    WindVerschiebung(m_werte, e.Normale, m_folge->Bezug(), m_form.Ziele, weg);
    uint8_t* aus = ziel + m_form.ZieleAb();
    for (int z = 0; z < m_form.Ziele; ++z) {
      int16_t schritte[4] = {0, 0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        weg[z][i] = float(weg[z][i] / m_einheit);
        if (m_form.ZieleKurz) {
          weg[z][i] = std::clamp(std::round(weg[z][i]), -32767.0f, 32767.0f);
          schritte[i] = int16_t(weg[z][i]);
        }
        Min[z][i] = std::min(Min[z][i], weg[z][i]);
        Max[z][i] = std::max(Max[z][i], weg[z][i]);
      }
      if (m_form.ZieleKurz)
        std::memcpy(aus + 8 * z, schritte, 8);
      else
        std::memcpy(aus + 12 * z, weg[z], 12);
    }
    const int ende = m_form.ZieleAb() + m_form.Zielbytes() * m_form.Ziele;
    std::memset(ziel + ende, 0, std::size_t(m_form.Bytes() - ende));
  }
}
