// Baking with the view's renderer in an off-screen context: the billboard's
// pictures against the tree drawn as the view draws it, the impostor atlas'
// cells, masks and normals. Skipped where no GL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "bake/Impostor.h"
#include "bake/Oktaeder.h"
#include "bake/Plakatbacken.h"
#include "cli/Fensterloskontext.h"
#include "geometry/Eingabefelder.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"
#include "render/GlFunktionen.h"

namespace {

Fensterloskontext* Kontext() {
  static Fensterloskontext kontext;
  static int zustand = 0;
  if (zustand == 0) {
    std::string fehler;
    zustand = kontext.Herstellen(16, 16, fehler) ? 1 : -1;
    if (zustand < 0) std::fprintf(stderr, "no GL context: %s\n", fehler.c_str());
  }
  return zustand > 0 ? &kontext : nullptr;
}

// The default tree, without pictures: parts in the view's colours.
Backbaum Standardbaum() {
  static Arbeitsbaum baum;
  static CBlatt blatt;
  static bool gewachsen = false;
  if (!gewachsen) {
    ZufallstabelleNeu(baum);
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(blatt, bedienung);
    EXPECT_TRUE(Neuaufbau(baum, CParameterSatz{}, blatt).Ok());
    gewachsen = true;
  }
  return {&baum.Satz, baum.Zufallstabelle, &blatt};
}

// A window of an RGBA picture as a mask.
std::vector<uint8_t> Maske(const Rgba& bild, int x0, int y0, int w, int h) {
  std::vector<uint8_t> m(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m[std::size_t(y) * w + x] = bild.Alpha(x0 + x, y0 + y) > 0;
  return m;
}

// Where the current framebuffer's depth was written, top row first.
std::vector<uint8_t> Tiefenmaske(int w, int h) {
  std::vector<float> tiefe(std::size_t(w) * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, tiefe.data());
  std::vector<uint8_t> m(tiefe.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m[std::size_t(h - 1 - y) * w + x] = tiefe[std::size_t(y) * w + x] < 1.0f;
  return m;
}

double Ueberdeckung(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::size_t schnitt = 0, vereinigung = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    schnitt += a[i] && b[i];
    vereinigung += a[i] || b[i];
  }
  return vereinigung == 0 ? 1.0 : double(schnitt) / double(vereinigung);
}

// A framebuffer of its own for the view's picture.
struct Bildpuffer {
  GLuint fbo = 0, farbe = 0, tiefe = 0;
  Bildpuffer(int w, int h) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &farbe);
    glGenRenderbuffers(1, &tiefe);
    glBindRenderbuffer(GL_RENDERBUFFER, farbe);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, tiefe);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, farbe);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, tiefe);
  }
  ~Bildpuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &farbe);
    glDeleteRenderbuffers(1, &tiefe);
  }
};

#define KONTEXT_ODER_AUSLASSEN() \
  if (!Kontext()) GTEST_SKIP() << "no OpenGL context can be made here"

