#include "Blattbilder.h"

#include <algorithm>
#include <cmath>

// ---- the default leaf ----------------------------------------------------

namespace {

constexpr double kBlattUnten = 0.10;
constexpr double kBlattOben = 0.965;

double Mittelrippe(double t) { return 0.5 + 0.012 * std::sin(kPi * t); }

double HalbeBreite(double t) {
  if (t <= 0.0 || t >= 1.0) return 0.0;
  // Round base, widest a little below the middle, drawn-out pointed tip.
  return 0.34 * std::pow(std::sin(kPi * std::pow(t, 0.8)), 0.9) * (1.0 - 0.1 * t);
}

// Colour of the leaf at (u, v), or false outside it.
bool StandardblattFarbe(double u, double v, Rgb& farbe) {
  const double t = (v - kBlattUnten) / (kBlattOben - kBlattUnten);
  const double mitte = Mittelrippe(Klemmen(t, 0.0, 1.0));
  const double abstand = std::fabs(u - mitte);

  // Stalk from the picture's bottom edge into the blade.
  const double stielBreite = 0.011 * (1.0 - 0.3 * Klemmen(v / kBlattUnten, 0.0, 1.0));
  const bool imStiel = v >= 0.004 && v <= kBlattUnten + 0.03 && abstand < stielBreite;

  const double hb = HalbeBreite(t);
  const bool imBlatt = t > 0.0 && t < 1.0 && abstand < hb;
  if (!imBlatt) {
    if (!imStiel) return false;
    const double quer = abstand / stielBreite;
    farbe = Mal(Rgb{120, 150, 60}, 1.0 - 0.35 * quer * quer);
    return true;
  }

  const double s = abstand / hb;  // 0 on the midrib, 1 at the edge
  const double seite = u < mitte ? -1.0 : 1.0;

  const Rgb hell{88, 172, 52};
  const Rgb dunkel{38, 112, 30};
  Rgb f = Mischen(hell, dunkel, 0.25 + 0.55 * std::pow(s, 1.4) + 0.15 * t);

  // Fine mottling, a little different on each half.
  const double korn = Fbm(u, v, 24, 24, 3, seite < 0 ? 11 : 12);
  f = Mal(f, 0.88 + 0.24 * korn);

  // Secondary veins: leave the midrib towards the tip and bend outwards.
  const double abstandBlatt = abstand / 0.34;
  const double phase = (v - kBlattUnten - 0.30 * std::pow(abstandBlatt, 0.8) + (seite < 0 ? 0.02 : 0.0)) / 0.078;
  const double naechste = std::fabs(phase - std::round(phase));
  const double aderBreite = 0.10 * (1.0 - 0.6 * s);
  const double ader = (1.0 - Glatt(aderBreite * 0.4, aderBreite, naechste)) *
                      (1.0 - Glatt(0.75, 0.97, s)) * (1.0 - Glatt(0.86, 0.99, t)) *
                      Glatt(0.02, 0.06, abstand);
  f = Mischen(f, Rgb{135, 195, 80}, 0.55 * ader);

  // Midrib, thinning towards the tip.
  const double ripBreite = 0.010 * (1.0 - 0.75 * t) + 0.002;
  const double rippe = 1.0 - Glatt(ripBreite * 0.5, ripBreite, abstand);
  f = Mischen(f, Rgb{175, 205, 100}, 0.85 * rippe);

  // Slightly darker rim.
  f = Mal(f, 1.0 - 0.18 * Glatt(0.9, 1.0, s));
  farbe = f;
  return true;
}

// Half width of a blade along its length t (0 stalk, 1 tip), at most 1.
double Profil(Blattform form, double t) {
  if (t <= 0.0 || t >= 1.0) return 0.0;
  switch (form) {
    case Blattform::Eiform:
      return std::pow(std::sin(kPi * std::pow(t, 0.8)), 0.9) * (1.0 - 0.1 * t) / 0.97;
    case Blattform::Lanzett:
      return std::pow(std::sin(kPi * std::pow(t, 0.75)), 1.2);
    case Blattform::Nadel:
      return std::min({1.0, t / 0.05, std::sqrt((1.0 - t) / 0.12)});
    case Blattform::Raute:
      return t < 0.3 ? std::pow(t / 0.3, 0.6) : std::pow((1.0 - t) / 0.7, 1.3);
    case Blattform::Herz:
      return std::pow(std::sin(kPi * std::pow(t, 0.6)), 0.7);
    case Blattform::Rund:
      return std::sqrt(std::max(0.0, 1.0 - (2.0 * t - 1.0) * (2.0 * t - 1.0)));
    case Blattform::Bluetenblatt:
      return std::pow(std::sin(kPi * std::pow(t, 1.6)), 0.6);
  }
  return 0.0;
}

// Colour of a blade at its own coordinates: t along, a across (both in
// units of its length), or false outside it.
bool SpreitenFarbe(const Spreite& sp, double t, double a, Rgb& farbe) {
  double hb = sp.Breite * Profil(sp.Form, t);
  if (sp.Saegung > 0.0) {
    const double zahn = t * sp.Zaehne - std::floor(t * sp.Zaehne);
    hb *= 1.0 - sp.Saegung * zahn * Glatt(0.05, 0.2, t) * (1.0 - Glatt(0.85, 0.98, t));
  }
  const double abstand = std::fabs(a);
  if (hb <= 0.0 || abstand >= hb) return false;
  const double s = abstand / hb;
  const int seite = a < 0.0 ? 0 : 1;

  Rgb f = Mischen(sp.Hell, sp.Dunkel, Klemmen(0.2 + 0.55 * std::pow(s, 1.4) + 0.15 * t, 0.0, 1.0));
  f = Mal(f, 0.88 + 0.24 * Fbm(t * 0.5 + 0.25 * seite, a + 0.5, 12, 12, 3, sp.Saat + seite));
  if (sp.Adern) {
    // Secondary veins leave the midrib towards the tip and bend outwards.
    const double phase = (t - 0.9 * std::pow(abstand / std::max(sp.Breite, 0.05), 0.8) * sp.Breite) / 0.09;
    const double naechste = std::fabs(phase - std::round(phase));
    const double aderBreite = 0.10 * (1.0 - 0.6 * s);
    const double ader = (1.0 - Glatt(aderBreite * 0.4, aderBreite, naechste)) *
                        (1.0 - Glatt(0.7, 0.95, s)) * (1.0 - Glatt(0.85, 0.99, t)) *
                        Glatt(0.015, 0.04, abstand);
    f = Mischen(f, sp.Ader, 0.5 * ader);
    const double ripBreite = 0.012 * (1.0 - 0.7 * t) + 0.003;
    f = Mischen(f, sp.Ader, 0.8 * (1.0 - Glatt(ripBreite * 0.5, ripBreite, abstand)));
  } else {
    // A needle or petal: a light line along the middle, shaded to the sides.
    f = Mal(f, 1.0 + 0.15 * (1.0 - s * s));
  }
  f = Mal(f, 1.0 - 0.18 * Glatt(0.85, 1.0, s));
  farbe = f;
  return true;
}

bool StielFarbe(const Stiel& st, double u, double v, Rgb& farbe) {
  const double dx = st.U1 - st.U0, dy = st.V1 - st.V0;
  const double l2 = dx * dx + dy * dy;
  const double t = l2 > 0.0 ? Klemmen(((u - st.U0) * dx + (v - st.V0) * dy) / l2, 0.0, 1.0) : 0.0;
  const double px = st.U0 + dx * t - u, py = st.V0 + dy * t - v;
  const double dicke = st.Dicke0 + (st.Dicke1 - st.Dicke0) * t;
  const double d = std::sqrt(px * px + py * py);
  if (d >= dicke) return false;
  const double quer = d / dicke;
  farbe = Mal(st.Farbe, 1.0 - 0.35 * quer * quer);
  return true;
}

bool BlueteFarbe(const Bluete& b, double u, double v, Rgb& farbe) {
  const double dx = u - b.U, dy = v - b.V;
  const double r = std::sqrt(dx * dx + dy * dy) / b.Radius;
  if (r >= 1.0) return false;
  const double phi = std::atan2(dy, dx) + b.Drehung;
  // Each petal a rounded lobe with a small notch at its end.
  const double lappen = std::fabs(std::cos(0.5 * b.Blaetter * phi));
  const double umriss = 0.55 + 0.45 * std::pow(lappen, 0.35) - 0.08 * std::pow(lappen, 40.0);
  if (r >= umriss) return false;
  const double innen = r / umriss;
  Rgb f = Mischen(b.Mitte, b.Rand, Glatt(0.1, 0.8, innen));
  f = Mal(f, 0.92 + 0.14 * Fbm(u, v, 32, 32, 2, b.Saat));
  // Fine streaks towards the petal ends.
  f = Mal(f, 1.0 - 0.06 * std::fabs(std::sin(phi * b.Blaetter * 4.0)) * innen);
  // Stamens: a ring of dots, and the dark heart.
  const double staubRing = std::fabs(r - 0.28) < 0.06 ? std::pow(std::fabs(std::cos(phi * 7.0)), 6.0) : 0.0;
  f = Mischen(f, b.Staub, staubRing);
  f = Mischen(f, Rgb{150, 120, 50}, 1.0 - Glatt(0.08, 0.14, r));
  farbe = f;
  return true;
}

}  // namespace

