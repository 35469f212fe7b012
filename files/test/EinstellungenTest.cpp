#include <gtest/gtest.h>

#include "Testumgebung.h"
#include "files/Byteleser.h"
#include "files/Einstellungen.h"

namespace {

class EinstellungenTest : public Programmzustand {};

std::string Datei(int32_t version, float r, float g, float b) {
  Byteschreiber s;
  s.Int32(version);
  s.Float(r);
  s.Float(g);
  s.Float(b);
  return s.Daten();
}

TEST_F(EinstellungenTest, SchreibtSechzehnBytesMitVersionEins) {
  const Status geschrieben = EinstellungenSchreiben(Pfad("Ramivo.ini"), {255 / 256.0f, 0.5f, 0.0f});
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  EXPECT_EQ(DateiInhalt(Pfad("Ramivo.ini")), Datei(1, 0.99609375f, 0.5f, 0.0f));
  Farbe gelesen;
  ASSERT_TRUE(EinstellungenLesen(Pfad("Ramivo.ini"), gelesen));
  EXPECT_EQ(gelesen.R, 0.99609375f);
  EXPECT_EQ(gelesen.G, 0.5f);
  EXPECT_EQ(gelesen.B, 0.0f);
}

TEST_F(EinstellungenTest, VersionWirdNichtBeachtet) {
  DateiSchreiben(Pfad("Ramivo.ini"), Datei(7, 0.25f, 0.5f, 0.75f));
  Farbe f;
  ASSERT_TRUE(EinstellungenLesen(Pfad("Ramivo.ini"), f));
  EXPECT_EQ(f.R, 0.25f);
  EXPECT_EQ(f.B, 0.75f);
}

TEST_F(EinstellungenTest, FehlendeDateiBehaeltFarbe) {
  Farbe f{0.1f, 0.2f, 0.3f};
  EXPECT_FALSE(EinstellungenLesen(Pfad("fehlt.ini"), f));
  EXPECT_EQ(f.R, 0.1f);
}

// Only complete 4-byte values are taken from a short file.
class KurzeEinstellungen : public EinstellungenTest, public testing::WithParamInterface<int> {};

TEST_P(KurzeEinstellungen, NimmtNurGanzeWerte) {
  const int laenge = GetParam();
  DateiSchreiben(Pfad("Ramivo.ini"), Datei(1, 0.25f, 0.5f, 0.75f).substr(0, std::size_t(laenge)));
  Farbe f{9.0f, 9.0f, 9.0f};
  ASSERT_TRUE(EinstellungenLesen(Pfad("Ramivo.ini"), f));
  EXPECT_EQ(f.R, laenge >= 8 ? 0.25f : 9.0f);
  EXPECT_EQ(f.G, laenge >= 12 ? 0.5f : 9.0f);
  EXPECT_EQ(f.B, laenge >= 16 ? 0.75f : 9.0f);
}

INSTANTIATE_TEST_SUITE_P(Einstellungen, KurzeEinstellungen, testing::Range(0, 17));

}  // namespace