// Each side's picture is alpha cut (0 or 255 only) and framed exactly: the
// tree touches all four edges of its columns, the joints are clear.
TEST(Plakatbacken, BildGerahmtUndGeschnitten) {
  KONTEXT_ODER_AUSLASSEN();
  for (const int seiten : {2, 3}) {
    Ergebnis<Plakatbild> plakat = PlakatBacken(Standardbaum(), {}, Fensterzustand{}, seiten, 256);
    ASSERT_TRUE(plakat) << plakat.Problem().Meldung;
    const Rgba& bild = plakat.Wert().Bild;
    const Plakat& g = plakat.Wert().Geometrie;
    ASSERT_EQ(bild.Breite, g.Bildbreite);
    ASSERT_EQ(bild.Hoehe, 256);
    for (std::size_t i = 3; i < bild.Pixel.size(); i += 4) ASSERT_TRUE(bild.Pixel[i] == 0 || bild.Pixel[i] == 255);
    for (const Plakatseite& s : g.Seiten) {
      const std::vector<uint8_t> m = Maske(bild, s.X, 0, s.Breite, bild.Hoehe);
      bool links = false, rechts = false, oben = false, unten = false;
      for (int y = 0; y < bild.Hoehe; ++y) {
        links |= m[std::size_t(y) * s.Breite] != 0;
        rechts |= m[std::size_t(y) * s.Breite + s.Breite - 1] != 0;
      }
      for (int x = 0; x < s.Breite; ++x) {
        oben |= m[std::size_t(x)] != 0;
        unten |= m[std::size_t(bild.Hoehe - 1) * s.Breite + x] != 0;
      }
      EXPECT_TRUE(links && rechts && oben && unten) << seiten << " sides, turn " << s.Drehung;
      if (s.X > 0) {
        for (int y = 0; y < bild.Hoehe; ++y)
          for (int x = s.X - PlakatFuge; x < s.X; ++x) EXPECT_EQ(bild.Alpha(x, y), 0);
      }
    }
  }
}

// Drawn in the editor's view from its own sides, the billboard covers what
// the tree covers there: intersection over union of the two masks.
TEST(Plakatbacken, UmrissWieDieAnsicht) {
  KONTEXT_ODER_AUSLASSEN();
  const Backbaum baum = Standardbaum();
  for (const int seiten : {2, 3}) {
    Ergebnis<Plakatbild> plakat = PlakatBacken(baum, {}, Fensterzustand{}, seiten, 512);
    ASSERT_TRUE(plakat) << plakat.Problem().Meldung;
    for (const int groesse : {64, 256}) {
      Bildpuffer puffer(groesse, groesse);
      Baumzeichner zeichner;
      zeichner.GlEinrichten();
      zeichner.SzeneSetzen({baum.Satz, baum.Zufallstabelle, baum.Blatt});
      for (const Plakatseite& s : plakat.Wert().Geometrie.Seiten) {
        for (const double halb : {0.0, 180.0}) {  // the quad's front and back
          Baumansicht ansicht;
          ansicht.Ansicht.Drehung_y = float(s.Drehung + halb);
          ansicht.Ansicht.Drehung_x = 0.0f;
          ansicht.Achsen = false;
          zeichner.AnsichtSetzen(ansicht);
          zeichner.Zeichnen(groesse, groesse);
          const std::vector<uint8_t> baumMaske = Tiefenmaske(groesse, groesse);
          glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
          AnsichtsmatrizenSetzen(groesse, groesse, ansicht.Ansicht, double(baum.Satz->Laenge.Wert));
          PlakatZeichnen(plakat.Wert());
          const double iou = Ueberdeckung(baumMaske, Tiefenmaske(groesse, groesse));
          std::printf("billboard %d sides, %d px, turn %g: IoU %.3f\n", seiten, groesse, s.Drehung + halb, iou);
          EXPECT_GE(iou, 0.7);
        }
      }
      zeichner.GlFreigeben();
    }
  }
}

// A bake leaves the caller's framebuffer bound: in a context without a
// window nothing else could be drawn afterwards.
TEST(Plakatbacken, RahmenpufferZurueck) {
  KONTEXT_ODER_AUSLASSEN();
  Bildpuffer puffer(8, 8);
  ASSERT_TRUE(PlakatBacken(Standardbaum(), {}, Fensterzustand{}, 2, 32));
  GLint gebunden = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &gebunden);
  EXPECT_EQ(GLuint(gebunden), puffer.fbo);
}

Impostoratlas& Atlas(int raster) {
  static std::map<int, Impostoratlas> atlanten;
  auto it = atlanten.find(raster);
  if (it == atlanten.end()) {
    Impostorauftrag auftrag;
    auftrag.Raster = raster;
    auftrag.Zellpixel = 64;
    Ergebnis<Impostoratlas> atlas = ImpostorBacken(Standardbaum(), {}, Fensterzustand{}, auftrag);
    EXPECT_TRUE(atlas);
    it = atlanten.emplace(raster, std::move(atlas.Wert())).first;
  }
  return it->second;
}