Rgb Standardblatt(double u, double v) {
  Rgb c;
  return StandardblattFarbe(u, v, c) ? c : Rgb{};
}

// ---- composed pictures ---------------------------------------------------

void Blattbild::Zweig(double u0, double v0, double u1, double v1, double bogen, double dicke0,
                      double dicke1, const Rgb& farbe, int stuecke) {
  const double nx = -(v1 - v0), ny = u1 - u0;
  auto punkt = [&](double t, double& u, double& v) {
    const double b = bogen * 4.0 * t * (1.0 - t);
    u = u0 + (u1 - u0) * t + nx * b;
    v = v0 + (v1 - v0) * t + ny * b;
  };
  for (int i = 0; i < stuecke; ++i) {
    const double ta = double(i) / stuecke, tb = double(i + 1) / stuecke;
    Stiel s;
    punkt(ta, s.U0, s.V0);
    punkt(tb, s.U1, s.V1);
    s.Dicke0 = dicke0 + (dicke1 - dicke0) * ta;
    s.Dicke1 = dicke0 + (dicke1 - dicke0) * tb;
    s.Farbe = farbe;
    Dazu(s);
  }
}

Rgb Blattbild::Farbe(double u, double v) const {
  Rgb c;
  for (auto it = m_teile.rbegin(); it != m_teile.rend(); ++it) {
    switch (it->Typ) {
      case Teil::Art::Spreite: {
        const Spreite& sp = it->S;
        const double du = u - sp.FussU, dv = v - sp.FussV;
        // Quick rejection outside the blade's reach.
        if (std::fabs(du) > sp.Laenge * 1.05 || std::fabs(dv) > sp.Laenge * 1.05) break;
        const double ru = std::sin(sp.Winkel), rv = std::cos(sp.Winkel);
        const double t = (du * ru + dv * rv) / sp.Laenge;
        const double a = (du * rv - dv * ru) / sp.Laenge;
        if (SpreitenFarbe(sp, t, a, c)) return c;
        break;
      }
      case Teil::Art::Stiel:
        if (StielFarbe(it->T, u, v, c)) return c;
        break;
      case Teil::Art::Bluete:
        if (BlueteFarbe(it->B, u, v, c)) return c;
        break;
    }
  }
  return Rgb{};
}
