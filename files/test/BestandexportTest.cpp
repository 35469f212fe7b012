// The stand's plan and file as the library gives them: variants from the
// seed, the bounds of one tree and of the file, and a stopped export that
// leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "files/Bestandexport.h"
#include "files/PngSchreiben.h"
#include "geometry/Saatvariante.h"
#include "base/Bildskalierer.h"
#include "files/Baumdatei.h"
#include "files/Dateifenster.h"
#include "files/OffenerBaum.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"
#include <cstring>

namespace {

namespace fs = std::filesystem;

// A small tree of 4 knots and 3 branches with a five-point fan leaf of three triangles, under the
// given name and weight.
Bestandsbaum Klein(const std::string& name, uint32_t gewicht) {
  Bestandsbaum b;
  Zufallsgenerator generator;
  ZufallstabelleZiehen(generator, b.Wert.Zufallstabelle.data());
  b.Wert.Satz.AnzahlKnoten.Wert = 4;
  b.Wert.Satz.AnzahlZweige.Wert = 3;
  for (int32_t i = 0; i < 5; ++i) b.Wert.Blatt.Punkte.push_back({float(i % 2), 0.2f * float(i), 0.0f});
  for (int32_t i = 0; i < 3; ++i) b.Wert.Blatt.Dreiecke.push_back({0, i + 1, i + 2});
  b.Wert.Blatt.AnzahlPunkte = 5;
  b.Wert.Blatt.AnzahlDreiecke.Wert = 3;
  b.Name = name;
  b.Gewicht = gewicht;
  return b;
}

// Thirty places on a plot of 3000 × 2000 cm, 200 cm apart, with seed 99. The argument sets the
// number of variants per tree.
Bestandsoptionen Optionen(int32_t varianten) {
  Bestandsoptionen o;
  o.Anzahl = 30;
  o.BreiteCm = 3000;
  o.TiefeCm = 2000;
  o.AbstandCm = 200;
  o.Saat = 99;
  o.Varianten = varianten;
  return o;
}

class Bestandexport : public testing::Test {
protected:
  void SetUp() override {
    m_ordner = fs::temp_directory_path() / ("ramivo_bestand_" + std::to_string(::getpid()));
    fs::create_directories(m_ordner);
  }
  void TearDown() override { fs::remove_all(m_ordner); }
  std::string Pfad(const char* name) const { return (m_ordner / name).string(); }
  fs::path m_ordner;
};

// Variant k of every tree reads the table `variants` gives variant k of the
// seed; without variants the trees keep their own.
TEST_F(Bestandexport, VariantenLesenDieTabelleDerSaat) {
  const std::vector<Bestandsbaum> baeume = {Klein("a", 1), Klein("b", 3)};
  // Two trees with 3 variants each give 6 variants. Each variant's table equals Saattabelle(99,
  // Nummer), and its name is the tree's name, "_", and its number.
  const Ergebnis<Bestandsplan> plan = BestandsplanMachen(baeume, Optionen(3));
  ASSERT_TRUE(plan) << plan.Problem().Meldung;
  ASSERT_EQ(plan.Wert().Varianten.size(), 6u);
  for (const Bestandsvariante& v : plan.Wert().Varianten) {
    EXPECT_EQ(v.Wert.Zufallstabelle, Saattabelle(99, uint64_t(v.Nummer)));
    EXPECT_EQ(v.Name, baeume[std::size_t(v.Baum)].Name + "_" + std::to_string(v.Nummer));
  }
  EXPECT_EQ(plan.Wert().Plaetze.size(), 30u);
  // With 0 variants, each tree gives one variant that keeps its own table and its plain name.
  const Ergebnis<Bestandsplan> selbst = BestandsplanMachen(baeume, Optionen(0));
  ASSERT_TRUE(selbst);
  ASSERT_EQ(selbst.Wert().Varianten.size(), 2u);
  EXPECT_EQ(selbst.Wert().Varianten[1].Wert.Zufallstabelle, baeume[1].Wert.Zufallstabelle);
  EXPECT_EQ(selbst.Wert().Varianten[1].Name, "b");
}

TEST_F(Bestandexport, BaumUeberDerGrenzeEinesBaumes) {
  std::vector<Bestandsbaum> baeume = {Klein("klein", 1), Klein("riese", 1)};
  // Raising the knots to 16 and the branches to 64 makes this tree fail the per-tree bound. The
  // error is Grenze, its message is prefixed with "riese: ", and no file is created.
  baeume[1].Wert.Satz.AnzahlKnoten.Wert = 16;
  baeume[1].Wert.Satz.AnzahlZweige.Wert = 64;
  const Ergebnis<Bestandsbericht> e = BestandExportieren(Pfad("riese.glb"), baeume, Optionen(2));
  ASSERT_FALSE(e);
  EXPECT_EQ(e.Problem().Art, Fehlerart::Grenze);
  EXPECT_EQ(e.Problem().Meldung.rfind("riese: ", 0), 0u) << e.Problem().Meldung;
  EXPECT_FALSE(fs::exists(Pfad("riese.glb")));
}

TEST_F(Bestandexport, DateiUeberDerGrenzeNichtGeschrieben) {
  Bestandsoptionen o = Optionen(4);
  // At a bound of 20000 bytes the export fails and the folder stays empty. Under MaxBestandBytes
  // the same stand succeeds with more than 20000 bytes, so the lower bound was the cause. Its four
  // variants give Netze 4.
  o.MaxBytes = 20000;
  const Ergebnis<Bestandsbericht> e = BestandExportieren(Pfad("gross.gltf"), {Klein("a", 1)}, o);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.Problem().Art, Fehlerart::Grenze);
  EXPECT_NE(e.Problem().Meldung.find("exceed the bound of 20000 bytes"), std::string::npos) << e.Problem().Meldung;
  EXPECT_TRUE(fs::is_empty(m_ordner));
  o.MaxBytes = MaxBestandBytes;
  const Ergebnis<Bestandsbericht> gut = BestandExportieren(Pfad("gross.gltf"), {Klein("a", 1)}, o);
  ASSERT_TRUE(gut) << gut.Problem().Meldung;
  EXPECT_GT(gut.Wert().Bytes, 20000u);
  EXPECT_EQ(gut.Wert().Netze, 4);
}