// Both pictures of the atlas have its size, the same alpha cut mask (the
// normal pass cuts the leaves as the colour pass does), and every view
// shows the tree whole inside a clear rim.
TEST(Impostor, BilderUndMasken) {
  KONTEXT_ODER_AUSLASSEN();
  const Impostoratlas& atlas = Atlas(8);
  const int seite = 8 * 64;
  ASSERT_EQ(atlas.Farbe.Breite, seite);
  ASSERT_EQ(atlas.Farbe.Hoehe, seite);
  ASSERT_EQ(atlas.Normale.Breite, seite);
  std::size_t verschieden = 0, deckend = 0;
  for (std::size_t i = 3; i < atlas.Farbe.Pixel.size(); i += 4) {
    ASSERT_TRUE(atlas.Farbe.Pixel[i] == 0 || atlas.Farbe.Pixel[i] == 255);
    verschieden += atlas.Farbe.Pixel[i] != atlas.Normale.Pixel[i];
    deckend += atlas.Farbe.Pixel[i] != 0;
  }
  EXPECT_EQ(verschieden, 0u);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const std::vector<uint8_t> m = Maske(atlas.Farbe, i * 64, j * 64, 64, 64);
      std::size_t innen = 0, rand = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          innen += m[std::size_t(y) * 64 + x];
          rand += m[std::size_t(y) * 64 + x] && (std::min(x, y) < ImpostorRand || std::max(x, y) >= 64 - ImpostorRand);
        }
      EXPECT_GT(innen, 64u * 64 / 20) << i << " " << j;
      EXPECT_EQ(rand, 0u) << i << " " << j;
    }
}

// Each view's normals are turned towards its camera: decoded from the
// picture, their mean points nearly along the view's direction.
TEST(Impostor, NormalenZurKamera) {
  KONTEXT_ODER_AUSLASSEN();
  const Impostoratlas& atlas = Atlas(8);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const Punkt3 d = Ansichtsrichtung(8, i, j);
      double summe = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
      std::size_t anzahl = 0, abgewandt = 0;
      for (int y = j * 64; y < j * 64 + 64; ++y)
        for (int x = i * 64; x < i * 64 + 64; ++x) {
          if (atlas.Normale.Alpha(x, y) == 0) continue;
          const uint8_t* p = &atlas.Normale.Pixel[(std::size_t(y) * atlas.Normale.Breite + x) * 4];
          const double n[3] = {p[0] / 127.5 - 1.0, p[1] / 127.5 - 1.0, p[2] / 127.5 - 1.0};
          const double s = n[0] * d.x + n[1] * d.y + n[2] * d.z;
          summe += s;
          mx += n[0], my += n[1], mz += n[2];
          abgewandt += s < -0.1;
          ++anzahl;
        }
      ASSERT_GT(anzahl, 0u);
      EXPECT_GT(summe / double(anzahl), 0.5) << "view " << i << " " << j << " mean normal " << mx / double(anzahl)
                                            << " " << my / double(anzahl) << " " << mz / double(anzahl) << " d " << d.x << " "
                                            << d.y << " " << d.z;
      EXPECT_LT(double(abgewandt), 0.02 * double(anzahl)) << i << " " << j;
    }
}

