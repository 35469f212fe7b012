#pragma once

// What every picture of the generator is made with: colours, smooth steps,
// a hash as the only source of randomness, tiling value noise, supersampled
// rendering of a colour function and JPEG writing. The pictures depend on
// nothing but this code.

#include <cstdint>
#include <string>
#include <vector>

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

Rgb Mischen(const Rgb& a, const Rgb& b, double t);
Rgb Mal(const Rgb& a, double f);
double Klemmen(double x, double lo, double hi);
double Glatt(double kante0, double kante1, double x);

// Integer hash to [0, 1).
double Zufall(int x, int y, int saat);
int Modulo(int a, int m);

// Value noise on a lattice that repeats every (px, py) cells, so patterns
// built from it tile.
double Rauschen(double x, double y, int px, int py, int saat);
// Sum of octaves over the unit square (u, v), periodic in both.
double Fbm(double u, double v, int px, int py, int oktaven, int saat);

bool JpegSchreiben(const std::string& pfad, const std::vector<unsigned char>& pixel, int groesse);

unsigned char Byte(double x);

// RGB bytes of a colour function of (u, v) over the unit square, top row
// first (v runs from the bottom), each pixel the mean of unterteilung² samples.
template <typename F>
std::vector<unsigned char> Rendern(int groesse, int unterteilung, F farbe) {
  std::vector<unsigned char> pixel(size_t(groesse) * size_t(groesse) * 3);
  const double n = groesse * unterteilung;
  for (int zeile = 0; zeile < groesse; ++zeile) {
    for (int spalte = 0; spalte < groesse; ++spalte) {
      Rgb summe;
      for (int sy = 0; sy < unterteilung; ++sy) {
        for (int sx = 0; sx < unterteilung; ++sx) {
          const double u = (spalte * unterteilung + sx + 0.5) / n;
          // Picture rows run from the top; v from the bottom.
          const double v = 1.0 - (zeile * unterteilung + sy + 0.5) / n;
          const Rgb c = farbe(u, v);
          summe = {summe.r + c.r, summe.g + c.g, summe.b + c.b};
        }
      }
      const double anteil = 1.0 / (unterteilung * unterteilung);
      unsigned char* p = &pixel[(size_t(zeile) * size_t(groesse) + size_t(spalte)) * 3];
      p[0] = Byte(summe.r * anteil);
      p[1] = Byte(summe.g * anteil);
      p[2] = Byte(summe.b * anteil);
    }
  }
  return pixel;
}
