// Draws the program's icon, a small tree with a round crown on a
// transparent background, as PNG files of the given sizes:
//
//   programmsymbol OUTDIR SIZE...   writes OUTDIR/ramivo-SIZE.png
//
// Every shape is a distance function in a unit square, sampled 6 x 6 times
// per pixel, so each size is drawn afresh instead of scaled from another.
// The output depends on nothing but this code.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Farbe {
  double r = 0.0, g = 0.0, b = 0.0, a = 0.0;  // premultiplied alpha
};

Farbe Deckend(double r, double g, double b, double a = 1.0) { return {r * a, g * a, b * a, a}; }

// `oben` over `unten`, both premultiplied.
Farbe Ueber(const Farbe& oben, const Farbe& unten) {
  const double rest = 1.0 - oben.a;
  return {oben.r + unten.r * rest, oben.g + unten.g * rest, oben.b + unten.b * rest,
          oben.a + unten.a * rest};
}

Farbe Mischen(const Farbe& a, const Farbe& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

double Klemmen(double x) { return std::min(1.0, std::max(0.0, x)); }

struct Kreis {
  double x, y, r;
};

// Distance to a branch from (ax, ay) to (bx, by) that thins from ra to rb;
// negative inside.
double Ast(double x, double y, double ax, double ay, double bx, double by, double ra, double rb) {
  const double dx = bx - ax, dy = by - ay;
  const double t = Klemmen(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - (ra + (rb - ra) * t);
}

double Krone(double x, double y) {
  // Five clumps: one large in the middle, two at the sides where the side
  // branches end, two on top.
  static const Kreis klumpen[] = {{0.50, 0.37, 0.25}, {0.27, 0.47, 0.17}, {0.73, 0.46, 0.17},
                                  {0.36, 0.22, 0.16}, {0.64, 0.21, 0.16}};
  double d = 1e9;
  for (const Kreis& k : klumpen) d = std::min(d, std::hypot(x - k.x, y - k.y) - k.r);
  return d;
}

double Holz(double x, double y) {
  double d = Ast(x, y, 0.50, 0.95, 0.50, 0.45, 0.085, 0.045);
  d = std::min(d, Ast(x, y, 0.50, 0.74, 0.28, 0.55, 0.035, 0.018));
  d = std::min(d, Ast(x, y, 0.50, 0.70, 0.73, 0.53, 0.033, 0.017));
  return d;
}

// One sample of the picture at (x, y) in the unit square, y downwards.
// `rand`: width of the dark outline in the same units.
Farbe Abtasten(double x, double y, double rand) {
  Farbe f;
  // Shadow on the ground.
  const double sx = (x - 0.5) / 0.33, sy = (y - 0.955) / 0.035;
  if (sx * sx + sy * sy < 1.0) f = Ueber(Deckend(0.0, 0.0, 0.0, 0.28), f);

  const double holz = Holz(x, y);
  if (holz < 0.0) {
    // Lit from the upper left: lighter on the left side of the trunk.
    const double licht = Klemmen(0.5 - (x - 0.5) * 6.0);
    const Farbe rinde = Mischen(Deckend(0.36, 0.22, 0.11), Deckend(0.62, 0.42, 0.24), licht);
    f = Ueber(holz > -rand ? Deckend(0.22, 0.12, 0.05) : rinde, f);
  }

  const double krone = Krone(x, y);
  if (krone < 0.0) {
    const double licht = Klemmen(1.15 - (x + y) * 0.95);
    Farbe laub = Mischen(Deckend(0.14, 0.45, 0.14), Deckend(0.55, 0.82, 0.30), licht);
    // Lighter dapples where clumps of leaves catch the light.
    static const Kreis tupfen[] = {{0.40, 0.17, 0.05}, {0.30, 0.38, 0.05}, {0.52, 0.28, 0.06},
                                   {0.66, 0.17, 0.04}, {0.22, 0.45, 0.04}};
    for (const Kreis& t : tupfen)
      if (std::hypot(x - t.x, y - t.y) < t.r) laub = Ueber(Deckend(0.78, 0.93, 0.50, 0.45), laub);
    f = Ueber(krone > -rand ? Deckend(0.07, 0.27, 0.08) : laub, f);
  }
  return f;
}

std::vector<unsigned char> Zeichnen(int groesse) {
  constexpr int n = 6;
  // At least one pixel of outline, so the small sizes keep their shape.
  const double rand = std::max(0.022, 1.0 / groesse);
  std::vector<unsigned char> rgba(std::size_t(groesse) * std::size_t(groesse) * 4);
  for (int py = 0; py < groesse; ++py) {
    for (int px = 0; px < groesse; ++px) {
      Farbe summe;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const Farbe s = Abtasten((px + (i + 0.5) / n) / groesse, (py + (j + 0.5) / n) / groesse, rand);
          summe = {summe.r + s.r, summe.g + s.g, summe.b + s.b, summe.a + s.a};
        }
      const double a = summe.a / (n * n);
      unsigned char* p = &rgba[(std::size_t(py) * std::size_t(groesse) + std::size_t(px)) * 4];
      auto kanal = [&](double premultipliziert) {
        return static_cast<unsigned char>(std::lround(255.0 * Klemmen(a > 0.0 ? premultipliziert / (n * n) / a : 0.0)));
      };
      p[0] = kanal(summe.r);
      p[1] = kanal(summe.g);
      p[2] = kanal(summe.b);
      p[3] = static_cast<unsigned char>(std::lround(255.0 * Klemmen(a)));
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: programmsymbol OUTDIR SIZE...\n");
    return 2;
  }
  const std::string ordner = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int groesse = std::atoi(argv[i]);
    if (groesse < 8 || groesse > 1024) {
      std::fprintf(stderr, "programmsymbol: size %s is not between 8 and 1024\n", argv[i]);
      return 2;
    }
    const std::vector<unsigned char> rgba = Zeichnen(groesse);
    const std::string pfad = ordner + "/ramivo-" + std::to_string(groesse) + ".png";
    if (!stbi_write_png(pfad.c_str(), groesse, groesse, 4, rgba.data(), groesse * 4)) {
      std::fprintf(stderr, "programmsymbol: cannot write %s\n", pfad.c_str());
      return 1;
    }
  }
  return 0;
}
