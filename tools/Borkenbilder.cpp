#include "Borkenbilder.h"

#include <algorithm>
#include <cmath>

Rgb Furchenborke(double u, double v, const Furchenart& art) {
  const int s = art.Saat;
  const double verzug = 0.06 * (Fbm(u, v, 3, 2, 3, 21 + s) - 0.5) * 2.0 +
                        0.018 * (Fbm(u, v, 12, 16, 2, 22 + s) - 0.5) * 2.0;
  const double phase = (u + verzug) * art.Rippen;
  const double f = phase - std::floor(phase);
  const int rippe = Modulo(int(std::floor(phase)), art.Rippen);

  // Height across one ridge: 0 in the furrow, 1 on top. The furrows widen
  // and narrow along the branch.
  const double furchenBreite = 0.25 + 0.5 * Fbm(u, v, 6, 5, 2, 23 + s);
  double hoehe = Glatt(0.0, furchenBreite, std::sin(kPi * f));
  hoehe = 0.15 + 0.85 * hoehe;
  const double rand = Fbm(u, v, 32, 48, 2, 24 + s);
  hoehe *= 0.85 + 0.3 * rand;

  // Ridges break into plates at short, wavy cracks.
  const double vp = v * art.Platten + Zufall(rippe, 0, 31 + s) * 3.0 +
                    0.12 * (Fbm(u, v, 24, 4, 2, 32 + s) - 0.5);
  const double g = vp - std::floor(vp);
  const double rissBreite = 0.02 + 0.03 * Zufall(rippe, int(std::floor(vp)), 33 + s);
  const double riss = (1.0 - Glatt(rissBreite * 0.3, rissBreite, std::min(g, 1.0 - g))) *
                      Glatt(0.35, 0.55, std::sin(kPi * f));
  hoehe *= 1.0 - 0.4 * riss;

  // Long fibres along the branch and larger blotches.
  const double faser = Fbm(u, v, 96, 8, 3, 41 + s);
  const double flecken = Fbm(u, v, 8, 8, 4, 51 + s);

  Rgb c = Mischen(art.Furche, art.Grat, Klemmen(hoehe, 0.0, 1.0));
  c = Mischen(c, art.Licht, 0.5 * Glatt(0.7, 1.05, hoehe) * flecken);
  c = Mal(c, 0.84 + 0.26 * faser);
  // Lichen on some ridges.
  const double flechte = Glatt(0.66, 0.78, Fbm(u, v, 5, 5, 3, 61 + s)) * Glatt(0.5, 0.9, hoehe);
  c = Mischen(c, art.Flechte, art.Flechtenanteil * flechte);
  return c;
}

Rgb Standardborke(double u, double v) { return Furchenborke(u, v, Furchenart{}); }

namespace {

// Distance to the nearest of the short marks scattered on a tiling grid of
// `nx` x `ny` cells, each mark `laenge` long across the branch (in cells)
// and `dicke` thick along it; 0 on a mark's axis. Returns the mark's hash too.
double Strichabstand(double u, double v, int nx, int ny, double laenge, double dicke, int saat,
                     double& wahl) {
  const double x = u * nx, y = v * ny;
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  double best = 1e9;
  wahl = 0.0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      const int hx = Modulo(cx, nx), hy = Modulo(cy, ny);
      const double mx = cx + Zufall(hx, hy, saat);
      const double my = cy + Zufall(hx, hy, saat + 1);
      const double l = laenge * (0.5 + Zufall(hx, hy, saat + 2));
      const double ax = std::max(0.0, std::fabs(x - mx) - 0.5 * l) / l;
      const double ay = std::fabs(y - my) / dicke;
      const double d = std::sqrt(ax * ax * 4.0 + ay * ay);
      if (d < best) {
        best = d;
        wahl = Zufall(hx, hy, saat + 3);
      }
    }
  }
  return best;
}

}  // namespace

Rgb Birkenrinde(double u, double v) {
  const double schatten = Fbm(u, v, 4, 6, 4, 101);
  const double fein = Fbm(u, v, 48, 64, 2, 102);
  Rgb c = Mischen(Rgb{238, 234, 222}, Rgb{206, 200, 188}, schatten);
  c = Mal(c, 0.94 + 0.08 * fein);
  // A warm, peeling tint in places.
  c = Mischen(c, Rgb{214, 180, 160}, 0.35 * Glatt(0.62, 0.75, Fbm(u, v, 6, 8, 3, 103)));
  // Lenticels: thin dark dashes across the branch.
  double wahl = 0.0;
  const double strich = Strichabstand(u, v, 6, 48, 0.8, 0.06, 110, wahl);
  c = Mischen(c, Rgb{84, 76, 70}, 0.8 * (1.0 - Glatt(0.6, 1.0, strich)));
  // Black patches where branches fell off, wider across than along.
  const double fleck = Strichabstand(u, v, 3, 7, 0.45, 0.1, 120, wahl);
  const double rand = 0.2 * (Fbm(u, v, 24, 24, 2, 121) - 0.5);
  c = Mischen(c, Rgb{40, 36, 34}, (wahl < 0.4 ? 1.0 : 0.0) * (1.0 - Glatt(0.75, 0.95, fleck + rand)));
  return c;
}

