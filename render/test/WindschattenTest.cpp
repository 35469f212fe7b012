// The wind in the view: the shader moves the crown and leaves the trunk's
// foot where it is, draws with the fixed-function lights it stands in for,
// reads the very wind values an export writes, and leaves no trace once
// the wind is off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/test/GlKontext.h"
#include "geometry/Wind.h"
#include "geometry/test/Startzustand.h"
#include "render/Baumzeichner.h"
#include "render/GlFunktionen.h"
#include "render/test/Bildpuffer.h"

namespace {

class WindschattenTest : public Startzustand {
protected:
  void SetUp() override {
    Startzustand::SetUp();
    m_satz.Biegung_x.Wert = 15;
    m_satz.BlattStufen.Wert = 2;
    SkelettWachsen(m_satz, m_aeste, baum.Zufallstabelle);
    m_blatt = Standardblatt();
    m_blattbild = Testbild(200);
    m_borkebild = Testbild(90);
  }

  // A renderer of the test tree, textured, without the axis cross.
  void Einrichten(Baumzeichner& zeichner, int32_t darstellung = 1) {
    zeichner.GlEinrichten();
    zeichner.SzeneSetzen({&m_satz, baum.Zufallstabelle, &m_blatt});
    Baumtexturen texturen;
    texturen.Zeigen = true;
    texturen.BlattGeladen = texturen.BorkeGeladen = true;
    texturen.BlattPixel = m_blattbild.data();
    texturen.BorkePixel = m_borkebild.data();
    zeichner.TexturenSetzen(texturen);
    Baumansicht ansicht;
    ansicht.Ansicht.Darstellung = darstellung;
    ansicht.Ansicht.Hintergrundfarbe = {0.2f, 0.3f, 0.4f};
    ansicht.Achsen = false;
    zeichner.AnsichtSetzen(ansicht);
  }

  std::vector<uint8_t> Bild(Baumzeichner& zeichner, const Bildpuffer& puffer) {
    zeichner.Zeichnen(Breite, Hoehe);
    return puffer.Lesen();
  }

  CParameterSatz m_satz;
  Astwerk m_aeste;
  CBlatt m_blatt;
  std::vector<uint8_t> m_blattbild, m_borkebild;
};

Windbild Wind(float zeit, float staerke = 1.5f, float richtung = 0.0f) {
  Windbild w;
  w.An = true;
  w.Einstellung.Staerke = staerke;
  w.Einstellung.Richtung = richtung;
  w.Zeit = zeit;
  return w;
}

// Where a point of the tree lands in the picture, through the matrices the
// last frame left.
void Projiziert(double x, double y, double z, double& fx, double& fy) {
  double modell[16], projektion[16];
  GLint sicht[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modell);
  glGetDoublev(GL_PROJECTION_MATRIX, projektion);
  glGetIntegerv(GL_VIEWPORT, sicht);
  double fz = 0.0;
  gluProject(x, y, z, modell, projektion, sicht, &fx, &fy, &fz);
}

std::size_t Abweichend(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1,
                       int y1) {
  std::size_t n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, Hoehe); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, Breite); ++x) {
      const std::size_t i = (std::size_t(y) * Breite + std::size_t(x)) * 4;
      if (std::memcmp(&a[i], &b[i], 3) != 0) ++n;
    }
  return n;
}

TEST_F(WindschattenTest, TwoTimesDifferInTheCrownNotAtTheFoot) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  Baumzeichner zeichner;
  Einrichten(zeichner);
  zeichner.WindSetzen(Wind(0.3f));
  const std::vector<uint8_t> frueh = Bild(zeichner, puffer);
  if (!zeichner.WindGezeichnet()) GTEST_SKIP() << "no GLSL 1.20: " << zeichner.Windprogramm().Meldung();
  zeichner.WindSetzen(Wind(1.4f));
  const std::vector<uint8_t> spaet = Bild(zeichner, puffer);
  ASSERT_TRUE(zeichner.WindGezeichnet());
  EXPECT_EQ(zeichner.Fuellungen(), 1);  // time alone refills nothing

  const float hoehe = zeichner.Windprogramm().Mass().Baumhoehe;
  double fussX, fussY, kroneX, kroneY;
  Projiziert(0.0, 0.0, 0.0, fussX, fussY);
  Projiziert(0.0, 0.75 * hoehe, 0.0, kroneX, kroneY);
  const int fx = int(fussX), fy = int(fussY), ky = int(kroneY);
  ASSERT_GT(ky - fy, 40) << "the tree is too small in the picture to tell foot from crown";
  // The foot's rows: the trunk sways with the square of the height, so
  // nothing moves there (a few rows up, edges already shift by thousandths
  // of a pixel and may flip a pixel's triangle).
  EXPECT_EQ(Abweichend(frueh, spaet, fx - 20, fy - 3, fx + 20, fy + 2), 0u);
  std::vector<uint8_t> hintergrund(frueh.size());
  for (std::size_t i = 0; i < hintergrund.size(); i += 4)
    hintergrund[i] = 51, hintergrund[i + 1] = 76, hintergrund[i + 2] = 102;
  EXPECT_GT(Abweichend(frueh, hintergrund, fx - 20, fy - 3, fx + 20, fy + 2), 5u);  // the trunk is there
  // Above three quarters of the height: branches and leaves move.
  EXPECT_GT(Abweichend(frueh, spaet, 0, ky, Breite, Hoehe), 200u);
  zeichner.GlFreigeben();
}