// The progress counts every placed variant and the writing; false stops
// the export before anything is written.
TEST_F(Bestandexport, AbbruchSchreibtNichts) {
  std::vector<int32_t> schritte;
  const Ergebnis<Bestandsbericht> e =
      BestandExportieren(Pfad("stand.glb"), {Klein("a", 1)}, Optionen(3), [&](int32_t fertig, int32_t gesamt) {
        schritte.push_back(fertig);
        EXPECT_EQ(gesamt, 4);
        return fertig < 2;
      });
  ASSERT_FALSE(e);
  EXPECT_EQ(e.Problem().Art, Fehlerart::Abbruch);
  EXPECT_EQ(schritte, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(fs::is_empty(m_ordner));
  schritte.clear();
  const Ergebnis<Bestandsbericht> gut =
      BestandExportieren(Pfad("stand.glb"), {Klein("a", 1)}, Optionen(3), [&](int32_t fertig, int32_t) {
        schritte.push_back(fertig);
        return true;
      });
  ASSERT_TRUE(gut) << gut.Problem().Meldung;
  EXPECT_EQ(schritte, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  // The reported byte count is the size of the file on disk.
  EXPECT_EQ(fs::file_size(Pfad("stand.glb")), gut.Wert().Bytes);
}

// A billboard of two quads with a picture of 2 x 1 pixels, as a baker
// hands it in.
Plakatnetz Probeplakat() {
  // The first quad lies in the x–y plane with normal (0,0,1); the second lies in the z–y plane
  // with normal (−1,0,0). Each is 2 wide and 2 tall, with u and v set to 1 on the positive
  // corners.
  Plakatnetz p;
  for (int q = 0; q < 2; ++q) {
    const float x = q == 0 ? 1.0f : 0.0f, z = q == 0 ? 0.0f : 1.0f;
    // Positions hold three floats per vertex, so erste is 0 for the first quad and 4 for the
    // second. Each quad's two triangles index from there.
    const uint32_t erste = uint32_t(p.Positionen.size() / 3);
    const float ecken[4][2] = {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
    for (const auto& e : ecken) {
      p.Positionen.insert(p.Positionen.end(), {e[0] * x, e[1], e[0] * z});
      p.Normalen.insert(p.Normalen.end(), {-z, 0.0f, x});
      p.Texturkoordinaten.insert(p.Texturkoordinaten.end(), {e[0] > 0 ? 1.0f : 0.0f, e[1] > 0 ? 1.0f : 0.0f});
    }
    p.Indizes.insert(p.Indizes.end(), {erste, erste + 1, erste + 2, erste, erste + 2, erste + 3});
  }
  const uint8_t pixel[8] = {10, 200, 10, 255, 0, 0, 0, 0};
  // The eight bytes are two pixels of four bytes each, in a picture 2 wide and 1 high.
  p.Png = PngKodieren(pixel, 2, 1, 4);
  return p;
}

// With levels every variant that stands is baked once, its billboard a
// level of its own; a bake that fails stops the export, naming the
// variant, and nothing is written.
TEST_F(Bestandexport, StufenBackenJedeStehendeVarianteEinmal) {
  // With levels on, the baker is called once for each variant, a_1 to a_3. Each gets a PNG named
  // after the file's stem, the variant name and "_billboard.png".
  Bestandsoptionen o = Optionen(3);
  o.Stufen = true;
  std::vector<std::string> gebacken;
  const Plakatbaecker baecker = [&](const Bestandsvariante& v, const Skelett&,
                                    const Bestandsbaum& b) -> Ergebnis<Plakatnetz> {
    EXPECT_EQ(b.Name, "a");
    gebacken.push_back(v.Name);
    return Probeplakat();
  };
  const Ergebnis<Bestandsbericht> e = BestandExportieren(Pfad("stufen.gltf"), {Klein("a", 1)}, o, {}, baecker);
  ASSERT_TRUE(e) << e.Problem().Meldung;
  EXPECT_EQ(gebacken, (std::vector<std::string>{"a_1", "a_2", "a_3"}));
  for (const char* name : {"stufen_a_1_billboard.png", "stufen_a_2_billboard.png", "stufen_a_3_billboard.png"})
    EXPECT_TRUE(fs::exists(Pfad(name))) << name;

  // Emptying the folder lets the following is_empty checks speak only for the runs after this
  // point.
  fs::remove_all(m_ordner);
  fs::create_directories(m_ordner);
  const Plakatbaecker fehlt = [](const Bestandsvariante& v, const Skelett&,
                                 const Bestandsbaum&) -> Ergebnis<Plakatnetz> {
    // A failing bake for variant 2 stops the export. Its message is prefixed with the variant's
    // name, "a_2: ".
    if (v.Nummer == 2) return FehlerMit(Fehlerart::Datei, "the picture could not be drawn.");
    return Probeplakat();
  };
  const Ergebnis<Bestandsbericht> f = BestandExportieren(Pfad("stufen.glb"), {Klein("a", 1)}, o, {}, fehlt);
  ASSERT_FALSE(f);
  EXPECT_EQ(f.Problem().Meldung, "a_2: the picture could not be drawn.");
  EXPECT_TRUE(fs::is_empty(m_ordner));

  o.Anteile.Anteil[2] = 0.5f;  // above LOD2's share
  // This run fails as Eingabe and the folder stays empty, so no billboard is written.
  const Ergebnis<Bestandsbericht> g = BestandExportieren(Pfad("stufen.glb"), {Klein("a", 1)}, o, {}, baecker);
  ASSERT_FALSE(g);
  EXPECT_EQ(g.Problem().Art, Fehlerart::Eingabe);
  EXPECT_TRUE(fs::is_empty(m_ordner));
}

// The level a tree shows at a share of the screen's height: each level
// down to its own coverage, nothing below the billboard's.
TEST(StufeBeiAnteil, WieDieDeckungenTeilen) {
  // 0.36 gives level 0 and 0.3599 gives 1. The other rows bracket each later boundary: 0.1 and
  // 0.09 give 2, 0.05 and 0.045 give 3, 0.02 and 0.005 give 4. Shares below that, down to 0, give
  // −1.
  const std::pair<double, int> faelle[] = {{1.0, 0}, {0.36, 0}, {0.3599, 1}, {0.18, 1}, {0.1, 2}, {0.09, 2},
                                           {0.05, 3}, {0.045, 3}, {0.02, 4}, {0.005, 4}, {0.0049, -1}, {0.0, -1}};
  for (const auto& [anteil, stufe] : faelle) EXPECT_EQ(StufeBeiAnteil(anteil), stufe) << anteil;
}

}  // namespace

namespace {

// A preset read as a value is the tree opening it gives, and the open tree
// stays as it was.
TEST(BestandsbaumLesen, WieGeladen) {
  const std::string ordner = RAMIVO_VORLAGEN;
  // Builds a full open tree, with random table, window, leaf and rebuild, so there is a live state
  // that the reading below must leave unchanged.
  const auto offen = std::make_unique<OffenerBaum>();
  ZufallstabelleNeu(*offen);
  EinfachesDateifenster fenster(offen->Satz);
  Blatt_erzeugen(offen->Blatt, fenster);
  ASSERT_TRUE(Neuaufbau(fenster, *offen, offen->Blatt).Ok());
  const CParameterSatz vorher = offen->Satz;
  const Ergebnis<Bestandsbaum> wert =
      BestandsbaumLesen(ordner + "/birke.dryx", {}, offen->Satz, offen->Blatt, offen->Zufallstabelle, 3);
  ASSERT_TRUE(wert) << wert.Problem().Meldung;
  for (int i = 0; i < AnzahlParameter; ++i) EXPECT_EQ(offen->Satz.Parameter(i).Wert, vorher.Parameter(i).Wert);

  OhneSkalierung skalierer;
  // Loads the same preset the usual way, without scaling, and takes a Bestandsbaum from the open
  // tree. Parameters, flags, table, leaf, texture paths and leaf green must match the value that
  // was read directly.
  ASSERT_TRUE(DryxLaden(ordner + "/birke.dryx", *offen, fenster, skalierer, ordner));
  const Bestandsbaum geladen = BestandsbaumAus(*offen, fenster.Ansicht, {ordner}, "birke", 3);
  const Baum& a = wert.Wert().Wert;
  const Baum& b = geladen.Wert;
  for (int i = 0; i < AnzahlParameter; ++i) EXPECT_EQ(a.Satz.Parameter(i).Wert, b.Satz.Parameter(i).Wert) << i;
  EXPECT_EQ(a.Satz.Mittelast, b.Satz.Mittelast);
  EXPECT_EQ(a.Satz.Kappen, b.Satz.Kappen);
  EXPECT_EQ(a.Satz.Blaetter, b.Satz.Blaetter);
  EXPECT_EQ(a.Zufallstabelle, b.Zufallstabelle);
  ASSERT_EQ(a.Blatt.Punkte.size(), b.Blatt.Punkte.size());
  // memcmp compares the point bytes, so even 0.0 against −0.0 would count as a difference.
  EXPECT_EQ(std::memcmp(a.Blatt.Punkte.data(), b.Blatt.Punkte.data(), a.Blatt.Punkte.size() * sizeof(CVektor)), 0);
  EXPECT_EQ(a.Blatt.Dreiecke.size(), b.Blatt.Dreiecke.size());
  EXPECT_EQ(a.Blatt.Stielpunkt.x, b.Blatt.Stielpunkt.x);
  EXPECT_EQ(wert.Wert().Aussehen.Blatt.Pfad, geladen.Aussehen.Blatt.Pfad);
  EXPECT_EQ(wert.Wert().Aussehen.Borke.Pfad, geladen.Aussehen.Borke.Pfad);
  EXPECT_FALSE(geladen.Aussehen.Borke.Pfad.empty());
  EXPECT_EQ(wert.Wert().Aussehen.Blattfarbe.G, geladen.Aussehen.Blattfarbe.G);
  EXPECT_EQ(wert.Wert().Name, "birke");
  EXPECT_EQ(wert.Wert().Gewicht, 3u);
}

}  // namespace