Rgb GlatteRinde(double u, double v, const Rgb& grund, int saat) {
  const double flecken = Fbm(u, v, 6, 10, 4, saat);
  const double fein = Fbm(u, v, 64, 48, 2, saat + 1);
  Rgb c = Mal(grund, 0.82 + 0.3 * flecken);
  c = Mal(c, 0.95 + 0.08 * fein);
  // Faint rings across the branch.
  const double ring = std::sin((v * 28.0 + 0.6 * Fbm(u, v, 4, 4, 2, saat + 2)) * 2.0 * kPi);
  c = Mal(c, 1.0 - 0.06 * Glatt(0.7, 1.0, ring));
  // Greenish algae in patches.
  c = Mischen(c, Rgb{112, 128, 96}, 0.3 * Glatt(0.6, 0.8, Fbm(u, v, 5, 5, 3, saat + 3)));
  return c;
}

Rgb Schuppenborke(double u, double v) {
  // Plates: cells of a tiling grid, taller across than along after the
  // stretch; the crack is where the two nearest cell centres are alike.
  const int nx = 7, ny = 16;
  const double x = u * nx + 0.3 * (Fbm(u, v, 4, 4, 2, 201) - 0.5);
  const double y = v * ny + 0.3 * (Fbm(u, v, 4, 4, 2, 202) - 0.5);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  double d1 = 1e9, d2 = 1e9, wahl = 0.0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      const int hx = Modulo(cx, nx), hy = Modulo(cy, ny);
      const double mx = cx + 0.15 + 0.7 * Zufall(hx, hy, 203);
      const double my = cy + 0.15 + 0.7 * Zufall(hx, hy, 204);
      const double d = std::hypot(x - mx, (y - my) * 0.8);
      if (d < d1) {
        d2 = d1;
        d1 = d;
        wahl = Zufall(hx, hy, 205);
      } else if (d < d2) {
        d2 = d;
      }
    }
  }
  const double riss = 1.0 - Glatt(0.04, 0.16, d2 - d1);
  const Rgb platte = Mischen(Rgb{168, 92, 56}, Rgb{128, 78, 56}, wahl);
  Rgb c = Mal(platte, 0.85 + 0.3 * Fbm(u, v, 32, 48, 3, 206));
  // Flakes peel at the plate edges: lighter orange near the crack.
  c = Mischen(c, Rgb{196, 128, 84}, 0.4 * Glatt(0.1, 0.3, d2 - d1) * (1.0 - Glatt(0.3, 0.6, d2 - d1)));
  c = Mischen(c, Rgb{52, 38, 32}, 0.9 * riss);
  return c;
}

Rgb Palmstamm(double u, double v) {
  // Rings of leaf bases: each ring a bulge with a dark seam below it.
  const double ringe = 18.0;
  const double r = v * ringe + 0.25 * (Fbm(u, v, 3, 3, 2, 301) - 0.5);
  const double f = r - std::floor(r);
  const double bulge = std::sin(kPi * f);
  Rgb c = Mischen(Rgb{92, 76, 60}, Rgb{168, 148, 118}, Glatt(0.0, 0.8, bulge));
  // Fibres criss-crossing on each bulge.
  const double a = std::sin((u * 24.0 + r * 2.0) * 2.0 * kPi);
  const double b = std::sin((u * 24.0 - r * 2.0) * 2.0 * kPi);
  const double faser = Glatt(0.6, 1.0, std::max(a, b));
  c = Mal(c, 1.0 - 0.18 * faser * bulge);
  c = Mal(c, 0.88 + 0.24 * Fbm(u, v, 32, 64, 3, 302));
  c = Mischen(c, Rgb{58, 46, 38}, 0.8 * (1.0 - Glatt(0.0, 0.12, f)));
  return c;
}

Rgb Kirschrinde(double u, double v) {
  Rgb c = Mischen(Rgb{118, 52, 44}, Rgb{84, 40, 38}, Fbm(u, v, 4, 8, 4, 401));
  // A sheen across the branch.
  c = Mischen(c, Rgb{170, 118, 104}, 0.25 * Glatt(0.55, 0.8, Fbm(u, v, 2, 24, 3, 402)));
  // Lenticel bands: long light-brown dashes across the branch.
  double wahl = 0.0;
  const double strich = Strichabstand(u, v, 4, 36, 1.4, 0.12, 410, wahl);
  c = Mischen(c, Rgb{176, 140, 104}, 0.8 * (1.0 - Glatt(0.5, 1.0, strich)));
  c = Mal(c, 0.92 + 0.12 * Fbm(u, v, 64, 32, 2, 403));
  return c;
}
