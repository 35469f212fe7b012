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
#include "render/test/Bildpuffer.h"

namespace {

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
  Astwerk aeste;
  SkelettWachsen(satz, aeste, baum.Zufallstabelle);
  const CBlatt blatt = Standardblatt();
  const std::vector<uint8_t> blattbild = Testbild(200), borkebild = Testbild(90);

  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  zeichner.SzeneSetzen({&satz, baum.Zufallstabelle, &blatt});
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
  std::size_t abweichend = 0, baumpixel = 0;
  for (std::size_t i = 0; i < netz.size(); i += 4) {
    if (std::memcmp(&netz[i], &sofort[i], 3) != 0) ++abweichend;
    if (netz[i] != 51 || netz[i + 1] != 76 || netz[i + 2] != 102) ++baumpixel;
  }
  EXPECT_EQ(abweichend, 0u);
  EXPECT_GT(baumpixel, 2000u);  // something was drawn besides the background
  zeichner.GlFreigeben();
}

// The lower level drawn while the view moves comes from a cache of its own:
// the scene's cache is not refilled for it, and once it is off the frame is
// the very frame before. It is made once per geometry state and detail.
TEST(ZwischenstufeTest, StillFrameStaysAndLowerLevelIsMadeOnce) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no off-screen OpenGL context";
  Bildpuffer puffer;
  if (!puffer.Vollstaendig()) GTEST_SKIP() << "no framebuffer object";
  Arbeitsbaum baum;
  ZufallstabelleNeu(baum);
  CParameterSatz satz;
  satz.BlattStufen.Wert = 2;
  Astwerk aeste;
  SkelettWachsen(satz, aeste, baum.Zufallstabelle);
  const CBlatt blatt = Standardblatt();
  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  zeichner.SzeneSetzen({&satz, baum.Zufallstabelle, &blatt});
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
