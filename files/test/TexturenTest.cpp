#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

#include "Testumgebung.h"
#include "files/Texturen.h"
#include "render/GluSkalierer.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

#ifdef RAMIVO_MIT_EGL
#include "GlKontext.h"
#else
static bool GlKontextHerstellen() { return false; }
#endif

namespace {

Bild Einfarbig(int breite, int hoehe, uint8_t r, uint8_t g, uint8_t b) {
  Bild bild{breite, hoehe, std::vector<uint8_t>(std::size_t(breite) * std::size_t(hoehe) * 3)};
  for (std::size_t i = 0; i < bild.RGB.size(); i += 3) {
    bild.RGB[i] = r;
    bild.RGB[i + 1] = g;
    bild.RGB[i + 2] = b;
  }
  return bild;
}

// --- conversion to RGBA -----------------------------------------------------

struct Breitenfall {
  int Breite;
  int Genommen;
};

class Breite : public testing::TestWithParam<Breitenfall> {};

TEST_P(Breite, WirdAufVielfachesVonVierGekuerzt) {
  int b = 0, h = 0;
  const auto rgba = BildZuRGBA(Einfarbig(GetParam().Breite, 200, 1, 2, 3), b, h);
  EXPECT_EQ(b, GetParam().Genommen);
  EXPECT_EQ(h, GetParam().Genommen ? 200 : 0);
  EXPECT_EQ(rgba.size(), std::size_t(GetParam().Genommen) * 200 * 4);
}

INSTANTIATE_TEST_SUITE_P(Texturen, Breite,
                         testing::Values(Breitenfall{300, 300}, Breitenfall{302, 300}, Breitenfall{303, 300},
                                         Breitenfall{4, 4}, Breitenfall{3, 0}, Breitenfall{0, 0}));

struct Alphafall {
  uint8_t R, G, B, Alpha;
};

class Alpha : public testing::TestWithParam<Alphafall> {};

TEST_P(Alpha, IstDieGanzzahligeHelligkeit) {
  const Alphafall& f = GetParam();
  int b = 0, h = 0;
  const auto rgba = BildZuRGBA(Einfarbig(4, 1, f.R, f.G, f.B), b, h);
  ASSERT_EQ(rgba.size(), 16u);
  EXPECT_EQ(rgba[0], f.R);
  EXPECT_EQ(rgba[1], f.G);
  EXPECT_EQ(rgba[2], f.B);
  EXPECT_EQ(rgba[3], f.Alpha);
}

INSTANTIATE_TEST_SUITE_P(Texturen, Alpha,
                         testing::Values(Alphafall{255, 255, 255, 255}, Alphafall{0, 0, 0, 0},
                                         Alphafall{10, 20, 31, 20}, Alphafall{1, 1, 0, 0}));

TEST(Texturen, UntersteZeileZuerstLinkeSpalteZuerst) {
  Bild bild = Einfarbig(5, 3, 0, 0, 0);
  bild.RGB[0] = 11;                 // top left
  bild.RGB[(2 * 5 + 0) * 3] = 22;   // bottom left
  bild.RGB[(2 * 5 + 3) * 3] = 33;   // bottom, column 3
  bild.RGB[(2 * 5 + 4) * 3] = 44;   // bottom, column 4: dropped
  int b = 0, h = 0;
  const auto rgba = BildZuRGBA(bild, b, h);
  ASSERT_EQ(b, 4);
  ASSERT_EQ(h, 3);
  EXPECT_EQ(rgba[0], 22);
  EXPECT_EQ(rgba[3 * 4], 33);
  EXPECT_EQ(rgba[4 * 4], 0);  // row 1 starts right after the 4 texels
  EXPECT_EQ(rgba[(2 * 4) * 4], 11);
}

// --- decoding -------------------------------------------------------------

class BildLesenTest : public Programmzustand {};

TEST_F(BildLesenTest, JpegWirdDekodiert) {
  std::vector<uint8_t> rgb(16 * 8 * 3, 0);
  for (int x = 0; x < 16; ++x) rgb[std::size_t(x) * 3] = 250;  // top row red
  JpegSchreiben(Pfad("bild.jpg"), 16, 8, rgb);
  const Ergebnis<Bild> gelesen = BildLesen(Pfad("bild.jpg"));
  ASSERT_TRUE(gelesen.Ok()) << gelesen.Problem().Meldung;
  const Bild& bild = gelesen.Wert();
  EXPECT_EQ(bild.Breite, 16);
  EXPECT_EQ(bild.Hoehe, 8);
  EXPECT_GT(bild.RGB[0], 150);
  EXPECT_LT(bild.RGB[std::size_t(7 * 16) * 3], 100);
}

TEST_F(BildLesenTest, BitmapWirdDekodiert) {
  std::vector<uint8_t> rgb(3 * 2 * 3, 0);
  rgb[0] = 10;  // top left: (10, 20, 31)
  rgb[1] = 20;
  rgb[2] = 31;
  rgb[(1 * 3 + 2) * 3 + 2] = 200;  // bottom right blue
  DateiSchreiben(Pfad("Bild.BMP"), BmpDaten(3, 2, rgb));
  const Ergebnis<Bild> gelesen = BildLesen(Pfad("Bild.BMP"));
  ASSERT_TRUE(gelesen.Ok()) << gelesen.Problem().Meldung;
  const Bild& bild = gelesen.Wert();
  EXPECT_EQ(bild.Breite, 3);
  EXPECT_EQ(bild.Hoehe, 2);
  EXPECT_EQ(bild.RGB, rgb);
}

TEST_F(BildLesenTest, OhneBekannteEndungLeeresBild) {
  DateiSchreiben(Pfad("bild.png"), "whatever");
  const Ergebnis<Bild> gelesen = BildLesen(Pfad("bild.png"));
  ASSERT_TRUE(gelesen.Ok());
  EXPECT_EQ(gelesen.Wert().Breite, 0);
  EXPECT_EQ(BildformatAusPfad("/a.bmp/b.jpg"), Bildformat::Jpeg);
  EXPECT_EQ(BildformatAusPfad("C:\\X.BMP"), Bildformat::Bmp);
}

TEST_F(BildLesenTest, FehlendeDateiIstEinDateifehler) {
  const Ergebnis<Bild> gelesen = BildLesen(Pfad("fehlt.jpg"));
  ASSERT_FALSE(gelesen.Ok());
  EXPECT_EQ(gelesen.Problem().Art, Fehlerart::Datei);
  EXPECT_EQ(gelesen.Problem().Datei, Pfad("fehlt.jpg"));
  EXPECT_FALSE(gelesen.Problem().Meldung.empty());
}

struct Kaputt {
  const char* Name;
  std::string Daten;
  Fehlerart Art;         // a picture over the bounds is Grenze; all else read is Beschaedigt
  std::string Meldung;   // the decoder's reason; the file is named apart
};
void PrintTo(const Kaputt& k, std::ostream* os) { *os << k.Name; }

class KaputtesBild : public BildLesenTest, public testing::WithParamInterface<Kaputt> {};

TEST_P(KaputtesBild, GibtFehlerStattAbsturz) {
  DateiSchreiben(Pfad(GetParam().Name), GetParam().Daten);
  const Ergebnis<Bild> gelesen = BildLesen(Pfad(GetParam().Name));
  ASSERT_FALSE(gelesen.Ok());
  EXPECT_EQ(gelesen.Problem().Art, GetParam().Art) << gelesen.Problem().Meldung;
  EXPECT_EQ(gelesen.Problem().Meldung, GetParam().Meldung);
  EXPECT_EQ(gelesen.Problem().Datei, Pfad(GetParam().Name));
  // The bytes alone give the same, without a file.
  const Ergebnis<Bild> dekodiert = BildDekodieren(GetParam().Daten, BildformatAusPfad(GetParam().Name));
  ASSERT_FALSE(dekodiert.Ok());
  EXPECT_EQ(dekodiert.Problem().Art, GetParam().Art);
  EXPECT_EQ(dekodiert.Problem().Meldung, GetParam().Meldung);
  EXPECT_EQ(dekodiert.Problem().Datei, "");
}

std::string RiesenBmp() {
  std::string d = BmpDaten(4, 1, std::vector<uint8_t>(12, 9));
  const int32_t riesig = 100000;
  std::memcpy(&d[18], &riesig, 4);
  std::memcpy(&d[22], &riesig, 4);
  return d;
}

constexpr Fehlerart B = Fehlerart::Beschaedigt;

INSTANTIATE_TEST_SUITE_P(
    Texturen, KaputtesBild,
    testing::Values(Kaputt{"leer.jpg", "", B, "empty file"},
                    Kaputt{"text.jpg", "kein Bild", B, "Not a JPEG file: starts with 0x6b 0x65"},
                    Kaputt{"kopf.jpg", std::string("\xFF\xD8\xFF\xE0", 4), B, "Premature end of JPEG file"},
                    Kaputt{"leer.bmp", "", B, "not a readable bitmap (unknown image type)"},
                    Kaputt{"text.bmp", "BMkein Bild", B, "not a readable bitmap (unknown image type)"},
                    Kaputt{"riesig.bmp", RiesenBmp(), Fehlerart::Grenze,
                           "picture too large (100000 x 100000, at most 16384 per side)"},
                    Kaputt{"kurz.bmp", BmpDaten(4, 4, std::vector<uint8_t>(48, 1)).substr(0, 40), B,
                           "the file is shorter than the 4 x 4 pixels it declares"},
                    Kaputt{"zeilen.bmp", BmpDaten(4, 4, std::vector<uint8_t>(48, 1)).substr(0, 54 + 40), B,
                           "the file is shorter than the 4 x 4 pixels it declares"}),
    [](const testing::TestParamInfo<Kaputt>& i) {
      std::string n = i.param.Name;
      return n.replace(n.find('.'), 1, "_");
    });

// A JPEG header that claims a huge picture is refused before the pixels are
// allocated.
TEST_F(BildLesenTest, RiesenJpegWirdAbgelehnt) {
  JpegSchreiben(Pfad("klein.jpg"), 8, 8, std::vector<uint8_t>(192, 100));
  std::string daten = DateiInhalt(Pfad("klein.jpg"));
  const std::size_t sof = daten.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  daten[sof + 5] = char(0x7F);  // height 0x7F08
  daten[sof + 7] = char(0x7F);  // width 0x7F08
  DateiSchreiben(Pfad("riesig.jpg"), daten);
  const Ergebnis<Bild> gelesen = BildLesen(Pfad("riesig.jpg"));
  ASSERT_FALSE(gelesen.Ok());
  EXPECT_EQ(gelesen.Problem().Art, Fehlerart::Grenze);
  EXPECT_NE(gelesen.Problem().Meldung.find("too large"), std::string::npos) << gelesen.Problem().Meldung;
}

TEST_F(BildLesenTest, AbgeschnittenesJpegWirdAbgelehnt) {
  std::vector<uint8_t> rgb(64 * 64 * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
  JpegSchreiben(Pfad("ganz.jpg"), 64, 64, rgb);
  const std::string ganz = DateiInhalt(Pfad("ganz.jpg"));
  DateiSchreiben(Pfad("halb.jpg"), ganz.substr(0, ganz.size() / 2));
  const Ergebnis<Bild> gelesen = BildLesen(Pfad("halb.jpg"));
  ASSERT_FALSE(gelesen.Ok());
  EXPECT_FALSE(gelesen.Problem().Meldung.empty());
}

// Bitmaps whose header promises far more pixels than the file holds (found
// by fuzzing; they once took seconds to decode into invented pixels).
TEST_F(BildLesenTest, GespeicherteFundeWerdenAbgelehnt) {
  int geprueft = 0;
  for (const std::string& name : OrdnerInhalt(RAMIVO_TESTDATA)) {
    if (name.rfind("bild-", 0) != 0) continue;
    const Ergebnis<Bild> gelesen = BildLesen(std::string(RAMIVO_TESTDATA) + "/" + name);
    EXPECT_FALSE(gelesen.Ok()) << name;
    ++geprueft;
  }
  EXPECT_GT(geprueft, 0);
}

// --- the loader -------------------------------------------------------------

class TexturLadenTest : public Programmzustand {
protected:
  void SetUp() override {
    Programmzustand::SetUp();
    fenster->Ansicht.Drehung_x = 50.0f;
    fenster->Ansicht.Verschiebung_x = 7.0f;
    fenster->Ansicht.Abstand = 900.0f;
  }
};

TEST_F(TexturLadenTest, LaedtUndSetztAlles) {
  JpegSchreiben(Pfad("Rinde.JPG"), 8, 8, std::vector<uint8_t>(192, 100));
  const Status geladen = TexturLaden(Pfad("Rinde.JPG"), Borketextur, offen, *fenster, skalierer);
  ASSERT_TRUE(geladen) << geladen.Problem().Meldung;
  EXPECT_TRUE(offen.Texturen.BorkeGeladen);
  EXPECT_FALSE(offen.Texturen.BlattGeladen);
  EXPECT_EQ(offen.Texturen.BorkeName, "Rinde.JPG");
  EXPECT_EQ(fenster->BorkeLabel, "rinde.jpg");
  EXPECT_TRUE(offen.Texturen.Textur_zeigen);
  EXPECT_TRUE(fenster->TexturZeigen);
  EXPECT_TRUE(fenster->Blattfeld.TrimmAktiv);  // also for bark
  EXPECT_FALSE(fenster->Aktualisierung);
  EXPECT_EQ(offen.Texturen.BorkePfad, Pfad("Rinde.JPG"));
  // The view stays where the user left it.
  EXPECT_EQ(fenster->Ansicht.Drehung_x, 50.0f);
  EXPECT_EQ(fenster->Ansicht.Drehung_y, StartDrehung_y);
  EXPECT_EQ(fenster->Ansicht.Verschiebung_x, 7.0f);
  EXPECT_EQ(fenster->Ansicht.Abstand, 900.0f);
  EXPECT_TRUE(fenster->Meldungen.empty());
}

TEST_F(TexturLadenTest, FehlendeDateiAendertNichts) {
  offen.Texturen.BlattGeladen = true;
  offen.Texturen.BlattName = "alt.jpg";
  const Status geladen = TexturLaden(Pfad("fehlt.jpg"), Blatttextur, offen, *fenster, skalierer);
  ASSERT_FALSE(geladen);
  EXPECT_EQ(geladen.Problem().Meldung, Pfad("fehlt.jpg") + " " + LanText("not found") + ".");
  EXPECT_TRUE(fenster->Meldungen.empty());  // the caller shows it
  EXPECT_TRUE(offen.Texturen.BlattGeladen);
  EXPECT_EQ(offen.Texturen.BlattName, "alt.jpg");
  EXPECT_EQ(fenster->Ansicht.Drehung_x, 50.0f);
}

// A picture that cannot be decoded changes nothing: the texture loaded
// before stays with its name, label, pixels and the view.
TEST_F(TexturLadenTest, UndekodierbaresBildBehaeltDasAlte) {
  JpegSchreiben(Pfad("alt.jpg"), 8, 8, std::vector<uint8_t>(192, 100));
  ASSERT_TRUE(TexturLaden(Pfad("alt.jpg"), Blatttextur, offen, *fenster, skalierer).Ok());
  fenster->Ansicht.Drehung_x = 50.0f;
  offen.BlattPixel[0] = 77;  // stands for the scaled picture
  DateiSchreiben(Pfad("kaputt.jpg"), "kein JPEG");
  const Status geladen = TexturLaden(Pfad("kaputt.jpg"), Blatttextur, offen, *fenster, skalierer);
  ASSERT_FALSE(geladen);
  EXPECT_TRUE(offen.Texturen.BlattGeladen);
  EXPECT_EQ(offen.Texturen.BlattName, "alt.jpg");
  EXPECT_EQ(offen.Texturen.BlattPfad, Pfad("alt.jpg"));
  EXPECT_EQ(fenster->BlattLabel, "alt.jpg");
  EXPECT_EQ(offen.BlattPixel[0], 77);
  EXPECT_EQ(fenster->Ansicht.Drehung_x, 50.0f);
  EXPECT_NE(geladen.Problem().Meldung.find(Pfad("kaputt.jpg")), std::string::npos);
  EXPECT_FALSE(fenster->Aktualisierung);
}

TEST_F(TexturLadenTest, ZuLangerNameWirdAbgelehnt) {
  const std::string name = std::string(97, 'x') + ".jpg";
  JpegSchreiben(Pfad(name), 4, 4, std::vector<uint8_t>(48, 1));
  const Status geladen = TexturLaden(Pfad(name), Blatttextur, offen, *fenster, skalierer);
  ASSERT_FALSE(geladen);
  EXPECT_FALSE(offen.Texturen.BlattGeladen);
  EXPECT_FALSE(geladen.Problem().Meldung.empty());
}

class UnsicherererName : public TexturLadenTest, public testing::WithParamInterface<const char*> {};

// The export writes the name between double quotes: a name that would
// break them is refused, as the dialog passes it or as a bare path, and the
// loaded texture stays.
TEST_P(UnsicherererName, WirdAbgelehnt) {
  const std::string name = GetParam();
  JpegSchreiben(Pfad(name), 4, 4, std::vector<uint8_t>(48, 1));
  offen.Texturen.BlattGeladen = true;
  offen.Texturen.BlattName = "alt.jpg";
  fenster->BlattLabel = "alt.jpg";
  for (const std::string& gespeichert : {name, std::string()}) {
    const Status geladen = TexturLaden(Pfad(name), Blatttextur, offen, *fenster, skalierer, gespeichert);
    ASSERT_FALSE(geladen);
    EXPECT_TRUE(offen.Texturen.BlattGeladen);
    EXPECT_EQ(offen.Texturen.BlattName, "alt.jpg");
    EXPECT_EQ(fenster->BlattLabel, "alt.jpg");
    EXPECT_NE(geladen.Problem().Meldung.find(Pfad(name)), std::string::npos) << geladen.Problem().Meldung;
  }
  EXPECT_EQ(TexturnamePruefen(name).Problem().Art, Fehlerart::Eingabe);
}

// Each refusal: its kind and its whole sentence, which names the file; the
// loader tells no window, and the texture loaded before stays.
struct Ladefehler {
  const char* Name;
  std::string Datei;                                  // relative to the test folder
  std::string Inhalt;                                 // written as the file; "-" none, "/" a folder
  Fehlerart Art;
  std::string (*Meldung)(const std::string& pfad);  // of the file's full path
};

class TexturLadefehler : public TexturLadenTest, public testing::WithParamInterface<Ladefehler> {};

TEST_P(TexturLadefehler, ArtUndSatz) {
  const Ladefehler& f = GetParam();
  const std::string pfad = Pfad(f.Datei);
  if (f.Inhalt == "/")
    ASSERT_EQ(::mkdir(pfad.c_str(), 0755), 0);
  else if (f.Inhalt != "-")
    DateiSchreiben(pfad, f.Inhalt);
  offen.Texturen.BorkeGeladen = true;
  offen.Texturen.BorkeName = "alt.jpg";
  const Status geladen = TexturLaden(pfad, Borketextur, offen, *fenster, skalierer);
  ASSERT_FALSE(geladen);
  EXPECT_EQ(geladen.Problem().Art, f.Art) << geladen.Problem().Meldung;
  EXPECT_EQ(geladen.Problem().Meldung, f.Meldung(pfad));
  EXPECT_EQ(geladen.Problem().Datei, pfad);
  EXPECT_TRUE(fenster->Meldungen.empty()) << fenster->Meldungen;
  EXPECT_TRUE(offen.Texturen.BorkeGeladen);
  EXPECT_EQ(offen.Texturen.BorkeName, "alt.jpg");
}

INSTANTIATE_TEST_SUITE_P(
    Texturen, TexturLadefehler,
    testing::Values(
        Ladefehler{"Fehlt", "fehlt.jpg", "-", Fehlerart::Datei,
                   [](const std::string& p) { return p + " " + LanText("not found") + "."; }},
        Ladefehler{"Ordner", "ordner.jpg", "/", Fehlerart::Datei,
                   [](const std::string& p) { return p + ": not a regular file."; }},
        Ladefehler{"LangerName", std::string(96, 'n') + ".jpg", "x", Fehlerart::Grenze,
                   [](const std::string& p) { return p + ": the file name is longer than 99 characters."; }},
        Ladefehler{"Anfuehrungszeichen", "a\"b.jpg", "x", Fehlerart::Eingabe,
                   [](const std::string& p) { return p + ": the file name holds a double quote."; }},
        Ladefehler{"KeinBild", "kaputt.bmp", "kein BMP", Fehlerart::Beschaedigt,
                   [](const std::string& p) {
                     return p + ": " + BildDekodieren("kein BMP", Bildformat::Bmp).Problem().Meldung + ".";
                   }}),
    [](const testing::TestParamInfo<Ladefehler>& p) { return std::string(p.param.Name); });

INSTANTIATE_TEST_SUITE_P(Texturen, UnsicherererName,
                         testing::Values("a\"b.jpg", "a\\b.jpg", "a\tb.jpg", "a\nb.jpg", "a\x7F.jpg",
                                         "\x01.jpg"));

TEST(Texturname, GewoehnlicheNamenSindErlaubt) {
  for (const char* name : {"rinde.jpg", "STANDARD_BLATT_TEXTUR.JPG", "mit leerzeichen.bmp",
                           "eiche-\xC3\xA4st.jpg", "a'b.jpg"})
    EXPECT_TRUE(TexturnamePruefen(name).Ok()) << name;
}

TEST_F(TexturLadenTest, LoeschenBehaeltNameUndPixel) {
  offen.Texturen = {"b.jpg", "r.jpg", true, true, true, {}, {}};
  offen.Blatt.Texturpunkte = {{0, 0}};
  offen.Blatt.AnzahlTexturpunkte = 1;
  fenster->Blattfeld.TrimmAktiv = true;
  BlattTexturLoeschen(offen, *fenster);
  EXPECT_FALSE(offen.Texturen.BlattGeladen);
  EXPECT_EQ(offen.Texturen.BlattName, "b.jpg");
  EXPECT_EQ(offen.Blatt.AnzahlTexturpunkte, 0);
  EXPECT_TRUE(offen.Blatt.Texturpunkte.empty());
  EXPECT_FALSE(fenster->Blattfeld.TrimmAktiv);
  EXPECT_EQ(fenster->BlattLabel, "-");
  BorkeTexturLoeschen(offen, *fenster);
  EXPECT_FALSE(offen.Texturen.BorkeGeladen);
  EXPECT_EQ(offen.Texturen.BorkeName, "r.jpg");
  EXPECT_EQ(fenster->BorkeLabel, "-");
}

// --- scaling with GLU ----------------------------------------------------------

TEST_F(TexturLadenTest, GluSkaliertAuf256MitUntersterZeileZuerst) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no OpenGL context without a window";
  // Top half white, bottom half black: the texture's lower rows are black.
  std::vector<uint8_t> rgb(64 * 32 * 3, 0);
  std::fill(rgb.begin(), rgb.begin() + 64 * 16 * 3, uint8_t(255));
  DateiSchreiben(Pfad("bild.bmp"), BmpDaten(64, 32, rgb));
  GluSkalierer glu;
  std::fill(std::begin(offen.BlattPixel), std::end(offen.BlattPixel), uint8_t(77));
  ASSERT_TRUE(TexturLaden(Pfad("bild.bmp"), Blatttextur, offen, *fenster, glu));
  auto texel = [this](int spalte, int zeile) { return &offen.BlattPixel[(zeile * 256 + spalte) * 4]; };
  // GLU's filter blends the outermost rows with the opposite edge; the
  // halves themselves are clean.
  EXPECT_EQ(texel(0, 64)[0], 0);
  EXPECT_EQ(texel(255, 100)[3], 0);
  EXPECT_EQ(texel(0, 192)[0], 255);
  EXPECT_EQ(texel(128, 200)[3], 255);
}

TEST_F(TexturLadenTest, GluSkalierungEinerFarbeBleibtDieFarbe) {
  if (!GlKontextHerstellen()) GTEST_SKIP() << "no OpenGL context without a window";
  GluSkalierer glu;
  const std::vector<uint8_t> rgba = {10, 20, 31, 20, 10, 20, 31, 20, 10, 20, 31, 20, 10, 20, 31, 20};
  std::vector<uint8_t> ziel(256 * 256 * 4, 0);
  glu.Skalieren(rgba.data(), 4, 1, ziel.data());
  for (std::size_t i = 0; i < ziel.size(); i += 4 * 997) {
    EXPECT_EQ(ziel[i], 10);
    EXPECT_EQ(ziel[i + 2], 31);
    EXPECT_EQ(ziel[i + 3], 20);
  }
}

}  // namespace