// The JSON describes the atlas: with nothing but its numbers and the
// formulas it states (written out here again), a view drawn separately
// from a cell's direction is that cell's picture. Among the cells: the
// centre of an odd grid (straight from above), the horizon in front (+Z)
// and behind, and two oblique ones.
TEST(Impostor, JsonBeschreibtDieAnsichten) {
  KONTEXT_ODER_AUSLASSEN();
  const Impostoratlas& atlas = Atlas(9);
  const nlohmann::json j = nlohmann::json::parse(ImpostorJson(atlas, "baum"));
  const int n = j["grid"][0];
  const int px = j["view_pixels"];
  ASSERT_EQ(n, 9);
  ASSERT_EQ(px, 64);
  EXPECT_EQ(j["atlas_pixels"][0].get<int>(), 9 * 64);
  EXPECT_EQ(j["pictures"]["color"].get<std::string>(), "baum_impostor_color.png");
  const Punkt3 mitte{j["centre"][0].get<double>() * 100, j["centre"][1].get<double>() * 100,
                     j["centre"][2].get<double>() * 100};
  const double halb = j["view_half_extent"].get<double>() * 100;
  EXPECT_GE(halb, j["radius"].get<double>() * 100);
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(j["bounds"]["min"][k].get<double>(), j["centre"][k].get<double>());
    EXPECT_GE(j["bounds"]["max"][k].get<double>(), j["centre"][k].get<double>());
  }
  struct Fall {
    int I, J;
    Punkt3 Erwartet;  // where the formulas must lead; y < 0: not checked
  };
  const Fall faelle[] = {{4, 4, {0.0, 1.0, 0.0}}, {8, 0, {0.0, 0.0, 1.0}}, {0, 8, {0.0, 0.0, -1.0}},
                         {2, 5, {0.0, -1.0, 0.0}}, {7, 3, {0.0, -1.0, 0.0}}};
  for (const Fall& f : faelle) {
    // decode(2 i / (N - 1) - 1, 2 j / (N - 1) - 1)
    const double u = 2.0 * f.I / (n - 1) - 1.0, v = 2.0 * f.J / (n - 1) - 1.0;
    const double x = (u + v) / 2, z = (u - v) / 2, y = 1.0 - std::fabs(x) - std::fabs(z);
    const double l = std::sqrt(x * x + y * y + z * z);
    const Punkt3 d{x / l, y / l, z / l};
    if (f.Erwartet.y >= 0.0) {
      EXPECT_NEAR(d.x, f.Erwartet.x, 1e-12);
      EXPECT_NEAR(d.y, f.Erwartet.y, 1e-12);
      EXPECT_NEAR(d.z, f.Erwartet.z, 1e-12);
    }
    // encode goes back to (u, v) and the same cell.
    const double s = std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
    EXPECT_NEAR(d.x / s + d.z / s, u, 1e-12);
    EXPECT_NEAR(d.x / s - d.z / s, v, 1e-12);
    Backzeichner zeichner(Standardbaum(), {}, Fensterzustand{});
    ASSERT_TRUE(zeichner.Einrichten(px, px));
    zeichner.Leeren();
    Orthoblick blick;
    blick.Mitte = mitte;
    blick.Richtung = d;
    blick.Links = blick.Unten = -halb;
    blick.Rechts = blick.Oben = halb;
    blick.Tiefe = halb * 1.01 + 1.0;
    zeichner.Zeichnen(0, 0, px, px, blick, Backdurchgang::Farbe);
    const Rgba einzeln = zeichner.Lesen(0);
    EXPECT_GE(Ueberdeckung(Maske(einzeln, 0, 0, px, px), Maske(atlas.Farbe, f.I * px, f.J * px, px, px)), 0.99)
        << f.I << " " << f.J;
  }
  // From above the crown is about as deep as wide; from the front the tree is taller than wide.
  auto hoeheZuBreite = [&](int ci, int cj) {
    int x0 = 64, x1 = -1, y0 = 64, y1 = -1;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (atlas.Farbe.Alpha(ci * 64 + x, cj * 64 + y)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    return double(y1 - y0 + 1) / double(x1 - x0 + 1);
  };
  EXPECT_NEAR(hoeheZuBreite(4, 4), 1.0, 0.3);
  EXPECT_GT(hoeheZuBreite(8, 0), 1.2);
}

}  // namespace
