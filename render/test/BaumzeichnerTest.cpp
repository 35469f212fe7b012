// The renderer without any window: an off-screen context (EGL, Mesa's
// surfaceless platform) and a framebuffer object, as the command line will
// use it. The cached tree must give the very pixels of immediate mode.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "files/test/GlKontext.h"
#include "geometry/test/Startzustand.h"
#include "render/Baumzeichner.h"
#include "render/GlFunktionen.h"

namespace {

constexpr int Breite = 320;
constexpr int Hoehe = 240;

// A colour and depth target of the test's size.
class Bildpuffer {
public:
  Bildpuffer() {
    glGenFramebuffers(1, &m_rahmen);
    glBindFramebuffer(GL_FRAMEBUFFER, m_rahmen);
    glGenRenderbuffers(2, m_puffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_puffer[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Breite, Hoehe);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_puffer[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, m_puffer[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Breite, Hoehe);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_puffer[1]);
    m_vollstaendig = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~Bildpuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, m_puffer);
    glDeleteFramebuffers(1, &m_rahmen);
  }
  bool Vollstaendig() const { return m_vollstaendig; }
  std::vector<uint8_t> Lesen() const {
    std::vector<uint8_t> pixel(std::size_t(Breite) * Hoehe * 4);
    glFinish();
    glReadPixels(0, 0, Breite, Hoehe, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

private:
  GLuint m_rahmen = 0;
  GLuint m_puffer[2] = {};
  bool m_vollstaendig = false;
};

// Texels with a dark, transparent border, so the alpha test has work.
std::vector<uint8_t> Testbild(uint8_t rot) {
  std::vector<uint8_t> bild(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* t = &bild[std::size_t(y * 256 + x) * 4];
      const bool rand = x < 40 || x > 215 || y < 20;
      t[0] = rand ? 0 : rot;
      t[1] = rand ? 0 : uint8_t(x);
      t[2] = rand ? 0 : uint8_t(y);
      t[3] = rand ? 0 : uint8_t((t[0] + t[1] + t[2]) / 3 + 30);
    }
  return bild;
}

struct Ansichtsfall {
  const char* Name;
  int32_t Darstellung;
  bool Texturen;
  bool Alpha;
  bool Kappen;
  bool Gross;  // filled by two threads
};

class BaumzeichnerTest : public Startzustand, public testing::WithParamInterface<Ansichtsfall> {};

TEST_P(BaumzeichnerTest, CacheGivesThePixelsOfImmediateMode) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  const Ansichtsfall& fall = GetParam();

  CParameterSatz satz;
  satz.Kappen = fall.Kappen;
  satz.Biegung_x.Wert = 15;
  satz.BlattStufen.Wert = 2;
  if (fall.Gross) {
    satz.AnzahlKnoten.Wert = 6;
    satz.AnzahlBlaetter.Wert = 4;
  }
  SkelettWachsen(satz, Zufallstabelle);
  const CBlatt blatt = Standardblatt();
  const std::vector<uint8_t> blattbild = Testbild(200), borkebild = Testbild(90);

  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  zeichner.SzeneSetzen({&satz, Zufallstabelle, &blatt});
  Baumtexturen texturen;
  texturen.Zeigen = fall.Texturen;
  texturen.BlattGeladen = texturen.BorkeGeladen = true;
  texturen.BlattPixel = blattbild.data();
  texturen.BorkePixel = borkebild.data();
  zeichner.TexturenSetzen(texturen);
  Baumansicht ansicht;
  ansicht.Ansicht.Darstellung = fall.Darstellung;
  ansicht.Ansicht.Hintergrundfarbe = {0.2f, 0.3f, 0.4f};
  ansicht.Alphatest = fall.Alpha;
  zeichner.AnsichtSetzen(ansicht);

  zeichner.WegSetzen(Baumzeichner::Weg::Sofort);
  zeichner.Zeichnen(Breite, Hoehe);  // the axis cross takes the pass's polygon mode
  zeichner.Zeichnen(Breite, Hoehe);
  const std::vector<uint8_t> sofort = puffer.Lesen();
  const Durchgangszahlen sofortZahlen = zeichner.Zahlen();
  zeichner.WegSetzen(Baumzeichner::Weg::Netz);
  zeichner.Zeichnen(Breite, Hoehe);
  zeichner.Zeichnen(Breite, Hoehe);
  const std::vector<uint8_t> netz = puffer.Lesen();

  EXPECT_EQ(zeichner.Zahlen().Dreiecke, sofortZahlen.Dreiecke);
  EXPECT_EQ(zeichner.Fuellungen(), 1);
  EXPECT_EQ(zeichner.Ecken(), 3 * std::size_t(sofortZahlen.Dreiecke));
  std::size_t abweichend = 0, baum = 0;
  for (std::size_t i = 0; i < netz.size(); i += 4) {
    if (std::memcmp(&netz[i], &sofort[i], 3) != 0) ++abweichend;
    if (netz[i] != 51 || netz[i + 1] != 76 || netz[i + 2] != 102) ++baum;
  }
  EXPECT_EQ(abweichend, 0u);
  EXPECT_GT(baum, 2000u);  // something was drawn besides the background
  zeichner.GlFreigeben();
  Freigeben(satz.Stamm);
}

// The lower level drawn while the view moves comes from a cache of its own:
// the scene's cache is not refilled for it, and once it is off the frame is
// the very frame before. It is made once per geometry state and detail.
TEST(ZwischenstufeTest, StillFrameStaysAndLowerLevelIsMadeOnce) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  CParameterSatz satz;
  satz.BlattStufen.Wert = 2;
  SkelettWachsen(satz, Zufallstabelle);
  const CBlatt blatt = Standardblatt();
  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  zeichner.SzeneSetzen({&satz, Zufallstabelle, &blatt});
  zeichner.Zeichnen(Breite, Hoehe);
  zeichner.Zeichnen(Breite, Hoehe);
  const std::vector<uint8_t> still = puffer.Lesen();
  const Durchgangszahlen voll = zeichner.Zahlen();

