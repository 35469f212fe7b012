#include "Bildwerkzeug.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

Rgb Mischen(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Mal(const Rgb& a, double f) { return {a.r * f, a.g * f, a.b * f}; }

double Klemmen(double x, double lo, double hi) { return std::min(hi, std::max(lo, x)); }

double Glatt(double kante0, double kante1, double x) {
  const double t = Klemmen((x - kante0) / (kante1 - kante0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double Zufall(int x, int y, int saat) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(saat) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return double(h & 0xffffffu) / double(0x1000000);
}

int Modulo(int a, int m) { return ((a % m) + m) % m; }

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

unsigned char Byte(double x) { return static_cast<unsigned char>(std::lround(Klemmen(x, 0.0, 255.0))); }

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
  // Full-resolution colour keeps thin veins, needles and the leaf's rim clean.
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
