// Writes the two default texture pictures into the given directory:
// STANDARD_BLATT_TEXTUR.JPG, a leaf on black (the editor turns brightness
// into alpha, so the black background disappears), and
// STANDARD_BORKE_TEXTUR.JPG, a bark pattern that tiles in both directions.
// The output depends on nothing but this code.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

Rgb Mischen(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Mal(const Rgb& a, double f) { return {a.r * f, a.g * f, a.b * f}; }

double Klemmen(double x, double lo, double hi) { return std::min(hi, std::max(lo, x)); }

double Glatt(double kante0, double kante1, double x) {
  const double t = Klemmen((x - kante0) / (kante1 - kante0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Integer hash to [0, 1): the only source of "randomness".
double Zufall(int x, int y, int saat) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(saat) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return double(h & 0xffffffu) / double(0x1000000);
}

int Modulo(int a, int m) { return ((a % m) + m) % m; }

// Value noise on a lattice that repeats every (px, py) cells, so patterns
// built from it tile.
double Rauschen(double x, double y, int px, int py, int saat) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const double tx = Glatt(0.0, 1.0, x - fx), ty = Glatt(0.0, 1.0, y - fy);
  auto w = [&](int dx, int dy) {
    return Zufall(Modulo(ix + dx, px), Modulo(iy + dy, py), saat);
  };
  const double unten = w(0, 0) + (w(1, 0) - w(0, 0)) * tx;
  const double oben = w(0, 1) + (w(1, 1) - w(0, 1)) * tx;
  return unten + (oben - unten) * ty;
}

// Sum of octaves over the unit square (u, v), periodic in both.
double Fbm(double u, double v, int px, int py, int oktaven, int saat) {
  double summe = 0.0, gewicht = 0.5, norm = 0.0;
  for (int o = 0; o < oktaven; ++o) {
    summe += gewicht * Rauschen(u * px, v * py, px, py, saat + o);
    norm += gewicht;
    px *= 2;
    py *= 2;
    gewicht *= 0.5;
  }
  return summe / norm;
}

// ---- leaf -------------------------------------------------------------
// Leaf coordinates: u across, v from the stem (0, bottom of the picture)
// to the tip (1). The stem sits at (0.5, 0) like the leaf model's stem point.

constexpr double kBlattUnten = 0.10;
constexpr double kBlattOben = 0.965;

double Mittelrippe(double t) { return 0.5 + 0.012 * std::sin(kPi * t); }

double HalbeBreite(double t) {
  if (t <= 0.0 || t >= 1.0) return 0.0;
  // Round base, widest a little below the middle, drawn-out pointed tip.
  return 0.34 * std::pow(std::sin(kPi * std::pow(t, 0.8)), 0.9) * (1.0 - 0.1 * t);
}

// Colour of the leaf at (u, v), or false outside it.
bool Blattfarbe(double u, double v, Rgb& farbe) {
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

// ---- bark -------------------------------------------------------------
// u runs around the branch, v along it; both wrap.

constexpr int kRippen = 6;

Rgb Borkenfarbe(double u, double v) {
  const double verzug = 0.06 * (Fbm(u, v, 3, 2, 3, 21) - 0.5) * 2.0 +
                        0.018 * (Fbm(u, v, 12, 16, 2, 22) - 0.5) * 2.0;
  const double phase = (u + verzug) * kRippen;
  const double f = phase - std::floor(phase);
  const int rippe = Modulo(int(std::floor(phase)), kRippen);

  // Height across one ridge: 0 in the furrow, 1 on top. The furrows widen
  // and narrow along the branch.
  const double furchenBreite = 0.25 + 0.5 * Fbm(u, v, 6, 5, 2, 23);
  double hoehe = Glatt(0.0, furchenBreite, std::sin(kPi * f));
  hoehe = 0.15 + 0.85 * hoehe;
  const double rand = Fbm(u, v, 32, 48, 2, 24);
  hoehe *= 0.85 + 0.3 * rand;

  // Ridges break into plates at short, wavy cracks.
  const int platten = 4;
  const double vp = v * platten + Zufall(rippe, 0, 31) * 3.0 +
                    0.12 * (Fbm(u, v, 24, 4, 2, 32) - 0.5);
  const double g = vp - std::floor(vp);
  const double rissBreite = 0.02 + 0.03 * Zufall(rippe, int(std::floor(vp)), 33);
  const double riss = (1.0 - Glatt(rissBreite * 0.3, rissBreite, std::min(g, 1.0 - g))) *
                      Glatt(0.35, 0.55, std::sin(kPi * f));
  hoehe *= 1.0 - 0.4 * riss;

  // Long fibres along the branch and larger blotches.
  const double faser = Fbm(u, v, 96, 8, 3, 41);
  const double flecken = Fbm(u, v, 8, 8, 4, 51);

  const Rgb furche{82, 58, 42};
  const Rgb grat{146, 110, 80};
  const Rgb licht{182, 150, 116};
  Rgb c = Mischen(furche, grat, Klemmen(hoehe, 0.0, 1.0));
  c = Mischen(c, licht, 0.5 * Glatt(0.7, 1.05, hoehe) * flecken);
  c = Mal(c, 0.84 + 0.26 * faser);
  // Grey-green lichen on some ridges.
  const double flechte = Glatt(0.66, 0.78, Fbm(u, v, 5, 5, 3, 61)) * Glatt(0.5, 0.9, hoehe);
  c = Mischen(c, Rgb{132, 136, 110}, 0.3 * flechte);
  return c;
}

// ---- output -----------------------------------------------------------

unsigned char Byte(double x) { return static_cast<unsigned char>(std::lround(Klemmen(x, 0.0, 255.0))); }

template <typename Farbfunktion>
std::vector<unsigned char> Rendern(int groesse, int unterteilung, Farbfunktion farbe) {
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

bool JpegSchreiben(const std::string& pfad, const std::vector<unsigned char>& pixel, int groesse) {
  std::FILE* datei = std::fopen(pfad.c_str(), "wb");
  if (!datei) {
    std::perror(pfad.c_str());
    return false;
  }
  jpeg_compress_struct info;
  jpeg_error_mgr fehler;
  info.err = jpeg_std_error(&fehler);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, datei);
  info.image_width = JDIMENSION(groesse);
  info.image_height = JDIMENSION(groesse);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 92, TRUE);
  // Full-resolution colour keeps the thin veins and the leaf's rim clean.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW zeile = const_cast<unsigned char*>(&pixel[size_t(info.next_scanline) * size_t(groesse) * 3]);
    jpeg_write_scanlines(&info, &zeile, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const bool ok = std::ferror(datei) == 0;
  if (std::fclose(datei) != 0 || !ok) {
    std::perror(pfad.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string verzeichnis = std::string(argv[1]) + "/";
  constexpr int kGroesse = 512;

  const auto blatt = Rendern(kGroesse, 4, [](double u, double v) {
    Rgb c;
    return Blattfarbe(u, v, c) ? c : Rgb{};
  });
  const auto borke = Rendern(kGroesse, 2, Borkenfarbe);

  const bool ok = JpegSchreiben(verzeichnis + "STANDARD_BLATT_TEXTUR.JPG", blatt, kGroesse) &&
                  JpegSchreiben(verzeichnis + "STANDARD_BORKE_TEXTUR.JPG", borke, kGroesse);
  return ok ? 0 : 1;
}