  Detail grob;
  grob.MaxSegmente = 1;
  grob.MaxSeiten = 3;
  grob.Blattanteil = 0.25f;
  zeichner.ZwischenstufeSetzen(grob);
  zeichner.Zeichnen(Breite, Hoehe);
  zeichner.Zeichnen(Breite, Hoehe);
  EXPECT_NE(puffer.Lesen(), still);
  EXPECT_EQ(zeichner.Fuellungen(), 1);
  EXPECT_EQ(zeichner.Zwischenfuellungen(), 1);
  EXPECT_LT(zeichner.ZwischenZahlen().Dreiecke, voll.Dreiecke / 2);
  EXPECT_EQ(zeichner.Zahlen().Dreiecke, voll.Dreiecke);  // the shown level's counts

  zeichner.ZwischenstufeSetzen(std::nullopt);
  zeichner.Zeichnen(Breite, Hoehe);
  EXPECT_EQ(puffer.Lesen(), still);

  // New geometry, or another detail: made anew.
  zeichner.Veraltet();
  zeichner.ZwischenstufeSetzen(grob);
  zeichner.Zeichnen(Breite, Hoehe);
  EXPECT_EQ(zeichner.Fuellungen(), 2);
  EXPECT_EQ(zeichner.Zwischenfuellungen(), 2);
  grob.Blattanteil = 0.5f;
  zeichner.ZwischenstufeSetzen(grob);
  zeichner.Zeichnen(Breite, Hoehe);
  EXPECT_EQ(zeichner.Zwischenfuellungen(), 3);
  zeichner.GlFreigeben();
  Freigeben(satz.Stamm);
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, BaumzeichnerTest,
    testing::Values(Ansichtsfall{"Schattiert", 1, true, true, false, false},
                    Ansichtsfall{"Drahtgitter", 2, true, true, false, false},
                    Ansichtsfall{"OhneTexturen", 1, false, true, false, false},
                    Ansichtsfall{"OhneAlpha", 1, true, false, true, false},
                    Ansichtsfall{"GrossMitKappen", 1, true, true, true, true}),
    [](const testing::TestParamInfo<Ansichtsfall>& fall) { return fall.param.Name; });

}  // namespace