// The shader stands in for the fixed-function vertex stage: still wind
// draws nearly the picture without wind (rounding of a different path).
TEST_F(WindschattenTest, StillWindDrawsThePictureWithoutWind) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  for (int32_t darstellung : {1, 2}) {
    SCOPED_TRACE(darstellung);
    Baumzeichner zeichner;
    Einrichten(zeichner, darstellung);
    const std::vector<uint8_t> ohne = Bild(zeichner, puffer);
    zeichner.WindSetzen(Wind(2.0f, 0.0f));
    const std::vector<uint8_t> still = Bild(zeichner, puffer);
    if (!zeichner.WindGezeichnet()) GTEST_SKIP() << "no GLSL 1.20";
    std::size_t baumpixel = 0, fern = 0;
    for (std::size_t i = 0; i < ohne.size(); i += 4) {
      if (ohne[i] != 51 || ohne[i + 1] != 76 || ohne[i + 2] != 102) ++baumpixel;
      for (int k = 0; k < 3; ++k)
        if (std::abs(int(ohne[i + std::size_t(k)]) - int(still[i + std::size_t(k)])) > 3) {
          ++fern;
          break;
        }
    }
    EXPECT_GT(baumpixel, 2000u);
    EXPECT_LT(fern, baumpixel / 100) << "of " << baumpixel << " tree pixels";
    zeichner.GlFreigeben();
  }
}

// Wind on and off again: the cache now carries channels, but the picture
// is the one of a renderer that never had wind, to the bit.
TEST_F(WindschattenTest, WindOffAgainGivesTheVeryPixelsOfNoWind) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  for (int32_t darstellung : {1, 2}) {
    SCOPED_TRACE(darstellung);
    Baumzeichner nie;
    Einrichten(nie, darstellung);
    const std::vector<uint8_t> ohne = Bild(nie, puffer);
    nie.GlFreigeben();

    Baumzeichner zeichner;
    Einrichten(zeichner, darstellung);
    zeichner.WindSetzen(Wind(0.7f));
    const std::vector<uint8_t> mit = Bild(zeichner, puffer);
    zeichner.WindSetzen(Windbild{});
    const std::vector<uint8_t> wieder = Bild(zeichner, puffer);
    EXPECT_FALSE(zeichner.WindGezeichnet());
    EXPECT_EQ(Abweichend(ohne, wieder, 0, 0, Breite, Hoehe), 0u);
    if (zeichner.Windprogramm().Moeglich()) {
      EXPECT_GT(Abweichend(ohne, mit, 0, 0, Breite, Hoehe), 0u);
    }
    zeichner.GlFreigeben();
  }
}

// What GL holds is what WindFuerTeil gives the export of the same mesh,
// bit for bit, and follows a new tree.
TEST_F(WindschattenTest, ValuesInGlAreTheExportedValues) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  Baumzeichner zeichner;
  Einrichten(zeichner);
  zeichner.WindSetzen(Wind(0.5f));
  for (int32_t zweige : {4, 6}) {
    SCOPED_TRACE(zweige);
    if (zweige != m_satz.AnzahlZweige.Wert) {
      m_satz.AnzahlZweige.Wert = zweige;
      SkelettWachsen(m_satz, m_aeste, baum.Zufallstabelle);
    }
    Bild(zeichner, puffer);
    if (!zeichner.WindGezeichnet()) {
      GTEST_SKIP() << "no GLSL 1.20";
    }
    const Baumnetz& netz = zeichner.Netz();
    // The export's measures of the tree: its skeleton's height, the trunk's D.
    const Windbezug bezug = WindbezugVon(m_satz);
    EXPECT_EQ(zeichner.Windprogramm().Mass().Baumhoehe, bezug.Baumhoehe);
    EXPECT_EQ(zeichner.Windprogramm().Mass().Blattlaenge, bezug.Blattlaenge);
    const Netzteil* teile[2] = {&netz.Holz, &netz.Laub};
    for (int i = 0; i < 2; ++i) {
      const Zahlenliste erwartet =
          WindFuerTeil(*teile[i], i == 1, bezug.Stufen, bezug.Baumhoehe, m_blatt);
      const std::vector<float> gelesen = zeichner.Windprogramm().Gelesen(Netzpuffer::Teil(i));
      ASSERT_EQ(gelesen.size(), 4 * teile[i]->Punkte());
      ASSERT_EQ(gelesen.size(), erwartet.size());
      EXPECT_EQ(std::memcmp(gelesen.data(), erwartet.data(), gelesen.size() * sizeof(float)), 0);
      float groesste = 0.0f;
      for (float w : gelesen) groesste = std::max(groesste, w);
      EXPECT_GT(groesste, 0.5f);  // real values, not a zero-filled stand-in
    }
  }
  EXPECT_EQ(zeichner.Fuellungen(), 2);
  zeichner.GlFreigeben();
}

}  // namespace
